#include "support/fixturedatos.h"

#include "base/reloj.h"
#include "base/utilesex.h"
#include "data/modulos.h"
#include "rutas_prueba.h"

#include <QSqlQuery>
#include <QSqlRecord>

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

QStringList TFixtureDatos::Contenido() {
  QStringList filas;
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
    QSqlQuery plan = DM->Consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + s.Sql, s.Valores);
    QStringList pasos;
    bool recorre = false;
    while (plan.next()) {
      const QString paso = plan.value(QStringLiteral("detail")).toString();
      recorre = recorre || (paso.startsWith(QLatin1String("SCAN ")) &&
                            paso != QLatin1String("SCAN CONSTANT ROW"));
      pasos << paso;
    }
    if (recorre)
      recorridos << s.Sql + QStringLiteral(" -> ") + pasos.join(QStringLiteral(" | "));
  }
  return recorridos;
}
