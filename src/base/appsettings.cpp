/*
 * Decides where the settings file lives, loads the resources path from it, and gives an installed
 * program's user a first copy of the sample database. Whether the executable's folder can be
 * written picks the place, for the file and for the default path alike. Construction reads the
 * file and destruction saves it, so a change to ResourcesPath in between is written back at the
 * end.
 */
#include "base/appsettings.h"

#include "base/archivoini.h"
#include "base/provisional.h"

#include <QFile>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TConfigurations *vConfigurations = nullptr;

namespace {

// Callers append file names directly, so the slash must be there: "/a" becomes "/a/", and "/a/"
// stays as it is.
QString ConSeparador(const QString &carpeta) {
  return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

QString CarpetaUsuario(QStandardPaths::StandardLocation lugar) {
  const QString carpeta = QStandardPaths::writableLocation(lugar);
  QDir().mkpath(carpeta);
  return ConSeparador(carpeta);
}

} // namespace

bool TConfigurations::CarpetaProgramaEscribible() {
  return QFileInfo(QCoreApplication::applicationDirPath()).isWritable();
}

TConfigurations::TConfigurations() {
  // The path must be set before ReadFromFile, which opens it.
  ConfigFilePath =
      (CarpetaProgramaEscribible() ? ConSeparador(QCoreApplication::applicationDirPath())
                                   : CarpetaUsuario(QStandardPaths::AppConfigLocation)) +
      QStringLiteral("tizaro.ini");
  ResourcesPath = GetResourcesPath();
  ReadFromFile();
}

TConfigurations::~TConfigurations() { Save(); }

QString TConfigurations::GetResourcesPath() {
  if (CarpetaProgramaEscribible())
    return ConSeparador(QCoreApplication::applicationDirPath());
  return CarpetaUsuario(QStandardPaths::AppDataLocation);
}

void TConfigurations::ReadFromFile(QObject * /*Sender*/) {
  const TArchivoIni ini(ConfigFilePath);
  ResourcesPath = ini.Texto(SectionUnix, IdentResourcesPath, GetResourcesPath());
}

bool TConfigurations::Save(QObject * /*Sender*/) {
  TArchivoIni ini(ConfigFilePath);
  ini.FijaTexto(SectionUnix, IdentResourcesPath, ResourcesPath);
  return ini.Graba();
}

void TConfigurations::CopiaEjemplo() const {
  if (CarpetaProgramaEscribible())
    return; // not installed: the sample stays beside the program
  CopiaEjemploInicial(QCoreApplication::applicationDirPath(),
                      CarpetaUsuario(QStandardPaths::AppDataLocation), ResourcesPath);
}

bool CopiaEjemploInicial(const QString &carpetaPrograma, const QString &carpetaUsuario,
                         const QString &resourcesPath) {
  const QString destino = ConSeparador(carpetaUsuario) + QStringLiteral("ejemplo.db3");
  const QString origen = ConSeparador(carpetaPrograma) + QStringLiteral("ejemplo.db3");
  // Both paths are made absolute and cleaned first, so "/d/" and "/d" count as the same folder. An
  // existing copy is left alone, which keeps the user's changes.
  if (QDir::cleanPath(QFileInfo(resourcesPath).absoluteFilePath()) !=
          QDir::cleanPath(QFileInfo(carpetaUsuario).absoluteFilePath()) ||
      QFileInfo::exists(destino) || !QFileInfo::exists(origen))
    return false;
  QDir().mkpath(carpetaUsuario);
  try {
    CopiaArchivo(origen, destino);
  } catch (const ErrorArchivo &) {
    return false;
  }
  // Adds owner write to the permissions the copy has, since a read-only database could not be
  // edited.
  QFile::setPermissions(destino, QFile::permissions(destino) | QFile::WriteOwner);
  return true;
}
