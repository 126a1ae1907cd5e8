/*
 * Checks how tasks and the grades students get in them are stored, read, changed, rounded and
 * deleted through DMTarea. A fresh fixture with one course and one subject is made before each
 * test and each of its data rows, and dropped after, so no row carries over. Tests write through
 * DMTarea, or with plain SQL through fx to plant what another program may have left, such as
 * grades kept as text. They read back both ways too, so that what the file holds is checked apart
 * from what DMTarea makes of it. The literal codes 1 and 2 rely on tasks being numbered from 1 as
 * they are inserted.
 */
#include "data/ootarea.h"
#include "support/fixturedatos.h"
#include "support/principal_datos.h"

class TstOOTarea : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixtureDatos> fx;

  // Makes the task in memory only; the caller inserts it. Subject 10 must be the one init adds, or
  // the course lookups would find nothing. The two dates differ, so that a mix-up between their
  // columns shows.
  static TTarea Tarea(const QString &descripcion, double nota = 7.5) {
    TTarea t;
    t.CodAsignatura = 10;
    t.Descripcion = descripcion;
    t.FechaAsignacion = QDate(2026, 3, 2);
    t.FechaEntrega = QDate(2026, 3, 9);
    t.Nota = nota;
    t.Periodo = 2;
    t.Estado = QStringLiteral("A");
    return t;
  }

