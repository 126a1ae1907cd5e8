/*
 * Gives a test a working database for as long as the object lives: construction makes the file in
 * a temporary folder, sets the folder global and fixes the clock, then creates the data modules
 * and opens the file; destruction releases the modules and resets both globals. The SQL helpers go
 * through the shared DM on that connection.
 */
#include "support/fixture.h"

#include "base/reloj.h"
#include "base/utilesex.h"
#include "data/datamodule.h"
#include "data/modulos.h"
#include "rutas_prueba.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

TFixture::TOrigen TFixture::Origen = TFixture::Plantilla;

TFixture::TFixture() {
  FRutaBD = FDir.filePath(QStringLiteral("prueba.db3"));
  G_CARPETA_BD = Carpeta();
  FijaReloj(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
  // Origen is read during construction, so a test sets it beforehand.
  if (Origen == Ajena)
    CreaBDDesdeGuiones(FRutaBD, {QStringLiteral(TIZARO_DIR_FUENTES "/tests/support/ajena.sql")});
  else
    CreaBDDesdePlantilla(FRutaBD);
  CreaModulosDatos();
  DM->SetEsperaOcupada(200);
  QString error;
  if (!DM->AbreBD(FRutaBD, error))
    qFatal("The fixture database could not be opened: %s", qPrintable(error));
}

TFixture::~TFixture() {
  LiberaModulosDatos();
  FijaReloj(QDateTime());
  G_CARPETA_BD.clear();
}

QString TFixture::Carpeta() const { return FDir.path() + QLatin1Char('/'); }

void TFixture::Sql(const QString &sentencia, const QVariantList &valores) {
  DM->Ejecuta(sentencia, valores);
}

QVariant TFixture::Dato(const QString &consulta, const QVariantList &valores) {
  QSqlQuery q = DM->Consulta(consulta, valores);
  // No row gives an invalid QVariant; further rows are ignored.
  return q.next() ? q.value(0) : QVariant();
}

QStringList TFixture::Filas(const QString &consulta) {
  QStringList filas;
  for (QSqlQuery q = DM->Consulta(consulta); q.next();) {
    QStringList campos;
    for (int i = 0; i < q.record().count(); ++i)
      campos << q.value(i).toString();
    filas << campos.join(QLatin1Char('|'));
  }
  return filas;
}
