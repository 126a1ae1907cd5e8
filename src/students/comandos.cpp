#include "students/comandos.h"

#include "base/recursos.h"
#include "catalogs/seleccioncurso.h"
#include "data/ooestudiante.h"
#include "students/estudiante.h"
#include "students/seleccionestudiante.h"
#include "widgets/cuadrodlg.h"
#include "widgets/instancia.h"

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
  TInstancia<TfrmSeleccionCurso> cursos(frmSeleccionCurso, padre);
  TInstancia<TfrmSeleccionEstudiante> estudiantes(frmSeleccionEstudiante, padre);
  TfrmEstudiante ficha(padre);
  while (EjecutaModal(cursos.get()) == QDialog::Accepted) {
    estudiantes->CodCurso = cursos->CodCurso;
    while (EjecutaModal(estudiantes.get()) == QDialog::Accepted) {
      ficha.CodEstudiante = estudiantes->CodEstudiante;
      ficha.Opcion = TModo::Edicion;
      EjecutaModal(&ficha);
    }
  }
}
