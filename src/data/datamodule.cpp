#include "data/datamodule.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "base/utilesex.h"
#include "data/claves.h"

#include <QCollator>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

TDM *DM = nullptr;

namespace {

int CodigoPrimario(const QSqlError &error) { return error.nativeErrorCode().toInt() & 0xff; }

// What a teacher is told for the engine's error classes they can meet.
QString Causa(int codigo) {
  switch (codigo) {
  case SQLITE_BUSY:
  case SQLITE_LOCKED:
    return stBDOcupada;
  case SQLITE_READONLY:
    return stBDSoloLectura;
  case SQLITE_FULL:
    return stDiscoLleno;
  case SQLITE_IOERR:
    return stErrorEntradaSalida;
  case SQLITE_CORRUPT:
  case SQLITE_NOTADB:
    return stBDDanada;
  default:
    return QString();
  }
}

ErrorBD Error(const QSqlError &error) {
  const QString texto = error.text().trimmed();
  const QString causa = Causa(CodigoPrimario(error));
  if (!causa.isEmpty())
    return ErrorBD(causa, texto);
  return ErrorBD(texto.isEmpty() ? QStringLiteral("Error de base de datos.") : texto);
}

// Statements of a script are separated by ";;" at the end of a line.
QStringList Sentencias(const QString &guion) {
  QStringList resultado;
  for (const QString &parte : guion.split(QStringLiteral(";;"))) {
    QStringList lineas;
    for (const QString &linea : parte.split(QLatin1Char('\n'))) {
      if (!linea.trimmed().startsWith(QStringLiteral("--")))
        lineas << linea;
    }
    const QString sentencia = lineas.join(QLatin1Char('\n')).trimmed();
    if (!sentencia.isEmpty())
      resultado << sentencia;
  }
  return resultado;
}

QString LeeGuion(const QString &ruta) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly))
    throw ErrorBD(QStringLiteral("No se pudo leer «%1».").arg(ruta));
  return QString::fromUtf8(archivo.readAll());
}

// Whether the program may write there: the system allows it and the file
// or folder is not marked read-only (a mark the superuser would ignore).
bool Escribible(const QFileInfo &info) {
  constexpr QFile::Permissions ESCRITURA =
      QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  return info.isWritable() && (info.permissions() & ESCRITURA);
}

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

