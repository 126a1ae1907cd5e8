#include "base/utiles.h"
#include "support/principal_datos.h"

#include <QTest>

class TstUtiles : public QObject {
  Q_OBJECT

private slots:
  void FechaSQL_data() {
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("first of January") << QDate(2013, 1, 1) << "'2013-01-01'";
    QTest::newRow("year below 1000") << QDate(987, 3, 9) << "'0987-03-09'";
    QTest::newRow("end of year") << QDate(2026, 12, 31) << "'2026-12-31'";
  }
  void FechaSQL() {
    QFETCH(QDate, fecha);
    QFETCH(QString, esperado);
    QCOMPARE(::FechaSQL(fecha), esperado);
    // The time of day is dropped.
    QCOMPARE(::FechaSQL(QDateTime(fecha, QTime(23, 59, 59))), esperado);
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
    QTest::newRow("0") << mayo << 0 << "";
    QTest::newRow("7") << mayo << 7 << "";
  }
  void FechaLiteral() {
    QFETCH(QDate, fecha);
    QFETCH(int, formato);
    QFETCH(QString, esperado);
    QCOMPARE(::FechaLiteral(fecha, quint8(formato)), esperado);
  }

  void FechaLiteralSeparadorRegional() {
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(::FechaLiteral(QDate(2012, 5, 7), 5), QStringLiteral("07.05.2012"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QCOMPARE(::FechaLiteral(QDate(2012, 5, 7), 5), QStringLiteral("07/05/2012"));
    QLocale::setDefault(anterior);
  }

  void IIF() {
    QCOMPARE(::IIF(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
    QCOMPARE(::IIF(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
    QCOMPARE(::IIF(true, qint32(-1), qint32(2)), -1);
    QCOMPARE(::IIF(false, qint32(-1), qint32(2)), 2);
    QCOMPARE(::IIF(true, 1.5f, 2.5f), 1.5f);
    QCOMPARE(::IIF(false, 1.5f, 2.5f), 2.5f);
  }

  void RelojFijo() {
    FijaReloj(QDateTime(QDate(2020, 2, 29), QTime(8, 0)));
    QCOMPARE(Hoy(), QDate(2020, 2, 29));
    FijaReloj(QDateTime());
    QCOMPARE(Hoy(), QDate::currentDate());
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstUtiles)
#include "tst_utiles.moc"
