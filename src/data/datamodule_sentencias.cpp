#include "data/datamodule_interno.h"

#include "base/recursos.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

using namespace DMInterno;

namespace {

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
  case SQLITE_CONSTRAINT:
    // A rule of the file's own (a CHECK, a RAISE): its words are the
    // file's, never the program's sentence.
    return stBDRechazaCambio;
  default:
    return QString();
  }
}

// Whether the prepared statement `q` only reads the database.
bool Lee(const QSqlQuery &q) {
  const QVariant v = q.result() ? q.result()->handle() : QVariant();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3_stmt*") != 0)
    return false;
  sqlite3_stmt *sentencia = *static_cast<sqlite3_stmt *const *>(v.constData());
  return sentencia && sqlite3_stmt_readonly(sentencia) != 0;
}

} // namespace

int DMInterno::CodigoPrimario(const QSqlError &error) {
  return error.nativeErrorCode().toInt() & 0xff;
}

ErrorBD DMInterno::Error(const QSqlError &error) {
  const QString texto = error.text().trimmed();
  const QString causa = Causa(CodigoPrimario(error));
  if (!causa.isEmpty())
    return ErrorBD(causa, texto);
  return ErrorBD(texto.isEmpty() ? QStringLiteral("Error de base de datos.") : texto);
}

QVariant DMInterno::ValorEnlazado(const QVariant &v) {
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

ErrorBD TDM::Error(const QSqlError &error) const {
  // A file opened for reading only because of what it is, not because of
  // its permissions: a save is told why.
  if (!FSesion.Motivo.isEmpty() && CodigoPrimario(error) == SQLITE_READONLY)
    return ErrorBD(FSesion.Motivo, error.text().trimmed());
  return DMInterno::Error(error);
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
  const auto prepara = [&](const QSqlDatabase &bd) {
    QSqlQuery q(bd);
    q.setForwardOnly(soloLectura);
    if (!q.prepare(sql))
      throw Error(q.lastError());
    return q;
  };
  QSqlQuery q = prepara(Lista(sql, valores));
  // Reads need not wait for the check of the pages; a statement given here
  // that would change data waits, as every change does.
  if ((FRevision || FPaginasSinRevisar) && !Lee(q)) {
    q = QSqlQuery();
    EsperaRevision();
    if (!Conexion().isOpen())
      throw ErrorBD(stSinBDAbierta);
    q = prepara(Conexion());
  }
  for (const QVariant &v : valores)
    q.addBindValue(ValorEnlazado(v));
  if (!q.exec())
    throw Error(q.lastError());
  return q;
}

void TDM::Ejecuta(const QString &sql, const QVariantList &valores) {
  // Nothing reaches the file before its pages were checked.
  EsperaRevision();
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
  // Tables made inside it went with it.
  FDM.FPropias.reset();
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
