/*
 * Runs the two grade windows, one for a period and one for the year, in the same loop: choose a
 * course, work on it, choose again, until the choice is cancelled. Without courses, a message
 * takes the place of the loop.
 */
#include "cuaderno/comandos.h"

#include "base/recursos.h"
#include "choosers/seleccioncurso.h"
#include "cuaderno/cuaderno.h"
#include "cuaderno/cuadernoanual.h"
#include "data/ooasignatura.h"
#include "data/oocurso.h"
#include "widgets/cuadrodlg.h"
#include "widgets/instancia.h"

void CuadernoNotas(QWidget *padre) {
  if (DMCurso->Cantidad() <= 0) {
    CuadroDlg(stSinCursos, mtError, mbOK, 0);
    return;
  }
  TInstancia<TfrmSeleccionCurso> cursos(frmSeleccionCurso, padre);
  // One window serves all the courses of the loop, so CodCurso has to be set before each showing,
  // which loads from it.
  TfrmCuaderno cuaderno(padre);
  while (EjecutaModal(cursos.get()) == QDialog::Accepted) {
    if (DMAsignatura->ListaCombo(cursos->CodCurso).isEmpty()) {
      CuadroDlg(stCuadernoSinAsignaturas, mtInformation, mbOK, 0);
      continue;
    }
    cuaderno.CodCurso = cursos->CodCurso;
    EjecutaModal(&cuaderno);
  }
}

void CuadernoAnual(QWidget *padre) {
  if (DMCurso->Cantidad() <= 0) {
    CuadroDlg(stSinCursos, mtError, mbOK, 0);
    return;
  }
  TInstancia<TfrmSeleccionCurso> cursos(frmSeleccionCurso, padre);
  TfrmCuadernoAnual anual(padre);
  while (EjecutaModal(cursos.get()) == QDialog::Accepted) {
    if (DMAsignatura->ListaCombo(cursos->CodCurso).isEmpty()) {
      CuadroDlg(stCuadernoSinAsignaturas, mtInformation, mbOK, 0);
      continue;
    }
    anual.CodCurso = cursos->CodCurso;
    EjecutaModal(&anual);
  }
}
