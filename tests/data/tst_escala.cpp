// The grade scale: its test of a passing grade, its one rounding, its
// reading of stored grades and typed marks.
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
    // What passes is what is shown: 4.95 shows as 5,0.
    QTest::newRow("half a tenth below") << 5.0 << 4.95 << true;
    QTest::newRow("half a tenth below, summed") << 5.0 << (5.3 + 6.4 + 3.7 + 4.4) / 4 << true;
    QTest::newRow("under half a tenth below") << 5.0 << 4.94 << false;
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

  // Every output shows a value through one rounding: half up, with the
  // sums a decimal half stands for rounding up whatever their order.
  void Muestra_data() {
    QTest::addColumn<bool>("decimales");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("mean of 6,5 and 6,6") << true << (6.5 + 6.6) / 2 << "6,6";
    QTest::newRow("4,95 added the other way") << true << (4.4 + 3.7 + 6.4 + 5.3) / 4 << "5,0";
    QTest::newRow("below the half") << true << 4.9499 << "4,9";
    QTest::newRow("whole, 6,6 rounds up") << false << 6.6 << "7";
    QTest::newRow("whole, 6,5 rounds up") << false << 6.5 << "7";
    QTest::newRow("whole, 6,4 rounds down") << false << 6.4 << "6";
    QTest::newRow("1-100, 50,5") << false << 50.5 << "51";
  }
  void Muestra() {
    QFETCH(bool, decimales);
    QFETCH(double, valor);
    QFETCH(QString, texto);
    TEscala escala;
    escala.Minima = 1;
    escala.Maxima = 100;
    escala.Decimales = decimales;
    QCOMPARE(escala.Muestra(valor), texto);
  }

  // One reading of a stored grade, whatever the file keeps in the column.
  void LeeNotaGuardada_data() {
    QTest::addColumn<QVariant>("guardada");
    QTest::addColumn<std::optional<double>>("nota");
    QTest::newRow("real") << QVariant(7.5) << std::optional<double>(7.5);
    QTest::newRow("integer") << QVariant(qlonglong(7)) << std::optional<double>(7);
    QTest::newRow("text, point") << QVariant(QStringLiteral("7.5")) << std::optional<double>(7.5);
    QTest::newRow("text, comma") << QVariant(QStringLiteral("7,5")) << std::optional<double>(7.5);
    QTest::newRow("text, blanks") << QVariant(QStringLiteral(" 8 ")) << std::optional<double>(8);
    QTest::newRow("NULL") << QVariant(QMetaType(QMetaType::Double)) << std::optional<double>();
    QTest::newRow("no number") << QVariant(QStringLiteral("siete")) << std::optional<double>();
  }
  void LeeNotaGuardada() {
    QFETCH(QVariant, guardada);
    QFETCH(std::optional<double>, nota);
    QCOMPARE(::LeeNotaGuardada(guardada), nota);
  }

  // Marks are typed in any letter case; "*" is exento.
  void AceptaMarcas_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("acepta");
    QTest::addColumn<QString>("muestra");
    QTest::newRow("NP") << "NP" << true << "NP";
    QTest::newRow("np") << " np " << true << "NP";
    QTest::newRow("Ex") << "Ex" << true << "EX";
    QTest::newRow("star") << "*" << true << "EX";
    QTest::newRow("grade") << "7" << true << "7";
    QTest::newRow("other letters") << "NPX" << false << "";
  }
  void AceptaMarcas() {
    QFETCH(QString, texto);
    QFETCH(bool, acepta);
    QFETCH(QString, muestra);
    TEscala escala;
    escala.Minima = 1;
    escala.Maxima = 10;
    TCalificacion c;
    QCOMPARE(escala.Acepta(texto, c), acepta);
    if (acepta)
      QCOMPARE(escala.Muestra(c), muestra);
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstEscala)
#include "tst_escala.moc"
