#include "data/modulos.h"
#include "shell/aplicacion.h"
#include "shell/appsettings.h"
#include "shell/principal.h"
#include "shell/utilesex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// An installed program keeps its data in the user's folder: the first run
// gets its own copy of the sample database there.
void CopiaEjemplo() {
  const QString destino = vConfigurations->ResourcesPath + QStringLiteral("ejemplo.db3");
  const QString origen = QCoreApplication::applicationDirPath() + QStringLiteral("/ejemplo.db3");
  if (QFileInfo::exists(destino) || !QFileInfo::exists(origen) ||
      QFileInfo(destino).absoluteFilePath() == QFileInfo(origen).absoluteFilePath())
    return;
  QDir().mkpath(QFileInfo(destino).absolutePath());
  if (QFile::copy(origen, destino))
    QFile::setPermissions(destino, QFile::permissions(destino) | QFile::WriteOwner);
}

} // namespace

int main(int argc, char *argv[]) {
  TAplicacion app(argc, argv);
  vConfigurations = new TConfigurations;
  CopiaEjemplo();

  frmPrincipal = new TfrmPrincipal;
  CreaModulosDatos();
  frmPrincipal->show();
  const int resultado = app.exec();

  delete frmPrincipal;
  LiberaModulosDatos();
  delete Config;
  delete vConfigurations; // writes "tizaro.ini"
  return resultado;
}
