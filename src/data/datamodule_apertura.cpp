#include "data/datamodule_interno.h"

#include "base/recursos.h"
#include "base/utilesex.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace DMInterno;

namespace {

bool MismoArchivo(const QString &a, const QString &b) {
  const QFileInfo ia(a), ib(b);
  const QString ca = ia.canonicalFilePath(), cb = ib.canonicalFilePath();
  return ca.isEmpty() || cb.isEmpty() ? ia.absoluteFilePath() == ib.absoluteFilePath() : ca == cb;
}

// The engine makes the "-shm" index of a log it reads, and a session that
// cannot write leaves it behind. What another program is using now stays,
// and so does a log that holds changes.
void QuitaAuxiliaresNuevos(const QString &ruta, bool habiaWal, bool habiaShm) {
  const QString shm = ruta + QStringLiteral("-shm");
  const QString wal = ruta + QStringLiteral("-wal");
  if (IndiceEnUso(shm))
    return;
  if (!habiaShm)
    QFile::remove(shm);
  if (!habiaWal && QFileInfo::exists(wal) && QFileInfo(wal).size() == 0)
    QFile::remove(wal);
}

// The file as the system identifies it: device, node, size and time of its
// last change; empty when it cannot be told.
QString IdentidadArchivo(const QString &ruta) {
  struct stat info {};
  if (::stat(QFile::encodeName(ruta).constData(), &info) != 0)
    return QString();
  return QStringLiteral("%1:%2:%3:%4.%5")
      .arg(info.st_dev)
      .arg(info.st_ino)
      .arg(info.st_size)
      .arg(info.st_mtim.tv_sec)
      .arg(info.st_mtim.tv_nsec);
}

// The names of what the schema holds, one a line, ten at most.
QString ListaReparos(const QStringList &reparos) {
  constexpr int MOSTRADOS = 10;
  QStringList lineas = reparos.mid(0, MOSTRADOS);
  if (reparos.size() > MOSTRADOS)
    lineas << stReparosMas.arg(reparos.size() - MOSTRADOS);
  return lineas.join(QLatin1Char('\n'));
}

} // namespace

void TDM::Cierra(TSesion &sesion, bool intacto) {
  if (sesion.Conexion.isEmpty())
    return;
  {
    QSqlDatabase bd = QSqlDatabase::database(sesion.Conexion, false);
    if (intacto)
      if (sqlite3 *h = Manejador(bd))
        sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (bd.isOpen())
      bd.close();
  }
  QSqlDatabase::removeDatabase(sesion.Conexion);
  if (sesion.VigilaAuxiliares)
    QuitaAuxiliaresNuevos(sesion.Ruta, sesion.HabiaWal, sesion.HabiaShm);
  sesion = TSesion();
}

void TDM::CierraBD() {
  // The check of its pages ends first: it reads the file on a connection of
  // its own, and its answer is for this file only.
  ParaRevision();
  FPaginasSinRevisar = false;
  ++FNumSesion;
  // A statement left prepared would keep the file from closing.
  FPreparadas.clear();
  Cierra(FSesion);
  FSavepoints = 0;
  FPropias.reset();
}

void TDM::AbreBD(const QString &BD) {
  const QString ruta = BD.isEmpty() ? G_CARPETA_BD + QStringLiteral("ejemplo.db3") : BD;
  // The file open now, opened again: two connections of this program would
  // share its index, which the first one to close may take away.
  const QString anterior = Abierta() ? FRuta : QString();
  const bool mismo = !anterior.isEmpty() && MismoArchivo(anterior, ruta);
  if (mismo)
    CierraBD();
  TSesion nueva;
  QStringList avisos;
  TRevision revision;
  try {
    revision = Conecta(ruta, nueva, avisos, false);
  } catch (const ErrorBD &) {
    // What was open stays open: the same file, closed above, is opened
    // again as it was, and the first failure is the one told.
    if (mismo) {
      try {
        QStringList otros;
        const TRevision otra = Conecta(anterior, nueva, otros, false);
        FSesion = nueva;
        if (otra.PaginasPendientes)
          IniciaRevision();
      } catch (const ErrorBD &) {
      }
    }
    throw;
  }
  CierraBD();
  FSesion = nueva;
  FRuta = ruta;
  FAvisos = avisos.join(QStringLiteral("\n\n"));
  // The pages are read on a thread, while the window shows the file.
  if (revision.PaginasPendientes)
    IniciaRevision();
}

