#include "shell/ensamblado.h"

#include "files/comandos.h"
#include "grading/comandos.h"
#include "history/comandos.h"
#include "shell/principal.h"
#include "students/estudiante.h"

void EnsamblaPrograma() {
  FijaAccesosEstudiante(EvaluacionEstudiante, HistorialEstudiante);
  // Another database open: the main window shows its lines and its path,
  // and writes the defaults it lacks, as at start-up.
  FijaAlCambiarBD([] {
    if (!frmPrincipal)
      return;
    frmPrincipal->SetLineasIdentificacion();
    frmPrincipal->ConfigPorDefecto();
  });
}
