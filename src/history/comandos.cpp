/*
 * Runs the history dialogs from a parent widget: new observations are written through
 * TfrmHistorial in mode Nuevo, and existing ones are reached through TfrmBuscaHistorial and opened
 * in mode Edicion. The mode and the code are set on the form before it is shown.
 */
#include "history/comandos.h"

#include "base/recursos.h"
#include "choosers/seleccionestudiante.h"
#include "data/oocategoria.h"
#include "data/ooestudiante.h"
#include "data/oohistorial.h"
#include "history/buscahistorial.h"
#include "history/historial.h"
#include "widgets/cuadrodlg.h"
#include "widgets/instancia.h"

void AnotacionEnHistorial(QWidget *padre) {
  // It counts students, so it says there are none.
  if (DMEstudiante->Cantidad() <= 0) {
    CuadroDlg(stSinAlumnos, mtError, mbOK, 0);
    return;
  }
  if (DMCategoria->Cantidad() <= 0) {
    CuadroDlg(stSinCategorias, mtError, mbOK, 0);
    return;
  }
  TfrmHistorial historial(padre);
  historial.Opcion = TModo::Nuevo;
  // One form serves every student of the walk, so just the student's code changes between
  // showings.
  RecorreEstudiantes(padre, [&](qint32 CodEstudiante) {
    historial.CodEstudiante = CodEstudiante;
    EjecutaModal(&historial);
  });
}

void ModificacionAnotacion(QWidget *padre) {
  if (DMHistorial->Cantidad() <= 0) {
    CuadroDlg(stSinHistorial, mtError, mbOK, 0);
    return;
  }
  TInstancia<TfrmHistorial> historial(frmHistorial, padre);
  // Built once outside the loop, so each new search reuses the same dialog object.
  TfrmBuscaHistorial busqueda(padre);
  while (EjecutaModal(&busqueda) == QDialog::Accepted) {
    historial->Opcion = TModo::Edicion;
    historial->CodHistorial = busqueda.CodHistorial;
    EjecutaModal(historial.get());
  }
}

void HistorialEstudiante(QWidget *padre, qint32 CodEstudiante) {
  TfrmHistorial historial(padre);
  historial.Opcion = TModo::Nuevo;
  historial.CodEstudiante = CodEstudiante;
  EjecutaModal(&historial);
}