private slots:
  void init() {
    fx = std::make_unique<TFixtureDatos>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (10, 3, 'Física', 0, 'S')"));
  }
  void cleanup() { fx.reset(); }

  void AltaLecturaYCambio_data() {
    // Texts that would break a statement put together by pasting them in: a quote that closes the
    // literal, LIKE wildcards with SQL words, and an end of statement followed by another. Each
    // must come back character for character.
    QTest::addColumn<QString>("descripcion");
    QTest::newRow("apostrophe") << "Lectura de D'Alembert";
    QTest::newRow("wildcards and words") << "100% del _tema_ order by 'x'";
    QTest::newRow("injection") << "'; DROP TABLE tarea; --";
  }
  void AltaLecturaYCambio() {
    QFETCH(QString, descripcion);
    DMTarea->Insert(Tarea(descripcion));
    QCOMPARE(DMTarea->Cantidad(), 1);
    QCOMPARE(DMTarea->GetDatos(1), Tarea(descripcion));
    // The decimal comma of the locale never reaches the statement.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT typeof(Nota) || Nota FROM tarea")).toString(),
             QStringLiteral("real7.5"));
    // Kept as text with the year first, so that sorting the text sorts by date.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT FechaEntrega FROM tarea")).toString(),
             QStringLiteral("2026-03-09"));
    // Changes the text, the grade, the period and the state, and clears one date: an invalid QDate
    // must survive the write and come back invalid.
    TTarea cambio = Tarea(descripcion + QLatin1Char('!'), 8.25);
    cambio.FechaAsignacion = QDate();
    cambio.Periodo = 1;
    cambio.Estado = QStringLiteral("E");
    DMTarea->Update(1, cambio);
    QCOMPARE(DMTarea->GetDatos(1), cambio);
    // The task holds no course of its own: 3 comes from its subject, 10.
    QCOMPARE(DMTarea->GetCursoCorrespondiente(1), 3);
    QCOMPARE(DMTarea->GetCodCurso(1), 3);
  }

  // Codes without a row give an empty task, 0, an empty hash or no grade, and no exception, so
  // callers must look at the value itself.
  void NoEncontrado() {
    QCOMPARE(DMTarea->GetDatos(7), TTarea());
    QCOMPARE(DMTarea->GetCursoCorrespondiente(7), 0);
    QCOMPARE(DMTarea->GetCodCurso(7), 0);
    QVERIFY(DMTarea->NotasTarea(7, 3).isEmpty());
    QVERIFY(!DMTarea->GetEvaluacion(7, 1));
    QVERIFY(!DMTarea->TieneNotas(7));
    // A task whose subject was deleted has no course.
    DMTarea->Insert(Tarea(QStringLiteral("Huérfana")));
    fx->Sql(QStringLiteral("DELETE FROM asignatura"));
    QCOMPARE(DMTarea->GetCodCurso(1), 0);
  }

  // Dates written by another program, with a time part, read as dates.
  void FechasDeOtroPrograma() {
    // Every column that may be missing is NULL here, except the assignment date.
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, "
                           "FechaAsignacion, FechaEntrega, Nota, Periodo, Estado) VALUES "
                           "(4, 10, NULL, '2026-05-02 00:00:00', NULL, NULL, NULL, NULL)"));
    const TTarea t = DMTarea->GetDatos(4);
    QCOMPARE(t.FechaAsignacion, QDate(2026, 5, 2));
    QVERIFY(!t.FechaEntrega.isValid());
    // QString() equals an empty text too, so this accepts a NULL read as either.
    QCOMPARE(t.Descripcion, QString());
    // No assigned grade is no grade, not a 0 that would be checked as one.
    QVERIFY(!t.Nota);
  }

  void Notas() {
    DMTarea->Insert(Tarea(QStringLiteral("Examen")));
    DMTarea->InsertEvaluacion(1, 5, 7.5, QStringLiteral("Bien, aunque d'apuro"));
    // The same task and student again replaces the row instead of adding one: the count stays 1,
    // with 8.5 and the second comment.
    DMTarea->InsertEvaluacion(1, 5, 8.5, QStringLiteral("Mejoró"));
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM evaluacion")).toInt(), 1);
    QCOMPARE(DMTarea->GetEvaluacion(1, 5)->Nota, std::optional<double>(8.5));
    QCOMPARE(DMTarea->GetEvaluacion(1, 5)->Obs, QStringLiteral("Mejoró"));
    QVERIFY(DMTarea->TieneNotas(1));

    // The grid's save keeps the comment, and adds rows with an empty one.
    DMTarea->GuardaNota(1, 5, 6);
    // 0 is stored as a grade like another; the hash below must tell it from the NULL of student 7.
    DMTarea->GuardaNota(1, 6, 0);
    QCOMPARE(DMTarea->GetEvaluacion(1, 5)->Nota, std::optional<double>(6.0));
    QCOMPARE(DMTarea->GetEvaluacion(1, 5)->Obs, QStringLiteral("Mejoró"));
    QCOMPARE(DMTarea->GetEvaluacion(1, 6)->Obs, QString());

    // A NULL grade reads as none, beside the others of the task; a student
    // of another course is not the grid's.
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (7, 1, NULL, NULL)"));
    // The columns go student, task, grade, comment, with the student first, while DMTarea's
    // methods take the task first.
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (8, 1, 9, NULL)"));
    fx->Sql(QStringLiteral("INSERT INTO estudiante (CodEstudiante, CodCurso) VALUES (5, 3), "
                           "(6, 3), (7, 3), (8, 4)"));
    // Students 5, 6 and 7 belong to course 3 and 8 to course 4, so three of the four rows are
    // returned.
    const QHash<qint32, std::optional<double>> notas = DMTarea->NotasTarea(1, 3);
    QCOMPARE(notas.size(), 3);
    QCOMPARE(notas.value(5), std::optional<double>(6.0));
    QCOMPARE(notas.value(6), std::optional<double>(0.0));
    // Both halves are needed: value() also gives an empty optional for a student who is not in the
    // hash.
    QVERIFY(notas.contains(7) && !notas.value(7));
  }

  // Taking a grade away leaves the student not graded: the row goes, unless
  // it holds a comment, which stays with no grade.
  void QuitarNota() {
    DMTarea->Insert(Tarea(QStringLiteral("Examen")));
    DMTarea->InsertEvaluacion(1, 5, 7, QStringLiteral("copió en el examen"));
    DMTarea->GuardaNota(1, 6, 8);
    // Student 5 has a comment, so the row stays with a NULL grade; student 6, graded from the
    // grid, has none, so that row goes.
    DMTarea->GuardaNota(1, 5, std::nullopt);
    DMTarea->GuardaNota(1, 6, std::nullopt);
    QCOMPARE(fx->Filas(QStringLiteral("SELECT CodEstudiante, ifnull(Nota, 'NULL'), Obs FROM "
                                      "evaluacion")),
             QStringList{"5|NULL|copió en el examen"});
    // Replaces the comment left above with nothing, so neither grade nor comment is left.
    DMTarea->InsertEvaluacion(1, 5, std::nullopt, QString());
    QVERIFY(!DMTarea->TieneNotas(1));
  }

  // Grades and assigned grades a new scale would leave out, compared as
  // numbers also where a file made elsewhere stores them as text.
  void NotasFueraDeEscala() {
    // The assigned 20 is the one above the scale of 1 to 10; the second task's is made NULL below
    // and must not be counted.
    DMTarea->Insert(Tarea(QStringLiteral("Examen"), 20));
    DMTarea->Insert(Tarea(QStringLiteral("Sin nota"), 0));
    fx->Sql(QStringLiteral("UPDATE tarea SET Nota=NULL WHERE CodTarea=2"));
    for (const auto &[estudiante, nota] : {std::pair{1, 85.0}, {2, 7.5}, {3, 0.0}, {4, 0.5}})
      DMTarea->GuardaNota(1, estudiante, nota);
    // SQLite sorts any text after any number, so a plain comparison would put '9,5' above 10.
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (5, 1, '9.5', ''), (6, 1, '12', ''), "
                           "(7, 1, '10,5', ''), (8, 1, '9,5', '')"));
    const TFueraDeEscala fuera = DMTarea->NotasFueraDeEscala(1, 10);
    // 85, '12' and '10,5' (read as every output reads it, not as 10) above,
    // 0.5 below; 0 is ungraded, '9.5' and '9,5' fit.
    QCOMPARE(fuera.Notas, 4);
    QCOMPARE(fuera.Tareas, 1);
    // The limits themselves fit: the grade 0.5 is not below a minimum of 0.5, and 85 and the
    // assigned 20 are under 100.
    QCOMPARE(DMTarea->NotasFueraDeEscala(0.5, 100).Notas, 0);
    QCOMPARE(DMTarea->NotasFueraDeEscala(0.5, 100).Tareas, 0);
  }

  void NotasConDecimales_data() {
    // The last column is compared only in rows with a fraction; in the others the stored value
    // must stay exactly as it was.
    QTest::addColumn<QVariant>("guardada"); // as the file holds it (another program's too)
    QTest::addColumn<bool>("fraccion");
    QTest::addColumn<double>("redondeada");
    QTest::newRow("a tenth above a half") << QVariant(6.6) << true << 7.0;
    QTest::newRow("a half, up") << QVariant(6.5) << true << 7.0;
    QTest::newRow("below a half") << QVariant(6.4) << true << 6.0;
    QTest::newRow("text with a comma") << QVariant(QStringLiteral("7,5")) << true << 8.0;
    QTest::newRow("text with a point") << QVariant(QStringLiteral("7.5")) << true << 8.0;
    QTest::newRow("text with a comma, down") << QVariant(QStringLiteral("6,4")) << true << 6.0;
    QTest::newRow("whole") << QVariant(8) << false << 8.0;
    QTest::newRow("whole, as text") << QVariant(QStringLiteral("8")) << false << 8.0;
    // A comma alone does not make a fraction: this is 8, and stays as the text it was.
    QTest::newRow("whole, with a comma") << QVariant(QStringLiteral("8,0")) << false << 8.0;
    QTest::newRow("not a number") << QVariant(QStringLiteral("bien")) << false << 0.0;
    // A null variant with a type, bound as NULL.
    QTest::newRow("no grade") << QVariant(QMetaType(QMetaType::Double)) << false << 0.0;
  }
  // Grades and assigned grades with a fraction, counted and rounded to
  // whole ones, half up, stored as numbers; the rest stay as they were.
  void NotasConDecimales() {
    QFETCH(QVariant, guardada);
    QFETCH(bool, fraccion);
    QFETCH(double, redondeada);
    DMTarea->Insert(Tarea(QStringLiteral("Examen"), 10));
    // The same value goes into one task and one grade, beside a whole 10 and a whole 7 that must
    // be left alone. Hence one counted in each table, or none.
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, Nota, "
                           "Periodo, Estado) VALUES (2, 10, 'Informe', ?, 1, 'A')"),
            {guardada});
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 1, ?, 'Bien'), (2, 1, 7, '')"),
            {guardada});
    // quote() puts text in quotes and leaves numbers bare, so even a '8' turned into 8 would show.
    const QString tal = QStringLiteral(
        "SELECT group_concat(quote(Nota), ' ') FROM (SELECT Nota FROM evaluacion UNION ALL "
        "SELECT Nota FROM tarea)");
    const QString antes = fx->Dato(tal).toString();
    const qint32 cuantas = fraccion ? 1 : 0;
    const TNotasConDecimales contadas = DMTarea->NotasConDecimales();
    QCOMPARE(contadas.Notas, cuantas);
    QCOMPARE(contadas.Tareas, cuantas);
    // Returns what it changed, which must match the count taken before; counting again then finds
    // nothing.
    const TNotasConDecimales cambiadas = DMTarea->RedondeaNotas();
    QCOMPARE(cambiadas.Notas, cuantas);
    QCOMPARE(cambiadas.Tareas, cuantas);
    QCOMPARE(DMTarea->NotasConDecimales().Notas, 0);
    QCOMPARE(DMTarea->NotasConDecimales().Tareas, 0);
    if (!fraccion) {
      QCOMPARE(fx->Dato(tal).toString(), antes);
      return;
    }
    for (const QString &consulta :
         {QStringLiteral("SELECT Nota FROM evaluacion WHERE CodEstudiante=1"),
          QStringLiteral("SELECT Nota FROM tarea WHERE CodTarea=2")}) {
      const QVariant nota = fx->Dato(consulta);
      // A text such as "7,5" must end up as the number 8, not as the text of it.
      QCOMPARE(nota.typeId(), int(QMetaType::Double));
      QCOMPARE(nota.toDouble(), redondeada);
    }
    QCOMPARE(DMTarea->GetEvaluacion(1, 1)->Obs, QStringLiteral("Bien"));
    QCOMPARE(DMTarea->GetEvaluacion(1, 2)->Nota, 7.0);
    QCOMPARE(DMTarea->GetDatos(1).Nota, 10.0);
  }

  // The task goes with its grades, or neither goes.
  void BorrarConNotas() {
    DMTarea->Insert(Tarea(QStringLiteral("Examen")));
    DMTarea->Insert(Tarea(QStringLiteral("Otra")));
    DMTarea->InsertEvaluacion(1, 5, 7, QString());
    DMTarea->InsertEvaluacion(2, 5, 9, QString());
    // Makes deleting a grade of 9 fail, which only task 2 has. Its deletion must then leave the
    // task in place, while task 1, with a 7, can go with the trigger still there.
    fx->Sql(
        QStringLiteral("CREATE TEMP TRIGGER falla BEFORE DELETE ON evaluacion WHEN OLD.Nota = 9 "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    QVERIFY_THROWS_EXCEPTION(ErrorBD, DMTarea->Delete(2));
    QCOMPARE(DMTarea->Cantidad(), 2);
    DMTarea->Delete(1);
    QCOMPARE(DMTarea->Cantidad(), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM evaluacion WHERE CodTarea=1")).toInt(),
             0);
  }

  void TareasDeUnCurso() {
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (11, 4, 'Química', 0, 'S')"));
    // Longer than the 30 characters the list shows: the expected text below is cut after "una" and
    // its space.
    TTarea vieja = Tarea(QStringLiteral("Tarea de hace tiempo, con una descripción larga"));
    vieja.FechaAsignacion = QDate(2026, 2, 1);
    // Inserted before the older task, so that the order of insertion would give the wrong list.
    DMTarea->Insert(Tarea(QStringLiteral("Reciente")));
    DMTarea->Insert(vieja);
    TTarea otra = Tarea(QStringLiteral("Otro curso"));
    otra.CodAsignatura = 11;
    DMTarea->Insert(otra);
    // Gives the statement and its values without running it; both must go together to Consulta.
    const TSentencia s = DMTarea->SQLTareasCurso(3);
    QVERIFY(s.Sql.endsWith(QLatin1String("order by FechaAsignacion")));
    QSqlQuery q = DM->Consulta(s.Sql, s.Valores);
    QStringList filas;
    while (q.next())
      filas << q.value("Descripcion").toString() + QLatin1Char('|') +
                   q.value("NombreCurso").toString() + QLatin1Char('|') +
                   q.value("NombreAsignatura").toString();
    QCOMPARE(filas, QStringList({"Tarea de hace tiempo, con una |Primero A|Física",
                                 "Reciente|Primero A|Física"}));
    // A course without subjects still gives a statement that runs, with no rows.
    const TSentencia vacia = DMTarea->SQLTareasCurso(9);
    QVERIFY(!DM->Consulta(vacia.Sql, vacia.Valores).next());
  }
};

TIZARO_PRUEBA_DATOS_SIN_VENTANAS_MAIN(TstOOTarea)
#include "tst_ootarea.moc"
