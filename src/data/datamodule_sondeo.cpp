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

#include <sqlite3.h>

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
  QFile archivo(ruta);
  return archivo.open(QIODevice::ReadOnly) && archivo.read(16) == QByteArray("SQLite format 3", 16);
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
  if (!info.isReadable())
    throw ErrorBD(FalloConexion(ruta) + stSinPermisoLectura);
  // Anything but a database file (an empty one included, which the engine
  // would take as a new database and write to) is refused before the
  // engine sees it.
  if (!CabeceraSQLite(ruta))
    throw ErrorBD(NoEsBDTizaro(ruta));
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
                         (estado.Wal && estado.AuxiliaresBloqueados);
  if (!apertura.SoloLectura) {
    apertura.NombreBD = ruta;
    return apertura;
  }
  // Reading a logged file takes its "-shm" index, which the engine would
  // make beside it with the file's own read-only mode, and which would then
  // block every later writer; a folder that cannot be written refuses it
  // altogether. With no changes waiting in a "-wal" there is nothing to read
  // but the file: read it as it is on disk, which makes nothing.
  apertura.Inmutable = estado.Wal && !estado.WalConDatos;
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
    throw ErrorBD(NoEsBDTizaro(sesion.Ruta), detalle);
  }
  QSet<QString> presentes;
  while (q.next())
    presentes.insert(q.value(0).toString());
  if (!presentes.contains(TABLAS))
    throw ErrorBD(NoEsBDTizaro(sesion.Ruta));
}
