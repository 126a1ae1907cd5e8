#include "data/datamodule_interno.h"

#include "base/recursos.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

using namespace DMInterno;

// A teacher opens files that others made: nothing the file's schema holds
// may run on the program's statements, and a damaged file is never written
// to. See SQLite's "Defense against the dark arts".

namespace {

// The tables and columns of the program's own schema, "tabla.columna" in
// lower case, read from the scripts the template is made of.
const QSet<QString> &ColumnasPropias() {
  static const QSet<QString> columnas = [] {
    QSet<QString> resultado;
    QByteArray guiones;
    for (const QString &ruta : {GUION_ESQUEMA, GUION_PROPIAS}) {
      QFile guion(ruta);
      if (!guion.open(QIODevice::ReadOnly))
        return resultado;
      guiones += guion.readAll() + '\n';
    }
    sqlite3 *bd = nullptr;
    if (sqlite3_open_v2(":memory:", &bd, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(bd, guiones.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
      sqlite3_stmt *q = nullptr;
      sqlite3_prepare_v2(bd,
                         "SELECT lower(m.name) || '.' || lower(c.name) FROM sqlite_master m, "
                         "pragma_table_info(m.name) c WHERE m.type = 'table'",
                         -1, &q, nullptr);
      while (q && sqlite3_step(q) == SQLITE_ROW)
        resultado.insert(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(q, 0))));
      sqlite3_finalize(q);
    }
    sqlite3_close(bd);
    return resultado;
  }();
  return columnas;
}

// A name taken from the file, cut to what a message can show on one line.
QString NombreCorto(const QString &nombre) {
  constexpr int LARGO = 60;
  QString corto = nombre.simplified();
  if (corto.size() > LARGO)
    corto = corto.left(LARGO - 1) + QChar(0x2026);
  return corto;
}

} // namespace

sqlite3 *DMInterno::Manejador(const QSqlDatabase &bd) {
  if (!bd.isValid() || !bd.driver())
    return nullptr;
  const QVariant v = bd.driver()->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
    return nullptr;
  return *static_cast<sqlite3 *const *>(v.constData());
}

void DMInterno::Protege(sqlite3 *manejador) {
  const auto fija = [manejador](int opcion, int valor) {
    int queda = -1;
    return sqlite3_db_config(manejador, opcion, valor, &queda) == SQLITE_OK && queda == valor;
  };
  // Each one is read back: a connection that did not take them all is not
  // used at all.
  const bool protegida =
      manejador && fija(SQLITE_DBCONFIG_DEFENSIVE, 1) && fija(SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0) &&
      fija(SQLITE_DBCONFIG_ENABLE_TRIGGER, 0) &&
      sqlite3_exec(manejador, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr) ==
          SQLITE_OK;
  if (!protegida)
    throw ErrorBD(stConexionSinDefensa,
                  manejador ? QString::fromUtf8(sqlite3_errmsg(manejador)) : QString());
}

void ProtegeConexion(const QSqlDatabase &bd) { Protege(Manejador(bd)); }

QStringList DMInterno::ReparosEsquema(const QSqlDatabase &bd) {
  QStringList reparos;
  QSqlQuery q(bd);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                             "ORDER BY type, name")))
    throw Error(q.lastError());
  QStringList tablas;
  while (q.next()) {
    const QString tipo = q.value(0).toString();
    const QString nombre = q.value(1).toString();
    if (tipo == u"trigger") {
      reparos << stReparoDisparador.arg(NombreCorto(nombre), NombreCorto(q.value(2).toString()));
    } else if (tipo == u"view") {
      if (nombre.compare(QLatin1String("notas"), Qt::CaseInsensitive) != 0)
        reparos << stReparoVista.arg(NombreCorto(nombre));
    } else if (tipo == u"table") {
      if (q.value(3).toString().simplified().startsWith(QLatin1String("CREATE VIRTUAL TABLE"),
                                                        Qt::CaseInsensitive))
        reparos << stReparoTablaVirtual.arg(NombreCorto(nombre));
      else if (!nombre.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        tablas << nombre;
    }
  }
  q.finish();
  // A column the program does not know, in any table, fills itself on the
  // program's inserts when it has a default or is computed (hidden 2 or 3):
  // the file's own expression would run on every new row.
  const QSet<QString> &propias = ColumnasPropias();
  QSqlQuery columnas(bd);
  columnas.setForwardOnly(true);
  if (!columnas.prepare(QStringLiteral("SELECT name FROM pragma_table_xinfo(?) "
                                       "WHERE dflt_value IS NOT NULL OR hidden IN (2, 3)")))
    throw Error(columnas.lastError());
  for (const QString &tabla : tablas) {
    columnas.addBindValue(tabla);
    if (!columnas.exec())
      throw Error(columnas.lastError());
    while (columnas.next()) {
      const QString columna = columnas.value(0).toString();
      if (!propias.contains(tabla.toLower() + QLatin1Char('.') + columna.toLower()))
        reparos << stReparoColumna.arg(NombreCorto(columna), NombreCorto(tabla));
    }
    columnas.finish();
  }
  return reparos;
}

QString DMInterno::FallaPaginas(const QSqlDatabase &bd, const TPulso &pulso) {
  const TConPulso conPulso(bd, pulso);
  QSqlQuery q(bd);
  q.setForwardOnly(true);
  // quick_check reads every page and answers one row "ok" when all is well.
  if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
    const QSqlError e = q.lastError();
    const int codigo = CodigoPrimario(e);
    if (codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED)
      throw ErrorBD(stBDOcupada, e.text().trimmed());
    // The engine's words: why it could not read.
    return e.text().trimmed().isEmpty() ? stBDDanada : e.text().trimmed();
  }
  const QString primera = q.next() ? q.value(0).toString() : QString();
  if (primera == QLatin1String("ok") && !q.next())
    return QString();
  // The first fault found.
  return primera.isEmpty() ? stBDDanada : primera;
}

QString DMInterno::NombreLibre(const QString &base) {
  QString nombre = base;
  for (int n = 1; QFileInfo::exists(nombre) || QFileInfo(nombre).isSymLink(); ++n)
    nombre = base + QLatin1Char('.') + QString::number(n);
  return nombre;
}

TConPulso::TConPulso(const QSqlDatabase &bd, const TPulso &pulso)
    : FManejador(pulso ? Manejador(bd) : nullptr) {
  if (FManejador)
    sqlite3_progress_handler(FManejador, 50000, &TConPulso::Llama, const_cast<TPulso *>(&pulso));
}

TConPulso::~TConPulso() {
  if (FManejador)
    sqlite3_progress_handler(FManejador, 0, nullptr, nullptr);
}

int TConPulso::Llama(void *pulso) {
  try {
    (*static_cast<TPulso *>(pulso))();
  } catch (...) {
  }
  return 0; // go on
}