// Whether the file starts as every database file of the engine does.
bool CabeceraSQLite(const QString &ruta) {
  QFile archivo(ruta);
  return archivo.open(QIODevice::ReadOnly) && archivo.read(16) == QByteArray("SQLite format 3", 16);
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

int CompararEspanol(void *, int largo1, const void *texto1, int largo2, const void *texto2) {
  static const QCollator colador(QLocale(QLocale::Spanish, QLocale::Spain));
  return colador.compare(QString::fromUtf8(static_cast<const char *>(texto1), largo1),
                         QString::fromUtf8(static_cast<const char *>(texto2), largo2));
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

QVariant ValorEnlazado(const QVariant &v) {
  switch (v.typeId()) {
  case QMetaType::QString:
    // An empty text is stored as an empty text, never as NULL.
    return v.toString().isNull() ? QVariant(QStringLiteral("")) : v;
  case QMetaType::QDate: {
    const QDate fecha = v.toDate();
    return fecha.isValid() ? QVariant(fecha.toString(QStringLiteral("yyyy-MM-dd")))
                           : QVariant(QMetaType(QMetaType::QString));
  }
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Char:
  case QMetaType::SChar:
  case QMetaType::UChar:
  case QMetaType::ULongLong:
  case QMetaType::Long:
  case QMetaType::ULong:
    // The driver would bind these as text, which a column without a
    // declared type keeps as text.
    return v.toLongLong();
  default:
    return v;
  }
}

} // namespace

ErrorBD::ErrorBD(const QString &mensaje, const QString &detalle)
    : std::runtime_error(mensaje.toStdString()), FDetalle(detalle) {}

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

TDM::TDM() = default;

TDM::~TDM() { CierraBD(); }

QSqlDatabase TDM::Conexion() const {
  return FSesion.Conexion.isEmpty() ? QSqlDatabase()
                                    : QSqlDatabase::database(FSesion.Conexion, false);
}

bool TDM::Abierta() const { return Conexion().isOpen(); }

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

bool TDM::AbreBD(const QString &BD, QString &Error) {
  const QString ruta = BD.isEmpty() ? G_CARPETA_BD + QStringLiteral("ejemplo.db3") : BD;
  // The file open now, opened again: two connections of this program would
  // share its index, which the first one to close may take away.
  const QString anterior = Abierta() ? FRuta : QString();
  const bool mismo = !anterior.isEmpty() && MismoArchivo(anterior, ruta);
  if (mismo)
    CierraBD();
  TSesion nueva;
  if (!Conecta(ruta, nueva, Error)) {
    if (mismo) {
      QString otro;
      if (Conecta(anterior, nueva, otro))
        FSesion = nueva;
    }
    return false;
  }
  CierraBD();
  FSesion = nueva;
  FRuta = ruta;
  return true;
}

bool TDM::Conecta(const QString &ruta, TSesion &sesion, QString &error) {
  const QString conexion = stErrorConexion + QStringLiteral("\n\n") + ruta + QLatin1Char('\n');

  // The engine would create a missing file: open existing files only.
  const QFileInfo info(ruta);
  if (!info.exists()) {
    error = conexion + stArchivoInexistente;
    return false;
  }
  if (info.isDir()) {
    error = conexion + stRutaEsCarpeta;
    return false;
  }
  if (!info.isReadable()) {
    error = conexion + stSinPermisoLectura;
    return false;
  }
  // Anything but a database file (an empty one included, which the engine
  // would take as a new database and write to) is refused before the
  // engine sees it.
  if (!CabeceraSQLite(ruta)) {
    error = stNoEsBDTizaro + QStringLiteral("\n\n") + ruta;
    return false;
  }
  const QFileInfo wal(ruta + QStringLiteral("-wal"));
  const QFileInfo shm(ruta + QStringLiteral("-shm"));
  TEstadoArchivo estado;
  estado.ArchivoEscribible = Escribible(info);
  estado.CarpetaEscribible = Escribible(QFileInfo(info.absolutePath()));
  estado.Wal = EnModoWal(ruta);
  estado.WalConDatos = wal.exists() && wal.size() > 0;
  estado.AuxiliaresBloqueados =
      (wal.exists() && !Escribible(wal)) || (shm.exists() && !Escribible(shm));
  const TApertura apertura = DecideApertura(ruta, estado, FEsperaMs);
  sesion = TSesion();
  sesion.Conexion = QStringLiteral("tizaro-") + QUuid::createUuid().toString();
  sesion.Ruta = ruta;
  sesion.SoloLectura = apertura.SoloLectura;
  sesion.VigilaAuxiliares = apertura.SoloLectura;
  sesion.HabiaWal = wal.exists();
  sesion.HabiaShm = shm.exists();

  {
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), sesion.Conexion);
    bd.setHostName(QStringLiteral("localhost"));
    bd.setDatabaseName(apertura.NombreBD);
    bd.setConnectOptions(apertura.Opciones);
    if (!bd.open()) {
      error = conexion + bd.lastError().text();
      bd = QSqlDatabase();
      Cierra(sesion);
      return false;
    }
    if (sqlite3 *h = Manejador(bd); h && sqlite3_db_readonly(h, "main") == 1)
      sesion.SoloLectura = true;
  }
  if (!EsBDTizaro(sesion, error)) {
    Cierra(sesion);
    return false;
  }
  if (sqlite3 *h = Manejador(QSqlDatabase::database(sesion.Conexion, false)))
    sqlite3_create_collation_v2(h, COLACION.toUtf8().constData(), SQLITE_UTF8, nullptr,
                                CompararEspanol, nullptr);
  return true;
}

