/*
 * Opens the catalog editors as modal dialogs, each built for one call and gone when it returns.
 * Subjects belong to a course, so that command first refuses to start without courses. It then
 * alternates chooser and subject editor.
 */
#include "catalogs/comandos.h"

#include "base/recursos.h"
#include "catalogs/asignaturas.h"
#include "catalogs/categorias.h"
#include "catalogs/cursos.h"
#include "catalogs/nivelescualitativos.h"
#include "catalogs/tiposactividad.h"
#include "choosers/seleccioncurso.h"
#include "data/oocurso.h"
#include "widgets/cuadrodlg.h"
#include "widgets/instancia.h"

void EditaCursos(QWidget *padre) {
  TfrmCursos dlg(padre);
  EjecutaModal(&dlg);
}

void EditaAsignaturas(QWidget *padre) {
  if (DMCurso->Cantidad() <= 0) {
    MensajeEstandar(stSinCursos, mtError);
    return;
  }
  TInstancia<TfrmSeleccionCurso> cursos(frmSeleccionCurso, padre);
  TfrmAsignaturas asignaturas(padre);
  // One editor object serves each round, so the chosen code is handed over before it is shown
  // again.
  while (EjecutaModal(cursos.get()) == QDialog::Accepted) {
    asignaturas.CodCurso = cursos->CodCurso;
    EjecutaModal(&asignaturas);
  }
}

void EditaCategorias(QWidget *padre) {
  TfrmCategorias dlg(padre);
  EjecutaModal(&dlg);
}

void EditaTiposActividad(QWidget *padre) {
  TfrmTiposActividad dlg(padre);
  EjecutaModal(&dlg);
}

void EditaNivelesCualitativos(QWidget *padre) {
  TfrmNivelesCualitativos dlg(padre);
  EjecutaModal(&dlg);
}
