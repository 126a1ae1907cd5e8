/*
 * Takes a search dialog from typed criteria to one code. Monta has to run first: it connects the
 * accept button and keeps the control that btnAceptarClick focuses when no criterion is given.
 * FijaCodigo is called before accept(), so the code is in place when the dialog closes. The paths
 * that do not reach accept() leave the dialog open.
 */
#include "widgets/busqueda.h"

#include "base/recursos.h"
#include "data/lista.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QPushButton>
#include <QVBoxLayout>

TfrmBusqueda::TfrmBusqueda(const QString &titulo, const QString &campoCodigo, QWidget *padre)
    : TDialogo(padre), FCampoCodigo(campoCodigo) {
  setWindowTitle(titulo);
}

void TfrmBusqueda::Monta(QLayout *campos, QWidget *primerCriterio) {
  FPrimerCriterio = primerCriterio;
  const TPanelBotones panel = CreaPanelBotones();
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addLayout(panel.capa);
  TamanoFijo();
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmBusqueda::btnAceptarClick);
}

void TfrmBusqueda::btnAceptarClick() {
  if (!CriteriosValidos())
    return;
  const TSentencia busqueda = Busqueda();
  if (busqueda.Valores.isEmpty()) {
    CuadroDlg(stSinCriterio, mtError, mbOK, 0);
    FPrimerCriterio->setFocus();
    return;
  }
  // Only none, one or several matters here; with several, Elige receives the same statement and
  // these codes are dropped.
  const QList<qint32> halladas = PrimerosCodigos(busqueda, FCampoCodigo);
  if (halladas.isEmpty()) {
    CuadroDlg(stNoEncontrado, mtInformation, mbOK, 0);
    return;
  }
  if (halladas.size() == 1) {
    FijaCodigo(halladas.first());
    accept();
    return;
  }
  // A chooser accepts only a row, never code 0.
  const qint32 elegida = Elige(busqueda);
  if (elegida == 0)
    return; // cancelled: the search stays open with its criteria
  FijaCodigo(elegida);
  accept();
}
