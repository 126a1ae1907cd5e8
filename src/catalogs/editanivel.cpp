/*
 * Edits one level of the scale in a modal dialog. The caller fills Nivel, Escala and Otros before
 * showing it; showing copies them to the fields, and accepting checks the fields and writes them
 * back to Nivel. The checks, the reading and the text limits are static and take the fields as
 * arguments, so that the list editor can apply the same rules to its own row of fields.
 */
#include "catalogs/editanivel.h"

#include "base/recursos.h"
#include "widgets/edicionnota.h"
#include "widgets/errores.h"
#include "widgets/limitetexto.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Two levels from the same grade, as the scale stores it.
bool MismaNota(double a, double b) { return std::abs(a - b) < 1e-9; }

} // namespace

TfrmEditaNivel::TfrmEditaNivel(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(QStringLiteral("Modificación"));
  ediNombre = new QLineEdit(this);
  ediNombre->setObjectName(QStringLiteral("ediNombre"));
  ediNombre->setMinimumWidth(220);
  ediAbreviatura = new QLineEdit(this);
  ediAbreviatura->setObjectName(QStringLiteral("ediAbreviatura"));
  ediDesde = new TEdicionNota(this);
  ediDesde->setObjectName(QStringLiteral("ediDesde"));
  Prepara(ediNombre, ediAbreviatura);
  auto *campos = new QFormLayout;
  campos->addRow(Rotulo(QStringLiteral("&Nombre"), ediNombre), ediNombre);
  campos->addRow(Rotulo(QStringLiteral("A&breviatura"), ediAbreviatura), ediAbreviatura);
  campos->addRow(Rotulo(QStringLiteral("&Desde la nota"), ediDesde), ediDesde);
  const TPanelBotones panel = CreaPanelBotones();
  panel.btnAceptar->setDefault(true);
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addLayout(panel.capa);
  TamanoFijo();
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmEditaNivel::btnAceptarClick);
}

void TfrmEditaNivel::Prepara(QLineEdit *nombre, QLineEdit *abreviatura) {
  LimitaTexto(nombre, 40);
  LimitaTexto(abreviatura, 10);
  abreviatura->setMaximumWidth(80);
}

void TfrmEditaNivel::FormShow() {
  // The field gets its scale first, so that the grade is set with the right scale already in
  // place.
  ediDesde->FijaEscala(Escala);
  ediNombre->setText(Nivel.Nombre);
  ediAbreviatura->setText(Nivel.Abreviatura);
  ediDesde->FijaNota(Nivel.Desde);
  ediNombre->selectAll();
  ediNombre->setFocus();
}

bool TfrmEditaNivel::Valida(QLineEdit *nombre, TEdicionNota *desde, const TEscala &escala,
                            const std::vector<TNivelCualitativo> &otros) {
  const QString texto = nombre->text();
  bool repetido = false;
  // Case is ignored, so "notable" clashes with "Notable". The level being edited must not be in
  // the list, or it would clash with itself.
  for (const TNivelCualitativo &n : otros)
    repetido = repetido || n.Nombre.compare(texto, Qt::CaseInsensitive) == 0;
  const std::optional<double> nota = desde->Nota();
  // A grade of 0 on a scale from 1 reads as none: it is out of the scale too.
  const bool fuera = !desde->Legible() || !nota || !escala.Admitida(*nota);
  QString mismaNota;
  // The text stays empty while no other level starts from this grade; otherwise it names the level
  // that does, and being non-empty is what fails the last check.
  for (const TNivelCualitativo &n : otros)
    if (nota && MismaNota(n.Desde, *nota))
      mismaNota = stDesdeNivelRepetido.arg(n.Nombre);
  const QString fueraDeEscala =
      stDesdeNivelInvalido.arg(escala.Muestra(escala.Minima), escala.Muestra(escala.Maxima));
  return Comprueba({
      {texto.trimmed().isEmpty(), stSinNombreNivel, nombre},
      {repetido, stNivelExistente, nombre},
      {fuera, fueraDeEscala, desde},
      {!mismaNota.isEmpty(), mismaNota, desde},
  });
}

TNivelCualitativo TfrmEditaNivel::Lee(QLineEdit *nombre, QLineEdit *abreviatura,
                                      TEdicionNota *desde) {
  // The fallback to 0 is not reached after Valida, which refuses a field without a grade.
  return {nombre->text(), abreviatura->text(), desde->Nota().value_or(0)};
}

bool TfrmEditaNivel::DatosValidos() { return Valida(ediNombre, ediDesde, Escala, Otros); }

void TfrmEditaNivel::btnAceptarClick() {
  if (!DatosValidos())
    return;
  // Nivel changes only here, past the checks, so a cancelled dialog leaves the caller's level as
  // it was.
  Nivel = Lee(ediNombre, ediAbreviatura, ediDesde);
  accept();
}
