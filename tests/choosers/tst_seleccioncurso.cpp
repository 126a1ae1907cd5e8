/*
 * Checks the course chooser's search while typing, its rereading at each showing and its result,
 * and then the window that lists the courses with their codes. Keys go to the grid, the search
 * moves the current row, and the tests read that row through Actual() and the typed text through
 * CadenaBuscada(). Accepting leaves the code of the current course in CodCurso, or 0 with a
 * message when there is no course to choose. Each test starts from the same seven courses, one of
 * them inactive, in a new fixture.
 */
#include "base/recursos.h"
#include "catalogs/infocursos.h"
#include "choosers/seleccioncurso.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"
#include "widgets/listaseleccion.h"

#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

class TstSeleccionCurso : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  static QTableView *Grid(QDialog &d) { return d.findChild<QTableView *>("grdCursos"); }
  static int Filas(QDialog &d) { return Grid(d)->model()->rowCount(); }
  // Reads the first column of the current row whichever column is current, and gives an empty
  // string when there is no current row, as in an empty list.
  static QString Actual(QDialog &d) {
    const QModelIndex i = Grid(d)->currentIndex();
    return i.isValid() ? i.siblingAtColumn(0).data().toString() : QString();
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    // Codes, names and Orden disagree on purpose for the checks: "Prado" and "primaria B" share
    // Orden 1, and "Prado" is listed first in CodigosDeCursos() despite its higher code.
    fx->Sql(QStringLiteral("INSERT INTO curso (CodCurso, Nombre, Orden, Activo) VALUES "
                           "(10, 'Segundo A', 0, 'S'), (11, 'primaria B', 1, 'S'), "
                           "(12, 'Primero C', 2, 'S'), (13, 'Ámbito 1', 3, 'S'), "
                           "(14, 'Prado', 1, 'N'), (15, 'Ñandutí', 4, 'S'), "
                           "(16, 'Álvarez y Nieto', 5, 'S')"));
  }
  void cleanup() { fx.reset(); }

  void BusquedaMientrasSeEscribe() {
    TfrmSeleccionCurso dlg;
    dlg.show();
    QCOMPARE(Filas(dlg), 6); // the inactive course is left out
    QCOMPARE(Actual(dlg), QStringLiteral("Segundo A"));
    QTest::keyClicks(Grid(dlg), QStringLiteral("PR"));
    QCOMPARE(Actual(dlg), QStringLiteral("primaria B")); // first in list order, any case
    // The search is now "PRime": "primaria B" no longer matches, so the current row moves on to
    // "Primero C".
    QTest::keyClicks(Grid(dlg), QStringLiteral("ime"));
    QCOMPARE(Actual(dlg), QStringLiteral("Primero C"));
    QTest::keyClicks(Grid(dlg), QStringLiteral("x"));
    QCOMPARE(Actual(dlg), QStringLiteral("Primero C")); // no match: stays
    // A letter that finds nothing still joins the search text, though the row does not move.
    QCOMPARE(dlg.CadenaBuscada(), QStringLiteral("PRimex"));
    QTest::keyClick(Grid(dlg), Qt::Key_Up); // moving starts a new search
    QCOMPARE(dlg.CadenaBuscada(), QString());
    QTest::keyClicks(Grid(dlg), QStringLiteral("s"));
    // "Segundo A" is above the current row, so the search has to cover the whole list and not only
    // the rows below.
    QCOMPARE(Actual(dlg), QStringLiteral("Segundo A"));
    // Punctuation empties the search.
    QTest::keyClicks(Grid(dlg), QStringLiteral("."));
    QCOMPARE(dlg.CadenaBuscada(), QString());
    QCOMPARE(Actual(dlg), QStringLiteral("Segundo A"));
    dlg.Lista()->Teclea(QChar()); // NUL is ignored
    QTest::keyClicks(Grid(dlg), QStringLiteral("p"));
    // NUL must neither add to the search nor empty it: the "p" typed before remains.
    dlg.Lista()->Teclea(QChar());
    QCOMPARE(dlg.CadenaBuscada(), QStringLiteral("p"));

    // "p" had found "primaria B"; one row down is "Primero C", whose code 12 is expected below.
    QTest::keyClick(Grid(dlg), Qt::Key_Down);
    dlg.findChild<QPushButton *>("btnAceptar")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.CodCurso, 12);
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
  }

  // Accents and capitals do not count; "ñ" is a letter of its own.
  void BusquedaConAcentos_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("hallado");
    QTest::newRow("accent typed") << "Ám"
                                  << "Ámbito 1";
    QTest::newRow("accent not typed") << "alv"
                                      << "Álvarez y Nieto";
    QTest::newRow("small letters") << "ámb"
                                   << "Ámbito 1";
    QTest::newRow("ñ") << "ñ"
                       << "Ñandutí";
    // No course begins with "n", so the first row stays current. If "ñ" counted as "n", this would
    // find "Ñandutí".
    QTest::newRow("n is not ñ") << "na"
                                << "Segundo A";
  }
  void BusquedaConAcentos() {
    QFETCH(QString, tecleado);
    QFETCH(QString, hallado);
    TfrmSeleccionCurso dlg;
    dlg.show();
    Teclea(Grid(dlg), tecleado);
    QCOMPARE(Actual(dlg), hallado);
    // Accents and case are ignored only when comparing; the search text keeps what was typed.
    QCOMPARE(dlg.CadenaBuscada(), tecleado);
  }

  void CadaVezSeRelee() {
    TfrmSeleccionCurso dlg;
    dlg.show();
    // Leaves a search and a row other than the first, so the second showing has something to
    // reset.
    QTest::keyClicks(Grid(dlg), QStringLiteral("pri"));
    dlg.hide();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (17, 'Nuevo', 5, 'S')"));
    dlg.show();
    // The six active courses and the new one: the list is read again at each showing, not just
    // when the dialog is built.
    QCOMPARE(Filas(dlg), 7);
    QCOMPARE(dlg.CadenaBuscada(), QString());
    QCOMPARE(Actual(dlg), QStringLiteral("Segundo A"));
  }

  // Aceptar or a double click on an empty list: the message, then the
  // chooser closes as cancelled.
  void ListaVacia_data() {
    QTest::addColumn<bool>("dobleClic");
    QTest::newRow("Aceptar") << false;
    QTest::newRow("double click") << true;
  }
  void ListaVacia() {
    QFETCH(bool, dobleClic);
    // Done before the chooser is shown, since that is when it reads the courses.
    fx->Sql(QStringLiteral("UPDATE curso SET Activo='N'"));
    TfrmSeleccionCurso dlg;
    dlg.show();
    // Typing with no rows must do nothing; the single message checked below comes from the attempt
    // to accept.
    QTest::keyClicks(Grid(dlg), QStringLiteral("ab"));
    // The double click is sent to the viewport because that is the widget of a table view that
    // receives the mouse.
    if (dobleClic)
      QTest::mouseDClick(Grid(dlg)->viewport(), Qt::LeftButton);
    else
      dlg.findChild<QPushButton *>("btnAceptar")->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.CodCurso, 0);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stElijaCurso});
    QVERIFY(fx->Grabadora.Mensajes[0].Estandar);
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtInformation);
  }

  // Unlike the chooser, this list includes the inactive course. Its columns are the position
  // counted from 1, the name and the code, in the order of the courses and not of their codes.
  void CodigosDeCursos() {
    TfrmInfoCursos dlg;
    dlg.show();
    const auto *g = dlg.findChild<QTableWidget *>("grdCursos");
    QStringList filas;
    for (int r = 0; r < g->rowCount(); ++r)
      filas << g->item(r, 0)->text() + '|' + g->item(r, 1)->text() + '|' + g->item(r, 2)->text();
    QCOMPARE(filas,
             QStringList({"1|Segundo A|10", "2|Prado|14", "3|primaria B|11", "4|Primero C|12",
                          "5|Ámbito 1|13", "6|Ñandutí|15", "7|Álvarez y Nieto|16"}));
    QCOMPARE(g->horizontalHeaderItem(1)->text(), QStringLiteral("Nombre del curso"));
    dlg.reject(); // Escape closes it too, with OK
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
  }
};

// As a Q_OBJECT class lives in this .cpp, the .moc include has to come after it.
TIZARO_PRUEBA_DATOS_MAIN(TstSeleccionCurso)
#include "tst_seleccioncurso.moc"
