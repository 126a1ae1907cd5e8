#include "history/comandos.h"

#include "base/recursos.h"
#include "catalogs/seleccioncurso.h"
#include "data/oocategoria.h"
#include "data/ooestudiante.h"
#include "data/oohistorial.h"
#include "history/buscahistorial.h"
#include "history/historial.h"
#include "students/seleccionestudiante.h"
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
  TInstancia<TfrmSeleccionCurso> cursos(frmSeleccionCurso, padre);
  TInstancia<TfrmSeleccionEstudiante> estudiantes(frmSeleccionEstudiante, padre);
  TfrmHistorial historial(padre);
  historial.Opcion = TModo::Nuevo;
  while (EjecutaModal(cursos.get()) == QDialog::Accepted) {
    estudiantes->CodCurso = cursos->CodCurso;
    while (EjecutaModal(estudiantes.get()) == QDialog::Accepted) {
      historial.CodEstudiante = estudiantes->CodEstudiante;
      EjecutaModal(&historial);
    }
  }
}

void ModificacionAnotacion(QWidget *padre) {
  if (DMHistorial->Cantidad() <= 0) {
    CuadroDlg(stSinHistorial, mtError, mbOK, 0);
    return;
  }
  TInstancia<TfrmHistorial> historial(frmHistorial, padre);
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
