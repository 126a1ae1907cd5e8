/*
 * Drives the activity kinds editor through its real widgets and checks four things against each
 * other: the grid, the total label, the messages the fixture records and what DMTipo reads back
 * from the database. The typical path is to seed rows with SQL or DMTipo, show a
 * TfrmTiposActividad, type and press buttons by object name, then compare the grid before
 * "btnAceptar" with the stored list after it. Answers to questions and scripts for nested dialogs
 * have to be queued before the press that needs them, because that press does not return until the
 * dialog is closed. A new database fixture is built around every test and every data row, so
 * nothing stored carries over.
 */
#include "base/recursos.h"
#include "catalogs/editatipo.h"
#include "catalogs/tiposactividad.h"
#include "data/datamodule.h"
#include "data/ootipo.h"
#include "shell/principal.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Works on the dialog as a user would, so the editor's own checks decide whether the row goes in.
// An accepted row lands at the end of the grid and a refused one leaves the grid alone, so callers
// compare Filas() or the recorded messages afterwards.
void Adiciona(QWidget &dlg, const QString &nombre, const QString &peso) {
  Escribe(dlg, "ediNombre", nombre);
  Escribe(dlg, "ediPeso", peso);
  Pulsa(dlg, "btnAdicionar");
}

// The grid as "name=weight shown" per row.
QStringList Filas(QWidget &dlg) {
  QStringList filas;
  const auto *g = Control<QTableWidget>(dlg, "grdTipos");
  // QTableWidget::item() gives null for a cell that never got an item, so this relies on both
  // columns being filled in every row.
  for (int r = 0; r < g->rowCount(); ++r)
    filas << g->item(r, 0)->text() + QLatin1Char('=') + g->item(r, 1)->text();
  return filas;
}

QString Total(QWidget &dlg) { return Control<QLabel>(dlg, "lblTotal")->text(); }

// Rows count from 0 in the order shown at that moment, so after a move or a deletion the same kind
// may need another number.
void Selecciona(QWidget &dlg, int fila) {
  Control<QTableWidget>(dlg, "grdTipos")->setCurrentCell(fila, 0);
}

} // namespace

class TstTiposActividad : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  // The stored kinds of a list (0: every subject's) as "name=weight", in
  // their order.
  QStringList Tabla(qint32 asignatura) {
    // Reads through DMTipo and not through the dialog, so it shows what is really stored.
    // QString::number writes a decimal point, which is why 27.5 here matches "27,5" in the grid.
    QStringList filas;
    for (const TTipoActividad &t : DMTipo->GetTabla(asignatura))
      filas << t.Nombre + QLatin1Char('=') + QString::number(t.Peso);
    return filas;
  }

