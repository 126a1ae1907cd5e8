// The empty-able date edit, worked from the keyboard as a teacher would.
#include "base/reloj.h"
#include "support/principal_prueba.h"
#include "widgets/edicionfecha.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A date edit between two line edits, shown and active.
struct TVentana {
  QWidget ventana;
  QLineEdit *antes = new QLineEdit(&ventana);
  TEdicionFecha *fecha = new TEdicionFecha(&ventana);
  QLineEdit *despues = new QLineEdit(&ventana);

  TVentana() {
    auto *capa = new QVBoxLayout(&ventana);
    for (QWidget *w : {static_cast<QWidget *>(antes), static_cast<QWidget *>(fecha),
                       static_cast<QWidget *>(despues)})
      capa->addWidget(w);
    ventana.show();
    ventana.activateWindow();
  }
};

void Tab(bool atras = false) {
  QTest::keyClick(QApplication::focusWidget(), atras ? Qt::Key_Backtab : Qt::Key_Tab,
                  atras ? Qt::ShiftModifier : Qt::NoModifier);
}

} // namespace

class TstEdicionFecha : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { FijaReloj(QDateTime(QDate(2026, 12, 15), QTime(10, 0))); }
  void cleanupTestCase() { FijaReloj(QDateTime()); }

  // What is typed is what is read: every usual way of writing a date, and
  // no date where the text is not a real one.
  void Tecleado_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("texto"); // what the edit holds while typing
    QTest::addColumn<QDate>("fecha");   // invalid: no date
    QTest::newRow("slashes") << "12/10/2026"
                             << "12/10/2026" << QDate(2026, 10, 12);
    QTest::newRow("another day") << "19/10/2026"
                                 << "19/10/2026" << QDate(2026, 10, 19);
    QTest::newRow("one digit each") << "1/2/2026"
                                    << "1/2/2026" << QDate(2026, 2, 1);
    QTest::newRow("hyphens") << "12-10-2026"
                             << "12-10-2026" << QDate(2026, 10, 12);
    QTest::newRow("points") << "12.10.2026"
                            << "12.10.2026" << QDate(2026, 10, 12);
    QTest::newRow("digits only") << "12102026"
                                 << "12102026" << QDate(2026, 10, 12);
    QTest::newRow("two-digit year") << "12/10/26"
                                    << "12/10/26" << QDate(2026, 10, 12);
    QTest::newRow("six digits") << "121026"
                                << "121026" << QDate(2026, 10, 12);
    QTest::newRow("year first") << "2026-10-12"
                                << "2026-10-12" << QDate(2026, 10, 12);
    QTest::newRow("leap day") << "29/02/2028"
                              << "29/02/2028" << QDate(2028, 2, 29);
    QTest::newRow("letters refused") << "1a2/1b0/ 2026"
                                     << "12/10/2026" << QDate(2026, 10, 12);
    QTest::newRow("ten characters at most") << "12/10/20266"
                                            << "12/10/2026" << QDate(2026, 10, 12);
    QTest::newRow("31 February") << "31/02/2026"
                                 << "31/02/2026" << QDate();
    QTest::newRow("29 February, no leap") << "29/02/2027"
                                          << "29/02/2027" << QDate();
    QTest::newRow("31 April") << "31/04/2026"
                              << "31/04/2026" << QDate();
    QTest::newRow("month 13") << "12/13/2026"
                              << "12/13/2026" << QDate();
    QTest::newRow("day 0") << "00/10/2026"
                           << "00/10/2026" << QDate();
    QTest::newRow("no year") << "12/10"
                             << "12/10" << QDate();
    QTest::newRow("three-digit year") << "12/10/202"
                                      << "12/10/202" << QDate();
    QTest::newRow("a part missing") << "12//2026"
                                    << "12//2026" << QDate();
    QTest::newRow("four digits") << "1210"
                                 << "1210" << QDate();
    QTest::newRow("seven digits") << "1210202"
                                  << "1210202" << QDate();
    QTest::newRow("before 1900") << "31/12/1899"
                                 << "31/12/1899" << QDate();
  }
  void Tecleado() {
    QFETCH(QString, tecleado);
    QFETCH(QString, texto);
    QFETCH(QDate, fecha);
    TVentana v;
    v.fecha->setFocus();
    QTest::keyClicks(v.fecha, tecleado);
    QCOMPARE(v.fecha->text(), texto);
    QCOMPARE(v.fecha->Fecha(), fecha);
    QVERIFY(!v.fecha->Vacia());
    QCOMPARE(v.fecha->Invalida(), !fecha.isValid());
  }

  // Typing over a date the edit holds replaces it, whether the teacher
  // selects it or the form puts the focus there (the edit is full at ten
  // characters and would take nothing more).
  void TecleaSobreUnaFecha_data() {
    QTest::addColumn<bool>("seleccionaTodo");
    QTest::newRow("select all then type") << true;
    QTest::newRow("focus given by the form") << false;
  }
  void TecleaSobreUnaFecha() {
    QFETCH(bool, seleccionaTodo);
    TVentana v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.fecha->FijaFecha(QDate(2026, 12, 15));
    v.fecha->setFocus();
    if (seleccionaTodo)
      QTest::keyClick(v.fecha, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(v.fecha, QStringLiteral("19/10/2026"));
    QCOMPARE(v.fecha->Fecha(), QDate(2026, 10, 19));
    // Emptied by Delete, or by the program.
    QTest::keyClick(v.fecha, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(v.fecha, Qt::Key_Delete);
    QVERIFY(v.fecha->Vacia());
    QVERIFY(!v.fecha->Invalida());
    v.fecha->FijaFecha(QDate(2026, 3, 2));
    QCOMPARE(v.fecha->text(), QStringLiteral("02/03/2026"));
    v.fecha->FijaFecha(QDate());
    QVERIFY(v.fecha->Vacia());
    QVERIFY(!v.fecha->Fecha().isValid());
    QCOMPARE(v.fecha->text(), QString());
  }

  // Tab and Shift+Tab leave the edit whatever it holds; leaving it writes a
  // real date the one way and keeps anything else as typed.
  void TabSaleDeLaEdicion_data() {
    QTest::addColumn<QDate>("inicial");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("alSalir");
    QTest::newRow("empty") << QDate() << ""
                           << "";
    QTest::newRow("filled") << QDate(2026, 3, 2) << ""
                            << "02/03/2026";
    QTest::newRow("typed, written the one way") << QDate() << "1.2.26"
                                                << "01/02/2026";
    QTest::newRow("typed over a date") << QDate(2026, 3, 2) << "12102026"
                                       << "12/10/2026";
    QTest::newRow("not a date, kept") << QDate() << "31/02/2026"
                                      << "31/02/2026";
  }
  void TabSaleDeLaEdicion() {
    QFETCH(QDate, inicial);
    QFETCH(QString, tecleado);
    QFETCH(QString, alSalir);
    TVentana v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    v.fecha->FijaFecha(inicial);
    v.antes->setFocus();
    Tab();
    QCOMPARE(QApplication::focusWidget(), v.fecha);
    QTest::keyClicks(v.fecha, tecleado);
    Tab();
    QCOMPARE(QApplication::focusWidget(), v.despues);
    QCOMPARE(v.fecha->text(), alSalir);
    Tab(true);
    QCOMPARE(QApplication::focusWidget(), v.fecha);
    Tab(true);
    QCOMPARE(QApplication::focusWidget(), v.antes);
    QCOMPARE(v.fecha->text(), alSalir);
  }

  // The calendar opens from the keyboard or its button (which takes no
  // focus), on today's month when the edit is empty and on its date when
  // not; Escape closes it and changes nothing, picking a day fills the edit.
  void Calendario() {
    TVentana v;
    QVERIFY(QTest::qWaitForWindowActive(&v.ventana));
    QCalendarWidget *calendario = v.fecha->calendarWidget();
    QCOMPARE(calendario->locale().language(), QLocale::Spanish);
    v.fecha->setFocus();
    QTest::keyClick(v.fecha, Qt::Key_F4);
    QVERIFY(calendario->isVisible());
    QCOMPARE(calendario->yearShown(), 2026);
    QCOMPARE(calendario->monthShown(), 12);
    QVERIFY(v.fecha->Vacia()); // nothing written by opening it
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!calendario->isVisible());
    QVERIFY(v.fecha->Vacia());
    QCOMPARE(QApplication::focusWidget(), v.fecha);

    QTest::keyClick(v.fecha, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(calendario->isVisible());
    QWidget *dias = QApplication::focusWidget();
    QVERIFY(calendario->isAncestorOf(dias));
    QTest::keyClick(dias, Qt::Key_Right); // today, 15 December, then the 16th
    QTest::keyClick(dias, Qt::Key_Return);
    QVERIFY(!calendario->isVisible());
    QCOMPARE(v.fecha->Fecha(), QDate(2026, 12, 16));
    QCOMPARE(v.fecha->text(), QStringLiteral("16/12/2026"));
    QCOMPARE(QApplication::focusWidget(), v.fecha);

    auto *boton = v.fecha->findChild<QToolButton *>();
    QVERIFY(boton);
    QCOMPARE(boton->focusPolicy(), Qt::NoFocus);
    v.fecha->FijaFecha(QDate(2025, 3, 2));
    QTest::mouseClick(boton, Qt::LeftButton);
    QVERIFY(calendario->isVisible());
    QCOMPARE(calendario->selectedDate(), QDate(2025, 3, 2));
    calendario->setSelectedDate(QDate(2025, 3, 20));
    auto *vista = calendario->findChild<QTableView *>();
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                      vista->visualRect(vista->currentIndex()).center());
    QVERIFY(!calendario->isVisible());
    QCOMPARE(v.fecha->Fecha(), QDate(2025, 3, 20));
  }
};

TIZARO_PRUEBA_MAIN(TstEdicionFecha)
#include "tst_edicionfecha.moc"
