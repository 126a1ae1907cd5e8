/*
 * Keeps a grade either as loaded or as edited. FijaNota sets the first state, in which Nota()
 * hands back the stored value; typing or stepping goes through Editada into the second, in which
 * Nota() parses the text with the scale. The scale also formats what is shown, and FijaEscala
 * alone does not redraw the field.
 */
#include "widgets/edicionnota.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <algorithm>

TEdicionNota::TEdicionNota(QWidget *padre) : QAbstractSpinBox(padre) {
  setAlignment(Qt::AlignRight);
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  // textEdited comes from the user's edits and not from setText(), so Muestra does not mark the
  // grade as modified.
  connect(lineEdit(), &QLineEdit::textEdited, this, &TEdicionNota::Editada);
  // Leaving the field shows the typed grade as it will be stored.
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
    if (FModificada && Legible())
      Muestra(Nota());
  });
}

void TEdicionNota::FijaEscala(const TEscala &escala) { FEscala = escala; }

void TEdicionNota::FijaNota(std::optional<double> nota) {
  FGuardada = nota;
  FModificada = false;
  Muestra(nota);
}

void TEdicionNota::Muestra(std::optional<double> nota) {
  const QSignalBlocker bloqueo(lineEdit());
  lineEdit()->setText(FEscala.Muestra(nota));
}

std::optional<double> TEdicionNota::Nota() const {
  if (!FModificada)
    return FEscala.NoCalificada(FGuardada) ? std::nullopt : FGuardada;
  std::optional<double> nota;
  if (!FEscala.Interpreta(text(), nota) || FEscala.NoCalificada(nota))
    return std::nullopt;
  return nota;
}

bool TEdicionNota::Legible() const {
  std::optional<double> nota;
  return !FModificada || FEscala.Interpreta(text(), nota);
}

void TEdicionNota::Editada() {
  FModificada = true;
  emit NotaEditada();
}

QValidator::State TEdicionNota::validate(QString &texto, int &) const {
  // "12,5", "7." and an empty text pass; "12345" and "-1" do not.
  static const QRegularExpression parcial(QStringLiteral("^\\s*\\d{0,4}([.,]\\d{0,2})?\\s*$"));
  return parcial.match(texto).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

void TEdicionNota::stepBy(int pasos) {
  double nota;
  // With no readable grade, a step up starts at Minima and a step down at Maxima. Otherwise the
  // result is clamped: 95 plus 10 on a scale ending at 100 gives 100.
  if (const std::optional<double> actual = Nota(); actual && Legible())
    nota = std::clamp(FEscala.Redondea(*actual) + pasos, FEscala.Minima, FEscala.Maxima);
  else
    nota = pasos > 0 ? FEscala.Minima : FEscala.Maxima;
  Muestra(nota);
  lineEdit()->selectAll();
  Editada();
}

QAbstractSpinBox::StepEnabled TEdicionNota::stepEnabled() const {
  if (isReadOnly())
    return StepNone;
  return StepUpEnabled | StepDownEnabled;
}

QSize TEdicionNota::sizeHint() const {
  const QSize base = QAbstractSpinBox::sizeHint();
  const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("0000,0")) + 40;
  return {std::max(base.width(), ancho), base.height()};
}

QSize TEdicionNota::minimumSizeHint() const { return sizeHint(); }
