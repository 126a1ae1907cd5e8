// What runs per row, per student or per keystroke must find its rows
// through a key or an index, never by reading a whole table. Each operation
// is run for real and the statements the connection ran are explained.
#include "data/datamodule.h"
#include "data/ooasignatura.h"
#include "data/oocategoria.h"
#include "data/oocurso.h"
#include "data/ooestudiante.h"
#include "data/oohistorial.h"
#include "data/ootarea.h"
#include "data/oovalores.h"
#include "support/fixturedatos.h"
#include "support/principal_datos.h"

#include <QSqlQuery>
#include <functional>

// Qt Test calls init() before each data row and cleanup() after it, so an operation that deletes
// or changes rows can't affect the next one. Each run refills the file, switches recording on for
// a single operation and hands the recorded statements to RecorridosCompletos, whose result must
// be empty.
class TstPlanes : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixtureDatos> fx;

  // Runs `insercion` with a table n(i) holding 1 to `filas` in front of it, so `insercion` must be
  // an INSERT that selects FROM n. The first row doesn't depend on the limit, so even 0 gives one
  // row. The number is filled in before the texts are joined, which keeps the % operators of
  // `insercion` out of the reach of arg().
  void Serie(const QString &insercion, int filas) {
    fx->Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) ")
                .arg(filas) +
            insercion);
  }

