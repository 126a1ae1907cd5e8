/*
 * Builds and tears down the database each data test runs on, and gives the tests direct SQL access
 * to it through the global DM. The constructor creates the file, then the data modules, then opens
 * it; the destructor frees the modules before the temporary folder goes. The remaining functions
 * arrange rows, read them back as text, add a constraint to a table, or examine the plans of
 * recorded statements, and all need that open connection.
 */
#include "support/fixturedatos.h"

#include "base/reloj.h"
#include "base/utilesex.h"
#include "data/modulos.h"
#include "rutas_prueba.h"

#include <QSqlQuery>
#include <QSqlRecord>

// Read only while a fixture is being constructed; changing it does not affect one that already
// exists.
TFixtureDatos::TOrigen TFixtureDatos::Origen = TFixtureDatos::Plantilla;

TFixtureDatos::TFixtureDatos() {
  FRutaBD = FDir.filePath(QStringLiteral("prueba.db3"));
  G_CARPETA_BD = Carpeta();
  FijaReloj(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
  if (Origen == Ajena)
    CreaBDDesdeGuiones(FRutaBD, {QStringLiteral(TIZARO_DIR_FUENTES "/tests/support/ajena.sql")});
  else
    CreaBDDesdePlantilla(FRutaBD);
  CreaModulosDatos();
  DM->SetEsperaOcupada(200);
  try {
    DM->AbreBD(FRutaBD);
    // Checked, as a teacher's file is a moment after it opens: a test of
    // another program holding the file meets no check reading it.
    DM->EsperaRevision();
  } catch (const ErrorBD &e) {
    qFatal("The fixture database could not be opened: %s", e.what());
  }
}

TFixtureDatos::~TFixtureDatos() {
  // The modules go first: FDir is a member, so its folder is removed after this body has ended,
  // when they no longer exist.
  LiberaModulosDatos();
  FijaReloj(QDateTime());
  G_CARPETA_BD.clear();
}

QString TFixtureDatos::Carpeta() const { return FDir.path() + QLatin1Char('/'); }

void TFixtureDatos::Sql(const QString &sentencia, const QVariantList &valores) {
  DM->Ejecuta(sentencia, valores);
}

QVariant TFixtureDatos::Dato(const QString &consulta, const QVariantList &valores) {
  QSqlQuery q = DM->Consulta(consulta, valores);
  // No row gives an invalid QVariant, which reads as 0 or as empty text; Restringe relies on that
  // to notice a missing table.
  return q.next() ? q.value(0) : QVariant();
}

QStringList TFixtureDatos::Filas(const QString &consulta) {
  QStringList filas;
  for (QSqlQuery q = DM->Consulta(consulta); q.next();) {
    QStringList campos;
    for (int i = 0; i < q.record().count(); ++i)
      campos << q.value(i).toString();
    filas << campos.join(QLatin1Char('|'));
  }
  return filas;
}

void TFixtureDatos::Restringe(const QString &tabla, const QString &restriccion) {
  const QString tablaSql =
      Dato(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
           {tabla})
          .toString();
  // The last parenthesis closes the column list, and the constraint goes just before it: "CREATE
  // TABLE t (a, b)" with "CHECK (a > 0)" becomes "CREATE TABLE t (a, b, CHECK (a > 0))".
  const qsizetype cierre = tablaSql.lastIndexOf(QLatin1Char(')'));
  if (cierre < 0)
    qFatal("No table %s to restrict", qPrintable(tabla));
  // A rename checks every view, so they are dropped meanwhile; the table's
  // indexes and triggers go with the old one. All are made again as they were.
  QStringList vistas, despues;
  // Indexes without SQL text are those SQLite makes itself for keys, and they return with the
  // table. The ordering puts views last. The query ends with the loop, so it is no longer reading
  // when the schema changes.
  for (QSqlQuery q = DM->Consulta(
           QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND "
                          "(type = 'view' OR (type IN ('index', 'trigger') AND tbl_name = ?)) "
                          "ORDER BY type = 'view'"),
           {tabla});
       q.next();) {
    if (q.value(0).toString() == QLatin1String("view"))
      vistas << q.value(1).toString();
    despues << q.value(2).toString();
  }
  const QString vieja = tabla + QStringLiteral("_sin_restriccion");
  TTransaccion transaccion(*DM);
  for (const QString &vista : vistas)
    Sql(QStringLiteral("DROP VIEW \"%1\"").arg(vista));
  Sql(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(tabla, vieja));
  Sql(tablaSql.left(cierre) + QStringLiteral(", ") + restriccion + tablaSql.mid(cierre));
  // Both tables have the same columns in the same order, so * matches. Rows already there must
  // satisfy the new constraint, or the copy fails.
  Sql(QStringLiteral("INSERT INTO \"%1\" SELECT * FROM \"%2\"").arg(tabla, vieja));
  Sql(QStringLiteral("DROP TABLE \"%1\"").arg(vieja));
  // Only after the drop, since until then the old table's indexes and triggers still hold these
  // names.
  for (const QString &sentencia : despues)
    Sql(sentencia);
  transaccion.Confirma();
}

QStringList TFixtureDatos::Contenido() {
  QStringList filas;
  // Column 1 of each result is the constant table name, so the order is by the table's own first
  // three columns.
  for (const char *tabla : {"curso", "asignatura", "categoria", "estudiante", "tarea", "evaluacion",
                            "historial", "valores"})
    filas << Filas(
        QStringLiteral("SELECT '%1', * FROM %1 ORDER BY 2, 3, 4").arg(QLatin1String(tabla)));
  return filas;
}

QStringList RecorridosCompletos(const QVector<TSentencia> &registro) {
  QStringList recorridos;
  for (const TSentencia &s : registro) {
    if (s.Sql.startsWith(QLatin1String("SAVEPOINT")) ||
        s.Sql.startsWith(QLatin1String("RELEASE")) || s.Sql.startsWith(QLatin1String("ROLLBACK")))
      continue;
    // EXPLAIN QUERY PLAN describes the statement without running it, so recorded writes change
    // nothing here.
    QSqlQuery plan = DM->Consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + s.Sql, s.Valores);
    QStringList pasos;
    bool recorre = false;
    while (plan.next()) {
      // One scanning step marks the statement, even a scan along an index, as its text also starts
      // with "SCAN "; "SEARCH" steps pass.
      const QString paso = plan.value(QStringLiteral("detail")).toString();
      // The schema's own table is a handful of rows the program reads once
      // per file.
      recorre = recorre || (paso.startsWith(QLatin1String("SCAN ")) &&
                            paso != QLatin1String("SCAN CONSTANT ROW") &&
                            paso != QLatin1String("SCAN sqlite_master"));
      pasos << paso;
    }
    if (recorre)
      recorridos << s.Sql + QStringLiteral(" -> ") + pasos.join(QStringLiteral(" | "));
  }
  return recorridos;
}
