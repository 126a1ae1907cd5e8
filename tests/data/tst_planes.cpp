// Statements that run per row, per student or per keystroke must find their
// rows through a key or an index, never by reading a whole table.
#include "data/datamodule.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QSqlQuery>

class TstPlanes : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    // A large teacher's file: 40 courses, 400 subjects, 1,500 students.
    fx->Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 1500) "
                           "INSERT INTO estudiante (Paterno, Materno, Nombres, Genero, Activo, "
                           "CodCurso) SELECT 'P' || i, 'M', 'N', 'F', 'S', i % 40 + 1 FROM n"));
    fx->Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 400) "
                           "INSERT INTO asignatura (CodCurso, Nombre, Orden, Activo) "
                           "SELECT i % 40 + 1, 'A' || i, i, 'S' FROM n"));
    fx->Sql(QStringLiteral("ANALYZE"));
  }
  void cleanup() { fx.reset(); }

  void SinRecorridosCompletos_data() {
    QTest::addColumn<QString>("sentencia");
    QTest::newRow("students of a course")
        << "SELECT COUNT(*) AS Conteo FROM estudiante WHERE CodCurso=3";
    QTest::newRow("course list of students")
        << "SELECT CodEstudiante, Paterno || \" \" || Materno || \" \" || Nombres AS "
           "NombreCompleto FROM estudiante WHERE CodCurso=3 ORDER BY Paterno, Materno, Nombres";
    QTest::newRow("student chooser")
        << "select Paterno || \" \" || Materno || \" \" || Nombres AS NombreCompleto, "
           "CodEstudiante from estudiante where CodCurso=3 AND Activo=\"S\" order by Paterno || "
           "Materno || Nombres";
    QTest::newRow("one student") << "SELECT * FROM estudiante WHERE CodEstudiante=7";
    QTest::newRow("student's course")
        << "SELECT Nombre FROM estudiante, curso WHERE estudiante.CodCurso=curso.CodCurso AND "
           "estudiante.CodEstudiante=7";
    QTest::newRow("student's grades")
        << "SELECT COUNT(*) AS Conteo FROM evaluacion WHERE CodEstudiante=7";
    QTest::newRow("subjects of a course")
        << "SELECT * FROM asignatura WHERE CodCurso=3 ORDER BY Orden, Nombre";
    QTest::newRow("subject drop-down")
        << "SELECT CodAsignatura, Nombre FROM asignatura WHERE Activo=\"S\" AND CodCurso=3 "
           "ORDER BY Orden, CodAsignatura";
    QTest::newRow("grades of a subject")
        << "SELECT COUNT(*) AS Conteo FROM notas WHERE CodAsignatura=5";
    QTest::newRow("category in use")
        << "SELECT COUNT(*) AS Conteo FROM historial WHERE CodCategoria=2";
    QTest::newRow("setting") << "SELECT Numero FROM Valores WHERE Clave='PERIODOS'";
  }
  void SinRecorridosCompletos() {
    QFETCH(QString, sentencia);
    QSqlQuery plan = DM->Consulta({QStringLiteral("EXPLAIN QUERY PLAN ") + sentencia});
    QStringList pasos;
    while (plan.next())
      pasos << plan.value(QStringLiteral("detail")).toString();
    QVERIFY(!pasos.isEmpty());
    for (const QString &paso : pasos)
      QVERIFY2(!paso.startsWith(QLatin1String("SCAN ")), qPrintable(pasos.join(" | ")));
  }
};

TIZARO_PRUEBA_MAIN(TstPlanes)
#include "tst_planes.moc"
