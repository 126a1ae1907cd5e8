// The dialogs a command shows again and again (one record after another,
// one course after another): a showing that was changed and cancelled, or
// whose loading failed because another program held the file, leaves
// nothing behind. The next showing looks exactly like a new dialog opened
// on the same record, and the file is as it was.
#include "base/recursos.h"
#include "catalogs/asignaturas.h"
#include "choosers/seleccionestudiante.h"
#include "cuaderno/cuaderno.h"
#include "data/datamodule.h"
#include "data/ootarea.h"
#include "grading/revisiontarea.h"
#include "grading/revisiontarea2.h"
#include "grading/selecciontarea.h"
#include "grading/tarea.h"
#include "history/historial.h"
#include "reports/repboletin1.h"
#include "reports/repevaluaciones.h"
#include "students/estudiante.h"
#include "support/archivos.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/otroprograma.h"
#include "support/principal_prueba.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

#include <functional>
#include <memory>

namespace {

// Makes the dialog and sets it for the record of a showing (0 or 1), as
// the command does before each showing.
using TCrea = std::function<std::unique_ptr<QDialog>()>;
using TPrepara = std::function<void(QDialog &, int)>;

// Hands back a maker instead of a dialog, because the test needs two dialogs of the same class at
// different moments: the one shown again and the new one it is compared with.
template <class T> TCrea Crea() {
  return [] { return std::unique_ptr<QDialog>(new T); };
}
// Wraps a setter typed for one dialog class so that rows for different classes fit in one table
// column. The cast is not checked at run time, so T must be the class given to Crea in the same
// row.
template <class T> TPrepara Prepara(std::function<void(T &, int)> prepara) {
  return [prepara](QDialog &d, int registro) { prepara(static_cast<T &>(d), registro); };
}

// What the dialog shows, control by control.
QStringList Foto(QDialog &d) {
  QStringList foto{d.windowTitle()};
  // The search goes through nested children too, and the result keeps its order. Two photos are
  // equal only when the same controls come in the same order with the same contents.
  for (QWidget *w : d.findChildren<QWidget *>()) {
    // Visibility is taken relative to the dialog, so a control that the dialog itself hides for
    // this record drops out of the photo, and showing it by mistake makes the photos differ.
    if (!w->isVisibleTo(&d))
      continue;
    // The name in front of each value tells which control differs when a comparison fails.
    const QString n = w->objectName() + QLatin1Char('=');
    if (auto *e = qobject_cast<QLineEdit *>(w))
      foto << n + e->text();
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
      foto << n + s->text();
    else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
      foto << n + m->toPlainText();
    else if (auto *c = qobject_cast<QComboBox *>(w))
      foto << n + QString::number(c->count()) + QLatin1Char(':') + c->currentText();
    else if (auto *l = qobject_cast<QLabel *>(w))
      foto << n + l->text();
    else if (auto *r = qobject_cast<QRadioButton *>(w))
      foto << n + (r->isChecked() ? QStringLiteral("x") : QString());
    else if (auto *v = qobject_cast<QAbstractItemView *>(w); v && !w->objectName().isEmpty()) {
      // A view adds one entry for each cell, row by row, and one for its current row: a 2 by 3
      // grid gives six cells and one "current" line. A view without a model gives only the latter,
      // with row -1.
      const QAbstractItemModel *m = v->model();
      for (int i = 0; m && i < m->rowCount(); ++i)
        for (int j = 0; j < m->columnCount(); ++j)
          foto << n + m->index(i, j).data().toString();
      foto << n + QStringLiteral("current ") + QString::number(v->currentIndex().row());
    }
  }
  return foto;
}

// The teacher changes whatever can be changed.
void Cambia(QDialog &d) {
  for (QWidget *w : d.findChildren<QWidget *>()) {
    // Checked again for each control as the loop reaches it, since an earlier change may have
    // hidden or disabled it.
    if (!w->isVisibleTo(&d) || !w->isEnabled())
      continue;
    const QString n = w->objectName();
    // The "edi" prefix leaves out the inner line edit that Qt puts inside a spin box; the spin box
    // has its own branch below.
    if (auto *e = qobject_cast<QLineEdit *>(w); e && n.startsWith(u"edi") && !e->isReadOnly()) {
      // With everything selected, the typed digit replaces the old text instead of joining it:
      // "12" becomes "7", not "127".
      e->selectAll();
      QTest::keyClicks(e, QStringLiteral("7"));
    } else if (auto *s = qobject_cast<QAbstractSpinBox *>(w); s && n.startsWith(u"edi")) {
      s->selectAll();
      QTest::keyClicks(s, QStringLiteral("2"));
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(w); m && !m->isReadOnly()) {
      QTest::keyClicks(m, QStringLiteral("zz"));
    } else if (auto *c = qobject_cast<QComboBox *>(w); c && c->count() > 1) {
      // Moves to an entry that surely exists: from 0 to 1, and from any other position, or from
      // none (-1), to 0. That is why the branch asks for more than one entry.
      c->setCurrentIndex(c->currentIndex() == 0 ? 1 : 0);
    } else if (auto *t = qobject_cast<QTableWidget *>(w);
               t && t->editTriggers() != QAbstractItemView::NoEditTriggers && t->rowCount() > 0) {
      // The last column but one: with four columns, column 2. This branch must stay ahead of the
      // general view branch, which would also match a QTableWidget; a table without edit triggers
      // falls through to it.
      t->setCurrentCell(0, t->columnCount() - 2);
      QTest::keyClicks(t, QStringLiteral("7"));
      // Typing may have opened a cell editor, and Return has to go to it for the value to be
      // committed. Without an editor holding the focus the key goes to the table.
      QTest::keyClick(t->focusWidget() ? t->focusWidget() : t, Qt::Key_Return);
    } else if (auto *v = qobject_cast<QAbstractItemView *>(w); v && n.startsWith(u"grd")) {
      // A list that cannot be edited can still have its current row moved, and Foto records that
      // row.
      QTest::keyClick(v, Qt::Key_Down);
    }
  }
  // The button's presence tells which dialogs can add an entry; the others skip this step.
  if (d.findChild<QAbstractButton *>(QStringLiteral("btnAdicionar"))) {
    Escribe(d, "ediNombre", QStringLiteral("Añadida"));
    Pulsa(d, "btnAdicionar");
  }
}

} // namespace

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, which has to know these
// function types. The declaration must be at global scope and come before the first use.
Q_DECLARE_METATYPE(TCrea)
Q_DECLARE_METATYPE(TPrepara)

