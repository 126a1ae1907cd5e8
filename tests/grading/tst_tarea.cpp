#include "base/recursos.h"
#include "data/ootarea.h"
#include "data/oovalores.h"
#include "grading/tarea.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"
#include "widgets/edicionfecha.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fills the form with a valid task.
void Llena(TfrmTarea &dlg, const QString &descripcion = QStringLiteral("Examen parcial")) {
  Control<QComboBox>(dlg, "cmbAsignatura")->setCurrentIndex(1);
  Control<QPlainTextEdit>(dlg, "memDescripcion")->setPlainText(descripcion);
  Control<TEdicionFecha>(dlg, "ediFechaAsignacion")->FijaFecha(QDate(2026, 3, 2));
  Control<TEdicionFecha>(dlg, "ediFechaEntrega")->FijaFecha(QDate(2026, 3, 9));
}

} // namespace

class TstTarea : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  QStringList Tareas() {
    return fx->Filas(
        QStringLiteral("SELECT CodAsignatura, Descripcion, FechaAsignacion, FechaEntrega, Nota, "
                       "Periodo, Estado FROM tarea ORDER BY CodTarea"));
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (10, 3, 'Física', 0, 'S'), "
                           "(11, 3, 'Química', 1, 'S'), (12, 3, 'Dibujo', 2, 'N')"));
    DMValores->SetNumero(QStringLiteral("PERIODO"), 2);
    DMValores->SetNumero(QStringLiteral("NOTAMAXIMA"), 200);
    DMValores->SetNumero(QStringLiteral("NOTAMINIMA"), 10);
  }
  void cleanup() { fx.reset(); }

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
    if (falta == 4) {
      Control<TEdicionFecha>(dlg, "ediFechaAsignacion")->clear();
      QTest::keyClicks(Control<TEdicionFecha>(dlg, "ediFechaAsignacion"), "31/02/2026");
    }
    if (falta == 5) {
      Control<TEdicionFecha>(dlg, "ediFechaAsignacion")->clear();
      Control<TEdicionFecha>(dlg, "ediFechaEntrega")->clear();
      QTest::keyClicks(Control<TEdicionFecha>(dlg, "ediFechaEntrega"), "12/13/2026");
    }
    Pulsa(dlg, "btnAceptar");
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
    QTest::keyClicks(QApplication::focusWidget(), "12/10/2026");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the grade
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "19-10-2026");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList());
    QCOMPARE(Tareas(), QStringList{"10|Examen|2026-10-12|2026-10-19|20|2|P"});
  }

  // Tab and Shift+Tab walk the form in the order it is seen, the buttons
  // from left to right.
  void OrdenDeTabulacion() {
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    const QStringList orden{"memDescripcion", "ediFechaAsignacion", "ediNota",    "ediFechaEntrega",
                            "radPendiente",   "btnEliminar",        "btnAceptar", "btnSalir"};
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
    auto *nota = Control<QDoubleSpinBox>(dlg, "ediNota");
    QCOMPARE(nota->value(), 20.0);
    QCOMPARE(nota->minimum(), 1.0);
    QCOMPARE(nota->decimals(), 0);
    Llena(dlg, QStringLiteral("Informe d'laboratorio"));
    nota->setValue(15);
    Control<QRadioButton>(dlg, "radAsignada")->setChecked(true);
    Pulsa(dlg, "btnAceptar");
    QVERIFY(dlg.isVisible());
    QCOMPARE(Control<QPlainTextEdit>(dlg, "memDescripcion")->toPlainText(), QString());
    QVERIFY(Control<TEdicionFecha>(dlg, "ediFechaEntrega")->Vacia());
    QCOMPARE(nota->value(), 20.0);
    QVERIFY(Control<QRadioButton>(dlg, "radAsignada")->isChecked());
    Llena(dlg, QStringLiteral("Examen"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Tareas(), QStringList({"11|Informe d'laboratorio|2026-03-02|2026-03-09|15|2|A",
                                    "11|Examen|2026-03-02|2026-03-09|20|2|A"}));
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
  }

  void EscalaYDecimales_data() {
    QTest::addColumn<int>("maxima");
    QTest::addColumn<int>("minima");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<double>("tope");
    QTest::addColumn<double>("piso");
    QTest::newRow("20 to 1, whole") << 200 << 10 << 0 << 20.0 << 1.0;
    QTest::newRow("7.5 to 0.5, tenths") << 75 << 5 << 1 << 7.5 << 0.5;
  }
  void EscalaYDecimales() {
    QFETCH(int, maxima);
    QFETCH(int, minima);
    QFETCH(int, decimales);
    QFETCH(double, tope);
    QFETCH(double, piso);
    DMValores->SetNumero(QStringLiteral("NOTAMAXIMA"), maxima);
    DMValores->SetNumero(QStringLiteral("NOTAMINIMA"), minima);
    DMValores->SetNumero(QStringLiteral("DECIMALES"), decimales);
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    QCOMPARE(dlg.NotaMaxima, tope); // tenths divided as real numbers
    QCOMPARE(dlg.NotaMinima, piso);
    auto *nota = Control<QDoubleSpinBox>(dlg, "ediNota");
    QCOMPARE(nota->maximum(), tope);
    QCOMPARE(nota->minimum(), piso);
    QCOMPARE(nota->decimals(), decimales);
    QCOMPARE(nota->value(), tope);
  }

  // Correcting a task of an earlier period keeps it, its grade and its grades
  // where they were; only what the teacher changed changes.
  void ModificarConservaPeriodoYNota() {
    fx->Sql(QStringLiteral("INSERT INTO tarea VALUES (5, 11, 'Exmen', '2026-03-02', "
                           "'2026-03-09', 17.9, 1, 'E')"));
    TfrmTarea dlg;
    dlg.Opcion = TModo::Edicion;
    dlg.CodTarea = 5;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Consulta/modificación de tarea"));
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
    Control<QDoubleSpinBox>(dlg, "ediNota")->setValue(12);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Tareas(), QStringList{"11|Examen|2026-03-02|2026-03-09|12|1|E"});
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
    fx->Grabadora.Responde(quint16(respuesta));
    Pulsa(dlg, "btnEliminar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{conNotas ? stBorrarConNotas : stBorrarP});
    const bool borrada = respuesta == mrYes;
    QCOMPARE(dlg.result(), int(borrada ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(Tareas().isEmpty(), borrada);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM evaluacion")).toInt(),
             conNotas && !borrada ? 1 : 0);
  }

  // A save the file refuses leaves the form as it was, not cleared as saved.
  void GuardadoFallido() {
    fx->Sql(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON tarea "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    TfrmTarea dlg;
    dlg.CodCurso = 3;
    dlg.show();
    Llena(dlg);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(fx->Grabadora.Mensajes[0].Texto.contains(QStringLiteral("disco lleno")));
    QCOMPARE(Control<QPlainTextEdit>(dlg, "memDescripcion")->toPlainText(),
             QStringLiteral("Examen parcial"));
    QVERIFY(dlg.isVisible());
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstTarea)
#include "tst_tarea.moc"
