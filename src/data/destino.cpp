#include "data/destino.h"

#include "base/appsettings.h"
#include "base/plantillareporte.h"
#include "base/recursos.h"
#include "base/utilesex.h"
#include "data/datamodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// A file as the system knows it: its device and inode when it exists,
// else the real path of its folder and its name.
struct TIdentidad {
  bool Existe = false;
  dev_t Dispositivo = 0;
  ino_t Nodo = 0;
  QString Ruta;
};

TIdentidad Identidad(const QString &ruta) {
  struct stat st;
  if (::stat(QFile::encodeName(ruta).constData(), &st) == 0)
    return {true, st.st_dev, st.st_ino, QString()};
  QFileInfo info(QFileInfo(ruta).absoluteFilePath());
  // A link to nothing yet: writing it makes the file it names.
  if (info.isSymLink())
    info = QFileInfo(info.symLinkTarget());
  const QString carpeta = QFileInfo(info.absolutePath()).canonicalFilePath();
  return {false, 0, 0,
          (carpeta.isEmpty() ? QDir::cleanPath(info.absolutePath()) : carpeta) + u'/' +
              info.fileName()};
}

bool Mismo(const TIdentidad &a, const TIdentidad &b) {
  if (a.Existe != b.Existe)
    return false;
  if (a.Existe)
    return a.Dispositivo == b.Dispositivo && a.Nodo == b.Nodo;
  // A memory stick's file system does not tell case apart.
  return a.Ruta.compare(b.Ruta, Qt::CaseInsensitive) == 0;
}

bool Es(const TIdentidad &destino, const QString &ruta) {
  return !ruta.isEmpty() && Mismo(destino, Identidad(ruta));
}

// The folders where the program keeps what it needs.
QStringList CarpetasPrograma() {
  QStringList carpetas;
  if (QCoreApplication::instance())
    carpetas << QCoreApplication::applicationDirPath();
  if (!G_CARPETA_BD.isEmpty())
    carpetas << G_CARPETA_BD;
  if (vConfigurations)
    carpetas << vConfigurations->ResourcesPath;
  return carpetas;
}

} // namespace

QString DestinoVedado(const QString &ruta) {
  const TIdentidad destino = Identidad(ruta);
  const QString nativa = QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath());

  if (DM && !DM->RutaBD().isEmpty()) {
    const QString bd = DM->RutaBD();
    if (Es(destino, bd))
      return stDestinoEsLaBD.arg(nativa);
    // SQLite names them after the path it opened, or after the file a link
    // leads to.
    const QString real = QFileInfo(bd).canonicalFilePath();
    for (const char *sufijo : {"-wal", "-shm", "-journal"})
      if (Es(destino, bd + QLatin1String(sufijo)) ||
          (!real.isEmpty() && Es(destino, real + QLatin1String(sufijo))))
        return stDestinoEsDeLaBD.arg(nativa, QDir::toNativeSeparators(bd));
  }

  QStringList propios{RutaPlantilla(), G_CONFIG_GRAL};
  if (QCoreApplication::instance())
    propios << QCoreApplication::applicationFilePath();
  if (vConfigurations)
    propios << vConfigurations->ConfigFilePath;
  for (const QString &carpeta : CarpetasPrograma())
    for (const char *nombre : {"datos.paq", "ejemplo.db3", "tizaro.ini", "tizaro.cdr"})
      propios << QDir(carpeta).filePath(QLatin1String(nombre));
  for (const QString &propio : std::as_const(propios))
    if (Es(destino, propio))
      return stDestinoEsDelPrograma.arg(nativa);

  // Every report template where the reports look for one, the school's own
  // included, and whatever path leads to it.
  const QFileInfo info(ruta);
  const QFileInfo real(info.exists() ? info.canonicalFilePath() : info.absoluteFilePath());
  if (real.fileName().endsWith(QStringLiteral(".lrf"), Qt::CaseInsensitive)) {
    const TIdentidad carpeta = Identidad(real.absolutePath());
    for (const QString &plantillas : CarpetasPlantillas())
      if (Mismo(carpeta, Identidad(plantillas)))
        return stDestinoEsDelPrograma.arg(nativa);
  }
  return QString();
}

void CompruebaDestino(const QString &ruta) {
  const QString vedado = DestinoVedado(ruta);
  if (!vedado.isEmpty())
    throw ErrorBD(vedado);
}
