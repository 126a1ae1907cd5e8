#include "data/datamodule_interno.h"

#include "base/recursos.h"
#include "base/utilesex.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace DMInterno;

namespace {

// Whether another program is using the "-shm" index: every connection that
// uses it holds a shared lock on its byte 128 as long as it is open.
bool IndiceEnUso(const QString &shm) {
  const int fd = ::open(QFile::encodeName(shm).constData(), O_RDONLY | O_CLOEXEC);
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

sqlite3 *Manejador(const QSqlDatabase &bd) {
  const QVariant v = bd.driver()->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
    return nullptr;
  return *static_cast<sqlite3 *const *>(v.constData());
}

// Calls a pulse every so many steps of the engine while it lives.
class TConPulso {
public:
  TConPulso(const QSqlDatabase &bd, const TDM::TPulso &pulso)
      : FManejador(pulso ? Manejador(bd) : nullptr) {
    if (FManejador)
      sqlite3_progress_handler(FManejador, 50000, &TConPulso::Llama,
                               const_cast<TDM::TPulso *>(&pulso));
  }
  ~TConPulso() {
    if (FManejador)
      sqlite3_progress_handler(FManejador, 0, nullptr, nullptr);
  }
  TConPulso(const TConPulso &) = delete;
  TConPulso &operator=(const TConPulso &) = delete;

private:
  static int Llama(void *pulso) {
    try {
      (*static_cast<TDM::TPulso *>(pulso))();
    } catch (...) {
    }
    return 0; // go on
  }
  sqlite3 *FManejador;
};

} // namespace

void TDM::Cierra(TSesion &sesion) {
  if (sesion.Conexion.isEmpty())
    return;
  {
    QSqlDatabase bd = QSqlDatabase::database(sesion.Conexion, false);
    if (bd.isOpen())
      bd.close();
  }
  QSqlDatabase::removeDatabase(sesion.Conexion);
  if (sesion.VigilaAuxiliares)
    QuitaAuxiliaresNuevos(sesion.Ruta, sesion.HabiaWal, sesion.HabiaShm);
  sesion = TSesion();
}

void TDM::CierraBD() {
  // A statement left prepared would keep the file from closing.
  FPreparadas.clear();
  Cierra(FSesion);
  FSavepoints = 0;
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
  try {
    Conecta(ruta, nueva);
  } catch (const ErrorBD &) {
    // What was open stays open: the same file, closed above, is opened
    // again as it was, and the first failure is the one told.
    if (mismo) {
      try {
        Conecta(anterior, nueva);
        FSesion = nueva;
      } catch (const ErrorBD &) {
      }
    }
    throw;
  }
  CierraBD();
  FSesion = nueva;
  FRuta = ruta;
}

void TDM::Conecta(const QString &ruta, TSesion &sesion) {
  CompruebaArchivo(ruta);
  const TApertura apertura = DecideApertura(ruta, EstadoArchivo(ruta), FEsperaMs);
  sesion = TSesion();
  sesion.Conexion = QStringLiteral("tizaro-") + QUuid::createUuid().toString();
  sesion.Ruta = ruta;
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
      Cierra(sesion);
      throw ErrorBD(FalloConexion(ruta) + texto, texto.trimmed());
    }
    if (sqlite3 *h = Manejador(bd); h && sqlite3_db_readonly(h, "main") == 1)
      sesion.SoloLectura = true;
  }
  try {
    CompruebaBDTizaro(sesion);
  } catch (const ErrorBD &) {
    Cierra(sesion);
    throw;
  }
  if (sqlite3 *h = Manejador(QSqlDatabase::database(sesion.Conexion, false)))
    RegistraColacion(h);
}

void TDM::RevisaBD(const QString &ruta, const TPulso &pulso) {
  TSesion sesion;
  Conecta(ruta, sesion);
  bool sana = false;
  QString detalle;
  {
    const QSqlDatabase bd = QSqlDatabase::database(sesion.Conexion, false);
    const TConPulso conPulso(bd, pulso);
    QSqlQuery q(bd);
    q.setForwardOnly(true);
    // quick_check reads every page and answers one row "ok" when all is well.
    const bool hecha = q.exec(QStringLiteral("PRAGMA quick_check"));
    const QString primera = hecha && q.next() ? q.value(0).toString() : QString();
    sana = primera == QLatin1String("ok") && !q.next();
    if (!sana)
      // The engine's words: why it could not read, or the first fault found.
      detalle = q.lastError().isValid() ? q.lastError().text().trimmed() : primera;
  }
  Cierra(sesion);
  if (!sana)
    throw ErrorBD(stBDDanada + QStringLiteral("\n\n") + ruta, detalle);
}

void TDM::CopiaInstantanea(const QString &destino, const TPulso &pulso) {
  const TConPulso conPulso(Conexion(), pulso);
  Ejecuta(QStringLiteral("VACUUM INTO ?"), {destino});
}

QStringList TDM::CierraParaReemplazar() {
  const QString ruta = FRuta;
  if (Abierta() && !FSesion.SoloLectura) {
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
