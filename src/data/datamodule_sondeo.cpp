#include "data/datamodule_interno.h"

#include "base/recursos.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace DMInterno;

namespace {

// Whether the file keeps its changes in a "-wal" beside it: the file format
// and version bytes of the header say 2.
bool EnModoWal(const QString &ruta) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly))
    return false;
  const QByteArray cabecera = archivo.read(20);
  return cabecera.size() == 20 && cabecera.startsWith("SQLite format 3") && cabecera.at(18) == 2 &&
         cabecera.at(19) == 2;
}

QString NoEsBDTizaro(const QString &ruta) { return stNoEsBDTizaro + QStringLiteral("\n\n") + ruta; }

} // namespace

bool DMInterno::Escribible(const QFileInfo &info) {
  constexpr QFile::Permissions ESCRITURA =
      QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  return info.isWritable() && (info.permissions() & ESCRITURA);
}

bool DMInterno::CabeceraSQLite(const QString &ruta) {
  // Opened without waiting: a pipe put in the file's place would block a
  // plain open until something writes into it.
  const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat info {};
  char cabecera[16] = {};
  const bool es = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                  ::read(fd, cabecera, sizeof cabecera) == sizeof cabecera &&
                  QByteArray(cabecera, sizeof cabecera) == QByteArray("SQLite format 3", 16);
  ::close(fd);
  return es;
}

QString DMInterno::FalloConexion(const QString &ruta) {
  return stErrorConexion + QStringLiteral("\n\n") + ruta + QLatin1Char('\n');
}

void DMInterno::CompruebaArchivo(const QString &ruta) {
  // The engine would create a missing file: open existing files only.
  const QFileInfo info(ruta);
  if (!info.exists())
    throw ErrorBD(FalloConexion(ruta) + stArchivoInexistente);
  if (info.isDir())
    throw ErrorBD(FalloConexion(ruta) + stRutaEsCarpeta);
  // A pipe or a device would block the engine, or feed it without end.
  if (!info.isFile())
    throw ErrorBD(FalloConexion(ruta) + stNoEsArchivoComun);
  if (!info.isReadable())
    throw ErrorBD(FalloConexion(ruta) + stSinPermisoLectura);
  for (const char *sufijo : {"-wal", "-shm", "-journal"}) {
    const QFileInfo auxiliar(ruta + QLatin1String(sufijo));
    if (auxiliar.exists() && !auxiliar.isFile())
      throw ErrorBD(FalloConexion(ruta) + stAuxiliarNoComun.arg(auxiliar.fileName()));
  }
  // Anything but a database file (an empty one included, which the engine
  // would take as a new database and write to) is refused before the
  // engine sees it.
  if (!CabeceraSQLite(ruta))
    throw ErrorBD(NoEsBDTizaro(ruta));
}

bool DMInterno::IndiceEnUso(const QString &shm) {
  // Every connection that uses the index holds a shared lock on its byte
  // 128 as long as it is open.
  const int fd = ::open(QFile::encodeName(shm).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return QFileInfo::exists(shm); // it cannot be told: keep it
  struct flock cerrojo {};
  cerrojo.l_type = F_WRLCK;
  cerrojo.l_whence = SEEK_SET;
  cerrojo.l_start = 128;
  cerrojo.l_len = 1;
  const bool enUso = ::fcntl(fd, F_GETLK, &cerrojo) != 0 || cerrojo.l_type != F_UNLCK;
  ::close(fd);
  return enUso;
}

TEstadoArchivo DMInterno::EstadoArchivo(const QString &ruta) {
  const QFileInfo info(ruta);
  const QFileInfo wal(ruta + QStringLiteral("-wal"));
  const QFileInfo shm(ruta + QStringLiteral("-shm"));
  TEstadoArchivo estado;
  estado.ArchivoEscribible = Escribible(info);
  estado.CarpetaEscribible = Escribible(QFileInfo(info.absolutePath()));
  estado.Wal = EnModoWal(ruta);
  estado.WalConDatos = wal.exists() && wal.size() > 0;
  estado.AuxiliaresBloqueados =
      (wal.exists() && !Escribible(wal)) || (shm.exists() && !Escribible(shm));
  return estado;
}

TApertura DecideApertura(const QString &ruta, const TEstadoArchivo &estado, int esperaMs) {
  TApertura apertura;
  apertura.Opciones = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(esperaMs);
  // An index or log left beside a logged file by a session that could not
  // write makes every save fail: say so at once, as for a read-only file.
  apertura.SoloLectura = !estado.ArchivoEscribible || !estado.CarpetaEscribible ||
                         (estado.Wal && estado.AuxiliaresBloqueados) || estado.WalAjeno;
  if (!apertura.SoloLectura) {
    apertura.NombreBD = ruta;
    return apertura;
  }
  // Reading a logged file takes its "-shm" index, which the engine would
  // make beside it with the file's own read-only mode, and which would then
  // block every later writer; a folder that cannot be written refuses it
  // altogether. With no changes waiting in a "-wal" there is nothing to read
  // but the file: read it as it is on disk, which makes nothing.
  // A log that would damage the file is not read either (the engine reads
  // a "-wal" beside any file, whatever its header says).
  apertura.Inmutable = (estado.Wal && !estado.WalConDatos) || estado.WalAjeno;
  QUrlQuery parametros;
  parametros.addQueryItem(QStringLiteral("mode"), QStringLiteral("ro"));
  if (apertura.Inmutable)
    parametros.addQueryItem(QStringLiteral("immutable"), QStringLiteral("1"));
  QUrl uri = QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath());
  uri.setQuery(parametros);
  apertura.NombreBD = QString::fromLatin1(uri.toEncoded());
  apertura.Opciones += QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");
  return apertura;
}

void TDM::CompruebaBDTizaro(const TSesion &sesion) {
  static const QSet<QString> TABLAS = {QStringLiteral("curso"),      QStringLiteral("asignatura"),
                                       QStringLiteral("estudiante"), QStringLiteral("tarea"),
                                       QStringLiteral("evaluacion"), QStringLiteral("categoria"),
                                       QStringLiteral("historial"),  QStringLiteral("valores")};
  QSqlQuery q(QSqlDatabase::database(sesion.Conexion, false));
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'"))) {
    const QSqlError e = q.lastError();
    const QString detalle = e.text().trimmed();
    const int codigo = CodigoPrimario(e);
    const QString carpeta = QFileInfo(sesion.Ruta).absolutePath();
    if (codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED)
      throw ErrorBD(FalloConexion(sesion.Ruta) + stBDOcupada, detalle);
    if (codigo == SQLITE_CANTOPEN && !Escribible(QFileInfo(carpeta)))
      // A log whose index cannot be made beside it.
      throw ErrorBD(FalloConexion(sesion.Ruta) + stCarpetaSinEscritura.arg(carpeta), detalle);
    if (codigo == SQLITE_CORRUPT)
      throw ErrorBD(stBDDanada + QStringLiteral("\n\n") + sesion.Ruta, detalle);
    throw ErrorBD(NoEsBDTizaro(sesion.Ruta), detalle);
  }
  QSet<QString> presentes;
  while (q.next())
    presentes.insert(q.value(0).toString());
  if (!presentes.contains(TABLAS))
    throw ErrorBD(NoEsBDTizaro(sesion.Ruta));
}
