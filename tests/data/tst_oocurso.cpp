/*
 * Checks courses and their subjects together: names survive storage unchanged, each list has its
 * own order and filter, and deletions leave dependent rows in place. Every test starts from a new
 * fixture, so the first insert gets code 1 and the expected lists can name codes by order of
 * insertion. State that the data classes do not expose, such as the active flag, is set or read
 * with SQL through the fixture.
 */
#include "data/ooasignatura.h"
#include "data/oocurso.h"
#include "support/fixturedatos.h"
#include "support/principal_datos.h"

#include <QSqlQueryModel>

namespace {

// "name=code" of each entry.
QStringList Nombres(const TLista &lista) {
  QStringList nombres;
  for (const TItemLista &item : lista)
    nombres << item.Nombre + QLatin1Char('=') + QString::number(item.Codigo);
  return nombres;
}

} // namespace

class TstOOCurso : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixtureDatos> fx;

private slots:
  void init() { fx = std::make_unique<TFixtureDatos>(); }
  void cleanup() { fx.reset(); }

  // Qt Test calls this slot first and then runs the test of the same name once for each row, with
  // init and cleanup around each run. That is why the test can rely on code 1 in every row.
  void NombresTalComoSeEscriben_data() {
    QTest::addColumn<QString>("nombre");
    QTest::newRow("apostrophe") << "Quinto D'Alembert";
    QTest::newRow("accents") << "Tercero «Ñandú» de educación básica";
    QTest::newRow("leading blank") << " Primero A";
    QTest::newRow("40 characters") << QString(40, QChar(0x00E9));
    QTest::newRow("injection") << "') OR 1=1 --";
  }
  void NombresTalComoSeEscriben() {
    QFETCH(QString, nombre);
    DMCurso->Insert(nombre, 0);
    DMCurso->Insert(QStringLiteral("Otro"), 1);
    QCOMPARE(DMCurso->Cantidad(), 2);
    QCOMPARE(DMCurso->GetNombre(1), nombre);
    // Doubling the name makes the update differ from the insert and tests length too: the
    // 40-character row grows to 80 and must come back whole.
    DMCurso->Update(1, nombre + nombre, 0);
    QCOMPARE(DMCurso->GetNombre(1), nombre + nombre);
    // The second course is there to show that updating code 1 touches no other row.
    QCOMPARE(DMCurso->GetNombre(2), QStringLiteral("Otro"));

    DMAsignatura->Insert(1, nombre, 0);
    QCOMPARE(DMAsignatura->GetNombre(1), nombre);
    DMAsignatura->Update(1, nombre + QLatin1Char('!'), 3);
    QCOMPARE(DMAsignatura->GetNombre(1), nombre + QLatin1Char('!'));
    QCOMPARE(fx->Dato(QStringLiteral("SELECT CodCurso FROM asignatura")).toInt(), 1);
    // Neither Insert nor Update is given an active flag, so a subject starts active and a change
    // of name or position leaves it so.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Activo FROM asignatura")).toString(), "S");
    // Numbers are stored as numbers, also in columns without a declared type.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT typeof(Orden) || typeof(CodCurso) FROM asignatura"))
                 .toString(),
             QStringLiteral("integerinteger"));
  }

  // Editors order equal positions by name, in Spanish order; lists and the
  // chooser by code; only the chooser leaves inactive courses out.
  void ListasDeCursos() {
    DMCurso->Insert(QStringLiteral("Zeta"), 1);    // 1
    DMCurso->Insert(QStringLiteral("Ñandú"), 1);   // 2
    DMCurso->Insert(QStringLiteral("Primero"), 0); // 3
    DMCurso->Insert(QStringLiteral("Álgebra"), 1); // 4
    DMCurso->Insert(QStringLiteral("Nube"), 1);    // 5
    fx->Sql(QStringLiteral("UPDATE curso SET Activo='N' WHERE CodCurso=2"));
    // Primero leads with position 0. The four at position 1 follow by name, with Álgebra under A
    // and Ñandú after Nube, and the inactive Ñandú is still listed.
    QCOMPARE(Nombres(DMCurso->GetTabla()),
             QStringList({"Primero=3", "Álgebra=4", "Nube=5", "Ñandú=2", "Zeta=1"}));
    // Position still comes first here, so Primero precedes the lower codes; 1, 2, 4 and 5 then
    // follow by code.
    QCOMPARE(Nombres(DMCurso->ListaCombo()),
             QStringList({"Primero=3", "Zeta=1", "Ñandú=2", "Álgebra=4", "Nube=5"}));

    QSqlQueryModel modelo;
    DM->AbreModelo(&modelo, DMCurso->SQLSeleccion());
    // Five courses less the inactive Ñandú.
    QCOMPARE(modelo.rowCount(), 4);
    QCOMPARE(modelo.index(0, 0).data().toString(), QStringLiteral("Primero"));
    // Column 0 holds the name and column 1 the code. Row 1 is Zeta, the lowest code among the
    // courses at position 1.
    QCOMPARE(modelo.index(1, 1).data().toInt(), 1);
  }

  void ListaVacia() {
    QVERIFY(DMCurso->ListaCombo().isEmpty());
    QVERIFY(DMCurso->GetTabla().isEmpty());
    QCOMPARE(DMCurso->Cantidad(), 0);
  }

  void InscritosYBorrado() {
    DMCurso->Insert(QStringLiteral("Primero"), 0);
    fx->Sql(QStringLiteral("INSERT INTO estudiante (Paterno, Nombres, Activo, CodCurso) "
                           "VALUES ('Paz', 'Ana', 'N', 1)"));
    QCOMPARE(DMCurso->CantidadInscritos(1), qint16(1)); // inactive students count
    QCOMPARE(DMCurso->CantidadInscritos(7), qint16(0));
    QCOMPARE(DMCurso->GetCursoEstudiante(1), QStringLiteral("Primero"));
    DMAsignatura->Insert(1, QStringLiteral("Física"), 0);
    DMCurso->Delete(1);
    QCOMPARE(DMCurso->Cantidad(), 0);
    // The student's row is still there, but its course is gone, so the lookup gives an empty name
    // instead of failing.
    QCOMPARE(DMCurso->GetCursoEstudiante(1), QString());
    QCOMPARE(DMCurso->GetNombre(1), QString());
    // Students and subjects stay.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM estudiante")).toInt(), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM asignatura")).toInt(), 1);
  }

  void ListasDeAsignaturas() {
    DMAsignatura->Insert(1, QStringLiteral("Química"), 1);     // 1
    DMAsignatura->Insert(1, QStringLiteral("Biología"), 1);    // 2
    DMAsignatura->Insert(1, QStringLiteral("Matemáticas"), 0); // 3
    DMAsignatura->Insert(2, QStringLiteral("Historia"), 0);    // 4
    DMAsignatura->Insert(1, QStringLiteral("Ética"), 1);       // 5
    fx->Sql(QStringLiteral("UPDATE asignatura SET Activo='N' WHERE CodAsignatura=1"));
    QCOMPARE(Nombres(DMAsignatura->GetTabla(1)),
             QStringList({"Matemáticas=3", "Biología=2", "Ética=5", "Química=1"}));
    // Both lists leave out Historia, which belongs to course 2. This one also drops Química, made
    // inactive above.
    QCOMPARE(Nombres(DMAsignatura->ListaCombo(1)),
             QStringList({"Matemáticas=3", "Biología=2", "Ética=5"}));
  }

  // Grades are found where they are stored, also in a file whose `notas`
  // is a table that nothing fills.
  void NotasDeUnaAsignatura() {
    DMAsignatura->Insert(1, QStringLiteral("Física"), 0);
    DMAsignatura->Insert(1, QStringLiteral("Química"), 1);
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion) VALUES (1, 'Examen')"));
    QVERIFY(!DMAsignatura->ExistenNotas(1)); // a task without grades
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (5, 1, 7, '')"));
    // The grade names only student 5 and task 1; it counts for subject 1 because task 1 belongs to
    // that subject.
    QVERIFY(DMAsignatura->ExistenNotas(1));
    QVERIFY(!DMAsignatura->ExistenNotas(2));
    DMAsignatura->Delete(1);
    QCOMPARE(DMAsignatura->GetNombre(1), QString());
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM tarea")).toInt(), 1);
  }
};

TIZARO_PRUEBA_DATOS_SIN_VENTANAS_MAIN(TstOOCurso)
#include "tst_oocurso.moc"
