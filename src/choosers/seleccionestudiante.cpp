/*
 * Feeds the base chooser with the active students of one course, and runs the nested loops that
 * pair it with the course chooser.
 */
#include "choosers/seleccionestudiante.h"

#include "base/recursos.h"
#include "choosers/seleccioncurso.h"
#include "data/ooestudiante.h"
#include "widgets/cuadrodlg.h"
#include "widgets/instancia.h"

TfrmSeleccionEstudiante *frmSeleccionEstudiante = nullptr;

TfrmSeleccionEstudiante::TfrmSeleccionEstudiante(QWidget *padre)
    : TfrmSeleccion("grdEstudiantes", QStringLiteral("Selección de estudiante"), padre) {
  Columnas = {{QStringLiteral("NombreCompleto"), QStringLiteral("Nombre")}};
  CampoCodigo = QStringLiteral("CodEstudiante");
  resize(420, 480);
}

TSentencia TfrmSeleccionEstudiante::Sentencia() {
  // The name is built in SQL under the alias that Columnas shows, and CodCurso is bound to the
  // placeholder, so the query reflects the course set when it is built.
  return {QStringLiteral("select ") + NombreApellidosSQL() +
              QStringLiteral(" AS NombreCompleto, CodEstudiante from estudiante "
                             "where CodCurso=? AND Activo='S'\n") +
              OrdenEstudiantes(),
          {CodCurso}};
}

void TfrmSeleccionEstudiante::AvisaListaVacia() {
  CuadroDlg(stElijaEstudiante, mtInformation, mbOK, 0);
}

void RecorreEstudiantes(QWidget *padre, const std::function<void(qint32 CodEstudiante)> &accion) {
  TInstancia<TfrmSeleccionCurso> cursos(frmSeleccionCurso, padre);
  TInstancia<TfrmSeleccionEstudiante> estudiantes(frmSeleccionEstudiante, padre);
  while (EjecutaModal(cursos.get()) == QDialog::Accepted) {
    // Must precede the inner loop, as the student query reads it; each student accepted runs
    // accion and reopens the same course's list.
    estudiantes->CodCurso = cursos->CodCurso;
    while (EjecutaModal(estudiantes.get()) == QDialog::Accepted)
      accion(estudiantes->CodEstudiante);
  }
}
