// The student form's shortcuts to grading and to the history.
#include "grading/revisiontarea2.h"
#include "history/historial.h"
#include "students/estudiante.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QComboBox>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

// QtTest calls init before each test function and cleanup after it, so each test starts from its
// own new TFixture and no rows pass from one to the next.
class TstAccesos : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

private slots:
  // Each course has one subject with one task: course 1 leads through subject 10 to task 5, course
  // 2 through 20 to task 6. Student 7 is in course 1, so the task code listed tells which course
  // was used.
  void init() {
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Primero A', 0, 'S'), "
                           "(2, 'Segundo B', 1, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (10, 1, 'Física', 0, 'S'), "
                           "(20, 2, 'Historia', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO tarea VALUES (5, 10, 'Examen', '2026-03-02', "
                           "'2026-03-09', 20, 1, 'A'), (6, 20, 'Ensayo', '2026-03-02', "
                           "'2026-03-09', 20, 1, 'A')"));
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (7, 'Paz', 'Soto', 'Ana', '', 'F', "
                           "'S', 1)"));
  }
  void cleanup() { fx.reset(); }

  // "Evaluación" lists the tasks of the course stored for the student, not
  // of one chosen in the form and not saved; after each grading the task
  // chooser comes back; the form stays as it was.
  void Evaluacion() {
    TfrmEstudiante ficha;
    ficha.Opcion = TModo::Edicion;
    ficha.CodEstudiante = 7;
    ficha.show();
    // Index 1 is "Segundo B". If the task list followed this unsaved choice, it would hold "6"
    // instead of "5".
    ficha.findChild<QComboBox *>("cmbCursos")->setCurrentIndex(1); // not saved
    QStringList tareas;
    auto eligeTarea = [&](QDialog *d) {
      auto *lista = d->findChild<QTableView *>("grdTareas");
      const auto *modelo = qobject_cast<QSqlQueryModel *>(lista->model());
      QStringList codigos;
      // Collects the codes of all rows, so an extra task from another course would show as "5,6".
      // The column is found by name and does not depend on its position in the query.
      for (int r = 0; r < modelo->rowCount(); ++r)
        codigos << modelo->index(r, modelo->record().indexOf("CodTarea")).data().toString();
      tareas << codigos.join(QLatin1Char(','));
      Pulsa(*d, "btnAceptar");
      return d->result();
    };
    TGuionModal guion;
    // The script has to be complete before the button is pressed, because the dialogs open and
    // close within that click. The final Cancela closes the chooser that returns after grading and
    // so ends the loop.
    guion.Luego(eligeTarea)
        .Luego([](QDialog *d) {
          auto *dlg = static_cast<TfrmRevisionTarea2 *>(d);
          // On failure QCOMPARE executes a plain "return;", which does not compile in a lambda
          // that returns a value; the inner lambda returns nothing and is called at once.
          [&] {
            QCOMPARE(dlg->CodTarea, 5);
            QCOMPARE(dlg->CodEstudiante, 7);
          }();
          d->reject();
          return d->result();
        })
        .Cancela();
    Pulsa(ficha, "btnEvaluacion");
    QCOMPARE(guion.Mostrados,
             QStringList({"TfrmSeleccionTarea", "TfrmRevisionTarea2", "TfrmSeleccionTarea"}));
    QCOMPARE(tareas, QStringList{"5"});
    QVERIFY(ficha.isVisible());
    QCOMPARE(ficha.findChild<QComboBox *>("cmbCursos")->currentIndex(), 1);
  }

  // "Historial" opens a new observation of the student shown.
  void Historial() {
    TfrmEstudiante ficha;
    ficha.Opcion = TModo::Edicion;
    ficha.CodEstudiante = 7;
    ficha.show();
    TGuionModal guion;
    guion.Luego([](QDialog *d) {
      auto *dlg = static_cast<TfrmHistorial *>(d);
      [&] {
        QVERIFY(dlg->Opcion == TModo::Nuevo);
        QCOMPARE(dlg->CodEstudiante, 7);
      }();
      // Closes the dialog without accepting it, so that the click on "Historial" can return.
      d->reject();
      return d->result();
    });
    Pulsa(ficha, "btnHistorial");
    QCOMPARE(guion.Mostrados, QStringList{"TfrmHistorial"});
    QVERIFY(ficha.isVisible());
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstAccesos)
#include "tst_accesos.moc"
