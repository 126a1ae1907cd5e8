#include "base/recursos.h"
#include "data/oorecuperacion.h"
#include "data/ootarea.h"
#include "data/ootipo.h"
#include "data/oovalores.h"
#include "grading/tarea.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"
#include "widgets/edicionfecha.h"
#include "widgets/edicionnota.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

using TRecuperacionOpcional = std::optional<TRecuperacion>;

// What a task recovers, as "period/kind"; "-" for none.
QString Describe(const TRecuperacionOpcional &r) {
  return r ? QStringLiteral("%1/%2").arg(r->Periodo).arg(r->CodTipo) : QStringLiteral("-");
}

// Fills the form with a valid task.
void Llena(TfrmTarea &dlg, const QString &descripcion = QStringLiteral("Examen parcial")) {
  // Index 1 is the second active subject, code 11 in these tests. The grade, the period and the
  // state are left alone, so they keep what the form or the test put there.
  Control<QComboBox>(dlg, "cmbAsignatura")->setCurrentIndex(1);
  Control<QPlainTextEdit>(dlg, "memDescripcion")->setPlainText(descripcion);
  Control<TEdicionFecha>(dlg, "ediFechaAsignacion")->FijaFecha(QDate(2026, 3, 2));
  Control<TEdicionFecha>(dlg, "ediFechaEntrega")->FijaFecha(QDate(2026, 3, 9));
}

// Types a grade over what the field shows, as the teacher does.
void TecleaNota(TfrmTarea &dlg, const QString &nota) {
  // Delete comes before the typing so that an empty nota works too: typing nothing over a
  // selection would leave the old grade in place.
  auto *edicion = Control<TEdicionNota>(dlg, "ediNota");
  edicion->selectAll();
  QTest::keyClick(edicion, Qt::Key_Delete);
  QTest::keyClicks(edicion, nota);
}

// The items of a drop-down list, the chosen one marked with "*".
QStringList Items(QComboBox *combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i)
    items << (i == combo->currentIndex() ? QStringLiteral("*") : QString()) + combo->itemText(i);
  return items;
}

} // namespace

