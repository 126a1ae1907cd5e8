/*
 * Fills and clears the global pointers through which the data code reaches its modules. None of
 * the modules receives another as an argument: they find each other through these globals when
 * their methods run.
 */
#include "data/modulos.h"

#include "base/utilesex.h"
#include "data/datamodule.h"
#include "data/ooasignatura.h"
#include "data/oocategoria.h"
#include "data/oocurso.h"
#include "data/ooestudiante.h"
#include "data/oohistorial.h"
#include "data/oomarca.h"
#include "data/oonivel.h"
#include "data/oonotafinal.h"
#include "data/oorecuperacion.h"
#include "data/ootarea.h"
#include "data/ootipo.h"
#include "data/oovalores.h"

// Leaves the pointer null, so freeing twice does nothing and CreaConfig can replace a `Config`
// that was never made.
template <class T> static void Libera(T *&modulo) {
  delete modulo;
  modulo = nullptr;
}

void CreaModulosDatos() {
  DMCurso = new TDMCurso;
  DM = new TDM;
  DMAsignatura = new TDMAsignatura;
  DMEstudiante = new TDMEstudiante;
  DMTarea = new TDMTarea;
  DMValores = new TDMValores;
  DMCategoria = new TDMCategoria;
  DMHistorial = new TDMHistorial;
  DMMarca = new TDMMarca;
  DMTipo = new TDMTipo;
  DMRecuperacion = new TDMRecuperacion;
  DMNotaFinal = new TDMNotaFinal;
  DMNivel = new TDMNivel;
}

void CreaConfig(const QString &ruta) {
  Libera(Config);
  Config = new TConfig(ruta);
  Config->LeerConfig();
}

// DM goes last though it was created second, because the other modules run their statements
// through it.
void LiberaModulosDatos() {
  Libera(Config);
  Libera(DMNivel);
  Libera(DMNotaFinal);
  Libera(DMRecuperacion);
  Libera(DMTipo);
  Libera(DMMarca);
  Libera(DMHistorial);
  Libera(DMCategoria);
  Libera(DMValores);
  Libera(DMTarea);
  Libera(DMEstudiante);
  Libera(DMAsignatura);
  Libera(DMCurso);
  Libera(DM);
}
