// The task and grading commands, driven through their choosers.
#include "base/recursos.h"
#include "data/oovalores.h"
#include "grading/comandos.h"
#include "grading/revisiontarea.h"
#include "grading/revisiontarea2.h"
#include "grading/tarea.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/otroprograma.h"
#include "support/principal_prueba.h"
#include "widgets/edicionnota.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

// Runs each command from start to finish with a script that answers its dialogs in turn.
// NuevaActividad and RevisionTareas return to the previous chooser after each dialog and end only
// when the course chooser is cancelled, so their scripts need a cancel for every level still open.
// The order of class names in Mostrados is the main check on the path taken.
class TstComandos : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

private slots:
  // Course 3 has one subject, two students and two tasks, 5 in state A and 6 in state P; course 4
  // stays empty.
  void init() {
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S'), "
                           "(4, 'Segundo B', 1, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (10, 3, 'Física', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (1, 'Paz', 'Soto', 'Ana', '', 'F', "
                           "'S', 3), (2, 'Ríos', NULL, 'Luis', NULL, 'M', 'S', 3)"));
    fx->Sql(QStringLiteral(
        "INSERT INTO tarea VALUES (5, 10, 'Examen', '2026-03-02', '2026-03-09', 20, 1, 'A'), "
        "(6, 10, 'Informe', '2026-03-03', '2026-03-10', 20, 1, 'P')"));
  }
  void cleanup() { fx.reset(); }

  void SinDatosNoSeAbreNada_data() {
    QTest::addColumn<QString>("vaciar");
    QTest::addColumn<int>("comando");
    QTest::addColumn<QString>("mensaje");
    // The number is an index into the array of commands in the test below, so both must keep the
    // same order.
    QTest::newRow("new task, no course") << "curso" << 0 << stSinCursos;
    QTest::newRow("task search, no task") << "tarea" << 1 << stSinTareas;
    // Courses and tasks remain, so only the missing students can stop the command.
    QTest::newRow("grading, no student") << "estudiante" << 2 << stSinAlumnos;
  }
  void SinDatosNoSeAbreNada() {
    QFETCH(QString, vaciar);
    QFETCH(int, comando);
    QFETCH(QString, mensaje);
    // The table name is joined to the text because SQL placeholders stand for values, not for
    // names.
    fx->Sql(QStringLiteral("DELETE FROM ") + vaciar);
    // With no steps queued, Mostrados must stay empty: the command has to stop before opening a
    // dialog.
    TGuionModal guion;
    void (*const comandos[])(QWidget *) = {NuevaActividad, ModificacionConsultaActividad,
                                           RevisionTareas};
    comandos[comando](nullptr);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QVERIFY(guion.Mostrados.isEmpty());
  }

  void NuevaActividadPorCurso() {
    TGuionModal guion;
    // Elige builds a step that picks the row with the given code in the named grid.
    guion.Luego(Elige("grdCursos", "CodCurso", 3))
        .Luego([](QDialog *d) {
          auto *dlg = static_cast<TfrmTarea *>(d);
          // The check macros leave the enclosing function with a plain return, which does not
          // compile in a lambda that returns a result. Inside this inner lambda a failed check
          // leaves only the inner one, and the dialog is still closed.
          [&] {
            QVERIFY(dlg->Opcion == TModo::Nuevo);
            QCOMPARE(dlg->CodCurso, 3);
          }();
          d->reject();
          return d->result();
        })
        .Cancela();
    NuevaActividad(nullptr);
    QCOMPARE(guion.Mostrados,
             QStringList({"TfrmSeleccionCurso", "TfrmTarea", "TfrmSeleccionCurso"}));
  }

  void ModificarActividadBuscada() {
    TGuionModal guion;
    guion
        .Luego([](QDialog *d) {
          // Only task 5, "Examen", matches, so the search closes by itself and no task chooser
          // appears between it and the form.
          Escribe(*d, "ediTexto", QStringLiteral("Exam"));
          Pulsa(*d, "btnAceptar");
          return d->result();
        })
        .Luego([](QDialog *d) {
          auto *dlg = static_cast<TfrmTarea *>(d);
          [&] {
            QVERIFY(dlg->Opcion == TModo::Edicion);
            QCOMPARE(dlg->CodTarea, 5);
            QCOMPARE(dlg->windowTitle(), QStringLiteral("Consulta/modificación de tarea"));
          }();
          d->reject();
          return d->result();
        });
    ModificacionConsultaActividad(nullptr);
    QCOMPARE(guion.Mostrados, QStringList({"TfrmBuscaTarea", "TfrmTarea"}));
  }

  // TClave::SoloNota 1: course, task, the course's grid, back to the task chooser,
  // which keeps its state filter, and back to the course.
  void NotasPorCurso() {
    // Set before the command runs, since it decides which of the two grading paths is taken.
    DMValores->SetNumero(TClave::SoloNota, 1);
    QStringList listados;
    TGuionModal guion;
    guion.Luego(Elige("grdCursos", "CodCurso", 3))
        .Luego([&](QDialog *d) {
          // The filter is checked before the row is picked, so the list recorded by Elige holds
          // task 5 and not task 6, which is in state P.
          d->findChild<QRadioButton *>("radAsignadas")->setChecked(true);
          // Elige returns a callable; calling it at once with this dialog lets one step combine
          // the filter and the choice.
          return Elige("grdTareas", "CodTarea", 5, &listados)(d);
        })
        .Luego([](QDialog *d) {
          [&] { QCOMPARE(static_cast<TfrmRevisionTarea *>(d)->CodTarea, 5); }();
          d->reject();
          return d->result();
        })
        .Luego(Elige("grdTareas", "CodTarea", QVariant(), &listados))
        .Cancela();
    RevisionTareas(nullptr);
    QCOMPARE(guion.Mostrados,
             QStringList({"TfrmSeleccionCurso", "TfrmSeleccionTarea", "TfrmRevisionTarea",
                          "TfrmSeleccionTarea", "TfrmSeleccionCurso"}));
    // The second entry comes from the chooser as it was shown again: had the filter been lost,
    // task 6 would be listed as well.
    QCOMPARE(listados, QStringList({"5", "5"}));
  }

  // TClave::SoloNota 0: course, task, student, then that student's grade; the
  // students follow one another in the same task.
  void NotasPorEstudiante() {
    DMValores->SetNumero(TClave::SoloNota, 0);
    TGuionModal guion;
    guion.Luego(Elige("grdCursos", "CodCurso", 3))
        .Luego(Elige("grdTareas", "CodTarea", 6))
        .Luego(Elige("grdEstudiantes", "CodEstudiante", 2))
        .Luego([](QDialog *d) {
          auto *dlg = static_cast<TfrmRevisionTarea2 *>(d);
          [&] {
            QCOMPARE(dlg->CodTarea, 6);
            QCOMPARE(dlg->CodEstudiante, 2);
          }();
          // The grade is typed as a user would do it, and accepting stores it before the student
          // chooser returns.
          QTest::keyClicks(d->findChild<TEdicionNota *>("ediNota"), QStringLiteral("9"));
          Pulsa(*d, "btnAceptar");
          return d->result();
        })
        .Cancela()  // students
        .Cancela()  // tasks
        .Cancela(); // courses
    RevisionTareas(nullptr);
    // After the grade is stored the choosers unwind one level per cancel: students, tasks,
    // courses.
    QCOMPARE(guion.Mostrados,
             QStringList({"TfrmSeleccionCurso", "TfrmSeleccionTarea", "TfrmSeleccionEstudiante",
                          "TfrmRevisionTarea2", "TfrmSeleccionEstudiante", "TfrmSeleccionTarea",
                          "TfrmSeleccionCurso"}));
    // Exactly one row must exist for this student and task.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM evaluacion WHERE CodTarea=6 AND "
                                     "CodEstudiante=2"))
                 .toInt(),
             1);
  }

  // One student at a time: when the next student's grade cannot be loaded
  // (another program holds the file), the dialog is not shown with the
  // last student's grade and comment, nothing is stored for the new one,
  // and the loop goes back to the student chooser.
  void CargaFallidaNoGuardaLoAnterior() {
    DMValores->SetNumero(TClave::SoloNota, 0);
    TOtroPrograma otro(fx->RutaBD());
    // The other program lets go as soon as the error message is shown, so the load fails but the
    // choosers that follow can read the database again.
    fx->Grabadora.AlMostrar = [&](const TMensaje &) { otro.Suelta(); };
    TGuionModal guion;
    guion.Luego(Elige("grdCursos", "CodCurso", 3))
        .Luego(Elige("grdTareas", "CodTarea", 6))
        .Luego(Elige("grdEstudiantes", "CodEstudiante", 2))
        .Luego([](QDialog *d) {
          QTest::keyClicks(d->findChild<TEdicionNota *>("ediNota"), QStringLiteral("7"));
          // Grade and comment are both filled in for student 2, so anything carried over to
          // student 1 would be recognisable.
          d->findChild<QPlainTextEdit *>("memAnotacion")
              ->setPlainText(QStringLiteral("copió en el examen"));
          Pulsa(*d, "btnAceptar");
          return d->result();
        })
        .Luego([&](QDialog *d) {
          // The file is held only now, with student 2 already stored and the chooser already
          // filled. Held earlier, it would make one of those steps fail instead of the load under
          // test.
          [&] { QVERIFY(otro.Retiene()); }();
          return Elige("grdEstudiantes", "CodEstudiante", 1)(d);
        })
        .Cancela()  // students, shown again once the load failed
        .Cancela()  // tasks
        .Cancela(); // courses
    RevisionTareas(nullptr);
    // TfrmRevisionTarea2 appears once, for student 2; the two student choosers in a row show that
    // the failed load led straight back.
    QCOMPARE(guion.Mostrados,
             QStringList({"TfrmSeleccionCurso", "TfrmSeleccionTarea", "TfrmSeleccionEstudiante",
                          "TfrmRevisionTarea2", "TfrmSeleccionEstudiante",
                          "TfrmSeleccionEstudiante", "TfrmSeleccionTarea", "TfrmSeleccionCurso"}));
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QCOMPARE(fx->Grabadora.Textos()[0], stBDOcupada);
    // A single row is expected. Had the old contents been stored for the new student, a second one
    // starting with "1|7" would appear.
    QCOMPARE(fx->Filas(QStringLiteral("SELECT CodEstudiante, Nota, Obs FROM evaluacion")),
             QStringList{"2|7|copió en el examen"});
  }

  // The same for a new task: a form that could not load is not shown, and
  // the course chooser comes back.
  void NuevaActividadCargaFallida() {
    TOtroPrograma otro(fx->RutaBD());
    fx->Grabadora.AlMostrar = [&](const TMensaje &) { otro.Suelta(); };
    TGuionModal guion;
    guion
        .Luego([&](QDialog *d) {
          // Held while the course chooser is already open, so the first thing to fail is the
          // loading of the task form.
          [&] { QVERIFY(otro.Retiene()); }();
          return Elige("grdCursos", "CodCurso", 3)(d);
        })
        .Cancela();
    NuevaActividad(nullptr);
    // TfrmTarea is missing from the list: the form was never shown, and the second course chooser
    // is the one cancelled.
    QCOMPARE(guion.Mostrados, QStringList({"TfrmSeleccionCurso", "TfrmSeleccionCurso"}));
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    // The two tasks from init() and no more.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM tarea")).toInt(), 2);
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstComandos)
#include "tst_comandos.moc"