void TDM::Abre(const QString &ruta, const TApertura &apertura, TSesion &sesion,
               const QString &prefijo) {
  sesion = TSesion();
  sesion.Conexion = prefijo + QUuid::createUuid().toString();
  sesion.Ruta = ruta;
  sesion.Apertura = apertura;
  sesion.SoloLectura = apertura.SoloLectura;
  sesion.VigilaAuxiliares = apertura.SoloLectura;
  sesion.HabiaWal = QFileInfo::exists(ruta + QStringLiteral("-wal"));
  sesion.HabiaShm = QFileInfo::exists(ruta + QStringLiteral("-shm"));

  {
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), sesion.Conexion);
    bd.setHostName(QStringLiteral("localhost"));
    bd.setDatabaseName(apertura.NombreBD);
    bd.setConnectOptions(apertura.Opciones);
    if (!bd.open()) {
      const QString texto = bd.lastError().text();
      bd = QSqlDatabase();
      Cierra(sesion, true);
      throw ErrorBD(FalloConexion(ruta) + texto, texto.trimmed());
    }
    try {
      // Before anything is read: the schema is read with the first statement.
      Protege(Manejador(bd));
    } catch (const ErrorBD &) {
      bd = QSqlDatabase();
      Cierra(sesion, true);
      throw;
    }
    if (sqlite3 *h = Manejador(bd); h && sqlite3_db_readonly(h, "main") == 1)
      sesion.SoloLectura = true;
  }
  try {
    CompruebaBDTizaro(sesion);
  } catch (const ErrorBD &) {
    Cierra(sesion, true);
    throw;
  }
  if (sqlite3 *h = Manejador(QSqlDatabase::database(sesion.Conexion, false)))
    RegistraColacion(h);
}

void TDM::RevisaWal(const QString &ruta, TEstadoArchivo &estado, QStringList &avisos) {
  const QString wal = ruta + QStringLiteral("-wal");
  // A log that another program is writing now is its own: left alone.
  if (!estado.WalConDatos || IndiceEnUso(ruta + QStringLiteral("-shm")))
    return;
  // The pair is tried on a copy, so that neither is touched while it is
  // not known what they make together. When no copy can be made, the file
  // opens as it would have.
  QTemporaryDir temporal;
  if (!temporal.isValid())
    return;
  const QString copia = temporal.filePath(QStringLiteral("prueba.db3"));
  if (!QFile::copy(ruta, copia) || !QFile::copy(wal, copia + QStringLiteral("-wal")))
    return;
  bool sano = false;
  try {
    TSesion prueba;
    Abre(copia, DecideApertura(copia, EstadoArchivo(copia), FEsperaMs), prueba);
    try {
      sano = FallaPaginas(QSqlDatabase::database(prueba.Conexion, false), {}).isEmpty();
    } catch (const ErrorBD &) {
    }
    Cierra(prueba, true);
  } catch (const ErrorBD &) {
  }
  if (sano)
    return;
  // A file that is no database of the program without its log either is
  // another program's, with its own log: left as it is, and refused.
  try {
    TEstadoArchivo solo = estado;
    solo.WalAjeno = true;
    TSesion prueba;
    Abre(ruta, DecideApertura(ruta, solo, FEsperaMs), prueba);
    Cierra(prueba, true);
  } catch (const ErrorBD &) {
    return;
  }
  // Set aside under a name of its own, never deleted: the engine would
  // write it into the file when it opens it. The "-shm" that indexes it is
  // made anew by the first connection.
  const QString apartado = NombreLibre(wal + QStringLiteral(".apartado"));
  if (QFile::rename(wal, apartado)) {
    avisos << stWalApartado.arg(ruta, apartado);
    const bool ajeno = estado.WalAjeno;
    estado = EstadoArchivo(ruta);
    estado.WalAjeno = ajeno;
  } else {
    avisos << stWalNoApartado.arg(ruta, wal);
    estado.WalAjeno = true;
  }
}