bool TDM::EsBDTizaro(const TSesion &sesion, QString &error) {
  static const QSet<QString> TABLAS = {QStringLiteral("curso"),      QStringLiteral("asignatura"),
                                       QStringLiteral("estudiante"), QStringLiteral("tarea"),
                                       QStringLiteral("evaluacion"), QStringLiteral("categoria"),
                                       QStringLiteral("historial"),  QStringLiteral("valores")};
  QSqlQuery q(QSqlDatabase::database(sesion.Conexion, false));
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'"))) {
    const QSqlError e = q.lastError();
    const int codigo = CodigoPrimario(e);
    const QString conexion =
        stErrorConexion + QStringLiteral("\n\n") + sesion.Ruta + QLatin1Char('\n');
    const QString carpeta = QFileInfo(sesion.Ruta).absolutePath();
    if (codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED)
      error = conexion + stBDOcupada;
    else if (codigo == SQLITE_CANTOPEN && !Escribible(QFileInfo(carpeta)))
      // A log whose index cannot be made beside it.
      error = conexion + stCarpetaSinEscritura.arg(carpeta);
    else
      error = stNoEsBDTizaro + QStringLiteral("\n\n") + sesion.Ruta;
    return false;
  }
  QSet<QString> presentes;
  while (q.next())
    presentes.insert(q.value(0).toString());
  if (!presentes.contains(TABLAS)) {
    error = stNoEsBDTizaro + QStringLiteral("\n\n") + sesion.Ruta;
    return false;
  }
  return true;
}