class TstReusados : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

private slots:
  void init() {
    // A new fixture for each row of the table, so what one dialog does to the data cannot reach
    // the next.
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Primero A', 0, 'S'), "
                           "(2, 'Segundo B', 1, 'S')"));
    // Two subjects for each course, 1 and 2 in the first, 3 and 4 in the second, with different
    // names so that a list left over from the other course shows up.
    fx->Sql(QStringLiteral("INSERT INTO asignatura (CodAsignatura, CodCurso, Nombre, Orden, "
                           "Activo) VALUES (1, 1, 'Física', 0, 'S'), (2, 1, 'Lenguaje', 1, 'S'), "
                           "(3, 2, 'Química', 0, 'S'), (4, 2, 'Historia', 1, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO categoria VALUES (1, 'Conducta', 0), (2, 'Salud', 1)"));
    // Tasks 1 and 2 belong to different courses through their subjects 1 and 3, so going from one
    // to the other changes the course as well. Task 3 gives the first course a second task.
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, "
                           "FechaAsignacion, FechaEntrega, Nota, Periodo, Estado) VALUES "
                           "(1, 1, 'Informe', '2026-03-02', '2026-03-09', 10, 1, 'A'), "
                           "(2, 3, 'Examen', '2026-04-06', '2026-04-13', 20, 1, 'E'), "
                           "(3, 2, 'Lectura', '2026-03-16', '2026-03-23', 10, 1, 'P')"));
    // Students 1 and 2 share the first course and student 3 is in the second. The rows below
    // choose their pairs by this.
    fx->Sql(QStringLiteral("INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, "
                           "Genero, Activo, CodCurso) VALUES (1, 'Paz', 'Soto', 'Ana', 'F', 'S', "
                           "1), (2, 'Arce', 'Rojas', 'Leo', 'M', 'S', 1), "
                           "(3, 'Gil', 'Vera', 'Eva', 'F', 'S', 2)"));
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 1, 8, 'Bien'), (3, 2, 15, 'Justo')"));
    fx->Sql(QStringLiteral("INSERT INTO historial (CodHistorial, CodEstudiante, Fecha, Periodo, "
                           "CodCategoria, Obs) VALUES (1, 1, '2026-04-01', 1, 1, 'Tarde'), "
                           "(2, 3, '2026-05-02', 1, 2, 'Fiebre')"));
  }
  // The dialogs are locals of the test function and are gone by now, so none outlives the fixture.
  void cleanup() { fx.reset(); }

  // Qt Test calls this before init(), when there is no fixture yet. The rows may therefore only
  // store functions; whatever needs the data has to wait inside them until the test calls them.
  void SiempreComoNuevo_data() {
    QTest::addColumn<TCrea>("crea");
    QTest::addColumn<TPrepara>("prepara");
    QTest::addColumn<bool>("pregunta"); // Cancelar asks before dropping changes
    const auto fila = [](const char *nombre, TCrea crea, TPrepara prepara, bool pregunta = false) {
      QTest::newRow(nombre) << crea << prepara << pregunta;
    };
    fila("new task, course after course", Crea<TfrmTarea>(),
         Prepara<TfrmTarea>([](TfrmTarea &d, int r) { d.CodCurso = r + 1; }));
    fila("task after task", Crea<TfrmTarea>(), Prepara<TfrmTarea>([](TfrmTarea &d, int r) {
           d.Opcion = TModo::Edicion;
           d.CodTarea = r + 1;
         }));
    fila("student after student", Crea<TfrmEstudiante>(),
         Prepara<TfrmEstudiante>([](TfrmEstudiante &d, int r) {
           d.Opcion = TModo::Edicion;
           // Students 1 and 3 rather than 1 and 2, so that the course changes along with the
           // student.
           d.CodEstudiante = r == 0 ? 1 : 3;
         }));
    fila("new observation, student after student", Crea<TfrmHistorial>(),
         Prepara<TfrmHistorial>([](TfrmHistorial &d, int r) { d.CodEstudiante = r == 0 ? 1 : 3; }));
    fila("observation after observation", Crea<TfrmHistorial>(),
         Prepara<TfrmHistorial>([](TfrmHistorial &d, int r) {
           d.Opcion = TModo::Edicion;
           d.CodHistorial = r + 1;
         }));
    fila("course grid, task after task", Crea<TfrmRevisionTarea>(),
         Prepara<TfrmRevisionTarea>([](TfrmRevisionTarea &d, int r) { d.CodTarea = r + 1; }), true);
    // The task stays at 1 and only the student changes, from 1 to 2, both in the course of that
    // task.
    fila("one student's grade, student after student", Crea<TfrmRevisionTarea2>(),
         Prepara<TfrmRevisionTarea2>([](TfrmRevisionTarea2 &d, int r) {
           d.CodTarea = 1;
           d.CodEstudiante = r + 1;
         }));
    fila("subjects, course after course", Crea<TfrmAsignaturas>(),
         Prepara<TfrmAsignaturas>([](TfrmAsignaturas &d, int r) { d.CodCurso = r + 1; }));
    fila("grade book, course after course", Crea<TfrmCuaderno>(),
         Prepara<TfrmCuaderno>([](TfrmCuaderno &d, int r) { d.CodCurso = r + 1; }), true);
    fila("report card, student after student", Crea<TfrmRepBoletin1>(),
         Prepara<TfrmRepBoletin1>([](TfrmRepBoletin1 &d, int r) { d.CodEstudiante = r + 1; }));
    fila("evaluation detail, student after student", Crea<TfrmRepEvaluaciones>(),
         Prepara<TfrmRepEvaluaciones>(
             [](TfrmRepEvaluaciones &d, int r) { d.CodEstudiante = r + 1; }));
    fila("student chooser, course after course", Crea<TfrmSeleccionEstudiante>(),
         Prepara<TfrmSeleccionEstudiante>(
             [](TfrmSeleccionEstudiante &d, int r) { d.CodCurso = r + 1; }));
    // DMTarea is used inside the function, so it is reached when the test prepares a showing and
    // not while the table is being built.
    fila("task chooser, course after course", Crea<TfrmSeleccionTarea>(),
         Prepara<TfrmSeleccionTarea>(
             [](TfrmSeleccionTarea &d, int r) { d.CadenaSQL = DMTarea->SQLTareasCurso(r + 1); }));
  }
  void SiempreComoNuevo() {
    QFETCH(TCrea, crea);
    QFETCH(TPrepara, prepara);
    QFETCH(bool, pregunta);
    // Taken after init() has filled the file; it is compared after the cancel, after the failed
    // showing and at the end.
    const QStringList guardado = fx->Contenido();
    const std::unique_ptr<QDialog> dlg = crea();

    // The first record, changed, and Cancelar.
    prepara(*dlg, 0);
    dlg->show();
    QVERIFY(dlg->isVisible());
    // Taken once the dialog is shown, so that it holds the loaded record and can prove that Cambia
    // really altered something. Without that check a cancel with nothing to drop would pass.
    const QStringList cargada = Foto(*dlg);
    Cambia(*dlg);
    QVERIFY2(Foto(*dlg) != cargada, "nothing could be changed");
    // The answer has to be ready before the button is pressed, because the question comes up while
    // the press is being handled.
    if (pregunta)
      fx->Grabadora.Responde(mrYes);
    Pulsa(*dlg, "btnSalir");
    QVERIFY(!dlg->isVisible());
    QCOMPARE(fx->Contenido(), guardado);
    // Forgets the messages so far, so that the comparison below sees only what the failed showing
    // says.
    fx->Grabadora.Limpia();

    // The next record while another program holds the file: not shown.
    prepara(*dlg, 1);
    {
      // Lives only in this block: the file has to be free again before the dialog is shown the
      // second time.
      TOtroPrograma otro(fx->RutaBD());
      QVERIFY(otro.Retiene());
      dlg->show();
      QVERIFY(!dlg->isVisible());
      // Exactly one message, the one for a busy file; a second error box for the same failure
      // would break the equality.
      QCOMPARE(fx->Grabadora.Textos(), QStringList{stBDOcupada});
    }
    QCOMPARE(fx->Contenido(), guardado);

    // Shown again, it is what a new dialog shows for that record.
    dlg->show();
    QVERIFY(dlg->isVisible());
    // The reference is made only now, and gets the same preparation for record 1, so the two
    // dialogs differ only in their past.
    const std::unique_ptr<QDialog> nuevo = crea();
    prepara(*nuevo, 1);
    nuevo->show();
    QCOMPARE(Foto(*dlg), Foto(*nuevo));
    QCOMPARE(fx->Contenido(), guardado);
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstReusados)
#include "tst_reusados.moc"