private slots:
  void init() {
    fx = std::make_unique<TFixtureDatos>();
    // A large teacher's file.
    Serie(QStringLiteral("INSERT INTO curso (Nombre, Orden, Activo) SELECT 'C' || i, i, 'S' "
                         "FROM n"),
          40);
    // The remainder plus 1 runs from 1 to 40, so the rows are spread over the 40 courses: i = 7
    // goes to course 8 and i = 40 to course 1. Each course gets 37 or 38 students.
    Serie(QStringLiteral("INSERT INTO estudiante (Paterno, Materno, Nombres, Genero, Activo, "
                         "CodCurso) SELECT 'P' || i, 'M', 'N', 'F', 'S', i % 40 + 1 FROM n"),
          1500);
    // Ten subjects for each of the 40 courses.
    Serie(QStringLiteral("INSERT INTO asignatura (CodCurso, Nombre, Orden, Activo) "
                         "SELECT i % 40 + 1, 'A' || i, i, 'S' FROM n"),
          400);
    // Ten tasks for each of the 400 subjects.
    Serie(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion, Periodo) "
                         "SELECT i % 400 + 1, 'T' || i, 1 FROM n"),
          4000);
    // A pair of remainders repeats only after 12000 rows, the least common multiple of 1500 and
    // 4000, so the 12000 pairs are all different. That makes 8 grades per student and 3 per task.
    // With more rows the same pairs would come again.
    Serie(QStringLiteral("INSERT INTO evaluacion SELECT i % 1500 + 1, i % 4000 + 1, 7, '' FROM n"),
          12000);
    Serie(QStringLiteral("INSERT INTO categoria (Nombre, Orden) SELECT 'K' || i, i FROM n"), 20);
    // Each of the 20 categories gets 250 observations, and each student 3 or 4.
    Serie(QStringLiteral("INSERT INTO historial (CodEstudiante, Fecha, Periodo, CodCategoria, "
                         "Obs) SELECT i % 1500 + 1, '2026-03-01', 1, i % 20 + 1, 'x' FROM n"),
          5000);
    // Gives SQLite's planner statistics on the tables as filled, so it chooses between index and
    // scan by their real contents. It has to come after the inserts, since it measures what is
    // there when it runs.
    fx->Sql(QStringLiteral("ANALYZE"));
  }
  void cleanup() { fx.reset(); }

  // The row carries only a position, which SinRecorridosCompletos uses as an index into its own
  // list. Both lists must keep the same order: "one student" is 1 and runs GetDatos(7). A new
  // operation needs its name at the same place here.
  void SinRecorridosCompletos_data() {
    QTest::addColumn<int>("operacion");
    const char *const nombres[] = {"students of a course",
                                   "one student",
                                   "student's name",
                                   "student's course code",
                                   "student's grades",
                                   "student saved",
                                   "student deleted",
                                   "students of a course (count)",
                                   "course name",
                                   "student's course",
                                   "subjects of a course",
                                   "subject drop-down",
                                   "grades of a subject",
                                   "subject saved",
                                   "category in use",
                                   "category deleted",
                                   "setting read",
                                   "setting saved",
                                   "a course's tasks",
                                   "one task",
                                   "task's course",
                                   "grades of a task",
                                   "grade saved from the grid",
                                   "grade and comment",
                                   "grade and comment saved",
                                   "task deleted",
                                   "one observation",
                                   "observation saved",
                                   "observation deleted"};
    for (int i = 0; i < int(std::size(nombres)); ++i)
      QTest::newRow(nombres[i]) << i;
  }
  void SinRecorridosCompletos() {
    QFETCH(int, operacion);
    const std::function<void()> operaciones[] = {
        [] { DMEstudiante->GetTabla(3); },
        [] { DMEstudiante->GetDatos(7); },
        [] { DMEstudiante->GetNombre(7); },
        [] { DMEstudiante->GetCodCurso(7); },
        [] { DMEstudiante->TieneNotas(7); },
        [] { DMEstudiante->Update(7, DMEstudiante->GetDatos(7)); },
        [] { DMEstudiante->Delete(7); },
        [] { DMCurso->CantidadInscritos(3); },
        [] { DMCurso->GetNombre(3); },
        [] { DMCurso->GetCursoEstudiante(7); },
        [] { DMAsignatura->GetTabla(3); },
        [] { DMAsignatura->ListaCombo(3); },
        [] { DMAsignatura->ExistenNotas(5); },
        [] { DMAsignatura->Update(5, QStringLiteral("Física"), 2); },
        [] { DMCategoria->ExistenRegistros(2); },
        [] { DMCategoria->Delete(2); },
        [] { DMValores->GetNumero(TClave::NotaMaxima); },
        [] { DMValores->SetNumero(TClave::NotaMaxima, 200); },
        [] {
          // SQLTareasCurso only hands back the statement and its values, so it is run here to get
          // it into the record.
          const TSentencia s = DMTarea->SQLTareasCurso(3);
          DM->Consulta(s.Sql, s.Valores);
        },
        [] { DMTarea->GetDatos(9); },
        [] { DMTarea->GetCodCurso(9); },
        [] { DMTarea->NotasTarea(9, 3); },
        [] { DMTarea->GuardaNota(9, 7, 6.5); },
        [] { DMTarea->GetEvaluacion(9, 7); },
        [] { DMTarea->InsertEvaluacion(9, 7, 6.5, QStringLiteral("Bien")); },
        [] { DMTarea->Delete(9); },
        [] { DMHistorial->GetDatos(30); },
        [] { DMHistorial->Update(30, DMHistorial->GetDatos(30)); },
        [] { DMHistorial->Delete(30); },
    };
    // Fixes the length of this list alone; the order of the names is not checked by the compiler.
    static_assert(std::size(operaciones) == 29, "one name per operation");
    QVector<TSentencia> registro;
    // Recording covers just the chosen operation. It is switched off before the checks so that
    // later statements stay out, and because `registro` is a local that must not be left
    // registered when the function returns.
    DM->FijaRegistro(&registro);
    operaciones[operacion]();
    DM->FijaRegistro(nullptr);
    // With nothing recorded there would be nothing to explain, and the check below would pass
    // without having tested the operation.
    QVERIFY(!registro.isEmpty());
    const QStringList recorridos = RecorridosCompletos(registro);
    QVERIFY2(recorridos.isEmpty(), qPrintable(recorridos.join(QLatin1Char('\n'))));
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstPlanes)
#include "tst_planes.moc"