bool TDM::RevisaBD(const QString &ruta, QString &error, const TPulso &pulso) {
  TSesion sesion;
  if (!Conecta(ruta, sesion, error))
    return false;
  bool sana = false;
  {
    const QSqlDatabase bd = QSqlDatabase::database(sesion.Conexion, false);
    const TConPulso conPulso(bd, pulso);
    QSqlQuery q(bd);
    q.setForwardOnly(true);
    // quick_check reads every page and answers one row "ok" when all is well.
    sana = q.exec(QStringLiteral("PRAGMA quick_check")) && q.next() &&
           q.value(0).toString() == QLatin1String("ok") && !q.next();
    if (!sana)
      error = stBDDanada + QStringLiteral("\n\n") + ruta;
  }
  Cierra(sesion);
  return sana;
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

namespace {
QString &PlantillaFijada() {
  static QString ruta;
  return ruta;
}
} // namespace

QString RutaPlantilla() {
  const QString fijada = PlantillaFijada();
  return fijada.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/datos.paq")
                          : fijada;
}

void FijaRutaPlantilla(const QString &ruta) { PlantillaFijada() = ruta; }

void TDM::CreaBD(const QString &Archivo) {
  const QFileInfo destino(Archivo);
  if (destino.exists() || destino.isSymLink())
    throw ErrorBD(stArchivoYaExiste.arg(Archivo));
  const QString carpeta = destino.absolutePath();
  if (!QFileInfo(carpeta).isDir())
    throw ErrorBD(stCarpetaNoExiste.arg(carpeta));
  const QString plantilla = RutaPlantilla();
  if (!QFileInfo(plantilla).isFile())
    throw ErrorBD(stPlantillaBDFalta.arg(plantilla));

  // Unpacked in a folder of its own beside the new file, so that nothing of
  // the teacher's is touched and moving it into place is a rename.
  QTemporaryDir temporal(carpeta + QStringLiteral("/.tizaro-nueva-XXXXXX"));
  if (!temporal.isValid())
    throw ErrorBD(stCarpetaNoEscribible.arg(carpeta), temporal.errorString());
  try {
    Descomprimir(plantilla, temporal.path());
  } catch (const ErrorArchivo &e) {
    throw ErrorBD(stPlantillaBDIlegible.arg(plantilla), QString::fromUtf8(e.what()));
  }
  const QString bd = temporal.filePath(QStringLiteral("Bd.bd"));
  if (!QFileInfo(bd).isFile() || !CabeceraSQLite(bd))
    throw ErrorBD(stPlantillaBDIlegible.arg(plantilla));
  // Never over a file: one that appeared meanwhile stays as it is.
  QFile nuevo(bd);
  if (!nuevo.rename(Archivo))
    throw ErrorBD(stNoSeCreoBD.arg(Archivo), nuevo.errorString());
}

QSqlDatabase TDM::Lista(const QString &sql, const QVariantList &valores) {
  QSqlDatabase bd = Conexion();
  if (!bd.isOpen())
    throw ErrorBD(stSinBDAbierta);
  if (FRegistro)
    FRegistro->append({sql, valores});
  return bd;
}

QSqlQuery TDM::Prepara(const QString &sql, const QVariantList &valores, bool soloLectura) {
  QSqlQuery q(Lista(sql, valores));
  q.setForwardOnly(soloLectura);
  if (!q.prepare(sql))
    throw Error(q.lastError());
  for (const QVariant &v : valores)
    q.addBindValue(ValorEnlazado(v));
  if (!q.exec())
    throw Error(q.lastError());
  return q;
}

void TDM::Ejecuta(const QString &sql, const QVariantList &valores) {
  QSqlDatabase bd = Lista(sql, valores);
  auto preparada = FPreparadas.find(sql);
  if (preparada == FPreparadas.end()) {
    QSqlQuery q(bd);
    if (!q.prepare(sql))
      throw Error(q.lastError());
    // A bounded list: the program runs a few dozen kinds of change.
    if (FPreparadas.size() >= 64)
      FPreparadas.clear();
    preparada = FPreparadas.insert(sql, q);
  }
  QSqlQuery &q = *preparada;
  for (int i = 0; i < valores.size(); ++i)
    q.bindValue(i, ValorEnlazado(valores.at(i)));
  const bool hecha = q.exec();
  const QSqlError error = q.lastError();
  // Reset, so that the statement holds nothing of the file until its next
  // run.
  q.finish();
  if (!hecha)
    throw Error(error);
}

QSqlQuery TDM::Consulta(const QString &sql, const QVariantList &valores) {
  return Prepara(sql, valores, true);
}

QVariant TDM::Valor(const QString &sql, const QVariantList &valores, const QString &campo) {
  QSqlQuery q = Prepara(sql, valores, true);
  if (!q.next())
    return QVariant();
  return q.value(campo);
}

QVector<QVariantList> TDM::Filas(const TSentencia &sentencia) {
  QSqlQuery q = Prepara(sentencia.Sql, sentencia.Valores, true);
  QVector<QVariantList> filas;
  const int columnas = q.record().count();
  while (q.next()) {
    QVariantList fila;
    fila.reserve(columnas);
    for (int c = 0; c < columnas; ++c)
      fila << q.value(c);
    filas << fila;
  }
  if (q.lastError().isValid())
    throw Error(q.lastError());
  return filas;
}

void TDM::AbreModelo(QSqlQueryModel *modelo, const TSentencia &sentencia) {
  // A list model needs a scrollable query.
  modelo->setQuery(Prepara(sentencia.Sql, sentencia.Valores, false));
  while (modelo->canFetchMore())
    modelo->fetchMore();
  if (modelo->lastError().isValid())
    throw Error(modelo->lastError());
}

TTransaccion::TTransaccion(TDM &dm)
    : FDM(dm), FNombre(QStringLiteral("tizaro_%1").arg(++dm.FSavepoints)) {
  try {
    FDM.Ejecuta(QStringLiteral("SAVEPOINT ") + FNombre);
  } catch (...) {
    --FDM.FSavepoints;
    throw;
  }
}

TTransaccion::~TTransaccion() {
  if (!FAbierta)
    return;
  // Undo, and end the savepoint; nothing may throw out of a destructor. The
  // outermost one ends the whole transaction with a plain ROLLBACK, which
  // needs no lock, so that a commit refused by a busy file never leaves a
  // transaction open behind it.
  try {
    if (FDM.FSavepoints == 1) {
      FDM.Ejecuta(QStringLiteral("ROLLBACK"));
    } else {
      FDM.Ejecuta(QStringLiteral("ROLLBACK TO ") + FNombre);
      FDM.Ejecuta(QStringLiteral("RELEASE ") + FNombre);
    }
  } catch (...) {
  }
  --FDM.FSavepoints;
}

void TTransaccion::Confirma() {
  FDM.Ejecuta(QStringLiteral("RELEASE ") + FNombre);
  FAbierta = false;
  --FDM.FSavepoints;
}

QDate LeeFecha(const QVariant &valor) {
  if (valor.typeId() == QMetaType::QDate)
    return valor.toDate();
  if (valor.typeId() == QMetaType::QDateTime)
    return valor.toDateTime().date();
  const QString texto = valor.toString().trimmed();
  return QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
}

namespace {

QVector<TSentencia> SentenciasDe(const QStringList &guionesSql) {
  QVector<TSentencia> sentencias;
  for (const QString &guion : guionesSql)
    for (const QString &sentencia : Sentencias(LeeGuion(guion)))
      sentencias.append({sentencia, {}});
  return sentencias;
}

// The settings rows a new file starts with, from the list of keys, so that
// they cannot drift from what the program reads and writes.
QVector<TSentencia> FilasPlantilla() {
  QVector<TSentencia> filas;
  for (const TDefClave &d : DefinicionesClaves()) {
    if (d.Origen != TOrigenClave::Plantilla)
      continue;
    const bool numero = d.Tipo == TTipoClave::Numero;
    filas.append({QStringLiteral("INSERT INTO valores VALUES (?, ?, ?)"),
                  {NombreClave(d.Clave), numero ? ValorInicial(d.Clave) : -1, QString()}});
  }
  return filas;
}

void EscribeBD(const QString &ruta, const QVector<TSentencia> &sentencias) {
  if (QFileInfo::exists(ruta))
    throw ErrorBD(QStringLiteral("El archivo «%1» ya existe.").arg(ruta));
  const QString nombre = QStringLiteral("tizaro-plantilla-") + QUuid::createUuid().toString();
  struct Quita {
    QString nombre;
    ~Quita() { QSqlDatabase::removeDatabase(nombre); }
  } quita{nombre};
  {
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    bd.setDatabaseName(ruta);
    if (!bd.open())
      throw Error(bd.lastError());
    bd.transaction();
    QSqlQuery q(bd);
    for (const TSentencia &s : sentencias) {
      bool hecho = true;
      if (s.Valores.isEmpty()) {
        hecho = q.exec(s.Sql);
      } else {
        hecho = q.prepare(s.Sql);
        for (const QVariant &v : s.Valores)
          q.addBindValue(ValorEnlazado(v));
        hecho = hecho && q.exec();
      }
      if (!hecho) {
        const ErrorBD error = Error(q.lastError());
        q.finish();
        bd.rollback();
        bd.close();
        QFile::remove(ruta);
        throw error;
      }
    }
    q.finish();
    if (!bd.commit())
      throw Error(bd.lastError());
    bd.close();
  }
}

} // namespace

void CreaBDDesdePlantilla(const QString &ruta, const QStringList &guionesExtra) {
  EscribeBD(ruta, SentenciasDe({QStringLiteral(":/src/data/schema.sql")}) + FilasPlantilla() +
                      SentenciasDe(guionesExtra));
}

void CreaBDDesdeGuiones(const QString &ruta, const QStringList &guionesSql) {
  EscribeBD(ruta, SentenciasDe(guionesSql));
}
