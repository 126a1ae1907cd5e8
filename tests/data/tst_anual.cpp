// A subject's year read from the file: the periods' activities, the
// recuperaciones kept out of the periods, the settings' rules and the
// teacher's hand-set grade.
#include "data/anual.h"
#include "data/boletin.h"
#include "data/claves.h"
#include "data/cuaderno.h"
#include "data/oonotafinal.h"
#include "data/oorecuperacion.h"
#include "data/ootarea.h"
#include "data/oovalores.h"
#include "support/fixturedatos.h"
#include "support/principal_datos.h"

class TstAnual : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixtureDatos> fx;

  void Tarea(int codigo, int periodo) {
    fx->Sql(QStringLiteral("INSERT INTO tarea VALUES (?, 10, ?, '2026-03-02', '2026-03-09', 10, "
                           "?, 'E')"),
            {codigo, QStringLiteral("Actividad %1").arg(codigo), periodo});
  }
  void Nota(int estudiante, int tarea, const QVariant &nota) {
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (?, ?, ?, '')"),
            {estudiante, tarea, nota});
  }
  QString Final(int estudiante) {
    const TAnioAsignatura a = TAnioAsignatura::Lee(3, 10);
    const TFinalAnual &f = a.Estudiantes.at(std::size_t(estudiante)).Final;
    return MuestraAnual(f.Final(), a.Reglas, a.Anio);
  }

private slots:
  void init() {
    fx = std::make_unique<TFixtureDatos>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (10, 3, 'Física', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (1, 'Paz', 'Soto', 'Ana', '', 'F', 'S', "
                           "3)"));
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (2, 'Vargas', NULL, 'Juan', NULL, 'M', "
                           "'S', 3)"));
    DMValores->SetNumero(TClave::Periodos, 3);
    DMValores->SetNumero(TClave::Decimales, 1);
    // Ana: 6 and 8 in period 1, 4 in period 2 ('4' as text), 9 in period 3.
    // Juan: 5 in each period.
    Tarea(1, 1);
    Tarea(2, 1);
    Tarea(3, 2);
    Tarea(4, 3);
    Nota(1, 1, 6.0);
    Nota(1, 2, 8.0);
    Nota(1, 3, QStringLiteral("4,0"));
    Nota(1, 4, 9.0);
    for (int t : {1, 3, 4})
      Nota(2, t, 5.0);
  }
  void cleanup() { fx.reset(); }

  // (7 + 4 + 9) / 3 = 6,67; Juan 5.
  void MediaDeLosPeriodos() {
    QCOMPARE(Final(0), QStringLiteral("7"));
    QCOMPARE(Final(1), QStringLiteral("5"));
    const TAnioAsignatura a = TAnioAsignatura::Lee(3, 10);
    QCOMPARE(a.Estudiantes[0].Final.Periodos.size(), std::size_t(3));
    QVERIFY(a.Estudiantes[0].Final.Periodos[1].Reprobado);
  }

  // The settings give the rules: the last period only, then no period
  // failed allowed.
  void ReglasDeLosAjustes() {
    DMValores->SetNumero(TClave::AnualCalculo, int(TCombinacionAnual::UltimoPeriodo));
    QCOMPARE(Final(0), QStringLiteral("9"));
    DMValores->SetNumero(TClave::AnualCalculo, int(TCombinacionAnual::Media));
    DMValores->SetNumero(TClave::LimiteReprobados, 1);
    QCOMPARE(Final(0), QStringLiteral("4"));
    DMValores->SetNumero(TClave::Cualitativa, 1);
    QCOMPARE(Final(1), QStringLiteral("Suficiente (5)"));
  }

  // A recuperación of period 2 counts in no period, and its grade takes
  // the period's place when higher: (7 + 7 + 9) / 3 = 7,67.
  void Recuperacion() {
    Tarea(5, 2);
    DMRecuperacion->SetRecuperacion(5, TRecuperacion{2, 0});
    Nota(1, 5, 7.0);
    Nota(2, 5, 3.0); // lower than Juan's 5: nothing changes
    const TAnioAsignatura a = TAnioAsignatura::Lee(3, 10);
    QCOMPARE(a.Recuperaciones.size(), std::size_t(1));
    QCOMPARE(a.Estudiantes[0].Final.Periodos[1].Cifra.Valor, std::optional<double>(4));
    QCOMPARE(a.Estudiantes[0].Final.Periodos[1].Valor, std::optional<double>(7));
    QCOMPARE(Final(0), QStringLiteral("8"));
    QCOMPARE(Final(1), QStringLiteral("5"));
    // The period's own figure, on the report card and in the grade book,
    // leaves the recuperación out.
    QCOMPARE(TBoletin::Lee(1, 2).Asignaturas.at(0).Cifra.Valor, std::optional<double>(4));
    const TCuaderno cuaderno = TCuaderno::Lee(3, 10, 2);
    QCOMPARE(cuaderno.Tareas.size(), std::size_t(2));
    QVERIFY(cuaderno.Tareas[1].Recuperacion);
    QCOMPARE(cuaderno.Cifra(0).Valor, std::optional<double>(4));
    QCOMPARE(cuaderno.Cifra(1).Valor, std::optional<double>(5));
    // Deleting the task takes its mark as a recuperación along.
    DMTarea->Delete(5);
    QCOMPARE(DMRecuperacion->GetRecuperacion(5), std::optional<TRecuperacion>());
  }

  // The teacher's last word, and back to the calculation: never to an
  // earlier hand-set grade.
  void NotaManualYVueltaAlCalculo() {
    DMNotaFinal->SetNotaFinal(1, 10, 6, QStringLiteral("Trabajo de recuperación entregado"));
    DMNotaFinal->SetNotaFinal(1, 10, 8, QStringLiteral("Revisión del examen"));
    QCOMPARE(Final(0), QStringLiteral("8"));
    const TAnioAsignatura a = TAnioAsignatura::Lee(3, 10);
    QCOMPARE(a.Estudiantes[0].Final.Motivo, QStringLiteral("Revisión del examen"));
    QCOMPARE(MuestraAnual(a.Estudiantes[0].Final.Calculada, a.Reglas, a.Anio), QStringLiteral("7"));
    DMNotaFinal->VuelveAlCalculo(1, 10);
    QCOMPARE(Final(0), QStringLiteral("7"));
    QCOMPARE(DMNotaFinal->GetNotaFinal(1, 10), std::optional<TNotaFinal>());
  }

  // The year's report card of one student, and the course's count of
  // subjects failed.
  void CursoYEstudiante() {
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (11, 3, 'Química', 1, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO tarea VALUES (6, 11, 'Examen', '2026-03-02', "
                           "'2026-03-09', 10, 1, 'E')"));
    Nota(1, 6, 3.0);
    const TAnioCurso curso = TAnioCurso::Lee(3);
    QCOMPARE(curso.Asignaturas.size(), std::size_t(2));
    QCOMPARE(curso.Reprobadas(0), 1);
    QCOMPARE(curso.Reprobadas(1), 0); // no grade in Química: nothing to fail
    const TAnioCurso solo = TAnioCurso::LeeEstudiante(2);
    QCOMPARE(solo.Estudiantes.size(), 1);
    QCOMPARE(MuestraAnual(solo.Asignaturas[0].Estudiantes[0].Final.Final(), solo.Reglas, solo.Anio),
             QStringLiteral("5"));
  }
};

TIZARO_PRUEBA_DATOS_SIN_VENTANAS_MAIN(TstAnual)
#include "tst_anual.moc"