TDM::TRevision TDM::Conecta(const QString &ruta, TSesion &sesion, QStringList &avisos, bool paginas,
                            const TPulso &pulso) {
  CompruebaArchivo(ruta);
  TEstadoArchivo estado = EstadoArchivo(ruta);
  RevisaWal(ruta, estado, avisos);
  Abre(ruta, DecideApertura(ruta, estado, FEsperaMs), sesion);

  TRevision revision;
  try {
    const QSqlDatabase bd = QSqlDatabase::database(sesion.Conexion, false);
    revision.Reparos = ReparosEsquema(bd);
    const QString identidad = IdentidadArchivo(ruta);
    const bool revisado = !identidad.isEmpty() && identidad == FRevisado;
    FRevisado.clear();
    if (!revisado && paginas)
      revision.Danos = FallaPaginas(bd, pulso);
    revision.PaginasPendientes = !revisado && !paginas;
  } catch (const ErrorBD &e) {
    Cierra(sesion, true);
    throw ErrorBD(FalloConexion(ruta) + QString::fromUtf8(e.what()), e.Detalle());
  }
  if (revision.Reparos.isEmpty() && revision.Danos.isEmpty())
    return revision;

  // Never written to: a damaged file would be damaged further, and a schema
  // of its own may hold what changes or deletes on a save.
  const QString motivo = revision.Danos.isEmpty() ? stBDSoloLecturaReparos : stBDDanada;
  QString aviso = revision.Danos.isEmpty()
                      ? stBDConReparos.arg(ruta, ListaReparos(revision.Reparos))
                      : stBDDanada + QStringLiteral("\n\n") + ruta;
  aviso += QStringLiteral("\n\n") + stAbiertaSoloLectura;
  if (!sesion.SoloLectura) {
    Cierra(sesion, true);
    estado = EstadoArchivo(ruta);
    estado.ArchivoEscribible = false;
    Abre(ruta, DecideApertura(ruta, estado, FEsperaMs), sesion);
  }
  sesion.Motivo = motivo;
  avisos << aviso;
  return revision;
}

QStringList TDM::RevisaBD(const QString &ruta, const TPulso &pulso) {
  TSesion sesion;
  QStringList avisos;
  const TRevision revision = Conecta(ruta, sesion, avisos, true, pulso);
  Cierra(sesion, true);
  if (!revision.Danos.isEmpty())
    throw ErrorBD(stBDDanada + QStringLiteral("\n\n") + ruta, revision.Danos);
  FRevisado = IdentidadArchivo(ruta);
  return revision.Reparos;
}

void TDM::CopiaInstantanea(const QString &destino, const TPulso &pulso) {
  // Before the pulse is set on the connection: the answer may open the file
  // anew, and the pulse lets the event loop run while the copy is written.
  EsperaRevision();
  const TConPulso conPulso(Conexion(), pulso);
  Ejecuta(QStringLiteral("VACUUM INTO ?"), {destino});
}

QStringList TDM::CierraParaReemplazar() {
  const QString ruta = FRuta;
  // Writing the log into the file is a change like any other: a file whose
  // pages could not be checked keeps its log beside it, and the restore
  // stops.
  bool revisada = true;
  try {
    EsperaRevision();
  } catch (const ErrorBD &) {
    revisada = false;
  }
  if (Abierta() && !FSesion.SoloLectura && revisada) {
    // What waits in the log goes into the file; the last connection to
    // close takes the log and its index away as well. Failing here (a
    // reader of another program) shows as the files left beside it.
    QSqlQuery q(Conexion());
    q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    q.finish();
  }
  CierraBD();
  QStringList quedan;
  for (const char *sufijo : {"-wal", "-shm", "-journal"}) {
    const QString aux = ruta + QLatin1String(sufijo);
    if (QFileInfo::exists(aux))
      quedan << aux;
  }
  return quedan;
}
