/*
 * Drives the task search dialog and the task chooser through their controls and checks what they
 * find, report and return. Each test starts from the same five tasks, whose texts, dates and
 * states let the expected codes be worked out by hand. The search turns its criteria into a
 * statement with bound values; several matches go on to the chooser, which narrows them by state.
 * Messages are read back from the fixture's recorder, and modal dialogs are answered by a script
 * that has to be queued before the button opening them is pressed.
 */
#include "base/recursos.h"
#include "data/ootarea.h"
#include "grading/buscatarea.h"
#include "grading/selecciontarea.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"
#include "widgets/edicionfecha.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace {

// Returns the task codes in the order the grid shows them, so callers can check sorting as well as
// content. The column is looked up by name and does not depend on its position.
QStringList Filas(QDialog &d) {
  // The grid has to hold the QSqlQueryModel itself: with a proxy in between, the cast would give
  // null.
  const auto *modelo = qobject_cast<QSqlQueryModel *>(
      d.findChild<QTableView *>(QStringLiteral("grdTareas"))->model());
  const int codigo = modelo->record().indexOf(QStringLiteral("CodTarea"));
  QStringList filas;
  for (int r = 0; r < modelo->rowCount(); ++r)
    filas << modelo->index(r, codigo).data().toString();
  return filas;
}

// The name must be the combo's objectName, since findChild gives null when nothing matches and
// callers use the result directly.
QComboBox *Lista(QWidget &d, const char *nombre) {
  return d.findChild<QComboBox *>(QString::fromLatin1(nombre));
}

} // namespace

// Dialogs are locals of each test, so they are destroyed before cleanup() drops the fixture they
// work on.
class TstBuscaTarea : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

