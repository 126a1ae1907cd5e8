#include "reports/comandos.h"

#include "base/recursos.h"
#include "choosers/seleccioncurso.h"
#include "choosers/seleccionestudiante.h"
#include "data/ooestudiante.h"
#include "reports/repacta.h"
#include "reports/repboletin1.h"
#include "reports/repboletinanual.h"
#include "reports/repevaluaciones.h"
#include "reports/rephistorial.h"
#include "widgets/cuadrodlg.h"
#include "widgets/instancia.h"

namespace {

// One report window for the whole walk: the dates typed in the history
// report stay from one student to the next; the period starts at the
// current one at every showing.
template <class TDialogoReporte> void Reporta(QWidget *padre) {
  if (DMEstudiante->Cantidad() <= 0) {
    CuadroDlg(stSinAlumnos, mtError, mbOK, 0);
    return;
  }
  TDialogoReporte reporte(padre);
  RecorreEstudiantes(padre, [&](qint32 CodEstudiante) {
    reporte.CodEstudiante = CodEstudiante;
    EjecutaModal(&reporte);
  });
}

} // namespace

void BoletinCalificaciones(QWidget *padre) { Reporta<TfrmRepBoletin1>(padre); }

void DetalleEvaluaciones(QWidget *padre) { Reporta<TfrmRepEvaluaciones>(padre); }

void ReporteHistorial(QWidget *padre) { Reporta<TfrmRepHistorial>(padre); }

void BoletinAnual(QWidget *padre) { Reporta<TfrmRepBoletinAnual>(padre); }

void ActaEvaluacion(QWidget *padre) {
  if (DMEstudiante->Cantidad() <= 0) {
    CuadroDlg(stSinAlumnos, mtError, mbOK, 0);
    return;
  }
  TfrmRepActa acta(padre);
  TInstancia<TfrmSeleccionCurso> cursos(frmSeleccionCurso, padre);
  while (EjecutaModal(cursos.get()) == QDialog::Accepted) {
    acta.CodCurso = cursos->CodCurso;
    EjecutaModal(&acta);
  }
}
