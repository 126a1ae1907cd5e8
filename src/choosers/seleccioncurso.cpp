/*
 * Supplies the base chooser with the course query, the column that holds the code and the message
 * for an empty list; the selection itself runs in TfrmSeleccion.
 */
#include "choosers/seleccioncurso.h"

#include "base/recursos.h"
#include "data/oocurso.h"
#include "widgets/cuadrodlg.h"

TfrmSeleccionCurso *frmSeleccionCurso = nullptr;

TfrmSeleccionCurso::TfrmSeleccionCurso(QWidget *padre)
    : TfrmSeleccion("grdCursos", QStringLiteral("Selección de curso"), padre) {
  CampoCodigo = QStringLiteral("CodCurso");
  resize(380, 360);
}

TSentencia TfrmSeleccionCurso::Sentencia() { return DMCurso->SQLSeleccion(); }

void TfrmSeleccionCurso::AvisaListaVacia() { MensajeEstandar(stElijaCurso, mtInformation); }