private slots:
  // Qt Test runs this before each test function and again before each row of its data.
  void init() {
    fx = std::make_unique<TFixture>();
    // The third course is inactive: its subject "Latín" must not be offered by the editor, which
    // CambioDeLista checks.
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Primero A', 0, 'S'), "
                           "(2, 'Segundo B', 1, 'S'), (3, 'Antiguo', 2, 'N')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (10, 1, 'Física', 0, 'S'), "
                           "(11, 1, 'Química', 1, 'S'), (20, 2, 'Lenguaje', 0, 'S'), "
                           "(30, 3, 'Latín', 0, 'S')"));
  }
  // Destroys the fixture before the next init(); without it make_unique would build the new one
  // while the old one was still alive.
  void cleanup() { fx.reset(); }

  // The teacher's percentages, added one by one: the total says when they
  // do not make 100, and "&Aceptar" stores them in the order shown, with a
  // decimal comma or point.
  void AltasYTotal() {
    TfrmTiposActividad dlg;
    dlg.show();
    QCOMPARE(Total(dlg), stSinTiposGenerales);
    Adiciona(dlg, QStringLiteral("Exámenes"), QStringLiteral("60"));
    QCOMPARE(Total(dlg), stTotalPesosNo100.arg(QStringLiteral("60")));
    // The apostrophe in the name has to come back unchanged from the database, and the comma and
    // the point must both be read as decimals.
    Adiciona(dlg, QStringLiteral("Trabajos d'aula"), QStringLiteral("27,5"));
    Adiciona(dlg, QStringLiteral("Cuaderno"), QStringLiteral("2.5"));
    // 60 + 27.5 + 2.5 = 90, still short of 100; the next 10 completes it and the label changes to
    // the other text.
    QCOMPARE(Total(dlg), stTotalPesosNo100.arg(QStringLiteral("90")));
    Adiciona(dlg, QStringLiteral("Actitud"), QStringLiteral("10"));
    QCOMPARE(Total(dlg), stTotalPesos.arg(QStringLiteral("100")));
    QCOMPARE(Filas(dlg),
             QStringList({"Exámenes=60", "Trabajos d'aula=27,5", "Cuaderno=2,5", "Actitud=10"}));
    // An accepted addition empties both fields, ready for the next kind.
    QCOMPARE(Texto(dlg, "ediNombre"), QString());
    QCOMPARE(Texto(dlg, "ediPeso"), QString());
    // A total other than 100 is only told in the label; it raises no message along the way.
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(Tabla(0),
             QStringList({"Exámenes=60", "Trabajos d'aula=27.5", "Cuaderno=2.5", "Actitud=10"}));
    // The list that DMTipo calls 0 is stored with a NULL subject, not with the number 0, so no row
    // may have a value here.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT count(*) FROM tipoactividad WHERE CodAsignatura IS "
                                     "NOT NULL"))
                 .toInt(),
             0);
  }

  // Each row gives an input to refuse, the message expected and the field that must get the focus,
  // which is the one to correct.
  void AdicionRechazada_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("peso");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("no name") << ""
                             << "30" << stSinNombreTipo << "ediNombre";
    QTest::newRow("blanks") << "   "
                            << "30" << stSinNombreTipo << "ediNombre";
    // The comparison of names has to ignore case for accented letters too: "Á" against "á".
    QTest::newRow("listed, other case") << "EXÁMENES"
                                        << "30" << stTipoExistente << "ediNombre";
    QTest::newRow("no weight") << "Trabajos"
                               << "" << stPesoTipoInvalido << "ediPeso";
    // The lower bound is excluded: a weight must be above 0. The upper one is included, as
    // Comando() stores a kind of 100.
    QTest::newRow("weight 0") << "Trabajos"
                              << "0" << stPesoTipoInvalido << "ediPeso";
    QTest::newRow("weight above 100") << "Trabajos"
                                      << "100,5" << stPesoTipoInvalido << "ediPeso";
  }
  void AdicionRechazada() {
    QFETCH(QString, nombre);
    QFETCH(QString, peso);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    TfrmTiposActividad dlg;
    dlg.show();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // check below needs this wait.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    Adiciona(dlg, QStringLiteral("Exámenes"), QStringLiteral("60"));
    Adiciona(dlg, nombre, peso);
    // The first kind goes in silently, so the one message recorded belongs to the second attempt.
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QCOMPARE(Filas(dlg), QStringList{"Exámenes=60"});
  }

  // Changing, deleting and moving stored kinds: only the grid until
  // "&Aceptar", then all of it. Deleting a kind that tasks have says how
  // many, and those tasks are left without a kind.
  void ModificarEliminarYOrdenar() {
    // The codes returned are kept to tie tasks to these kinds and to recognise them after the
    // save.
    const qint32 examenes = DMTipo->Insert(0, QStringLiteral("Exámenes"), 60);
    const qint32 trabajos = DMTipo->Insert(0, QStringLiteral("Trabajos"), 30);
    DMTipo->Insert(0, QStringLiteral("Actitud"), 10);
    for (qint32 t = 1; t <= 3; ++t)
      fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, Nota, "
                             "Periodo, Estado) VALUES (?, 10, 'Tarea', 10, 1, 'A')"),
              {t});
    // "Trabajos" gets two tasks and "Exámenes" one. Task 2 also fills the second member, so the
    // end of the test can show that deleting the kind clears both members.
    DMTipo->SetTipoTarea(1, {trabajos, std::nullopt});
    DMTipo->SetTipoTarea(2, {trabajos, 2.0});
    DMTipo->SetTipoTarea(3, {examenes, std::nullopt});

    TfrmTiposActividad dlg;
    dlg.show();
    QCOMPARE(Filas(dlg), QStringList({"Exámenes=60", "Trabajos=30", "Actitud=10"}));
    QCOMPARE(Total(dlg), stTotalPesos.arg(QStringLiteral("100")));

    // Renamed to a listed name: refused in the small dialog, then accepted.
    QStringList vistos; // what the small dialog showed, then what it said
    // The script must exist before "btnModificar" is pressed: the small dialog runs inside that
    // press, and the steps act on it from there.
    TGuionModal guion;
    guion.Luego([&](QDialog *d) {
      vistos << Texto(*d, "ediNombre") << Texto(*d, "ediPeso");
      Escribe(*d, "ediNombre", QStringLiteral("exámenes"));
      // Refused, because "exámenes" is already listed in another case; the dialog stays open and
      // the same step goes on to correct the name.
      Pulsa(*d, "btnAceptar");
      vistos << fx->Grabadora.Textos();
      Escribe(*d, "ediNombre", QStringLiteral("Actitud y participación"));
      Escribe(*d, "ediPeso", QStringLiteral("12,5"));
      Pulsa(*d, "btnAceptar");
      return d->result();
    });
    Selecciona(dlg, 2);
    Pulsa(dlg, "btnModificar");
    QCOMPARE(vistos, QStringList({"Actitud", "10", stTipoExistente}));
    QCOMPARE(Filas(dlg).last(), QStringLiteral("Actitud y participación=12,5"));
    // 60 + 30 + 12.5 = 102.5: a total above 100 is shown, not refused.
    QCOMPARE(Total(dlg), stTotalPesosNo100.arg(QStringLiteral("102,5")));
    // Drops the refusal recorded above, so that the later checks see only the questions about
    // deleting.
    fx->Grabadora.Limpia();

    // Moved to the top; the top row does not go further up.
    Pulsa(dlg, "btnSubir");
    // Row 2 goes to 1, then to 0, and the third press changes nothing. The selection has to follow
    // the moved row, or the second press would move a different kind.
    Pulsa(dlg, "btnSubir");
    Pulsa(dlg, "btnSubir");
    QCOMPARE(Filas(dlg).first(), QStringLiteral("Actitud y participación=12,5"));

    // Deleting "Trabajos": asked with its two tasks; No keeps it.
    Selecciona(dlg, 2);
    // The moves left "Trabajos" last, at row 2. Each answer is given before its press, since the
    // question is asked during the press.
    fx->Grabadora.Responde(mrNo);
    Pulsa(dlg, "btnEliminar");
    fx->Grabadora.Responde(mrYes);
    Pulsa(dlg, "btnEliminar");
    // Both presses ask the same text, with the count 2 first and the name second.
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList(2, stBorrarTipoTareas.arg(2).arg(QStringLiteral("Trabajos"))));
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtConfirmation);
    QCOMPARE(Filas(dlg), QStringList({"Actitud y participación=12,5", "Exámenes=60"}));
    // 12.5 + 60 = 72.5, without the 30 of the deleted kind.
    QCOMPARE(Total(dlg), stTotalPesosNo100.arg(QStringLiteral("72,5")));
    // Nothing reached the file yet.
    QCOMPARE(Tabla(0), QStringList({"Exámenes=60", "Trabajos=30", "Actitud=10"}));
    // The task also keeps its kind until the dialog is accepted.
    QCOMPARE(DMTipo->GetTipoTarea(2), (TTipoTarea{trabajos, 2.0}));

    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Tabla(0), QStringList({"Actitud y participación=12.5", "Exámenes=60"}));
    // Equal to a default TTipoTarea: neither the kind nor the 2.0 of task 2 survives the deletion.
    QCOMPARE(DMTipo->GetTipoTarea(1), TTipoTarea{});
    QCOMPARE(DMTipo->GetTipoTarea(2), TTipoTarea{});
    // "Exámenes" changed position but kept its code, so its task still points to it. A save that
    // deleted and inserted every row again would break this link.
    QCOMPARE(DMTipo->GetTipoTarea(3), (TTipoTarea{examenes, std::nullopt}));
  }

  // Covers the wordings for no task and for one; the plural with a count is checked in
  // ModificarEliminarYOrdenar().
  void EliminarPregunta_data() {
    QTest::addColumn<int>("tareas");
    QTest::addColumn<QString>("pregunta");
    QTest::newRow("no task") << 0 << stBorrarTipo.arg(QStringLiteral("Exámenes"));
    QTest::newRow("one task") << 1 << stBorrarTipoUnaTarea.arg(QStringLiteral("Exámenes"));
  }
  void EliminarPregunta() {
    QFETCH(int, tareas);
    QFETCH(QString, pregunta);
    const qint32 examenes = DMTipo->Insert(0, QStringLiteral("Exámenes"), 60);
    // With 0 tasks the loop does not run and the kind stays unused.
    for (qint32 t = 1; t <= tareas; ++t) {
      fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, Nota, "
                             "Periodo, Estado) VALUES (?, 10, 'Tarea', 10, 1, 'A')"),
              {t});
      DMTipo->SetTipoTarea(t, {examenes, std::nullopt});
    }
    TfrmTiposActividad dlg;
    dlg.show();
    fx->Grabadora.Responde(mrYes);
    // No row is selected here first, so the editor has to open with its first row current for the
    // button to have something to delete.
    Pulsa(dlg, "btnEliminar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{pregunta});
    QCOMPARE(Total(dlg), stSinTiposGenerales);
    Pulsa(dlg, "btnAceptar");
    // An emptied list is a change like any other and is stored as empty.
    QCOMPARE(Tabla(0), QStringList());
  }

  void CambioDeLista_data() {
    QTest::addColumn<int>("respuesta"); // to the question about the changes
    QTest::newRow("saved first") << int(mrYes);
    QTest::newRow("left") << int(mrNo);
    QTest::newRow("stays") << int(mrCancel);
  }
  // The lists: every subject's, then each subject of the active courses.
  // A subject without its own says it uses every subject's. Another list
  // chosen with changes unsaved asks first.
  void CambioDeLista() {
    QFETCH(int, respuesta);
    // Gives "Lenguaje" a list of its own, so the switch further down lands on rows that differ
    // from those of "Física".
    DMTipo->Insert(20, QStringLiteral("Lectura"), 100);
    TfrmTiposActividad dlg;
    dlg.show();
    auto *ambito = Control<QComboBox>(dlg, "cmbAmbito");
    QStringList listas;
    for (int i = 0; i < ambito->count(); ++i)
      listas << ambito->itemText(i);
    // "Latín" is missing because its course is inactive. The indexes used below, 1 for "Física"
    // and 3 for "Lenguaje", depend on this order.
    QCOMPARE(listas, QStringList({stTiposGenerales, "Primero A: Física", "Primero A: Química",
                                  "Segundo B: Lenguaje"}));
    ambito->setCurrentIndex(1);
    QCOMPARE(Filas(dlg), QStringList());
    QCOMPARE(Total(dlg), stSinTiposPropios);
    Adiciona(dlg, QStringLiteral("Laboratorio"), QStringLiteral("40"));

    // Queued before the index changes, as the question comes up inside setCurrentIndex().
    fx->Grabadora.Responde(quint16(respuesta));
    ambito->setCurrentIndex(3);
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList{stTiposSinGuardar.arg(QStringLiteral("Primero A: Física"))});
    QCOMPARE(fx->Grabadora.Mensajes[0].Botones, mbYes | mbNo | mbCancel);
    if (respuesta == mrCancel) {
      // The combo box had already moved to 3, so cancelling must bring it back to 1 with the
      // unsaved row still in the grid, and without asking a second time.
      QCOMPARE(ambito->currentIndex(), 1);
      QCOMPARE(Filas(dlg), QStringList{"Laboratorio=40"});
      QCOMPARE(Tabla(10), QStringList());
      Pulsa(dlg, "btnAceptar");
      QCOMPARE(Tabla(10), QStringList{"Laboratorio=40"});
      return;
    }
    QCOMPARE(Filas(dlg), QStringList{"Lectura=100"});
    // Yes stores the pending row under the list being left, subject 10, not the one being opened;
    // No throws it away.
    QCOMPARE(Tabla(10), respuesta == mrYes ? QStringList{"Laboratorio=40"} : QStringList());
    // Nothing pending: another list is chosen without a question.
    fx->Grabadora.Limpia();
    ambito->setCurrentIndex(0);
    QCOMPARE(fx->Grabadora.Textos(), QStringList());
  }

  // Cancelling writes nothing; accepting with nothing changed neither: a
  // file made elsewhere gets no tables of the program's for a look.
  void CancelarYSinCambios() {
    // Taken beforehand and compared at the end, so the check holds whether or not the file starts
    // with these tables.
    const bool propias = DM->TablasPropias();
    {
      // The inner block destroys this editor before the second one opens, which must then find
      // nothing of the cancelled row.
      TfrmTiposActividad dlg;
      dlg.show();
      Adiciona(dlg, QStringLiteral("Exámenes"), QStringLiteral("60"));
      Pulsa(dlg, "btnSalir");
      QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }
    TfrmTiposActividad dlg;
    dlg.show();
    QCOMPARE(Filas(dlg), QStringList());
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(DM->TablasPropias(), propias);
    QVERIFY(!DMTipo->HayTipos());
  }

  // A save the file refuses leaves the file and the grid as they were.
  void GuardadoFallido() {
    // The trigger below needs the table tipoactividad to exist already.
    DM->CreaTablasPropias();
    DMTipo->Insert(0, QStringLiteral("Exámenes"), 60);
    // Makes every INSERT into the table fail with an SQL error. As a TEMP trigger it belongs to
    // the connection and is not written to the file.
    fx->Sql(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE INSERT ON tipoactividad "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    TfrmTiposActividad dlg;
    dlg.show();
    Adiciona(dlg, QStringLiteral("Trabajos"), QStringLiteral("40"));
    // Moving the new kind up makes the save both insert a row and change the order, so a save left
    // half done would show in the stored list.
    Selecciona(dlg, 1);
    Pulsa(dlg, "btnSubir");
    Pulsa(dlg, "btnAceptar");
    // One message for the whole failed save, and the dialog stays open to try again.
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(fx->Grabadora.Textos()[0].contains(stBDRechazaCambio));
    QVERIFY(dlg.isVisible());
    QCOMPARE(Filas(dlg), QStringList({"Trabajos=40", "Exámenes=60"}));
    QCOMPARE(Tabla(0), QStringList{"Exámenes=60"});
    fx->Sql(QStringLiteral("DROP TRIGGER falla"));
    // The same grid is saved with no further editing, which shows that the failure did not mark
    // the changes as saved.
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(Tabla(0), QStringList({"Trabajos=40", "Exámenes=60"}));
  }

  // Tab goes through the dialog as it reads.
  void OrdenDeTabulacion() {
    TfrmTiposActividad dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // The walk starts at "cmbAmbito", which is therefore not in the list. Going backwards must
    // give the exact reverse.
    const QStringList orden{"ediNombre", "ediPeso",  "btnAdicionar", "btnEliminar", "btnModificar",
                            "grdTipos",  "btnSubir", "btnBajar",     "btnAceptar",  "btnSalir"};
    auto *ambito = Control<QWidget>(dlg, "cmbAmbito");
    QCOMPARE(RecorridoTab(ambito), orden);
    QCOMPARE(RecorridoTab(ambito, true), QStringList(orden.rbegin(), orden.rend()));
  }

  // The menu item "Tipos de actividad..." of "&Utilidades" opens the editor.
  void Comando() {
    TfrmPrincipal principal;
    auto *item = principal.findChild<QAction *>(QStringLiteral("TiposActividad1"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Tipos de actividad..."));
    TGuionModal guion;
    guion.Luego([](QDialog *d) {
      Adiciona(*d, QStringLiteral("Exámenes"), QStringLiteral("100"));
      Pulsa(*d, "btnAceptar");
      return d->result();
    });
    // Returns only after the editor has closed, so the script above must be ready and the stored
    // list can be checked straight away.
    item->trigger();
    QCOMPARE(guion.Mostrados, QStringList{"TfrmTiposActividad"});
    QCOMPARE(Tabla(0), QStringList{"Exámenes=100"});
  }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
TIZARO_PRUEBA_DATOS_MAIN(TstTiposActividad)
#include "tst_tiposactividad.moc"
