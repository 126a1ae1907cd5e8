/*
 * Edits one grade over a scale, keeping the loaded cell apart from the text on screen. Until the
 * user types or steps, reads come from the stored cell, so a value the scale shows rounded is
 * returned exact. After the first edit the flag stays set and every read parses the text again,
 * until another cell is loaded.
 */
#include "widgets/edicionnota.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <algorithm>

TEdicionNota::TEdicionNota(QWidget *padre) : QAbstractSpinBox(padre) {
  setAlignment(Qt::AlignRight);
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  connect(lineEdit(), &QLineEdit::textEdited, this, &TEdicionNota::Editada);
  // Leaving the field shows the typed grade as it will be stored.
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
    if (FModificada && Legible())
      Muestra(Calificacion());
  });
}

// Does not redraw the text: set the scale before the grade, or the field keeps showing the grade
// in the old one.
void TEdicionNota::FijaEscala(const TEscala &escala) { FEscala = escala; }

void TEdicionNota::FijaCalificacion(const TCalificacion &calificacion) {
  FGuardada = calificacion;
  FModificada = false;
  Muestra(calificacion);
}

void TEdicionNota::Muestra(const TCalificacion &calificacion) {
  const QSignalBlocker bloqueo(lineEdit());
  lineEdit()->setText(FEscala.Muestra(calificacion));
}

// Reads the text whether edited or not, so a loaded mark on display also stops the arrows.
std::optional<TMarca> TEdicionNota::MarcaEscrita() const {
  return FMarcas ? LeeMarca(text()) : std::nullopt;
}

std::optional<double> TEdicionNota::Nota() const {
  if (!FModificada)
    return FEscala.NoCalificada(FGuardada.Nota) ? std::nullopt : FGuardada.Nota;
  std::optional<double> nota;
  // A mark is no number: it reads as no grade.
  if (!FEscala.Interpreta(text(), nota) || FEscala.NoCalificada(nota))
    return std::nullopt;
  return nota;
}

TCalificacion TEdicionNota::Calificacion() const {
  if (const std::optional<double> nota = Nota())
    return {nota, TMarca::Ninguna};
  // A loaded mark is dropped when the field takes no marks.
  if (!FModificada)
    return {std::nullopt, FMarcas ? FGuardada.Marca : TMarca::Ninguna};
  return {std::nullopt, MarcaEscrita().value_or(TMarca::Ninguna)};
}

bool TEdicionNota::Legible() const {
  std::optional<double> nota;
  // Untouched text is not parsed, so a loaded grade counts as legible whatever the scale.
  return !FModificada || MarcaEscrita() || FEscala.Interpreta(text(), nota);
}

void TEdicionNota::Editada() {
  FModificada = true;
  emit NotaEditada();
}

// Checks form only, not the scale's bounds: "12,5" and an empty text pass, "12,555" is refused.
QValidator::State TEdicionNota::validate(QString &texto, int &) const {
  static const QRegularExpression parcial(QStringLiteral("^\\s*\\d{0,4}([.,]\\d{0,2})?\\s*$"));
  // "N" or "E" alone is let through, as "," is: the form finds it unreadable.
  static const QRegularExpression marca(QStringLiteral("^\\s*([nN][pP]?|[eE][xX]?|\\*)\\s*$"));
  const bool valida = parcial.match(texto).hasMatch() || (FMarcas && marca.match(texto).hasMatch());
  return valida ? QValidator::Acceptable : QValidator::Invalid;
}

void TEdicionNota::stepBy(int pasos) {
  // A mark is not a point on the scale: nothing to step from.
  if (MarcaEscrita())
    return;
  double nota;
  // With bounds 0 and 10, a rounded 9.5 stepped up by 1 stops at 10.
  if (const std::optional<double> actual = Nota(); actual && Legible())
    nota = std::clamp(FEscala.Redondea(*actual) + pasos, FEscala.Minima, FEscala.Maxima);
  else
    nota = pasos > 0 ? FEscala.Minima : FEscala.Maxima;
  Muestra({nota, TMarca::Ninguna});
  lineEdit()->selectAll();
  // setText does not emit textEdited, so the step must be recorded here or Nota() would still
  // return the loaded grade.
  Editada();
}

QAbstractSpinBox::StepEnabled TEdicionNota::stepEnabled() const {
  if (isReadOnly() || MarcaEscrita())
    return StepNone;
  return StepUpEnabled | StepDownEnabled;
}

QSize TEdicionNota::sizeHint() const {
  const QSize base = QAbstractSpinBox::sizeHint();
  const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("0000,0")) + 40;
  return {std::max(base.width(), ancho), base.height()};
}

QSize TEdicionNota::minimumSizeHint() const { return sizeHint(); }
