/*
 * Lets a teacher set a student's final grade for a subject by hand, with the reason for it. The
 * caller fills the public fields, FormShow copies them into the widgets, and NotaElegida turns
 * what stands in the grade field back into a number. Accepting goes through DatosValidos first,
 * and then the grade and its reason are handed to DMNotaFinal before the dialog closes.
 */
#include "cuaderno/notafinal.h"

#include "base/recursos.h"
#include "data/oonotafinal.h"
#include "widgets/edicionnota.h"
#include "widgets/errores.h"
#include "widgets/limitetexto.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNotaFinal::TfrmNotaFinal(QWidget *padre) : TDialogo(padre) {
  setObjectName(QStringLiteral("frmNotaFinal"));
  setWindowTitle(stNotaFinalTitulo);
  lblEstudiante = new QLabel(this);
  lblEstudiante->setObjectName(QStringLiteral("lblEstudiante"));
  // Plain text, so that characters such as "<" in a name are shown as written and not read as rich
  // text.
  lblEstudiante->setTextFormat(Qt::PlainText);
  QFont negrita = lblEstudiante->font();
  negrita.setBold(true);
  lblEstudiante->setFont(negrita);
  lblCalculada = new QLabel(this);
  lblCalculada->setObjectName(QStringLiteral("lblCalculada"));
  lblCalculada->setTextFormat(Qt::PlainText);
  ediNota = new TEdicionNota(this);
  ediNota->setObjectName(QStringLiteral("ediNota"));
  ediMotivo = new QLineEdit(this);
  ediMotivo->setObjectName(QStringLiteral("ediMotivo"));
  ediMotivo->setMinimumWidth(360);
  LimitaTexto(ediMotivo, LargoMotivo);

  // The grade as wide as a grade, the reason as wide as the dialog.
  auto *nota = new QHBoxLayout;
  nota->addWidget(ediNota);
  nota->addStretch();
  auto *campos = new QFormLayout;
  campos->addRow(QStringLiteral("Nota calculada:"), lblCalculada);
  campos->addRow(Rotulo(QStringLiteral("&Nota final:"), ediNota), nota);
  campos->addRow(Rotulo(QStringLiteral("&Motivo:"), ediMotivo), ediMotivo);
  const TPanelBotones panel = CreaPanelBotones();
  // Enter in a field keeps the grade, as "&Aceptar" does.
  panel.btnAceptar->setDefault(true);
  auto *capa = new QVBoxLayout(this);
  capa->addWidget(lblEstudiante);
  capa->addLayout(campos);
  capa->addLayout(panel.capa);
  TamanoFijo();
  SoloCierre();

  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmNotaFinal::btnAceptarClick);
}

// The fields are read here and not in the constructor, which runs before the caller can set them.
void TfrmNotaFinal::FormShow() {
  lblEstudiante->setText(Estudiante + QStringLiteral(" — ") + Asignatura);
  lblCalculada->setText(Calculada.isEmpty() ? stAnualSinNotas : Calculada);
  ediNota->FijaEscala(Escala);
  ediNota->FijaNota(Manual);
  ediMotivo->setText(Motivo);
  ediNota->setFocus();
  ediNota->selectAll();
}

std::optional<double> TfrmNotaFinal::NotaElegida() const {
  // A grade set before is kept exactly while the teacher leaves it.
  if (!ediNota->Modificada())
    return Manual && Escala.Admitida(*Manual) ? Manual : std::nullopt;
  std::optional<double> nota;
  // Text the scale accepts may still leave `nota` empty; the result is then nothing, as for
  // rejected text.
  if (!Escala.Acepta(ediNota->text(), nota))
    return std::nullopt;
  return nota;
}

bool TfrmNotaFinal::DatosValidos() {
  const QString fuera =
      stNotaFinalFueraEscala.arg(Escala.Muestra(Escala.Minima), Escala.Muestra(Escala.Maxima));
  // Each condition is true when the data is wrong. Texts are trimmed, so a reason of spaces counts
  // as missing.
  return Comprueba({
      {ediNota->text().trimmed().isEmpty(), stNotaFinalFalta, ediNota},
      {!NotaElegida(), fuera, ediNota},
      {ediMotivo->text().trimmed().isEmpty(), stNotaFinalSinMotivo, ediMotivo},
  });
}

void TfrmNotaFinal::btnAceptarClick() {
  if (!DatosValidos())
    return;
  // The dereference relies on DatosValidos having turned away an empty NotaElegida. If saving
  // throws, accept() is not reached.
  DMNotaFinal->SetNotaFinal(CodEstudiante, CodAsignatura, *NotaElegida(),
                            ediMotivo->text().trimmed());
  accept();
}
