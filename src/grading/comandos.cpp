/*
 * Chains modal dialogs into commands: the code picked in a chooser is copied into the next form
 * before that form runs. Where choosers loop, each goes on until it is not accepted, so cancelling
 * one returns to the chooser around it, and cancelling the outermost ends the command. The forms
 * are made once per command and shown again on each turn, so the codes have to be set before the
 * form is run.
 */
#include "grading/comandos.h"

#include "base/recursos.h"
#include "choosers/seleccioncurso.h"
#include "choosers/seleccionestudiante.h"
#include "data/oocurso.h"
#include "data/ooestudiante.h"
#include "data/ootarea.h"
#include "data/oovalores.h"
#include "grading/buscatarea.h"
#include "grading/revisiontarea.h"
#include "grading/revisiontarea2.h"
#include "grading/selecciontarea.h"
#include "grading/tarea.h"
#include "widgets/cuadrodlg.h"
#include "widgets/instancia.h"

void NuevaActividad(QWidget *padre) {
  if (DMCurso->Cantidad() <= 0) {
    CuadroDlg(stSinCursos, mtError, mbOK, 0);
    return;
  }
  TInstancia<TfrmSeleccionCurso> cursos(frmSeleccionCurso, padre);
  TfrmTarea tarea(padre);
  tarea.Opcion = TModo::Nuevo;
  while (EjecutaModal(cursos.get()) == QDialog::Accepted) {
    tarea.CodCurso = cursos->CodCurso;
    // The result is not looked at: saved or cancelled, the course chooser comes back.
    EjecutaModal(&tarea);
  }
}

void ModificacionConsultaActividad(QWidget *padre) {
  if (DMTarea->Cantidad() <= 0) {
    CuadroDlg(stSinTareas, mtError, mbOK, 0);
    return;
  }
  TfrmTarea tarea(padre);
  TfrmBuscaTarea busqueda(padre);
  if (EjecutaModal(&busqueda) != QDialog::Accepted)
    return;
  tarea.Opcion = TModo::Edicion;
  tarea.CodTarea = busqueda.CodTarea;
  EjecutaModal(&tarea);
}

void RevisionTareas(QWidget *padre) {
  if (DMEstudiante->Cantidad() <= 0) {
    CuadroDlg(stSinAlumnos, mtError, mbOK, 0);
    return;
  }
  // Only the value 1 leads to the whole-course grid; any other number gives the form per student.
  if (DMValores->GetNumero(TClave::SoloNota) == 1)
    NotasPorCurso(padre);
  else
    NotasPorEstudiante(padre);
}

void NotasPorCurso(QWidget *padre) {
  TInstancia<TfrmSeleccionCurso> cursos(frmSeleccionCurso, padre);
  TInstancia<TfrmSeleccionTarea> tareas(frmSeleccionTarea, padre);
  TfrmRevisionTarea revision(padre);
  while (EjecutaModal(cursos.get()) == QDialog::Accepted) {
    // Set before the task chooser runs and once per course: the inner loop offers the same
    // course's tasks until it is cancelled.
    tareas->CadenaSQL = DMTarea->SQLTareasCurso(cursos->CodCurso);
    while (EjecutaModal(tareas.get()) == QDialog::Accepted) {
      revision.CodTarea = tareas->CodTarea;
      EjecutaModal(&revision);
    }
  }
}

void NotasPorEstudiante(QWidget *padre) {
  TInstancia<TfrmSeleccionCurso> cursos(frmSeleccionCurso, padre);
  TInstancia<TfrmSeleccionTarea> tareas(frmSeleccionTarea, padre);
  TInstancia<TfrmSeleccionEstudiante> estudiantes(frmSeleccionEstudiante, padre);
  TfrmRevisionTarea2 revision(padre);
  while (EjecutaModal(cursos.get()) == QDialog::Accepted) {
    tareas->CadenaSQL = DMTarea->SQLTareasCurso(cursos->CodCurso);
    while (EjecutaModal(tareas.get()) == QDialog::Accepted) {
      estudiantes->CodCurso = cursos->CodCurso;
      // The task stays fixed while this loop goes from student to student; another task needs this
      // chooser cancelled first.
      while (EjecutaModal(estudiantes.get()) == QDialog::Accepted) {
        revision.CodTarea = tareas->CodTarea;
        revision.CodEstudiante = estudiantes->CodEstudiante;
        EjecutaModal(&revision);
      }
    }
  }
}

void EvaluacionEstudiante(QWidget *padre, qint32 CodEstudiante) {
  TInstancia<TfrmSeleccionTarea> tareas(frmSeleccionTarea, padre);
  TfrmRevisionTarea2 revision(padre);
  // The course stored for the student, not one chosen in the form and not
  // saved yet.
  tareas->CadenaSQL = DMTarea->SQLTareasCurso(DMEstudiante->GetCodCurso(CodEstudiante));
  while (EjecutaModal(tareas.get()) == QDialog::Accepted) {
    revision.CodTarea = tareas->CodTarea;
    // The student is the same on every turn; only the task changes.
    revision.CodEstudiante = CodEstudiante;
    EjecutaModal(&revision);
  }
}
