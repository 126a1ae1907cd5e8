#include "data/ooestudiante.h"
#include "data/oovalores.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

class TstOOEstudiante : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  QStringList Lista(qint32 curso) {
    QStringList nombres;
    for (QSqlQuery q = DMEstudiante->GetTabla(curso); q.next();)
      nombres << q.value("NombreCompleto").toString();
    return nombres;
  }

private slots:
  void init() { fx = std::make_unique<TFixture>(); }
  void cleanup() { fx.reset(); }

  void AltaYLectura() {
    DMEstudiante->Insert(QStringLiteral("D'Angelo"), QStringLiteral("Núñez"),
                         QStringLiteral("María José"), QStringLiteral("') OR 1=1 --"),
                         QStringLiteral("F"), 3);
    QString paterno, materno, nombres, identificacion, genero;
    qint32 curso = 0;
    DMEstudiante->GetDatos(1, paterno, materno, nombres, identificacion, genero, curso);
    QCOMPARE(QStringList({paterno, materno, nombres, identificacion, genero}),
             QStringList({"D'Angelo", "Núñez", "María José", "') OR 1=1 --", "F"}));
    QCOMPARE(curso, 3);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Activo FROM estudiante")).toString(), "S");
    QCOMPARE(DMEstudiante->GetCodCurso(1), 3);
    QCOMPARE(DMEstudiante->Cantidad(), 1);

    DMEstudiante->Update(1, QStringLiteral("Peña"), QString(), QStringLiteral("Ana"), QString(),
                         QStringLiteral("M"), 4);
    DMEstudiante->GetDatos(1, paterno, materno, nombres, identificacion, genero, curso);
    QCOMPARE(QStringList({paterno, materno, nombres, identificacion, genero}),
             QStringList({"Peña", "", "Ana", "", "M"}));
    QCOMPARE(curso, 4);
    // Given names first; an empty part keeps its blank.
    QCOMPARE(DMEstudiante->GetNombre(1), QStringLiteral("Ana Peña "));
  }

  void CodigoInexistente() {
    QString paterno = "x", materno = "x", nombres = "x", identificacion = "x", genero = "x";
    qint32 curso = 9;
    DMEstudiante->GetDatos(42, paterno, materno, nombres, identificacion, genero, curso);
    QCOMPARE(paterno + materno + nombres + identificacion + genero, QString());
    QCOMPARE(curso, 0);
    QCOMPARE(DMEstudiante->GetNombre(42), QString());
    QCOMPARE(DMEstudiante->GetCodCurso(42), 0);
    QVERIFY(!DMEstudiante->TieneNotas(42));
  }

  // The grades go with the student; the history stays.
  void BorrarConNotas() {
    DMEstudiante->Insert("Paz", "Soto", "Luis", "", "M", 1);
    DMEstudiante->Insert("Rey", "Vega", "Eva", "", "F", 1);
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 1, 8, ''), (1, 2, 6, ''), "
                           "(2, 1, 9, '')"));
    fx->Sql(QStringLiteral("INSERT INTO historial (CodEstudiante, Obs) VALUES (1, 'Atento')"));
    QVERIFY(DMEstudiante->TieneNotas(1));
    DMEstudiante->Delete(1);
    QCOMPARE(DMEstudiante->Cantidad(), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM evaluacion")).toInt(), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM historial")).toInt(), 1);
  }

  void Orden_data() {
    QTest::addColumn<int>("unir");
    QTest::addColumn<QStringList>("esperado");
    // With the surnames joined, " Ríos" + "Zapata" sorts by the second
    // surname; apart, an empty first surname comes first.
    QTest::newRow("apart") << 0
                           << QStringList{" Ríos Ana", "Paz Soto Luis", "Pazos Arce Eva",
                                          "Pérez  Tito"};
    QTest::newRow("joined") << 1
                            << QStringList{"Paz Soto Luis", "Pazos Arce Eva", "Pérez  Tito",
                                           " Ríos Ana"};
    QTest::newRow("other value") << 7
                                 << QStringList{" Ríos Ana", "Paz Soto Luis", "Pazos Arce Eva",
                                                "Pérez  Tito"};
  }
  void Orden() {
    QFETCH(int, unir);
    QFETCH(QStringList, esperado);
    DMValores->SetNumero(QStringLiteral("UNIRAPELLIDOS"), unir);
    DMEstudiante->Insert("Pazos", "Arce", "Eva", "", "F", 1);
    DMEstudiante->Insert("Paz", "Soto", "Luis", "", "M", 1);
    DMEstudiante->Insert("", "Ríos", "Ana", "", "F", 1);
    DMEstudiante->Insert("Pérez", "", "Tito", "", "M", 1);
    DMEstudiante->Insert("Abad", "", "Otro curso", "", "M", 2);
    fx->Sql(QStringLiteral("UPDATE estudiante SET Activo='N' WHERE CodEstudiante=4"));
    QCOMPARE(Lista(1), esperado); // inactive students included
  }
};

TIZARO_PRUEBA_MAIN(TstOOEstudiante)
#include "tst_ooestudiante.moc"
