/*
 * Runs the student form modally: once in Nuevo mode, or in Edicion mode for the student codes that
 * RecorreEstudiantes hands to the callback, provided Cantidad() is above zero.
 */
#include "students/comandos.h"

#include "base/recursos.h"
#include "choosers/seleccionestudiante.h"
#include "data/ooestudiante.h"
#include "students/estudiante.h"
#include "widgets/cuadrodlg.h"

void NuevoAlumno(QWidget *padre) {
  TfrmEstudiante dlg(padre);
  dlg.Opcion = TModo::Nuevo;
  EjecutaModal(&dlg);
}

void ModificacionConsultaDatosAlumno(QWidget *padre) {
  if (DMEstudiante->Cantidad() <= 0) {
    CuadroDlg(stSinAlumnos, mtError, mbOK, 0);
    return;
  }
  // A single form serves the whole walk, so its code and mode are set again before each showing.
  TfrmEstudiante ficha(padre);
  RecorreEstudiantes(padre, [&](qint32 CodEstudiante) {
    ficha.CodEstudiante = CodEstudiante;
    ficha.Opcion = TModo::Edicion;
    EjecutaModal(&ficha);
  });
}
