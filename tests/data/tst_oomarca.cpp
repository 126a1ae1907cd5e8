// Marks beside grades: stored in the program's own table, read through the
// one rule (a real grade wins), made on a file that lacks the table.
#include "data/ooestudiante.h"
#include "data/oomarca.h"
#include "data/ootarea.h"
#include "support/fixturedatos.h"
#include "support/principal_datos.h"

class TstOOMarca : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixtureDatos> fx;

  static TEscala Escala(double minima) {
    TEscala e;
    e.Minima = minima;
    e.Maxima = 10;
    e.Aprobacion = 5;
    return e;
  }
  int Marcas() { return fx->Dato(QStringLiteral("SELECT COUNT(*) FROM marca")).toInt(); }

private slots:
  void init() {
    fx = std::make_unique<TFixtureDatos>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (10, 3, 'Física', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO tarea VALUES (9, 10, 'Informe', '2026-03-02', "
                           "'2026-03-09', 10, 1, 'E')"));
    for (int e = 1; e <= 3; ++e)
      fx->Sql(
          QStringLiteral("INSERT INTO estudiante VALUES (?, 'Paz', '', 'Ana', '', 'F', 'S', 3)"),
          {e});
  }
  void cleanup() { fx.reset(); }

  // A cell holds a grade or a mark, never both; an empty cell holds neither.
  void GuardaYLee_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("marca"); // stored in `marca`; empty: no row
    QTest::addColumn<QVariant>("nota"); // stored in `evaluacion`; invalid: no row
    QTest::newRow("NP") << "NP"
                        << "NP" << QVariant();
    QTest::newRow("exento") << "*"
                            << "EX" << QVariant();
    QTest::newRow("grade") << "7"
                           << "" << QVariant(7.0);
    QTest::newRow("empty") << ""
                           << "" << QVariant();
  }
  void GuardaYLee() {
    QFETCH(QString, texto);
    QFETCH(QString, marca);
    QFETCH(QVariant, nota);
    const TEscala escala = Escala(1);
    // Whatever the cell held before is replaced.
    DMTarea->GuardaCalificacion(9, 1, {std::nullopt, TMarca::Exento});
    DMTarea->GuardaCalificacion(9, 1, {6.0, TMarca::Ninguna});
    TCalificacion c;
    QVERIFY(escala.Acepta(texto, c));
    DMTarea->GuardaCalificacion(9, 1, c);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Marca FROM marca WHERE CodEstudiante=1")).toString(),
             marca);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Nota FROM evaluacion WHERE CodEstudiante=1")), nota);
    QCOMPARE(DMTarea->GetCalificacion(9, 1, escala), c);
    QCOMPARE(DMTarea->CalificacionesTarea(9, 3, escala).value(1), c);
    QCOMPARE(DMTarea->CalificacionesTarea(9, 3, escala).contains(1), !c.Vacia());
  }

  // A grade another program writes into the cell later wins over the mark;
  // a stored 0 while the minimum is above 0 is no grade, and the mark holds.
  void LaNotaGana_data() {
    QTest::addColumn<double>("minima");
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("muestra");
    QTest::newRow("a real grade") << 1.0 << "8"
                                  << "8";
    QTest::newRow("a grade as text with a comma") << 1.0 << "'7,5'"
                                                  << "8";
    QTest::newRow("0 for not graded") << 1.0 << "0"
                                      << "NP";
    QTest::newRow("0 is a grade") << 0.0 << "0"
                                  << "0";
  }
  void LaNotaGana() {
    QFETCH(double, minima);
    QFETCH(QString, guardada);
    QFETCH(QString, muestra);
    const TEscala escala = Escala(minima);
    DMTarea->GuardaCalificacion(9, 2, {std::nullopt, TMarca::NoPresentado});
    fx->Sql(
        QStringLiteral("INSERT OR REPLACE INTO evaluacion VALUES (2, 9, %1, '')").arg(guardada));
    QCOMPARE(escala.Muestra(DMTarea->GetCalificacion(9, 2, escala)), muestra);
    QCOMPARE(escala.Muestra(DMTarea->CalificacionesTarea(9, 3, escala).value(2)), muestra);
  }

  // A task or a student deleted takes its marks along.
  void BorradoConMarcas() {
    DMTarea->GuardaCalificacion(9, 1, {std::nullopt, TMarca::NoPresentado});
    DMTarea->GuardaCalificacion(9, 2, {std::nullopt, TMarca::Exento});
    DMEstudiante->Delete(1);
    QCOMPARE(Marcas(), 1);
    DMTarea->Delete(9);
    QCOMPARE(Marcas(), 0);
  }

  // A file without the program's tables reads no marks, gets them with the
  // first mark, and forgets them again when that change is undone.
  void SinTablasPropias() {
    for (const char *tabla : {"marca", "tipoactividad", "tareatipo"})
      fx->Sql(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(tabla)));
    DM->AbreBD(fx->RutaBD());
    QCOMPARE(DMMarca->GetMarca(9, 1), TMarca::Ninguna);
    QVERIFY(DMMarca->MarcasTarea(9).isEmpty());
    DMTarea->GuardaCalificacion(9, 1, {5.0, TMarca::Ninguna}); // a grade makes no table
    QVERIFY(!DM->TablaPropia(QStringLiteral("marca")));
    {
      TTransaccion deshecha(*DM);
      DMTarea->GuardaCalificacion(9, 1, {std::nullopt, TMarca::NoPresentado});
      QVERIFY(DM->TablaPropia(QStringLiteral("marca")));
    }
    QVERIFY(!DM->TablaPropia(QStringLiteral("marca")));
    QCOMPARE(DMMarca->GetMarca(9, 1), TMarca::Ninguna);
    DMTarea->GuardaCalificacion(9, 1, {std::nullopt, TMarca::NoPresentado});
    QCOMPARE(DMMarca->GetMarca(9, 1), TMarca::NoPresentado);
    QVERIFY(DM->TablasPropias());
  }
};

TIZARO_PRUEBA_DATOS_SIN_VENTANAS_MAIN(TstOOMarca)
#include "tst_oomarca.moc"
