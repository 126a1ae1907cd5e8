#include "data/ooestudiante.h"
#include "data/oovalores.h"
#include "support/fixturedatos.h"
#include "support/principal_datos.h"

class TstOOEstudiante : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixtureDatos> fx;

  QStringList Lista(qint32 curso) {
    QStringList nombres;
    for (const TItemLista &item : DMEstudiante->GetTabla(curso))
      nombres << item.Nombre;
    return nombres;
  }

  static TEstudiante Estudiante(const QString &paterno, const QString &materno,
                                const QString &nombres, const QString &genero, qint32 curso) {
    TEstudiante e;
    e.Paterno = paterno;
    e.Materno = materno;
    e.Nombres = nombres;
    e.Genero = genero;
    e.CodCurso = curso;
    return e;
  }

private slots:
  void init() { fx = std::make_unique<TFixtureDatos>(); }
  void cleanup() { fx.reset(); }

  void AltaYLectura() {
    TEstudiante alta = Estudiante("D'Angelo", "Núñez", "María José", "F", 3);
    alta.Identificacion = QStringLiteral("') OR 1=1 --");
    DMEstudiante->Insert(alta);
    QCOMPARE(DMEstudiante->GetDatos(1), alta);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Activo FROM estudiante")).toString(), "S");
    QCOMPARE(DMEstudiante->GetCodCurso(1), 3);
    QCOMPARE(DMEstudiante->Cantidad(), 1);

    const TEstudiante cambio = Estudiante("Peña", "", "Ana", "M", 4);
    DMEstudiante->Update(1, cambio);
    QCOMPARE(DMEstudiante->GetDatos(1), cambio);
    // Given names first; an empty part adds no blank.
    QCOMPARE(DMEstudiante->GetNombre(1), QStringLiteral("Ana Peña"));
  }

  // Optional parts left empty are stored as empty texts, never as NULL,
  // both when the student is added and when it is changed.
  void PartesVaciasNoSonNulas() {
    const QString tipos = QStringLiteral("SELECT typeof(Materno) || typeof(Identificacion) "
                                         "FROM estudiante WHERE CodEstudiante = 1");
    TEstudiante e = Estudiante("Paz", QString(), "Ana", "F", 1);
    DMEstudiante->Insert(e);
    QCOMPARE(fx->Dato(tipos).toString(), QStringLiteral("texttext"));
    e.Materno = QStringLiteral("Soto");
    e.Identificacion = QStringLiteral("123");
    DMEstudiante->Update(1, e);
    e.Materno = QString();
    e.Identificacion = QString();
    DMEstudiante->Update(1, e);
    QCOMPARE(fx->Dato(tipos).toString(), QStringLiteral("texttext"));
  }

  void CodigoInexistente() {
    QCOMPARE(DMEstudiante->GetDatos(42), TEstudiante());
    QCOMPARE(DMEstudiante->GetNombre(42), QString());
    QCOMPARE(DMEstudiante->GetCodCurso(42), 0);
    QVERIFY(!DMEstudiante->TieneNotas(42));
  }

  // The grades go with the student; the history stays.
  void BorrarConNotas() {
    DMEstudiante->Insert(Estudiante("Paz", "Soto", "Luis", "M", 1));
    DMEstudiante->Insert(Estudiante("Rey", "Vega", "Eva", "F", 1));
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 1, 8, ''), (1, 2, 6, ''), "
                           "(2, 1, 9, '')"));
    fx->Sql(QStringLiteral("INSERT INTO historial (CodEstudiante, Obs) VALUES (1, 'Atento')"));
    QVERIFY(DMEstudiante->TieneNotas(1));
    DMEstudiante->Delete(1);
    QCOMPARE(DMEstudiante->Cantidad(), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM evaluacion")).toInt(), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM historial")).toInt(), 1);
  }

  // A failure half-way leaves the student and the grades as they were.
  void BorrarEsUnaSolaOperacion() {
    DMEstudiante->Insert(Estudiante("Paz", "Soto", "Luis", "M", 1));
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 1, 8, '')"));
    fx->Sql(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE DELETE ON evaluacion "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    QVERIFY_THROWS_EXCEPTION(ErrorBD, DMEstudiante->Delete(1));
    QCOMPARE(DMEstudiante->Cantidad(), 1);
    QVERIFY(DMEstudiante->TieneNotas(1));
  }

  // Another program may leave the second surname or the document NULL: the
  // name still shows, with the missing part empty.
  void PartesNulas() {
    fx->Sql(QStringLiteral("INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, "
                           "Identificacion, Genero, Activo, CodCurso) VALUES "
                           "(1, 'Paz', NULL, 'Ana', NULL, 'F', 'S', 1), "
                           "(2, NULL, 'Ríos', 'Eva', NULL, NULL, 'S', 1)"));
    QCOMPARE(Lista(1), QStringList({" Ríos Eva", "Paz Ana"}));
    QCOMPARE(DMEstudiante->GetDatos(1), Estudiante("Paz", "", "Ana", "F", 1));
    DMValores->SetNumero(TClave::UnirApellidos, 1);
    QCOMPARE(Lista(1), QStringList({"Paz Ana", " Ríos Eva"}));
  }

  // A missing part, NULL or empty, leaves no double blank and no blank at
  // the end, in both layouts of the name. An empty first surname still
  // begins the list name with a blank: the student chooser finds such
  // students by a typed blank.
  void NombreSinBlancosDeMas_data() {
    QTest::addColumn<QString>("partes"); // Paterno, Materno, Nombres as SQL
    QTest::addColumn<QString>("apellidosPrimero");
    QTest::addColumn<QString>("nombresPrimero");
    QTest::newRow("whole") << "'Mendoza', 'Ríos', 'Carla'"
                           << "Mendoza Ríos Carla"
                           << "Carla Mendoza Ríos";
    QTest::newRow("second surname NULL") << "'Mendoza', NULL, 'Carla'"
                                         << "Mendoza Carla"
                                         << "Carla Mendoza";
    QTest::newRow("second surname empty") << "'Mendoza', '', 'Carla'"
                                          << "Mendoza Carla"
                                          << "Carla Mendoza";
    QTest::newRow("first surname NULL") << "NULL, 'Ríos', 'Carla'"
                                        << " Ríos Carla"
                                        << "Carla Ríos";
    QTest::newRow("first surname empty") << "'', 'Ríos', 'Carla'"
                                         << " Ríos Carla"
                                         << "Carla Ríos";
    QTest::newRow("given names NULL") << "'Mendoza', 'Ríos', NULL"
                                      << "Mendoza Ríos"
                                      << "Mendoza Ríos";
    QTest::newRow("typed blanks kept") << "'de la Cruz', ' ', 'Ana María'"
                                       << "de la Cruz   Ana María"
                                       << "Ana María de la Cruz  ";
  }
  void NombreSinBlancosDeMas() {
    QFETCH(QString, partes);
    QFETCH(QString, apellidosPrimero);
    QFETCH(QString, nombresPrimero);
    fx->Sql(QStringLiteral("INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, "
                           "Genero, Activo, CodCurso) VALUES (1, %1, 'F', 'S', 1)")
                .arg(partes));
    QCOMPARE(Lista(1), QStringList{apellidosPrimero});
    QCOMPARE(DMEstudiante->GetNombre(1), nombresPrimero);
  }

  void Orden_data() {
    QTest::addColumn<int>("unir");
    QTest::addColumn<QStringList>("esperado");
    // Spanish order: accents do not count, "ñ" comes after "n". With the
    // surnames joined, an empty first surname sorts by the second one and
    // "PazSoto" comes after "PazosArce"; apart, an empty first surname
    // comes first and "Paz" before "Pazos".
    QTest::newRow("apart") << 0 << QStringList{" Ríos Ana",      "Álvarez Iván", "Nuñez Luz",
                                               "Núñez Abel",     "Ñandú Rosa",   "Paz Soto Luis",
                                               "Pazos Arce Eva", "Pérez Tito",   "Zeballos Leo"};
    QTest::newRow("joined") << 1 << QStringList{"Álvarez Iván", "Núñez Abel",     "Nuñez Luz",
                                                "Ñandú Rosa",   "Pazos Arce Eva", "Paz Soto Luis",
                                                "Pérez Tito",   " Ríos Ana",      "Zeballos Leo"};
    QTest::newRow("other value") << 7
                                 << QStringList{" Ríos Ana",      "Álvarez Iván", "Nuñez Luz",
                                                "Núñez Abel",     "Ñandú Rosa",   "Paz Soto Luis",
                                                "Pazos Arce Eva", "Pérez Tito",   "Zeballos Leo"};
  }
  void Orden() {
    QFETCH(int, unir);
    QFETCH(QStringList, esperado);
    DMValores->SetNumero(TClave::UnirApellidos, unir);
    DMEstudiante->Insert(Estudiante("Pazos", "Arce", "Eva", "F", 1));
    DMEstudiante->Insert(Estudiante("Paz", "Soto", "Luis", "M", 1));
    DMEstudiante->Insert(Estudiante("", "Ríos", "Ana", "F", 1));
    DMEstudiante->Insert(Estudiante("Pérez", "", "Tito", "M", 1));
    DMEstudiante->Insert(Estudiante("Abad", "", "Otro curso", "M", 2));
    DMEstudiante->Insert(Estudiante("Zeballos", "", "Leo", "M", 1));
    DMEstudiante->Insert(Estudiante("Ñandú", "", "Rosa", "F", 1));
    DMEstudiante->Insert(Estudiante("Álvarez", "", "Iván", "M", 1));
    DMEstudiante->Insert(Estudiante("Núñez", "", "Abel", "M", 1));
    DMEstudiante->Insert(Estudiante("Nuñez", "", "Luz", "F", 1));
    fx->Sql(QStringLiteral("UPDATE estudiante SET Activo='N' WHERE CodEstudiante=4"));
    QCOMPARE(Lista(1), esperado); // inactive students included
  }
};

TIZARO_PRUEBA_DATOS_SIN_VENTANAS_MAIN(TstOOEstudiante)
#include "tst_ooestudiante.moc"