private slots:
  // Qt Test runs this before every test function and again for every data row, so a test may
  // change rows without affecting the next one.
  void init() {
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S'), "
                           "(4, 'Segundo B', 1, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (10, 3, 'Física', 0, 'S'), "
                           "(11, 3, 'Química', 1, 'S'), (12, 4, 'Historia', 0, 'S')"));
    // Tasks 1, 4 and 5 have state A, 2 has E and 3 has P; the filter tests count on this split.
    // Tasks 1 and 3 share a due date but not a subject, and the doubled apostrophe is stored as a
    // single one.
    fx->Sql(QStringLiteral(
        "INSERT INTO tarea VALUES "
        "(1, 10, 'Examen de cinemática', '2026-03-02', '2026-03-09', 20, 1, 'A'), "
        "(2, 11, 'Informe al 100% del laboratorio', '2026-03-03', '2026-03-10', 20, 1, 'E'), "
        "(3, 11, 'Lectura de D''Alembert', '2026-03-04', '2026-03-09', 20, 1, 'P'), "
        "(4, 12, 'Examen de historia', '2026-03-05', '2026-03-11 00:00:00', 20, 1, 'A'), "
        "(5, 11, 'Texto con order by y comillas', '2026-03-06', '2026-03-12', 20, 1, 'A')"));
  }
  void cleanup() { fx.reset(); }

  // Each criterion alone, and the literal search of what is typed; a percent
  // sign keeps its wildcard meaning.
  void Criterios_data() {
    QTest::addColumn<int>("curso");      // index in the list, -1 none
    QTest::addColumn<int>("asignatura"); // index in the list, -1 none
    QTest::addColumn<QDate>("entrega");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("halladas");
    // Course 3 owns subjects 10 and 11, which leaves out only task 4, under subject 12.
    QTest::newRow("course") << 0 << -1 << QDate() << "" << QStringList{"1", "2", "3", "5"};
    // Index 1 is subject 11, the second of course 3; task 1 drops out because it belongs to
    // subject 10.
    QTest::newRow("subject") << 0 << 1 << QDate() << "" << QStringList{"2", "3", "5"};
    QTest::newRow("due date") << -1 << -1 << QDate(2026, 3, 9) << "" << QStringList{"1", "3"};
    // Task 4 is stored as '2026-03-11 00:00:00', so comparing the whole column with the bare date
    // would miss it.
    QTest::newRow("date with a time") << -1 << -1 << QDate(2026, 3, 11) << "" << QStringList{"4"};
    QTest::newRow("text, any case") << -1 << -1 << QDate() << "EXAMEN" << QStringList{"1", "4"};
    QTest::newRow("apostrophe") << -1 << -1 << QDate() << "D'Alem" << QStringList{"3"};
    QTest::newRow("order by") << -1 << -1 << QDate() << "order by" << QStringList{"5"};
    // The quotes must stay part of the text sought. If they closed a literal, the OR would hold
    // for every row and all five tasks would come back instead of none.
    QTest::newRow("injection") << -1 << -1 << QDate() << "%' OR '1'='1" << QStringList{};
    // Matches "al 100% del lab" in task 2: the typed sign stands for whatever lies between "al"
    // and "lab".
    QTest::newRow("percent is a wildcard") << -1 << -1 << QDate() << "al%lab" << QStringList{"2"};
    // Subject 11 leaves 2, 3 and 5, the due date keeps only 3, and the text agrees with it, so the
    // criteria are joined with "and".
    QTest::newRow("all together") << 0 << 1 << QDate(2026, 3, 9) << "lectura" << QStringList{"3"};
  }
  void Criterios() {
    QFETCH(int, curso);
    QFETCH(int, asignatura);
    QFETCH(QDate, entrega);
    QFETCH(QString, texto);
    QFETCH(QStringList, halladas);
    TfrmBuscaTarea dlg;
    dlg.show();
    // The course goes first because choosing it fills the subject list; before that there is no
    // subject to select.
    Lista(dlg, "cmbCurso")->setCurrentIndex(curso);
    Lista(dlg, "cmbAsignatura")->setCurrentIndex(asignatura);
    dlg.findChild<TEdicionFecha *>("ediFechaEntrega")->FijaFecha(entrega);
    Escribe(dlg, "ediTexto", texto);
    // Runs the statement directly instead of pressing the button, so none, one or several matches
    // can be compared alike.
    const TSentencia s = dlg.Busqueda();
    QStringList codigos;
    for (QSqlQuery q = DM->Consulta(s.Sql, s.Valores); q.next();)
      codigos << q.value("CodTarea").toString();
    // Row order is not under test here; sorting as text is enough for one-digit codes.
    codigos.sort();
    QCOMPARE(codigos, halladas);
    // All five tasks must still be there, whatever was typed.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM tarea")).toInt(), 5);
  }

  void SinCriterioNiResultados() {
    TfrmBuscaTarea dlg;
    dlg.show();
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stSinCriterio});
    Escribe(dlg, "ediTexto", QStringLiteral("no existe"));
    Pulsa(dlg, "btnAceptar");
    // The recorder keeps the earlier message too, hence last() rather than the whole list.
    QCOMPARE(fx->Grabadora.Textos().last(), stNoEncontrado);
    QCOMPARE(fx->Grabadora.Mensajes.last().Tipo, mtInformation);
    QVERIFY(dlg.isVisible());
    // One match closes with it, no list shown.
    Escribe(dlg, "ediTexto", QStringLiteral("cinem"));
    // No steps are queued: the script only serves to show that no modal dialog was opened.
    TGuionModal guion;
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.CodTarea, 1);
    QVERIFY(guion.Mostrados.isEmpty());
  }

  // A due date that does not exist is a criterion typed wrong: it is told
  // as such, and never searched as if no date were given.
  void FechaInexistente() {
    TfrmBuscaTarea dlg;
    dlg.show();
    // Typed keys and the later focusWidget() check need an active window.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Typed key by key, because a QDate cannot hold 31 February and FijaFecha() could not pass it
    // on.
    QTest::keyClicks(Control<TEdicionFecha>(dlg, "ediFechaEntrega"), "31/02/2026");
    // This text alone matches task 1, so a search that ignored the date would close with CodTarea
    // 1 instead of staying at 0.
    Escribe(dlg, "ediTexto", QStringLiteral("cinem"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stFechaInvalida});
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ediFechaEntrega"));
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.CodTarea, 0);
  }

  // Tab from "Curso" goes through the empty due date to "Texto", and on to
  // the buttons; Shift+Tab walks back the same way. The subject and its
  // button join the walk once a course is chosen.
  void OrdenDeTabulacion_data() {
    QTest::addColumn<int>("curso");
    QTest::addColumn<QStringList>("orden");
    // Without a course the subject list and its button are disabled, and Tab skips disabled
    // widgets.
    QTest::newRow("no course") << -1
                               << QStringList{"btnLimpiaCurso", "ediFechaEntrega", "ediTexto",
                                              "btnAceptar", "btnSalir"};
    QTest::newRow("a course") << 0
                              << QStringList{
                                     "btnLimpiaCurso",  "cmbAsignatura", "btnLimpiaAsignatura",
                                     "ediFechaEntrega", "ediTexto",      "btnAceptar",
                                     "btnSalir"};
  }
  void OrdenDeTabulacion() {
    QFETCH(int, curso);
    QFETCH(QStringList, orden);
    TfrmBuscaTarea dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    Lista(dlg, "cmbCurso")->setCurrentIndex(curso);
    // The expected order leaves out the starting combo, so walking backwards from that same combo
    // gives exactly the reversed list.
    QCOMPARE(RecorridoTab(Lista(dlg, "cmbCurso")), orden);
    QCOMPARE(RecorridoTab(Lista(dlg, "cmbCurso"), true), QStringList(orden.rbegin(), orden.rend()));
    // What is typed after the Tabs lands in "Texto".
    Lista(dlg, "cmbCurso")->setFocus();
    // The walk starts one step before the first entry, hence the + 1: "ediTexto" is at index 2
    // without a course, which takes 3 Tabs, and at index 4 with one, which takes 5. The focus is
    // read again on each turn because every Tab moves it.
    for (int i = 0; i < orden.indexOf(QStringLiteral("ediTexto")) + 1; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Examen"));
    QCOMPARE(Texto(dlg, "ediTexto"), QStringLiteral("Examen"));
    // The Tabs passed through the date field, which must still count as empty and not have picked
    // up a date on the way.
    QVERIFY(Control<TEdicionFecha>(dlg, "ediFechaEntrega")->Vacia());
  }

  // Several matches open the chooser; its state filter keeps the typed text
  // bound; cancelling it leaves the search open.
  void VariasCoincidencias() {
    TfrmBuscaTarea dlg;
    dlg.show();
    // All five descriptions contain an "e", so the first list holds every task.
    Escribe(dlg, "ediTexto", QStringLiteral("e"));
    QStringList vistas;
    TGuionModal guion;
    // Each step answers one chooser, in the order they open: the first is cancelled, the second
    // accepted.
    guion
        .Luego([&](QDialog *d) {
          vistas << Filas(*d).join(QLatin1Char(','));
          d->findChild<QRadioButton *>("radAsignadas")->setChecked(true);
          vistas << Filas(*d).join(QLatin1Char(','));
          d->findChild<QRadioButton *>("radEvaluadas")->setChecked(true);
          vistas << Filas(*d).join(QLatin1Char(','));
          d->reject();
          return d->result();
        })
        .Luego([&](QDialog *d) {
          // The next search's chooser starts with every task again.
          vistas << Filas(*d).join(QLatin1Char(','));
          d->findChild<QRadioButton *>("radTodas")->setChecked(true);
          auto *lista = d->findChild<QTableView *>("grdTareas");
          // Rows count from 0, so row 2 of "1,2,3,4,5" is task 3, the code expected at the end.
          lista->setCurrentIndex(lista->model()->index(2, 1));
          Pulsa(*d, "btnAceptar");
          return d->result();
        });
    Pulsa(dlg, "btnAceptar");
    QVERIFY(dlg.isVisible()); // the chooser was cancelled
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(vistas, QStringList({"1,2,3,4,5", "1,4,5", "2", "1,2,3,4,5"}));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.CodTarea, 3);
  }

  // Clearing the course clears its subject too, and disables it.
  void LimpiarCurso() {
    TfrmBuscaTarea dlg;
    dlg.show();
    QVERIFY(!Lista(dlg, "cmbAsignatura")->isEnabled());
    Lista(dlg, "cmbCurso")->setCurrentIndex(0);
    // Course 3 has two active subjects, 10 and 11; subject 12 of the other course must not be
    // listed.
    QCOMPARE(Lista(dlg, "cmbAsignatura")->count(), 2);
    Lista(dlg, "cmbAsignatura")->setCurrentIndex(1);
    Pulsa(dlg, "btnLimpiaCurso");
    QCOMPARE(Lista(dlg, "cmbCurso")->currentIndex(), -1);
    QCOMPARE(Lista(dlg, "cmbAsignatura")->currentIndex(), -1);
    QVERIFY(!Lista(dlg, "cmbAsignatura")->isEnabled());
    QVERIFY(!dlg.findChild<QPushButton *>("btnLimpiaAsignatura")->isEnabled());
    Escribe(dlg, "ediTexto", QStringLiteral("Examen"));
    QCOMPARE(dlg.Busqueda().Valores.size(), 1); // only the text restricts it
  }

  // Shown again in a command's loop, the chooser lists what its checked
  // filter says, read anew.
  void FiltroAlMostrarDeNuevo() {
    TfrmSeleccionTarea dlg;
    // The statement is set before show(), which is what fills the grid.
    dlg.CadenaSQL = DMTarea->SQLTareasCurso(3);
    dlg.show();
    QCOMPARE(Filas(dlg), QStringList({"1", "2", "3", "5"})); // oldest first
    dlg.findChild<QRadioButton *>("radAsignadas")->setChecked(true);
    QCOMPARE(Filas(dlg), QStringList({"1", "5"}));
    // Hiding keeps the dialog and its checked filter alive, as opposed to building a new one.
    dlg.hide();
    // Moves task 3 from P to A, so it joins 1 and 5 only if the second show() queries again.
    fx->Sql(QStringLiteral("UPDATE tarea SET Estado='A' WHERE CodTarea=3"));
    dlg.show();
    QCOMPARE(Filas(dlg), QStringList({"1", "3", "5"}));
    auto *lista = dlg.findChild<QTableView *>("grdTareas");
    // Row 1 is task 3 in the new list but was task 5 in the old one, so the code returned also
    // tells which list was used. The click goes to the viewport because visualRect() is in its
    // coordinates.
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {},
                       lista->visualRect(lista->model()->index(1, 1)).center());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.CodTarea, 3);
  }

  // Every column is wide enough for what it shows (a long course name,
  // the beginning of a description), and the chooser widens to show them
  // whole.
  void ColumnasAjustadasAlContenido() {
    // The long values are stored before the dialog exists, so they are there when the columns are
    // sized.
    fx->Sql(QStringLiteral("UPDATE curso SET Nombre=? WHERE CodCurso=3"),
            {QStringLiteral("Quinto de secundaria, paralelo B")});
    fx->Sql(QStringLiteral("UPDATE asignatura SET Nombre=? WHERE CodAsignatura=10"),
            {QStringLiteral("Ciencias naturales: física")});
    fx->Sql(QStringLiteral("UPDATE tarea SET Descripcion=? WHERE CodTarea=1"),
            {QStringLiteral("Informe del laboratorio de péndulo doble, con tablas")});
    TfrmSeleccionTarea dlg;
    dlg.CadenaSQL = DMTarea->SQLTareasCurso(3);
    dlg.show();
    auto *lista = dlg.findChild<QTableView *>("grdTareas");
    const auto *modelo = qobject_cast<QSqlQueryModel *>(lista->model());
    const QFontMetrics medidas(lista->font());
    for (const char *campo : {"NombreCurso", "NombreAsignatura", "Descripcion"}) {
      const int c = modelo->record().indexOf(QString::fromLatin1(campo));
      // The column's right edge must lie inside the viewport, so that it is seen whole without
      // scrolling.
      QVERIFY2(lista->columnViewportPosition(c) + lista->columnWidth(c) <=
                   lista->viewport()->width(),
               campo);
      for (int fila = 0; fila < modelo->rowCount(); ++fila) {
        const QString texto = modelo->index(fila, c).data().toString();
        // Measured in the grid's own font, each text must leave at least 6 pixels to spare.
        QVERIFY2(lista->columnWidth(c) >= medidas.horizontalAdvance(texto) + 6, qPrintable(texto));
      }
    }
    // Widening has a limit: the window, frame included, must still fit the screen.
    QVERIFY(dlg.frameGeometry().width() <= dlg.screen()->availableGeometry().width());
  }

  void ElegidorVacio() {
    TfrmSeleccionTarea dlg;
    // No course has code 9, so the chooser opens with an empty grid.
    dlg.CadenaSQL = DMTarea->SQLTareasCurso(9);
    dlg.show();
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stRegistroInvalido});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QVERIFY(dlg.isVisible()); // it stays open
    QCOMPARE(dlg.CodTarea, 0);
  }

  // The expected texts follow from inserting the condition, with a space on each side, right where
  // "order by" begins or else at the end. The space already before "order by" stays, hence the two
  // spaces in those rows.
  void CompletaSQL_data() {
    QTest::addColumn<QString>("cadena");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("before order by") << "select x from t where a=? order by b"
                                     << "select x from t where a=?  and Estado=? order by b";
    QTest::newRow("at the end") << "select x from t where a=?"
                                << "select x from t where a=? and Estado=? ";
    // The keyword is found in any case and keeps the case it was written in.
    QTest::newRow("in capitals") << "select x from t where a=? ORDER BY b"
                                 << "select x from t where a=?  and Estado=? ORDER BY b";
    QTest::newRow("mixed case") << "select x from t where a=? Order By b"
                                << "select x from t where a=?  and Estado=? Order By b";
  }
  void CompletaSQL() {
    QFETCH(QString, cadena);
    QFETCH(QString, esperado);
    // Placeholders are bound by position. The condition goes after the existing "?", so its value
    // must follow the 7 in the list.
    const TSentencia s = TfrmSeleccionTarea::CompletaSQL(
        {cadena, {7}}, QStringLiteral("and Estado=?"), QStringLiteral("A"));
    QCOMPARE(s.Sql, esperado);
    QCOMPARE(s.Valores, QVariantList({7, QStringLiteral("A")}));
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstBuscaTarea)
#include "tst_buscatarea.moc"