class TstTarea : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  // Gives each task as its columns joined by bars, in order of code. A missing grade leaves
  // nothing between its bars, as in 2026-03-09||1|A.
  QStringList Tareas() {
    return fx->Filas(
        QStringLiteral("SELECT CodAsignatura, Descripcion, FechaAsignacion, FechaEntrega, Nota, "
                       "Periodo, Estado FROM tarea ORDER BY CodTarea"));
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S')"));
    // Two active subjects and one marked 'N', which must not reach the combo. Combo indexes 0 and
    // 1 therefore mean codes 10 and 11.
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (10, 3, 'Física', 0, 'S'), "
                           "(11, 3, 'Química', 1, 'S'), (12, 3, 'Dibujo', 2, 'N')"));
    DMValores->SetNumero(TClave::Periodo, 2);
    // The scale is stored in tenths: 200 and 10 mean grades from 1 to 20.
    DMValores->SetNumero(TClave::NotaMaxima, 200);
    DMValores->SetNumero(TClave::NotaMinima, 10);
  }
  void cleanup() { fx.reset(); }

  // Each row pairs a way of spoiling a valid form with the message expected and the field that
  // must get the focus, where the teacher mends it.
  void Comprobaciones_data() {
    QTest::addColumn<int>("falta"); // which field is left wrong
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("subject") << 0 << stSinAsignatura << "cmbAsignatura";
    QTest::newRow("description") << 1 << stSinDescripcion << "memDescripcion";
    QTest::newRow("assignment date") << 2 << stSinFecha << "ediFechaAsignacion";
    QTest::newRow("due date") << 3 << stSinFecha << "ediFechaEntrega";
    QTest::newRow("31 February typed") << 4 << stFechaInvalida << "ediFechaAsignacion";
    // A date typed wrong is told before a date left out.
    QTest::newRow("month 13, other date empty") << 5 << stFechaInvalida << "ediFechaEntrega";
  }
  void Comprobaciones() {
    QFETCH(int, falta);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    // The focus is checked below, and QApplication::focusWidget() is null while no window of the
    // program is active.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    Llena(dlg);
    if (falta == 0)
      Control<QComboBox>(dlg, "cmbAsignatura")->setCurrentIndex(-1);
    if (falta == 1)
      Control<QPlainTextEdit>(dlg, "memDescripcion")->clear();
    if (falta == 2)
      Control<TEdicionFecha>(dlg, "ediFechaAsignacion")->FijaFecha(QDate());
    if (falta == 3)
      Control<TEdicionFecha>(dlg, "ediFechaEntrega")->FijaFecha(QDate());
    // This date has to be typed: FijaFecha takes a QDate, and 31 February could only reach it as
    // an invalid one, the same as no date.
    if (falta == 4) {
      Control<TEdicionFecha>(dlg, "ediFechaAsignacion")->clear();
      QTest::keyClicks(Control<TEdicionFecha>(dlg, "ediFechaAsignacion"), "31/02/2026");
    }
    // Both dates are wrong here: one is empty, the other is day 12 of month 13. Checking field by
    // field would stop at the empty one with stSinFecha; the expected message and focus need the
    // unreadable date to be looked for first.
    if (falta == 5) {
      Control<TEdicionFecha>(dlg, "ediFechaAsignacion")->clear();
      Control<TEdicionFecha>(dlg, "ediFechaEntrega")->clear();
      QTest::keyClicks(Control<TEdicionFecha>(dlg, "ediFechaEntrega"), "12/13/2026");
    }
    Pulsa(dlg, "btnAceptar");
    // Exactly one message, so the checks stop at the first failure. QCOMPARE leaves the test on a
    // mismatch, so Mensajes[0] is not read from an empty list.
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QVERIFY(Tareas().isEmpty());
  }

  // Dates typed from the keyboard, tabbing from field to field, are stored
  // exactly as typed.
  void FechasTecleadas() {
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    Control<QComboBox>(dlg, "cmbAsignatura")->setCurrentIndex(0);
    auto *descripcion = Control<QPlainTextEdit>(dlg, "memDescripcion");
    descripcion->setFocus();
    QTest::keyClicks(descripcion, "Examen");
    QTest::keyClick(descripcion, Qt::Key_Tab);
    // The keys go to whatever holds the focus, so a wrong tab order would spoil the result. 12/10
    // is a date read either way, and the expected 2026-10-12 settles that the day comes first.
    QTest::keyClicks(QApplication::focusWidget(), "12/10/2026");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the grade
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "19-10-2026");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList());
    // Subject index 0 is code 10. The grade 20, the period 2 and the state P were not typed: they
    // are what the form starts with.
    QCOMPARE(Tareas(), QStringList{"10|Examen|2026-10-12|2026-10-19|20|2|P"});
  }

  // Tab and Shift+Tab walk the form in the order it is seen, the buttons
  // from left to right.
  void OrdenDeTabulacion() {
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    const QStringList orden{
        "memDescripcion",  "ediFechaAsignacion", "ediNota",     "ediFechaEntrega", "ediPeriodo",
        "cmbRecuperacion", "radPendiente",       "btnEliminar", "btnAceptar",      "btnSalir"};
    auto *asignatura = Control<QComboBox>(dlg, "cmbAsignatura");
    QCOMPARE(RecorridoTab(asignatura), orden);
    QStringList alReves(orden.rbegin(), orden.rend());
    QCOMPARE(RecorridoTab(asignatura, true), alReves);
  }

  // Tasks one after another: the form clears itself, the grade starts at the
  // top of the scale, the state is kept, the current period is stamped.
  void AltasSeguidas() {
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Registro de nueva tarea"));
    QCOMPARE(Control<QPushButton>(dlg, "btnEliminar")->text(), QStringLiteral("&Limpiar"));
    QCOMPARE(Control<QComboBox>(dlg, "cmbAsignatura")->count(), 2); // active subjects only
    auto *nota = Control<TEdicionNota>(dlg, "ediNota");
    QCOMPARE(nota->text(), QStringLiteral("20"));
    QCOMPARE(Control<QSpinBox>(dlg, "ediPeriodo")->value(), 2);
    Llena(dlg, QStringLiteral("Informe d'laboratorio"));
    TecleaNota(dlg, QStringLiteral("15"));
    // Set once, before the first save; the second task is stored with A without another click.
    Control<QRadioButton>(dlg, "radAsignada")->setChecked(true);
    Pulsa(dlg, "btnAceptar");
    QVERIFY(dlg.isVisible());
    QCOMPARE(Control<QPlainTextEdit>(dlg, "memDescripcion")->toPlainText(), QString());
    QVERIFY(Control<TEdicionFecha>(dlg, "ediFechaEntrega")->Vacia());
    QCOMPARE(nota->text(), QStringLiteral("20"));
    QVERIFY(Control<QRadioButton>(dlg, "radAsignada")->isChecked());
    Llena(dlg, QStringLiteral("Examen"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Tareas(), QStringList({"11|Informe d'laboratorio|2026-03-02|2026-03-09|15|2|A",
                                    "11|Examen|2026-03-02|2026-03-09|20|2|A"}));
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
  }

  // The bounds are in tenths, so 75 and 5 mean 7.5 and 0.5. An empty guardada marks a grade that
  // must be refused.
  void EscalaYDecimales_data() {
    QTest::addColumn<int>("maxima");
    QTest::addColumn<int>("minima");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("muestra"); // the default, the top of the scale
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("mensaje");
    // With no decimals 7.5 is rounded up to 8. It reads 8.0 because SQLite itself turns the real
    // number into text in the query below.
    QTest::newRow("whole, typed with a point: rounded") << 200 << 10 << 0 << "20"
                                                        << "7.5"
                                                        << "8.0"
                                                        << "";
    QTest::newRow("tenths, a point") << 100 << 10 << 1 << "10,0"
                                     << "7.5"
                                     << "7.5"
                                     << "";
    QTest::newRow("tenths, a comma") << 100 << 10 << 1 << "10,0"
                                     << "7,5"
                                     << "7.5"
                                     << "";
    QTest::newRow("tenths, at the top") << 75 << 5 << 1 << "7,5"
                                        << "7.5"
                                        << "7.5"
                                        << "";
    QTest::newRow("above the top") << 75 << 5 << 1 << "7,5"
                                   << "7.6"
                                   << "" << stNotaFueraRango;
    // 0.4 is under the minimum of 0.5 and gets the message of an empty grade, not the one for a
    // grade out of range.
    QTest::newRow("below the bottom") << 75 << 5 << 1 << "7,5"
                                      << "0.4"
                                      << "" << stSinNota;
    QTest::newRow("empty") << 75 << 5 << 1 << "7,5"
                           << ""
                           << "" << stSinNota;
    QTest::newRow("not a number") << 75 << 5 << 1 << "7,5"
                                  << ","
                                  << "" << stNotaIlegible;
  }
  // The field shows the scale's grades, takes a point or a comma, and the
  // form checks the grade it stores against the bounds itself.
  void EscalaYDecimales() {
    QFETCH(int, maxima);
    QFETCH(int, minima);
    QFETCH(int, decimales);
    QFETCH(QString, muestra);
    QFETCH(QString, teclas);
    QFETCH(QString, guardada);
    QFETCH(QString, mensaje);
    DMValores->SetNumero(TClave::NotaMaxima, maxima);
    DMValores->SetNumero(TClave::NotaMinima, minima);
    DMValores->SetNumero(TClave::Decimales, decimales);
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    QCOMPARE(dlg.Escala.Maxima, maxima / 10.0);
    QCOMPARE(dlg.Escala.Minima, minima / 10.0);
    QCOMPARE(Control<TEdicionNota>(dlg, "ediNota")->text(), muestra);
    Llena(dlg);
    TecleaNota(dlg, teclas);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
    // Over an empty table group_concat gives NULL, read here as an empty string, which is what a
    // refused grade expects; with one task it gives that grade alone.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT group_concat(Nota) FROM tarea")).toString(), guardada);
  }

  // A stored assigned grade that a later scale leaves out shows as it is,
  // and the form says how to mend it; a missing one shows empty and is
  // asked for.
  void NotaGuardadaFueraDeEscala() {
    DMValores->SetNumero(TClave::NotaMaxima, 100);
    fx->Sql(QStringLiteral("INSERT INTO tarea VALUES (5, 11, 'Examen', '2026-03-02', "
                           "'2026-03-09', 20, 1, 'A'), (6, 11, 'Informe', '2026-03-02', "
                           "'2026-03-09', NULL, 1, 'A')"));
    TfrmTarea dlg;
    dlg.Opcion = TModo::Edicion;
    dlg.CodTarea = 5;
    dlg.show();
    QCOMPARE(Control<TEdicionNota>(dlg, "ediNota")->text(), QStringLiteral("20"));
    Pulsa(dlg, "btnAceptar");
    // Accepting without touching the grade still fails. The message is filled with the stored
    // grade and both bounds: 20, 1 and 10.
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList{stNotaGuardadaFueraEscala.arg(QStringLiteral("20"), QStringLiteral("1"),
                                                       QStringLiteral("10"))});
    TecleaNota(dlg, QStringLiteral("10"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The recorder keeps its messages until cleared; the next comparison would otherwise find the
    // one about the 20 as well.
    fx->Grabadora.Limpia();

    dlg.CodTarea = 6;
    dlg.show();
    QCOMPARE(Control<TEdicionNota>(dlg, "ediNota")->text(), QString());
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stSinNota});
    QCOMPARE(Tareas(), QStringList({"11|Examen|2026-03-02|2026-03-09|10|1|A",
                                    "11|Informe|2026-03-02|2026-03-09||1|A"}));
  }

  // The test sets three periods, so the stored value is brought into 1 to 3: 5 becomes 3 and -1
  // becomes 1. Read as an unsigned byte, -1 would be 255 and end at 3 instead.
  void Periodo_data() {
    QTest::addColumn<int>("guardado"); // TClave::Periodo as a file may hold it
    QTest::addColumn<int>("mostrado");
    QTest::newRow("within the year") << 2 << 2;
    QTest::newRow("above the periods of the year") << 5 << 3;
    QTest::newRow("negative") << -1 << 1;
    QTest::newRow("beyond a byte") << 300 << 3;
  }
  // A new task is filed in the current period, always one of the year's,
  // and the teacher sees it and can move it.
  void Periodo() {
    QFETCH(int, guardado);
    QFETCH(int, mostrado);
    DMValores->SetNumero(TClave::Periodos, 3);
    DMValores->SetNumero(TClave::Periodo, guardado);
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    auto *periodo = Control<QSpinBox>(dlg, "ediPeriodo");
    QCOMPARE(periodo->value(), mostrado);
    QCOMPARE(periodo->maximum(), 3);
    Llena(dlg);
    Pulsa(dlg, "btnAceptar");
    // Moved after the first save, and Llena does not touch the period, so the second task must be
    // stored in period 1.
    periodo->setValue(1);
    Llena(dlg);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Filas(QStringLiteral("SELECT Periodo FROM tarea ORDER BY CodTarea")),
             QStringList({QString::number(mostrado), "1"}));
  }

  // A state the form does not know checks no option, and is kept unless the
  // teacher picks one.
  void EstadoDesconocido() {
    fx->Sql(QStringLiteral("INSERT INTO tarea VALUES (5, 11, 'Examen', '2026-03-02', "
                           "'2026-03-09', 20, 1, 'X')"));
    TfrmTarea dlg;
    dlg.Opcion = TModo::Edicion;
    dlg.CodTarea = 5;
    dlg.show();
    for (const char *opcion : {"radPendiente", "radAsignada", "radEvaluada"})
      QVERIFY(!Control<QRadioButton>(dlg, opcion)->isChecked());
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Estado FROM tarea")).toString(), QStringLiteral("X"));
    dlg.show();
    Control<QRadioButton>(dlg, "radPendiente")->setChecked(true);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Estado FROM tarea")).toString(), QStringLiteral("P"));
  }

  // Correcting a task of an earlier period keeps it, its grade and its grades
  // where they were; only what the teacher changed changes. A stored 17.9 on
  // a whole-number scale shows rounded, as every output shows it, and is
  // kept as stored while untouched.
  void ModificarConservaPeriodoYNota() {
    fx->Sql(QStringLiteral("INSERT INTO tarea VALUES (5, 11, 'Exmen', '2026-03-02', "
                           "'2026-03-09', 17.9, 1, 'E')"));
    TfrmTarea dlg;
    dlg.Opcion = TModo::Edicion;
    dlg.CodTarea = 5;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Consulta/modificación de tarea"));
    QCOMPARE(Control<TEdicionNota>(dlg, "ediNota")->text(), QStringLiteral("18"));
    QCOMPARE(Control<QSpinBox>(dlg, "ediPeriodo")->value(), 1);
    QCOMPARE(Control<QPushButton>(dlg, "btnEliminar")->text(), QStringLiteral("&Borrar"));
    QCOMPARE(Control<QComboBox>(dlg, "cmbAsignatura")->currentText(), QStringLiteral("Química"));
    QVERIFY(Control<QRadioButton>(dlg, "radEvaluada")->isChecked());
    // Minimised and restored: what was typed stays.
    Control<QPlainTextEdit>(dlg, "memDescripcion")->setPlainText(QStringLiteral("Examen"));
    dlg.showMinimized();
    dlg.showNormal();
    QCOMPARE(Control<QPlainTextEdit>(dlg, "memDescripcion")->toPlainText(),
             QStringLiteral("Examen"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(Tareas(), QStringList{"11|Examen|2026-03-02|2026-03-09|17.9|1|E"});

    dlg.show();
    TecleaNota(dlg, QStringLiteral("12"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Tareas(), QStringList{"11|Examen|2026-03-02|2026-03-09|12|1|E"});
  }

  // Where the file has kinds of activity, a task has one, the subject's
  // first unless the teacher picks another, and a weight inside it (empty:
  // 1); both are saved with the task.
  void TipoDeActividad() {
    const qint32 examenes = DMTipo->Insert(0, QStringLiteral("Exámenes"), 60);
    const qint32 trabajos = DMTipo->Insert(0, QStringLiteral("Trabajos"), 40);
    const qint32 laboratorio = DMTipo->Insert(11, QStringLiteral("Laboratorio"), 100);
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    auto *tipo = Control<QComboBox>(dlg, "cmbTipo");
    auto *peso = Control<QLineEdit>(dlg, "ediPeso");
    QVERIFY(tipo->isVisible());
    QVERIFY(peso->isVisible());
    QCOMPARE(Items(tipo), QStringList{"*" + stSinTipo});
    Control<QComboBox>(dlg, "cmbAsignatura")->setCurrentIndex(0); // Física: every subject's
    QCOMPARE(Items(tipo), QStringList({"*Exámenes", "Trabajos", stSinTipo}));
    Control<QComboBox>(dlg, "cmbAsignatura")->setCurrentIndex(1); // Química: its own
    QCOMPARE(Items(tipo), QStringList({"*Laboratorio", stSinTipo}));
    Llena(dlg);
    Pulsa(dlg, "btnAceptar");
    Control<QComboBox>(dlg, "cmbAsignatura")->setCurrentIndex(0);
    Llena(dlg);
    Control<QComboBox>(dlg, "cmbAsignatura")->setCurrentIndex(0);
    tipo->setCurrentIndex(1);
    Escribe(dlg, "ediPeso", QStringLiteral("0,5"));
    Pulsa(dlg, "btnAceptar");
    Llena(dlg);
    tipo->setCurrentIndex(tipo->count() - 1);
    QVERIFY(!peso->isEnabled());
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList());
    QCOMPARE(DMTipo->GetTipoTarea(1), (TTipoTarea{laboratorio, std::nullopt}));
    QCOMPARE(DMTipo->GetTipoTarea(2), (TTipoTarea{trabajos, 0.5}));
    QCOMPARE(DMTipo->GetTipoTarea(3), TTipoTarea{});

    // Modified: the kind and weight shown, changed, taken away.
    dlg.reject();
    dlg.Opcion = TModo::Edicion;
    dlg.CodTarea = 2;
    dlg.show();
    QCOMPARE(Items(tipo), QStringList({"Exámenes", "*Trabajos", stSinTipo}));
    QCOMPARE(peso->text(), QStringLiteral("0,5"));
    tipo->setCurrentIndex(0);
    Escribe(dlg, "ediPeso", QString());
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(DMTipo->GetTipoTarea(2), (TTipoTarea{examenes, std::nullopt}));
    dlg.show();
    tipo->setCurrentIndex(tipo->count() - 1);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(DMTipo->GetTipoTarea(2), TTipoTarea{});
    // A task without a kind shows none, not the subject's first.
    dlg.show();
    QCOMPARE(tipo->currentText(), stSinTipo);
  }

  void PesoRechazado_data() {
    QTest::addColumn<QString>("peso");
    QTest::newRow("0") << "0";
    QTest::newRow("above 100") << "150";
    QTest::newRow("a comma alone") << ",";
  }
  void PesoRechazado() {
    QFETCH(QString, peso);
    DMTipo->Insert(0, QStringLiteral("Exámenes"), 100);
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    Llena(dlg);
    Escribe(dlg, "ediPeso", peso);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stPesoTareaInvalido});
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ediPeso"));
    QVERIFY(Tareas().isEmpty());
  }

  // What a task recovers: a period, one kind of activity in a period
  // (where the subject has kinds), or the whole year; saved with the task
  // and shown again when it is modified. A task that recovers nothing adds
  // nothing of the program's own to a file made elsewhere.
  void Recuperacion_data() {
    QTest::addColumn<bool>("conTipos");
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<QString>("guardada");
    QTest::newRow("not a recuperación") << false << stNoEsRecuperacion << "-";
    QTest::newRow("a period") << false << "Periodo 2"
                              << "2/0";
    QTest::newRow("the whole year") << false << stOpcionRecuperacionAnio << "0/0";
    QTest::newRow("a period where the subject has kinds") << true << "Periodo 1"
                                                          << "1/0";
    QTest::newRow("one kind in a period") << true << "Periodo 2: Exámenes"
                                          << "2/%1";
  }
  void Recuperacion() {
    QFETCH(bool, conTipos);
    QFETCH(QString, opcion);
    QFETCH(QString, guardada);
    DMValores->SetNumero(TClave::Periodos, 2);
    const bool propias = DM->TablasPropias();
    qint32 examenes = 0;
    if (conTipos) {
      examenes = DMTipo->Insert(0, QStringLiteral("Exámenes"), 60);
      DMTipo->Insert(0, QStringLiteral("Trabajos"), 40);
    }
    guardada = guardada.arg(examenes);
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    auto *recuperacion = Control<QComboBox>(dlg, "cmbRecuperacion");
    Llena(dlg);
    Control<QComboBox>(dlg, "cmbAsignatura")->setCurrentIndex(0);
    const QStringList periodo =
        conTipos ? QStringList{"Periodo %1", "Periodo %1: Exámenes", "Periodo %1: Trabajos"}
                 : QStringList{"Periodo %1"};
    QStringList items{QLatin1Char('*') + stNoEsRecuperacion};
    for (int p = 1; p <= 2; ++p)
      for (const QString &item : periodo)
        items << item.arg(p);
    items << stOpcionRecuperacionAnio;
    QCOMPARE(Items(recuperacion), items);
    recuperacion->setCurrentIndex(recuperacion->findText(opcion));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList());
    QCOMPARE(Describe(DMRecuperacion->GetRecuperacion(1)), guardada);
    // Cleared for the next task.
    QCOMPARE(recuperacion->currentText(), stNoEsRecuperacion);
    if (guardada == QLatin1String("-") && !conTipos)
      QCOMPARE(DM->TablasPropias(), propias);

    dlg.reject();
    dlg.Opcion = TModo::Edicion;
    dlg.CodTarea = 1;
    dlg.show();
    QCOMPARE(recuperacion->currentText(), opcion);
    recuperacion->setCurrentIndex(0);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Describe(DMRecuperacion->GetRecuperacion(1)), QStringLiteral("-"));
  }

  // A recuperación of a kind the subject does not weigh (another list's)
  // recovers its whole period, and the form says so; one of a period the
  // year no longer has is shown and kept as it is.
  void RecuperacionQueNoSeLista_data() {
    QTest::addColumn<int>("periodo");
    QTest::addColumn<bool>("otroTipo");
    QTest::addColumn<QString>("mostrada");
    QTest::addColumn<QString>("guardada");
    QTest::newRow("another list's kind") << 2 << true << "Periodo 2"
                                         << "2/0";
    QTest::newRow("a period beyond the year") << 5 << false << "Periodo 5"
                                              << "5/0";
  }
  void RecuperacionQueNoSeLista() {
    QFETCH(int, periodo);
    QFETCH(bool, otroTipo);
    QFETCH(QString, mostrada);
    QFETCH(QString, guardada);
    DMTipo->Insert(0, QStringLiteral("Exámenes"), 100);
    const qint32 laboratorio = DMTipo->Insert(11, QStringLiteral("Laboratorio"), 100);
    fx->Sql(QStringLiteral("INSERT INTO tarea VALUES (5, 10, 'Recuperación', '2026-03-02', "
                           "'2026-03-09', 20, 2, 'A')"));
    DMRecuperacion->SetRecuperacion(5, TRecuperacion{periodo, otroTipo ? laboratorio : 0});
    TfrmTarea dlg;
    dlg.Opcion = TModo::Edicion;
    dlg.CodTarea = 5;
    dlg.show();
    QCOMPARE(Control<QComboBox>(dlg, "cmbRecuperacion")->currentText(), mostrada);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList());
    QCOMPARE(Describe(DMRecuperacion->GetRecuperacion(5)), guardada);
  }

  // The task and what it recovers are saved together or not at all.
  void RecuperacionYTareaJuntas() {
    DM->CreaTablasPropias();
    fx->Sql(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE INSERT ON recuperacion "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    Llena(dlg);
    auto *recuperacion = Control<QComboBox>(dlg, "cmbRecuperacion");
    recuperacion->setCurrentIndex(recuperacion->findText(stOpcionRecuperacionAnio));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(fx->Grabadora.Textos()[0].contains(stBDRechazaCambio));
    QVERIFY(Tareas().isEmpty());
    QCOMPARE(recuperacion->currentText(), stOpcionRecuperacionAnio);
  }

  // A file without kinds (one made elsewhere too) shows the form as it
  // always was, and saving a task adds nothing of the program's own.
  void SinTipos() {
    const bool propias = DM->TablasPropias();
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    QVERIFY(!Control<QComboBox>(dlg, "cmbTipo")->isVisible());
    QVERIFY(!Control<QLineEdit>(dlg, "ediPeso")->isVisible());
    Llena(dlg);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList());
    QCOMPARE(Tareas().size(), 1);
    QCOMPARE(DM->TablasPropias(), propias);
  }

  // The task and its kind are saved together or not at all.
  void TipoYTareaJuntos() {
    DMTipo->Insert(0, QStringLiteral("Exámenes"), 100);
    fx->Sql(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE INSERT ON tareatipo "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    Llena(dlg);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(fx->Grabadora.Textos()[0].contains(stBDRechazaCambio));
    QVERIFY(Tareas().isEmpty());
    QCOMPARE(Control<QPlainTextEdit>(dlg, "memDescripcion")->toPlainText(),
             QStringLiteral("Examen parcial"));
  }

  void Borrar_data() {
    QTest::addColumn<bool>("conNotas");
    QTest::addColumn<int>("respuesta");
    QTest::newRow("with grades, yes") << true << int(mrYes);
    QTest::newRow("with grades, no") << true << int(mrNo);
    QTest::newRow("without grades, yes") << false << int(mrYes);
  }
  void Borrar() {
    QFETCH(bool, conNotas);
    QFETCH(int, respuesta);
    fx->Sql(QStringLiteral("INSERT INTO tarea VALUES (5, 10, 'Examen', '2026-03-02', "
                           "'2026-03-09', 20, 1, 'A')"));
    if (conNotas)
      fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 5, 14, 'Bien')"));
    TfrmTarea dlg;
    dlg.Opcion = TModo::Edicion;
    dlg.CodTarea = 5;
    dlg.show();
    // The answer has to be waiting before the click, because the question is asked and answered
    // inside Pulsa.
    fx->Grabadora.Responde(quint16(respuesta));
    Pulsa(dlg, "btnEliminar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{conNotas ? stBorrarConNotas : stBorrarP});
    const bool borrada = respuesta == mrYes;
    // Rejected is 0, which is also the result of a dialog that has not been closed, so a no only
    // proves that the form was not accepted.
    QCOMPARE(dlg.result(), int(borrada ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(Tareas().isEmpty(), borrada);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM evaluacion")).toInt(),
             conNotas && !borrada ? 1 : 0);
  }

  // A save the file refuses leaves the form as it was, not cleared as saved.
  void GuardadoFallido() {
    fx->Sql(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE INSERT ON tarea "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    Llena(dlg);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(fx->Grabadora.Mensajes[0].Texto.contains(stBDRechazaCambio));
    QVERIFY(fx->Grabadora.Mensajes[0].Detalle.contains(QStringLiteral("disco lleno")));
    QVERIFY(!fx->Grabadora.Mensajes[0].Texto.contains(QStringLiteral("disco lleno")));
    QCOMPARE(Control<QPlainTextEdit>(dlg, "memDescripcion")->toPlainText(),
             QStringLiteral("Examen parcial"));
    QVERIFY(dlg.isVisible());
  }
};

// The class uses Q_OBJECT inside a .cpp file, so the code moc generates for it has to be included
// here, after the class is complete.
TIZARO_PRUEBA_DATOS_MAIN(TstTarea)
#include "tst_tarea.moc"
