/*
 * Lists the active students of one course in a table and hands back the code of the row picked.
 * The caller sets CodCurso first; each show event then runs the query again, so the dialog can be
 * shown repeatedly for different courses. The search text lives in CadenaBuscada between key
 * presses and is dropped when a scrolling key is released. OK and a double click both end in
 * btnAceptarClick, which leaves the result in CodEstudiante.
 */
#include "students/seleccionestudiante.h"

#include "data/datamodule.h"
#include "data/ooestudiante.h"
#include "shell/utiles.h"
#include "widgets/dialogo.h"
#include "widgets/tablaseleccion.h"

#include <QPushButton>
#include <QSqlQueryModel>
#include <QVBoxLayout>

TfrmSeleccionEstudiante *frmSeleccionEstudiante = nullptr;

namespace {
// These positions follow the column order of the select in FormShow and must change together with
// it.
constexpr int COL_NOMBRE = 0;
constexpr int COL_CODIGO = 1;
} // namespace

TfrmSeleccionEstudiante::TfrmSeleccionEstudiante(QWidget *padre)
    : QDialog(padre), qrySeleccion(new QSqlQueryModel(this)) {
  setWindowTitle(QStringLiteral("Selección de estudiante"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  grdEstudiantes = new TTablaSeleccion(this);
  grdEstudiantes->setObjectName(QStringLiteral("grdEstudiantes"));
  const TPanelBotones panel = CreaPanelBotones(this, QStringLiteral("Aceptar"));
  panel.btnAceptar->setDefault(true);
  auto *capa = new QVBoxLayout(this);
  capa->addWidget(grdEstudiantes);
  capa->addLayout(panel.capa);
  resize(420, 480);

  connect(panel.btnAceptar, &QPushButton::clicked, this, &TfrmSeleccionEstudiante::btnAceptarClick);
  connect(grdEstudiantes, &QAbstractItemView::doubleClicked, this,
          &TfrmSeleccionEstudiante::btnAceptarClick);
  connect(grdEstudiantes, &TTablaSeleccion::CaracterPulsado, this,
          &TfrmSeleccionEstudiante::grdEstudiantesKeyPress);
  connect(grdEstudiantes, &TTablaSeleccion::TeclaSoltada, this,
          &TfrmSeleccionEstudiante::grdEstudiantesKeyUp);
}

void TfrmSeleccionEstudiante::showEvent(QShowEvent *evento) {
  QDialog::showEvent(evento);
  FormShow();
}

void TfrmSeleccionEstudiante::FormShow() {
  DM->AbreModelo(qrySeleccion,
                 {QStringLiteral("select Paterno || \" \" || Materno || \" \" || Nombres AS "
                                 "NombreCompleto, CodEstudiante from estudiante where CodCurso=") +
                      Num(CodCurso) + QStringLiteral(" AND Activo=\"S\" "),
                  OrdenEstudiantes()});
  grdEstudiantes->Muestra(qrySeleccion, COL_NOMBRE, QStringLiteral("Nombre"));
  grdEstudiantes->VeAFila(0);
  // Text left from the previous showing would otherwise be continued by the first key typed in
  // this one.
  CadenaBuscada.clear();
  grdEstudiantes->setFocus();
}

void TfrmSeleccionEstudiante::grdEstudiantesKeyPress(QChar Key) {
  grdEstudiantes->Busca(CadenaBuscada, Key, COL_NOMBRE);
}

void TfrmSeleccionEstudiante::grdEstudiantesKeyUp(int Key) {
  if (EsTeclaDesplazamiento(Key))
    CadenaBuscada.clear();
}

void TfrmSeleccionEstudiante::btnAceptarClick() {
  CodEstudiante = grdEstudiantes->CodigoActual(COL_CODIGO);
  // Code 0 counts as no student: the user is told, and the dialog then closes with a rejected
  // result, CodEstudiante staying at 0.
  if (CodEstudiante != 0) {
    accept();
    return;
  }
  CuadroDlg(QStringLiteral("Por favor, seleccione un estudiante."), mtInformation, mbOK, 0);
  reject();
}
