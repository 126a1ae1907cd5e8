/*
 * Reads and edits the weight of a kind of activity, together with its name. The validator limits
 * what can be typed and LeePeso decides whether the result is a weight. The dialog shows Nombre
 * and Peso when it opens and writes them back only once the name is present and unique and the
 * weight is read.
 */
#include "catalogs/editatipo.h"

#include "base/recursos.h"
#include "data/escala.h"
#include "widgets/errores.h"
#include "widgets/limitetexto.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

std::optional<double> LeePeso(const QString &texto) {
  // The one reading of a number written with a point or a comma.
  const std::optional<double> peso = LeeNotaGuardada(texto);
  // The range leaves out 0 and takes in 100: "0,5" gives 0.5 and "100" gives 100, while "0" and
  // "100,01" give nothing.
  if (!peso || *peso <= 0 || *peso > 100)
    return std::nullopt;
  return peso;
}

void PreparaEdicionPeso(QLineEdit *edicion) {
  // This checks the shape, not the range: "1234" cannot be typed, but "999", a lone comma and an
  // empty text all fit, so LeePeso is still needed on accepting.
  static const QRegularExpression peso(QStringLiteral("\\d{0,3}([.,]\\d{0,2})?"));
  edicion->setValidator(new QRegularExpressionValidator(peso, edicion));
  edicion->setMaximumWidth(80);
  edicion->setAlignment(Qt::AlignRight);
}

TfrmEditaTipo::TfrmEditaTipo(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(QStringLiteral("Modificación"));
  ediNombre = new QLineEdit(this);
  ediNombre->setObjectName(QStringLiteral("ediNombre"));
  ediNombre->setMinimumWidth(260);
  LimitaTexto(ediNombre, 40);
  ediPeso = new QLineEdit(this);
  ediPeso->setObjectName(QStringLiteral("ediPeso"));
  PreparaEdicionPeso(ediPeso);
  auto *campos = new QFormLayout;
  campos->addRow(Rotulo(QStringLiteral("&Nombre"), ediNombre), ediNombre);
  campos->addRow(Rotulo(QStringLiteral("&Peso (%)"), ediPeso), ediPeso);
  const TPanelBotones panel = CreaPanelBotones();
  panel.btnAceptar->setDefault(true);
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addLayout(panel.capa);
  TamanoFijo();
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmEditaTipo::btnAceptarClick);
}

void TfrmEditaTipo::FormShow() {
  ediNombre->setText(Nombre);
  ediPeso->setText(MuestraPeso(Peso));
  ediNombre->selectAll();
  ediNombre->setFocus();
}

bool TfrmEditaTipo::DatosValidos() {
  const QString nombre = ediNombre->text();
  return Comprueba({
      {nombre.trimmed().isEmpty(), stSinNombreTipo, ediNombre},
      {Otros.contains(nombre, Qt::CaseInsensitive), stTipoExistente, ediNombre},
      {!LeePeso(ediPeso->text()), stPesoTipoInvalido, ediPeso},
  });
}

void TfrmEditaTipo::btnAceptarClick() {
  if (!DatosValidos())
    return;
  Nombre = ediNombre->text();
  // The reading can be dereferenced because DatosValidos has just had a value from the same text.
  Peso = *LeePeso(ediPeso->text());
  accept();
}
