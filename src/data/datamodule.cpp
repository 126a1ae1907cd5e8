#include "data/datamodule.h"

#include "shell/recursos.h"
#include "shell/utiles.h"
#include "shell/utilesex.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QUuid>

TDM *DM = nullptr;

namespace {

// SQLite's primary result codes for a database held by somebody else.
constexpr int SQLITE_BUSY = 5;
constexpr int SQLITE_LOCKED = 6;

bool EstaOcupada(const QSqlError &error) {
  const int codigo = error.nativeErrorCode().toInt() & 0xff;
  return codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED;
}

ErrorBD Error(const QSqlError &error) {
  const QString texto = error.text().trimmed();
  if (EstaOcupada(error))
    return ErrorBD(stBDOcupada + QStringLiteral("\n\n") + texto);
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

QString TDM::RutaBD() const { return FRuta; }

void TDM::CierraBD() {
  QSqlDatabase bd = Conexion();
  if (bd.isOpen())
    bd.close();
}

bool TDM::AbreBD(const QString &BD) {
  CierraBD();
  FRuta = BD.isEmpty() ? G_CARPETA_BD + QStringLiteral("ejemplo.db3") : BD;
  QSqlDatabase bd = Conexion();
  bd.setHostName(QStringLiteral("localhost"));
  bd.setDatabaseName(FRuta);
  bd.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(FEsperaMs));

  // The engine would create a missing file: open existing files only.
  if (!QFileInfo(FRuta).isFile() || !bd.open()) {
    CuadroDlg(stErrorConexion, mtError, mbOK, 0);
    return false;
  }
  QString error;
  if (!EsBDTizaro(error)) {
    bd.close();
    CuadroDlg(error, mtError, mbOK, 0);
    return false;
  }
  return true;
}

bool TDM::EsBDTizaro(QString &error) {
  static const QSet<QString> TABLAS = {
      QStringLiteral("curso"),     QStringLiteral("asignatura"), QStringLiteral("estudiante"),
      QStringLiteral("tarea"),     QStringLiteral("evaluacion"), QStringLiteral("categoria"),
      QStringLiteral("historial"), QStringLiteral("valores"),    QStringLiteral("notas")};
  QSqlQuery q(Conexion());
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral(
          "SELECT lower(name) FROM sqlite_master WHERE type IN ('table', 'view')"))) {
    const QSqlError e = q.lastError();
    error = EstaOcupada(e) ? stErrorConexion + QStringLiteral("\n\n") + stBDOcupada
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

QSqlQuery TDM::Prepara(const QStringList &lineas, const QVariantList &valores, bool soloLectura) {
  QSqlDatabase bd = Conexion();
  if (!bd.isOpen())
    throw ErrorBD(stSinBDAbierta);
  QSqlQuery q(bd);
  q.setForwardOnly(soloLectura);
  if (!q.prepare(lineas.join(QLatin1Char('\n'))))
    throw Error(q.lastError());
  for (const QVariant &v : valores) {
    // An empty text is stored as an empty text, never as NULL.
    if (v.typeId() == QMetaType::QString && v.toString().isNull())
      q.addBindValue(QStringLiteral(""));
    else
      q.addBindValue(v);
  }
  if (!q.exec())
    throw Error(q.lastError());
  return q;
}

void TDM::Ejecuta(const QStringList &lineas, const QVariantList &valores) {
  Prepara(lineas, valores, false);
}

QSqlQuery TDM::Consulta(const QStringList &lineas, const QVariantList &valores) {
  return Prepara(lineas, valores, true);
}

QVariant TDM::Valor(const QStringList &lineas, const QVariantList &valores, const QString &campo) {
  QSqlQuery q = Prepara(lineas, valores, true);
  if (!q.next())
    return QVariant();
  return q.value(campo);
}

void TDM::AbreModelo(QSqlQueryModel *modelo, const QStringList &lineas) {
  QSqlDatabase bd = Conexion();
  if (!bd.isOpen())
    throw ErrorBD(stSinBDAbierta);
  QSqlQuery q(bd); // a list model needs a scrollable query
  if (!q.exec(lineas.join(QLatin1Char('\n'))))
    throw Error(q.lastError());
  modelo->setQuery(std::move(q));
  while (modelo->canFetchMore())
    modelo->fetchMore();
  if (modelo->lastError().isValid())
    throw Error(modelo->lastError());
}

void LlenaComboConsulta(QComboBox *Combo, QSqlQuery consulta, const QString &campoNombre,
                        const QString &campoCodigo) {
  Combo->clear();
  while (consulta.next())
    Combo->addItem(consulta.value(campoNombre).toString(), consulta.value(campoCodigo).toInt());
  Combo->setCurrentIndex(-1);
}

void TDM::IniciaTransaccion() {
  QSqlDatabase bd = Conexion();
  if (!bd.isOpen())
    throw ErrorBD(stSinBDAbierta);
  if (!bd.transaction())
    throw Error(bd.lastError());
}

void TDM::ConfirmaTransaccion() {
  QSqlDatabase bd = Conexion();
  if (!bd.commit())
    throw Error(bd.lastError());
}

void TDM::DeshaceTransaccion() { Conexion().rollback(); }

TTransaccion::TTransaccion(TDM &dm) : FDM(dm) { FDM.IniciaTransaccion(); }

TTransaccion::~TTransaccion() {
  if (!FConfirmada)
    FDM.DeshaceTransaccion();
}

void TTransaccion::Confirma() {
  FDM.ConfirmaTransaccion();
  FConfirmada = true;
}

void CreaBDDesdePlantilla(const QString &ruta, const QStringList &guionesExtra) {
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
    QStringList guiones{LeeGuion(QStringLiteral(":/src/data/schema.sql"))};
    for (const QString &extra : guionesExtra)
      guiones << LeeGuion(extra);
    bd.transaction();
    QSqlQuery q(bd);
    for (const QString &guion : guiones) {
      for (const QString &sentencia : Sentencias(guion)) {
        if (!q.exec(sentencia)) {
          const ErrorBD error = Error(q.lastError());
          q.finish();
          bd.rollback();
          bd.close();
          QFile::remove(ruta);
          throw error;
        }
      }
    }
    q.finish();
    if (!bd.commit())
      throw Error(bd.lastError());
    bd.close();
  }
}
