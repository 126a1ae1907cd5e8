#include "shell/ensamblado.h"

#include "grading/comandos.h"
#include "history/comandos.h"
#include "students/estudiante.h"

void EnsamblaPrograma() { FijaAccesosEstudiante(EvaluacionEstudiante, HistorialEstudiante); }
