/*
 * Checks the text, date and clock helpers of base/utiles.h against fixed expected values. The
 * character and date tests are tables: a `_data` slot fills the rows and the slot of the same name
 * compares one row at a time. The regional date format and the fixed clock stand apart, because
 * they change state shared by the whole process and put it back before they end.
 */
#include "base/utiles.h"
#include "support/principal_datos.h"

#include <QTest>

class TstUtiles : public QObject {
  Q_OBJECT

private slots:
  // A character outside the basic plane is one character, and stepping back
  // never lands between its two halves.
  void CaracteresYRetroceso_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("caracteres");
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("atras");
    QTest::addColumn<int>("posicion");
    const QString nota = QString::fromUtf8("Ana \U0001F600 ñ"); // 7 characters, 8 units
    QTest::newRow("plain") << QStringLiteral("abcdef") << 6 << 6 << 2 << 4;
    // Stepping back 5 from position 2 stops at 0 instead of going negative.
    QTest::newRow("past the start") << QStringLiteral("abc") << 3 << 2 << 5 << 0;
    // From 8, three steps pass ñ (7), the space (6) and the whole pair, which fills units 4 and 5,
    // so the result is 4.
    QTest::newRow("over a pair") << nota << 7 << 8 << 3 << 4;
    // One step from 6 skips both halves of the pair; 5 would split it.
    QTest::newRow("onto a pair") << nota << 7 << 6 << 1 << 4;
    QTest::newRow("empty") << QString() << 0 << 0 << 1 << 0;
  }
  void CaracteresYRetroceso() {
    QFETCH(QString, texto);
    QFETCH(int, caracteres);
    QFETCH(int, desde);
    QFETCH(int, atras);
    QFETCH(int, posicion);
    QCOMPARE(::Caracteres(texto), caracteres);
    QCOMPARE(::RetrocedeCaracteres(texto, desde, atras), posicion);
  }

  void FechaLiteral_data() {
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<int>("formato");
    QTest::addColumn<QString>("esperado");
    const QDate mayo(2012, 5, 7); // a Monday
    QTest::newRow("1") << mayo << 1 << "07/05/12";
    QTest::newRow("2") << mayo << 2 << "07/may/12";
    QTest::newRow("2 September") << QDate(2013, 9, 3) << 2 << "03/sep/13";
    QTest::newRow("3") << mayo << 3 << "mayo 07, 2012";
    QTest::newRow("4") << mayo << 4 << "7 de mayo de 2012";
    QTest::newRow("4 two-digit day") << QDate(2026, 12, 15) << 4 << "15 de diciembre de 2026";
    QTest::newRow("6") << mayo << 6 << "Lunes, 7 de mayo de 2012";
    QTest::newRow("6 Sunday") << QDate(2026, 12, 13) << 6 << "Domingo, 13 de diciembre de 2026";
    QTest::newRow("6 Wednesday") << QDate(2026, 12, 16) << 6
                                 << "Miércoles, 16 de diciembre de 2026";
    QTest::newRow("1 year 2000") << QDate(2000, 1, 2) << 1 << "02/01/00";
    // Numbers outside the known formats, here 0 and 7, give an empty string.
    QTest::newRow("0") << mayo << 0 << "";
    QTest::newRow("7") << mayo << 7 << "";
  }
  void FechaLiteral() {
    QFETCH(QDate, fecha);
    QFETCH(int, formato);
    QFETCH(QString, esperado);
    // The `::` is needed: inside the class the plain name means this slot.
    QCOMPARE(::FechaLiteral(fecha, quint8(formato)), esperado);
  }

  // Format 5 takes its separator from the default locale, so it is tested here and not in the
  // table, whose rows set no locale.
  void FechaLiteralSeparadorRegional() {
    // A default-constructed QLocale copies the current default, kept to be restored at the end.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(::FechaLiteral(QDate(2012, 5, 7), 5), QStringLiteral("07.05.2012"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QCOMPARE(::FechaLiteral(QDate(2012, 5, 7), 5), QStringLiteral("07/05/2012"));
    QLocale::setDefault(anterior);
  }

  void RelojFijo() {
    FijaReloj(QDateTime(QDate(2020, 2, 29), QTime(8, 0)));
    QCOMPARE(Hoy(), QDate(2020, 2, 29));
    // An invalid QDateTime releases the clock, and Hoy follows the system date again.
    FijaReloj(QDateTime());
    QCOMPARE(Hoy(), QDate::currentDate());
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstUtiles)
#include "tst_utiles.moc"
