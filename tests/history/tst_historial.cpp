// The observation form, the history search and its commands.
#include "base/recursos.h"
#include "data/oohistorial.h"
#include "data/oovalores.h"
#include "history/buscahistorial.h"
#include "history/comandos.h"
#include "history/historial.h"
#include "history/seleccionhistorial.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/otroprograma.h"
#include "support/principal_prueba.h"
#include "widgets/edicionfecha.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace {

// Column `campo` of every row of the chooser's list.
QStringList Columna(QDialog &d, const char *campo) {
  // The grid must hold a QSqlQueryModel directly; with a proxy in between the cast would give
  // null. The column is looked up by name, so the order of the SELECT does not matter. rowCount()
  // covers only the rows fetched so far, which the model reads from SQLite in batches, larger than
  // the few rows stored here.
  const auto *modelo =
      qobject_cast<QSqlQueryModel *>(Control<QTableView>(d, "grdHistorial")->model());
  const int c = modelo->record().indexOf(QString::fromLatin1(campo));
  QStringList valores;
  for (int r = 0; r < modelo->rowCount(); ++r)
    valores << modelo->index(r, c).data().toString();
  return valores;
}

} // namespace

// The form, the search and the chooser are driven as windows, and the two commands at the end run
// under a script that answers each modal window they open. Every test and data row gets its own
// fixture, and the codes and combo indexes used below refer to what init stores in it.
class TstHistorial : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  // Rows come as their columns joined by bars, in order of code. An empty text leaves nothing
  // after the last bar, as in 2|2026-12-01|2|1|.
  QStringList Historial() {
    return fx->Filas(
        QStringLiteral("SELECT CodEstudiante, Fecha, Periodo, CodCategoria, Obs FROM historial "
                       "ORDER BY CodHistorial"));
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S'), "
                           "(4, 'Segundo B', 1, 'S')"));
    // Student 2 has an apostrophe in the surname and NULL for the second one; in SQL, joining a
    // NULL to other text makes the whole name NULL. Student 3 is in another course, so a search by
    // course has someone to leave out.
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (1, 'Paz', 'Soto', 'Ana', '', 'F', "
                           "'S', 3), (2, 'O''Brien', NULL, 'Luis', NULL, 'M', 'S', 3), "
                           "(3, 'Ríos', 'Vega', 'Eva', '', 'F', 'S', 4)"));
    fx->Sql(QStringLiteral("INSERT INTO categoria VALUES (1, 'Conducta', 0), (2, 'Salud', 1)"));
    DMValores->SetNumero(TClave::Periodo, 2);
  }
  void cleanup() { fx.reset(); }

  void Comprobaciones_data() {
    QTest::addColumn<bool>("sinFecha");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("no date") << true << stSinFecha << "ediFecha";
    QTest::newRow("no category") << false << stSinCategoria << "cmbCategoria";
  }
  void Comprobaciones() {
    QFETCH(bool, sinFecha);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    TfrmHistorial dlg;
    dlg.CodEstudiante = 1;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Only one thing is wrong in each row. Without a date, a category is chosen; without a
    // category, the date is the one the form fills in by itself and the combo starts with nothing
    // selected.
    if (sinFecha) {
      Control<QComboBox>(dlg, "cmbCategoria")->setCurrentIndex(0);
      Control<TEdicionFecha>(dlg, "ediFecha")->FijaFecha(QDate());
    }
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QVERIFY(Historial().isEmpty());
  }

  // A date that does not exist is refused with its message, in the form and
  // in the search, where it is never taken for "no date given".
  void FechaInexistente() {
    TfrmHistorial dlg;
    dlg.CodEstudiante = 1;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    Control<QComboBox>(dlg, "cmbCategoria")->setCurrentIndex(0);
    auto *fecha = Control<TEdicionFecha>(dlg, "ediFecha");
    fecha->setFocus(); // the form's own date, today, is replaced by what is typed
    QTest::keyClicks(fecha, "29/02/2027");
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stFechaInvalida});
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ediFecha"));
    QVERIFY(Historial().isEmpty());
    dlg.close();

    fx->Grabadora.Limpia();
    // With an observation stored, an empty history cannot be what stops the search.
    fx->Sql(QStringLiteral("INSERT INTO historial VALUES (11, 1, '2026-03-02', 1, 2, 'a')"));
    TfrmBuscaHistorial busca;
    busca.show();
    QVERIFY(QTest::qWaitForWindowActive(&busca));
    // April has 30 days. Were the text taken for an empty date, the search would have no criterion
    // at all and say stSinCriterio; stFechaInvalida shows that the two are told apart.
    QTest::keyClicks(Control<TEdicionFecha>(busca, "ediFecha"), "31/04/2026");
    Pulsa(busca, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stFechaInvalida});
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ediFecha"));
    QCOMPARE(busca.CodHistorial, 0);
  }

  // Tab and Shift+Tab walk each window in the order it is seen: every clear
  // button beside its list, the buttons from left to right.
  void OrdenDeTabulacion_data() {
    QTest::addColumn<bool>("busqueda");
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QStringList>("orden");
    QTest::newRow("annotation") << false << "ediFecha"
                                << QStringList{"ediPeriodo",  "cmbCategoria", "memObs",
                                               "btnEliminar", "btnAceptar",   "btnSalir"};
    QTest::newRow("search") << true << "cmbCurso"
                            << QStringList{"btnLimpiaCurso", "ediNombre",
                                           "cmbCategoria",   "btnLimpiaCategoria",
                                           "ediFecha",       "btnAceptar",
                                           "btnSalir"};
  }
  void OrdenDeTabulacion() {
    QFETCH(bool, busqueda);
    QFETCH(QString, desde);
    QFETCH(QStringList, orden);
    TfrmHistorial formulario;
    formulario.CodEstudiante = 1;
    TfrmBuscaHistorial buscador;
    // Without the cast the two arms are different classes and the conditional does not compile.
    // Both are lvalues, so the reference names the window itself and nothing is copied. Only that
    // window is shown; the other is just constructed.
    QDialog &dlg = busqueda ? static_cast<QDialog &>(buscador) : formulario;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QWidget *inicio = Control<QWidget>(dlg, desde.toLatin1().constData());
    QCOMPARE(RecorridoTab(inicio), orden);
    QCOMPARE(RecorridoTab(inicio, true), QStringList(orden.rbegin(), orden.rend()));
  }

  // Observations one after another: today's date, the current period, an
  // empty text accepted, the form cleared for the same student.
  void AltasSeguidas() {
    TfrmHistorial dlg;
    dlg.CodEstudiante = 2;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Registro de nueva observación"));
    QCOMPARE(Control<QPushButton>(dlg, "btnEliminar")->text(), QStringLiteral("&Limpiar"));
    QCOMPARE(Control<QLabel>(dlg, "lblNombreEstudiante")->text(),
             QStringLiteral("Nombre: Luis O'Brien"));
    // The expected day is a constant, so in these tests the form's today cannot come from the
    // machine's clock.
    QCOMPARE(Control<TEdicionFecha>(dlg, "ediFecha")->Fecha(), QDate(2026, 12, 15));
    Control<QComboBox>(dlg, "cmbCategoria")->setCurrentIndex(1);
    Control<QPlainTextEdit>(dlg, "memObs")
        ->setPlainText(QStringLiteral("Fiebre; lo recogió su "
                                      "padre"));
    Pulsa(dlg, "btnAceptar");
    QVERIFY(dlg.isVisible());
    QCOMPARE(Control<QComboBox>(dlg, "cmbCategoria")->currentIndex(), -1);
    QCOMPARE(Control<QPlainTextEdit>(dlg, "memObs")->toPlainText(), QString());
    // The save cleared the category, so it has to be chosen again; the text is left empty and must
    // be stored that way.
    Control<QComboBox>(dlg, "cmbCategoria")->setCurrentIndex(0);
    Control<TEdicionFecha>(dlg, "ediFecha")->FijaFecha(QDate(2026, 12, 1));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Historial(),
             QStringList({"2|2026-12-15|2|2|Fiebre; lo recogió su padre", "2|2026-12-01|2|1|"}));
  }

  // Whatever the file holds (made elsewhere, or edited), a new observation
  // is filed in a period from 1 to the count of periods.
  void PeriodoFueraDeRango_data() {
    // The test sets three periods. 5 and 300 come down to 3 and -1 goes up to 1; if -1 were read
    // as an unsigned byte it would be 255 and end at 3.
    QTest::addColumn<int>("periodo");
    QTest::addColumn<int>("archivado");
    QTest::newRow("above the count") << 5 << 3;
    QTest::newRow("negative") << -1 << 1;
    QTest::newRow("past 8 bits") << 300 << 3;
  }
  void PeriodoFueraDeRango() {
    QFETCH(int, periodo);
    QFETCH(int, archivado);
    DMValores->SetNumero(TClave::Periodos, 3);
    DMValores->SetNumero(TClave::Periodo, periodo);
    TfrmHistorial dlg;
    dlg.CodEstudiante = 1;
    dlg.show();
    Control<QComboBox>(dlg, "cmbCategoria")->setCurrentIndex(0);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList());
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Periodo FROM historial")).toInt(), archivado);
  }

  // An observation is at most 100 characters, typed or pasted.
  void TextoLimitado() {
    TfrmHistorial dlg;
    dlg.CodEstudiante = 1;
    dlg.show();
    auto *obs = Control<QPlainTextEdit>(dlg, "memObs");
    obs->setPlainText(QString(98, QLatin1Char('a')));
    // setPlainText leaves the cursor at the start. From the end, 98 letters leave room for two
    // more, so b and c go in and d and e are dropped.
    obs->moveCursor(QTextCursor::End);
    QTest::keyClicks(obs, QStringLiteral("bcde"));
    QCOMPARE(obs->toPlainText(), QString(98, QLatin1Char('a')) + QStringLiteral("bc"));
    obs->insertPlainText(QString(150, QLatin1Char('x')));
    QCOMPARE(obs->toPlainText().size(), 100);
  }

  // A long observation from a file made elsewhere is shown whole, and
  // changing only its category keeps all of it.
  void TextoLargoCargado() {
    // The 148 letters and one emoji are 149 characters but 150 QChars, because the emoji takes a
    // surrogate pair. A limit applied on loading would cut the text, and one that counted QChars
    // could split the pair.
    const QString largo = QString(148, QChar(0xF1)) + QString::fromUtf8("\U0001F600"); // 149
    fx->Sql(QStringLiteral("INSERT INTO historial VALUES (9, 1, '2026-03-02', 1, 1, ?)"), {largo});
    TfrmHistorial dlg;
    dlg.Opcion = TModo::Edicion;
    dlg.CodHistorial = 9;
    dlg.show();
    QCOMPARE(Control<QPlainTextEdit>(dlg, "memObs")->toPlainText(), largo);
    // Index 1 is category 2. The whole text must still be in the row afterwards, so the limit of
    // 100 holds for what is typed, not for what was loaded.
    Control<QComboBox>(dlg, "cmbCategoria")->setCurrentIndex(1);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Historial(), QStringList{"1|2026-03-02|1|2|" + largo});
  }

  // The period is a field: the current one for a new observation, the
  // stored one (within the year's) when correcting, and it can be changed.
  void Periodo_data() {
    QTest::addColumn<bool>("nueva");
    QTest::addColumn<int>("guardado");
    QTest::addColumn<int>("mostrado");
    QTest::newRow("new: the current period") << true << 0 << 2;
    QTest::newRow("edit: the stored period") << false << 1 << 1;
    QTest::newRow("edit: past the year's periods") << false << 7 << 3;
  }
  void Periodo() {
    QFETCH(bool, nueva);
    QFETCH(int, guardado);
    QFETCH(int, mostrado);
    DMValores->SetNumero(TClave::Periodos, 3);
    fx->Sql(QStringLiteral("INSERT INTO historial VALUES (9, 1, '2026-03-02', ?, 1, 'a')"),
            {guardado});
    TfrmHistorial dlg;
    dlg.Opcion = nueva ? TModo::Nuevo : TModo::Edicion;
    dlg.CodEstudiante = 1;
    // Set in every row: for a new observation this code must be ignored, or the stored one would
    // be opened instead of an empty form.
    dlg.CodHistorial = 9;
    dlg.show();
    auto *periodo = Control<QSpinBox>(dlg, "ediPeriodo");
    QCOMPARE(periodo->value(), mostrado);
    QCOMPARE(periodo->maximum(), 3);
    Control<QComboBox>(dlg, "cmbCategoria")->setCurrentIndex(0);
    periodo->setFocus();
    // One step down: 3 goes to 2 and 2 to 1, while 1 is the minimum and stays, which is why the
    // expected value below uses qMax.
    QTest::keyClick(periodo, Qt::Key_Down);
    Pulsa(dlg, "btnAceptar");
    // A new observation is added beside row 9, and the highest code picks it; when correcting, row
    // 9 is the only one.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Periodo FROM historial ORDER BY CodHistorial DESC "
                                     "LIMIT 1"))
                 .toInt(),
             qMax(1, mostrado - 1));
  }

  // The student's and the course's stored names are shown as they are,
  // never as markup.
  void NombresSinMarcado_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("comparison signs") << "a<b y b>c";
    QTest::newRow("tags") << "<b>Ana</b>";
  }
  void NombresSinMarcado() {
    QFETCH(QString, texto);
    fx->Sql(QStringLiteral("UPDATE estudiante SET Nombres=? WHERE CodEstudiante=1"), {texto});
    fx->Sql(QStringLiteral("UPDATE curso SET Nombre=? WHERE CodCurso=3"), {texto});
    fx->Sql(QStringLiteral("INSERT INTO historial VALUES (9, 1, '2026-03-02', 1, 1, 'Atenta')"));
    TfrmHistorial dlg;
    dlg.Opcion = TModo::Edicion;
    dlg.CodHistorial = 9;
    dlg.show();
    const auto *etiqueta = Control<QLabel>(dlg, "lblNombreEstudiante");
    // text() gives back the same string whether or not the label draws it as markup, so the format
    // is checked by itself. In its default format a QLabel guesses, and would draw the tagged name
    // in bold.
    QCOMPARE(etiqueta->textFormat(), Qt::PlainText);
    QCOMPARE(etiqueta->text(), texto + QStringLiteral(" Paz Soto\n(") + texto + QLatin1Char(')'));
  }

  // Correcting an observation keeps its period and student; "&Borrar"
  // deletes it after asking.
  void ModificarYBorrar() {
    fx->Sql(QStringLiteral("INSERT INTO historial VALUES (9, 1, '2026-03-02', 1, 1, 'Atenta')"));
    TfrmHistorial dlg;
    dlg.Opcion = TModo::Edicion;
    dlg.CodHistorial = 9;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Consulta/modificación de observación"));
    QCOMPARE(Control<QPushButton>(dlg, "btnEliminar")->text(), QStringLiteral("&Borrar"));
    QCOMPARE(Control<QLabel>(dlg, "lblNombreEstudiante")->text(),
             QStringLiteral("Ana Paz Soto\n(Primero A)"));
    QCOMPARE(Control<QComboBox>(dlg, "cmbCategoria")->currentText(), QStringLiteral("Conducta"));
    Control<QPlainTextEdit>(dlg, "memObs")->setPlainText(QStringLiteral("Muy atenta"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(Historial(), QStringList{"1|2026-03-02|1|1|Muy atenta"});

    dlg.show();
    fx->Grabadora.Responde(mrNo);
    Pulsa(dlg, "btnEliminar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stBorrarP});
    QCOMPARE(Historial().size(), 1);
    fx->Grabadora.Responde(mrYes);
    Pulsa(dlg, "btnEliminar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(Historial().isEmpty());
  }

  // The search: each criterion, ordered by date then name, names searched
  // literally through the bound value; deleted students never listed.
  void Busqueda_data() {
    // curso and categoria are combo indexes, not codes, and -1 is no choice: course 0 is Primero
    // A, category 0 is Conducta. By course, 13 of 20 February comes first and 14 of 1 April last.
    QTest::addColumn<int>("curso");
    QTest::addColumn<int>("categoria");
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QStringList>("halladas");
    QTest::newRow("course") << 0 << -1 << QDate() << "" << QStringList{"13", "11", "12", "14"};
    QTest::newRow("category") << -1 << 0 << QDate() << "" << QStringList{"13", "12", "15"};
    // Row 12 has a time after its date and is still found, so the comparison is by day.
    QTest::newRow("date") << -1 << -1 << QDate(2026, 3, 2) << "" << QStringList{"11", "12"};
    // Small and capital letters match alike, and the second surname is searched too: SOT finds
    // Soto.
    QTest::newRow("middle of a surname") << -1 << -1 << QDate() << "SOT" << QStringList{"11", "14"};
    QTest::newRow("apostrophe") << -1 << -1 << QDate() << "O'Bri" << QStringList{"13", "12"};
    // Pasted into the statement, this text would close the literal and make the condition true for
    // every row. As a bound value it is just a name nobody has.
    QTest::newRow("injection") << -1 << -1 << QDate() << "%' OR '1'='1" << QStringList{};
    // The percent sign stands for the Paz between Ana and Soto, so the name is matched as a single
    // text, first names before surnames.
    QTest::newRow("percent keeps its meaning")
        << -1 << -1 << QDate() << "Ana%Soto" << QStringList{"11", "14"};
  }
  void Busqueda() {
    QFETCH(int, curso);
    QFETCH(int, categoria);
    QFETCH(QDate, fecha);
    QFETCH(QString, nombre);
    QFETCH(QStringList, halladas);
    // Observation 16 has no matching student and 17 no matching category. Neither is expected in
    // any row, although both are dated 2 March, the day searched for, and 17 is of student 1.
    fx->Sql(
        QStringLiteral("INSERT INTO historial VALUES "
                       "(11, 1, '2026-03-02', 1, 2, 'a'), (12, 2, '2026-03-02 08:00:00', 1, 1, "
                       "'b'), (13, 2, '2026-02-20', 1, 1, 'c'), (14, 1, '2026-04-01', 1, 2, 'd'), "
                       "(15, 3, '2026-05-01', 1, 1, 'e'), (16, 99, '2026-03-02', 1, 1, 'x'), "
                       "(17, 1, '2026-03-02', 1, 99, 'y')"));
    TfrmBuscaHistorial dlg;
    dlg.show();
    Control<QComboBox>(dlg, "cmbCurso")->setCurrentIndex(curso);
    Control<QComboBox>(dlg, "cmbCategoria")->setCurrentIndex(categoria);
    Control<TEdicionFecha>(dlg, "ediFecha")->FijaFecha(fecha);
    Escribe(dlg, "ediNombre", nombre);
    // Busqueda() only returns the statement and its values; the test runs it, and so sees the
    // order the database gives without opening the chooser.
    const TSentencia s = dlg.Busqueda();
    QStringList codigos;
    for (QSqlQuery q = DM->Consulta(s.Sql, s.Valores); q.next();)
      codigos << q.value("CodHistorial").toString();
    QCOMPARE(codigos, halladas);
  }

  // None informs; one closes with it; several open the list, which keeps
  // the search's order and its bound name; cancelling it keeps the search.
  void UnaVariasNinguna() {
    fx->Sql(QStringLiteral("INSERT INTO historial VALUES (11, 1, '2026-03-02', 1, 2, 'a'), "
                           "(12, 2, '2026-03-01', 1, 1, 'b'), (13, 1, '2026-02-20', 1, 1, 'c')"));
    TfrmBuscaHistorial dlg;
    dlg.show();
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stSinCriterio});
    Escribe(dlg, "ediNombre", QStringLiteral("Zzz"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos().last(), stNoEncontrado);
    QCOMPARE(fx->Grabadora.Mensajes.last().Tipo, mtInformation);

    QStringList vistos;
    // The chooser is modal and runs inside Pulsa, so the steps must be laid down before the click;
    // they are used in order, one per window. The first looks at the list and cancels, the second
    // picks row 1 of 13 and 11, which is 11.
    TGuionModal guion;
    guion
        .Luego([&](QDialog *d) {
          vistos << Columna(*d, "CodHistorial").join(QLatin1Char(','));
          vistos << Columna(*d, "FechaTexto").join(QLatin1Char(','));
          d->reject();
          return d->result();
        })
        .Luego([&](QDialog *d) {
          auto *lista = Control<QTableView>(*d, "grdHistorial");
          lista->setCurrentIndex(lista->model()->index(1, 0));
          Pulsa(*d, "btnAceptar");
          return d->result();
        });
    Escribe(dlg, "ediNombre", QStringLiteral("ana"));
    // This click opens the chooser that is cancelled, and the search stays open with its name; the
    // next click, with nothing typed again, opens the second.
    Pulsa(dlg, "btnAceptar");
    QVERIFY(dlg.isVisible());
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(vistos, QStringList({"13,11", "20/02/2026,02/03/2026"}));
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.CodHistorial, 11);

    dlg.show();
    Escribe(dlg, "ediNombre", QStringLiteral("Luis"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.CodHistorial, 12);
  }

  // A list with nothing to choose says so and stays open.
  void ElegidorVacio() {
    TfrmBuscaHistorial busqueda;
    busqueda.show();
    Escribe(busqueda, "ediNombre", QStringLiteral("Zzz"));
    TfrmSeleccionHistorial dlg;
    // The chooser takes the statement together with its bound values, and must have them before it
    // is shown.
    dlg.CadenaSQL = busqueda.Busqueda();
    dlg.show();
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stRegistroInvalido});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.CodHistorial2, 0);
  }

  void ComandoAnotacion_data() {
    QTest::addColumn<QString>("vaciar");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("no students") << "estudiante" << stSinAlumnos;
    QTest::newRow("no categories") << "categoria" << stSinCategorias;
    QTest::newRow("ready") << ""
                           << "";
  }
  void ComandoAnotacion() {
    QFETCH(QString, vaciar);
    QFETCH(QString, mensaje);
    // A table name cannot be a bound value, so it is joined to the text; it comes from the rows
    // above.
    if (!vaciar.isEmpty())
      fx->Sql(QStringLiteral("DELETE FROM ") + vaciar);
    TGuionModal guion;
    if (mensaje.isEmpty()) {
      // Course, student and form open in turn. After the form is dismissed two more windows follow
      // and are cancelled, which is what ends the command.
      guion
          .Pulsa(QStringLiteral("btnAceptar")) // the first course
          .Pulsa(QStringLiteral("btnAceptar")) // its first student
          .Luego([](QDialog *d) {
            auto *dlg = static_cast<TfrmHistorial *>(d);
            // On failure QVERIFY and QCOMPARE run a plain return, which a lambda that returns a
            // value does not allow. The inner one returns nothing, and even after a failure the
            // step goes on to close the window, so the command can end.
            [&] {
              QVERIFY(dlg->Opcion == TModo::Nuevo);
              QCOMPARE(dlg->CodEstudiante, 2); // "O'Brien" before "Paz"
            }();
            d->reject();
            return d->result();
          })
          .Cancela()
          .Cancela();
    }
    AnotacionEnHistorial(nullptr);
    QCOMPARE(fx->Grabadora.Textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
  }

  // An observation that cannot be read (another program holds the file)
  // is not shown: the search comes back, and nothing is written.
  void ModificacionCargaFallida() {
    fx->Sql(QStringLiteral("INSERT INTO historial VALUES (11, 1, '2026-03-02', 1, 2, 'a')"));
    TOtroPrograma otro(fx->RutaBD());
    // The hold is let go as soon as the failure is told, so the search that comes back works on a
    // free file.
    fx->Grabadora.AlMostrar = [&](const TMensaje &) { otro.Suelta(); };
    TGuionModal guion;
    guion
        .Luego([&](QDialog *d) {
          Escribe(*d, "ediNombre", QStringLiteral("Paz"));
          Pulsa(*d, "btnAceptar");
          // The file is taken after the search has found 11 and before the form loads it; any
          // sooner and the search itself would be the one to fail.
          [&] { QVERIFY(otro.Retiene()); }();
          return d->result();
        })
        .Cancela();
    ModificacionAnotacion(nullptr);
    QCOMPARE(guion.Mostrados, QStringList({"TfrmBuscaHistorial", "TfrmBuscaHistorial"}));
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QCOMPARE(Historial(), QStringList{"1|2026-03-02|1|2|a"});
  }

  // Search, the observation, and the search again until it is cancelled.
  void ComandoModificacion() {
    // With no observations the command only gives a message and opens no window; no script is
    // running yet that could close one.
    ModificacionAnotacion(nullptr);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stSinHistorial});
    fx->Grabadora.Limpia();
    fx->Sql(QStringLiteral("INSERT INTO historial VALUES (11, 1, '2026-03-02', 1, 2, 'a')"));
    TGuionModal guion;
    guion
        .Luego([](QDialog *d) {
          Escribe(*d, "ediNombre", QStringLiteral("Paz"));
          Pulsa(*d, "btnAceptar");
          return d->result();
        })
        .Luego([](QDialog *d) {
          auto *dlg = static_cast<TfrmHistorial *>(d);
          [&] {
            QVERIFY(dlg->Opcion == TModo::Edicion);
            QCOMPARE(dlg->CodHistorial, 11);
          }();
          d->reject();
          return d->result();
        })
        .Luego([](QDialog *d) {
          // Shown again, the name typed before is still there.
          [&] { QCOMPARE(Texto(*d, "ediNombre"), QStringLiteral("Paz")); }();
          d->reject();
          return d->result();
        });
    ModificacionAnotacion(nullptr);
    QCOMPARE(guion.Mostrados,
             QStringList({"TfrmBuscaHistorial", "TfrmHistorial", "TfrmBuscaHistorial"}));
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstHistorial)
#include "tst_historial.moc"
