#include "data/datamodule.h"

#include "base/recursos.h"
#include "base/utilesex.h"
#include "data/claves.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QUuid>

#include <sqlite3.h>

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
    return ErrorBD(causa + QStringLiteral("\n\n") + texto);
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

ErrorBD::ErrorBD(const QString &mensaje) : std::runtime_error(mensaje.toStdString()) {}

TDM::TDM() : FNombreConexion(QStringLiteral("tizaro-") + QUuid::createUuid().toString()) {
  QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FNombreConexion);
}

TDM::~TDM() {
  CierraBD();
  QSqlDatabase::removeDatabase(FNombreConexion);
}

QSqlDatabase TDM::Conexion() const { return QSqlDatabase::database(FNombreConexion, false); }

bool TDM::Abierta() const { return Conexion().isOpen(); }

void TDM::CierraBD() {
  QSqlDatabase bd = Conexion();
  if (bd.isOpen())
    bd.close();
  FSoloLectura = false;
  FSavepoints = 0;
}

bool TDM::AbreBD(const QString &BD, QString &Error) {
  CierraBD();
  FRuta = BD.isEmpty() ? G_CARPETA_BD + QStringLiteral("ejemplo.db3") : BD;
  const QString conexion = stErrorConexion + QStringLiteral("\n\n") + FRuta + QLatin1Char('\n');

  // The engine would create a missing file: open existing files only.
  const QFileInfo info(FRuta);
  if (!info.exists()) {
    Error = conexion + stArchivoInexistente;
    return false;
  }
  if (info.isDir()) {
    Error = conexion + stRutaEsCarpeta;
    return false;
  }
  if (!info.isReadable()) {
    Error = conexion + stSinPermisoLectura;
    return false;
  }
  FSoloLectura = !Escribible(info) || !Escribible(QFileInfo(info.absolutePath()));

  QSqlDatabase bd = Conexion();
  bd.setHostName(QStringLiteral("localhost"));
  bd.setDatabaseName(FRuta);
  QString opciones = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(FEsperaMs);
  if (FSoloLectura)
    opciones += QStringLiteral(";QSQLITE_OPEN_READONLY");
  bd.setConnectOptions(opciones);
  if (!bd.open()) {
    Error = conexion + bd.lastError().text();
    FSoloLectura = false;
    return false;
  }
  if (sqlite3 *h = Manejador(bd); h && sqlite3_db_readonly(h, "main") == 1)
    FSoloLectura = true;
  if (!EsBDTizaro(Error)) {
    CierraBD();
    return false;
  }
  RegistraColacion();
  return true;
}

void TDM::RegistraColacion() {
  if (sqlite3 *h = Manejador(Conexion()))
    sqlite3_create_collation_v2(h, COLACION.toUtf8().constData(), SQLITE_UTF8, nullptr,
                                CompararEspanol, nullptr);
}

bool TDM::EsBDTizaro(QString &error) {
  static const QSet<QString> TABLAS = {QStringLiteral("curso"),      QStringLiteral("asignatura"),
                                       QStringLiteral("estudiante"), QStringLiteral("tarea"),
                                       QStringLiteral("evaluacion"), QStringLiteral("categoria"),
                                       QStringLiteral("historial"),  QStringLiteral("valores")};
  QSqlQuery q(Conexion());
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'table'"))) {
    const QSqlError e = q.lastError();
    const int codigo = CodigoPrimario(e);
    error = codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED
                ? stErrorConexion + QStringLiteral("\n\n") + FRuta + QLatin1Char('\n') + stBDOcupada
                : stNoEsBDTizaro + QStringLiteral("\n\n") + FRuta;
    return false;
  }
  QSet<QString> presentes;
  while (q.next())
    presentes.insert(q.value(0).toString());
  if (!presentes.contains(TABLAS)) {
    error = stNoEsBDTizaro + QStringLiteral("\n\n") + FRuta;
    return false;
  }
  return true;
}

QSqlQuery TDM::Prepara(const QString &sql, const QVariantList &valores, bool soloLectura) {
  QSqlDatabase bd = Conexion();
  if (!bd.isOpen())
    throw ErrorBD(stSinBDAbierta);
  if (FRegistro)
    FRegistro->append({sql, valores});
  QSqlQuery q(bd);
  q.setForwardOnly(soloLectura);
  if (!q.prepare(sql))
    throw Error(q.lastError());
  for (const QVariant &v : valores)
    q.addBindValue(ValorEnlazado(v));
  if (!q.exec())
    throw Error(q.lastError());
  return q;
}

void TDM::Ejecuta(const QString &sql, const QVariantList &valores) { Prepara(sql, valores, false); }

QSqlQuery TDM::Consulta(const QString &sql, const QVariantList &valores) {
  return Prepara(sql, valores, true);
}

QVariant TDM::Valor(const QString &sql, const QVariantList &valores, const QString &campo) {
  QSqlQuery q = Prepara(sql, valores, true);
  if (!q.next())
    return QVariant();
  return q.value(campo);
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

void CreaBD(const QString &ruta, const QVector<TSentencia> &sentencias) {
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
  CreaBD(ruta, SentenciasDe({QStringLiteral(":/src/data/schema.sql")}) + FilasPlantilla() +
                   SentenciasDe(guionesExtra));
}

void CreaBDDesdeGuiones(const QString &ruta, const QStringList &guionesSql) {
  CreaBD(ruta, SentenciasDe(guionesSql));
}
