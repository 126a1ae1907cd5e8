// The grade scale's one test of a passing grade.
#include "data/escala.h"
#include "support/principal_datos.h"

class TstEscala : public QObject {
  Q_OBJECT

private slots:
  // A grade read back from the file or added up may come a hair under the
  // value it stands for; it passes as that value does. Anything really
  // below the passing grade fails.
  void Aprueba_data() {
    QTest::addColumn<double>("aprobacion");
    QTest::addColumn<double>("nota");
    QTest::addColumn<bool>("aprueba");
    QTest::newRow("the passing grade") << 5.0 << 5.0 << true;
    QTest::newRow("above") << 5.0 << 9.5 << true;
    QTest::newRow("a tenth below") << 5.0 << 4.9 << false;
    QTest::newRow("a hair below, from a sum") << 7.0 << 0.1 * 3 + 6.7 << true;
    QTest::newRow("a hair below, as stored") << 5.1 << 5.0999999999999 << true;
    QTest::newRow("half a tenth below") << 5.0 << 4.95 << false;
    QTest::newRow("1-100 scale") << 51.0 << 50.0 << false;
  }
  void Aprueba() {
    QFETCH(double, aprobacion);
    QFETCH(double, nota);
    QFETCH(bool, aprueba);
    TEscala escala;
    escala.Minima = 1;
    escala.Maxima = 100;
    escala.Aprobacion = aprobacion;
    escala.Decimales = true;
    QCOMPARE(escala.Aprueba(nota), aprueba);
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstEscala)
#include "tst_escala.moc"
