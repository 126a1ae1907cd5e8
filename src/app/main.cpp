/*
 * Starts the program, runs its event loop and takes everything down again; the settings come after
 * the application object because they ask Qt for the program's folder.
 */
#include "base/appsettings.h"
#include "data/modulos.h"
#include "shell/aplicacion.h"
#include "shell/ensamblado.h"
#include "shell/principal.h"

int main(int argc, char *argv[]) {
  TAplicacion app(argc, argv);
  vConfigurations = new TConfigurations;
  vConfigurations->CopiaEjemplo();
  EnsamblaPrograma();

  frmPrincipal = new TfrmPrincipal;
  CreaModulosDatos();
  frmPrincipal->show();
  const int resultado = app.exec();

  delete frmPrincipal;
  LiberaModulosDatos();   // and Config
  delete vConfigurations; // writes "tizaro.ini"
  return resultado;
}
