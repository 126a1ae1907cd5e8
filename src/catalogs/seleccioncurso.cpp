/*
 * Shows the courses in a table and leaves the code of the chosen one in CodCurso. The list is
 * queried again whenever the dialog is shown, so one instance can be used repeatedly. Button and
 * double click end in the same handler, and the typed search is kept in CadenaBuscada between key
 * presses.
 */
#include "catalogs/seleccioncurso.h"

#include "data/datamodule.h"
#include "data/oocurso.h"
#include "shell/utiles.h"
#include "widgets/dialogo.h"
#include "widgets/tablaseleccion.h"

#include <QPushButton>
#include <QSqlQueryModel>
#include <QVBoxLayout>

TfrmSeleccionCurso *frmSeleccionCurso = nullptr;

namespace {
// These positions must match the column order of DMCurso->SQLSeleccion.
constexpr int COL_NOMBRE = 0;
constexpr int COL_CODIGO = 1;
} // namespace

TfrmSeleccionCurso::TfrmSeleccionCurso(QWidget *padre) : QDialog(padre) {
  setWindowTitle(QStringLiteral("Selección de curso"));
  grdCursos = new TTablaSeleccion(this);
  grdCursos->setObjectName(QStringLiteral("grdCursos"));
  const TPanelBotones panel = CreaPanelBotones(this, QStringLiteral("Aceptar"));
  panel.btnAceptar->setDefault(true);
  auto *capa = new QVBoxLayout(this);
  capa->addWidget(grdCursos);
  capa->addLayout(panel.capa);
  resize(380, 360);

  connect(panel.btnAceptar, &QPushButton::clicked, this, &TfrmSeleccionCurso::btnAceptarClick);
  connect(grdCursos, &QAbstractItemView::doubleClicked, this, &TfrmSeleccionCurso::btnAceptarClick);
  connect(grdCursos, &TTablaSeleccion::CaracterPulsado, this,
          &TfrmSeleccionCurso::grdCursosKeyPress);
  connect(grdCursos, &TTablaSeleccion::TeclaSoltada, this, &TfrmSeleccionCurso::grdCursosKeyUp);
}

void TfrmSeleccionCurso::showEvent(QShowEvent *evento) {
  QDialog::showEvent(evento);
  FormShow();
}

void TfrmSeleccionCurso::FormShow() {
  DM->AbreModelo(DMCurso->qrySeleccion, DMCurso->SQLSeleccion);
  grdCursos->Muestra(DMCurso->qrySeleccion, COL_NOMBRE, QStringLiteral("Nombre"));
  grdCursos->VeAFila(0);
  // Text left from an earlier showing would otherwise count in the next search.
  CadenaBuscada.clear();
  grdCursos->setFocus();
}

void TfrmSeleccionCurso::grdCursosKeyPress(QChar Key) {
  grdCursos->Busca(CadenaBuscada, Key, COL_NOMBRE);
}

void TfrmSeleccionCurso::grdCursosKeyUp(int Key) {
  // Moving through the list by key ends the search, so the next letter starts a new one.
  if (EsTeclaDesplazamiento(Key))
    CadenaBuscada.clear();
}

void TfrmSeleccionCurso::btnAceptarClick() {
  CodCurso = grdCursos->CodigoActual(COL_CODIGO);
  // Code 0 means that no course is chosen. The dialog then closes as rejected, which also ends the
  // loop in EditaAsignaturas.
  if (CodCurso != 0) {
    accept();
    return;
  }
  MensajeEstandar(QStringLiteral("Por favor, seleccione un curso válido."), mtInformation);
  reject();
}
