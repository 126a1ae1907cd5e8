/*
 * Holds the program-wide settings and carries them between a TConfig and the ini file it names.
 * LeerConfig fills the fields from the file, GrabarConfig writes them back under the same sections
 * and keys, and the setters change only memory until then. G_CARPETA_BD has to be set before
 * LeerConfig, which builds the default database path from it.
 */
#include "base/utilesex.h"

#include "base/archivoini.h"

QString G_NOMBRE_PROG;
QString G_CARPETA_BD;
QString G_CONFIG_GRAL;
TConfig *Config = nullptr;

namespace {
const QString SESION = QStringLiteral("Sesion");
const QString IMAGENES = QStringLiteral("Imagenes");
const QString OTROS = QStringLiteral("Otros");
const QString CARPETA_BACKUP = QStringLiteral("CarpetaBackup");
} // namespace

// Reads nothing: a GrabarConfig before LeerConfig would write empty texts and zeros.
TConfig::TConfig(const QString &Nombre) : FNombre(Nombre) {}

void TConfig::LeerConfig() {
  const TArchivoIni ini(FNombre);
  FPath = ini.Texto(SESION, QStringLiteral("Path"), QString());
  FPassword = ini.Texto(SESION, QStringLiteral("Clave"), QString());
  FHost = ini.Texto(SESION, QStringLiteral("Host"), QStringLiteral("localhost"));
  // Joined as is, so the folder needs its trailing separator.
  FBD = ini.Texto(SESION, QStringLiteral("BD"), G_CARPETA_BD + QStringLiteral("ejemplo.db3"));
  FUsuario = ini.Texto(SESION, QStringLiteral("Usuario"), QStringLiteral("Tizaro"));
  FLogo = ini.Texto(IMAGENES, QStringLiteral("Logo"), QString());
  // Only the first character counts: "1" turns it on, while "0", "true" or an empty text leave it
  // off.
  FAjustarLogo =
      ini.Texto(IMAGENES, QStringLiteral("AjustarLogo"), QString()).startsWith(QLatin1Char('1'));
  bool ok = false;
  // Text that is not a number, or does not fit in 32 bits, ends up as 0.
  const qint32 ejecuciones = ini.Texto(OTROS, QStringLiteral("Ejecuciones"), QString()).toInt(&ok);
  FEjecuciones = ok ? ejecuciones : 0;
  FCarpetaBackup = ini.Texto(OTROS, CARPETA_BACKUP, QString());
}

bool TConfig::GrabarConfig() const {
  TArchivoIni ini(FNombre);
  ini.FijaTexto(SESION, QStringLiteral("Path"), FPath);
  ini.FijaTexto(SESION, QStringLiteral("Clave"), FPassword);
  ini.FijaTexto(SESION, QStringLiteral("Usuario"), FUsuario);
  ini.FijaTexto(SESION, QStringLiteral("Host"), FHost);
  ini.FijaTexto(SESION, QStringLiteral("BD"), FBD);
  ini.FijaTexto(IMAGENES, QStringLiteral("Logo"), FLogo);
  ini.FijaTexto(IMAGENES, QStringLiteral("AjustarLogo"),
                FAjustarLogo ? QStringLiteral("1") : QStringLiteral("0"));
  ini.FijaTexto(OTROS, QStringLiteral("Ejecuciones"), QString::number(FEjecuciones));
  // Written only once there is one, so that a file that never saw a backup
  // keeps just the keys it always had.
  if (!FCarpetaBackup.isEmpty())
    ini.FijaTexto(OTROS, CARPETA_BACKUP, FCarpetaBackup);
  return ini.Graba();
}
