#include "data/datamodule.h"
#include "data/ooasignatura.h"
#include "data/oocurso.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QComboBox>
#include <QSqlQueryModel>

namespace {

QStringList Items(const QComboBox &c) {
  QStringList items;
  for (int i = 0; i < c.count(); ++i)
    items << c.itemText(i) + QLatin1Char('=') + c.itemData(i).toString();
  return items;
}

QStringList Nombres(QSqlQuery q, const char *codigo) {
  QStringList nombres;
  while (q.next())
    nombres << q.value("Nombre").toString() + QLatin1Char('=') + q.value(codigo).toString();
  return nombres;
}

} // namespace

class TstOOCurso : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

private slots:
  void init() { fx = std::make_unique<TFixture>(); }
  void cleanup() { fx.reset(); }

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
    DMCurso->Update(1, nombre + nombre, 0);
    QCOMPARE(DMCurso->GetNombre(1), nombre + nombre);
    QCOMPARE(DMCurso->GetNombre(2), QStringLiteral("Otro"));

    DMAsignatura->Insert(1, nombre, 0);
    QCOMPARE(DMAsignatura->GetNombre(1), nombre);
    DMAsignatura->Update(1, nombre + QLatin1Char('!'), 3);
    QCOMPARE(DMAsignatura->GetNombre(1), nombre + QLatin1Char('!'));
    QCOMPARE(fx->Dato(QStringLiteral("SELECT CodCurso FROM asignatura")).toInt(), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Activo FROM asignatura")).toString(), "S");
  }

  // Editors order equal positions by name, lists and the chooser by code;
  // only the chooser leaves inactive courses out.
  void ListasDeCursos() {
    DMCurso->Insert(QStringLiteral("Zeta"), 1);    // 1
    DMCurso->Insert(QStringLiteral("Alfa"), 1);    // 2
    DMCurso->Insert(QStringLiteral("Primero"), 0); // 3
    fx->Sql(QStringLiteral("UPDATE curso SET Activo='N' WHERE CodCurso=2"));
    QCOMPARE(Nombres(DMCurso->GetTabla(), "CodCurso"),
             QStringList({"Primero=3", "Alfa=2", "Zeta=1"}));

    QComboBox combo;
    combo.addItem(QStringLiteral("viejo"), 99);
    DMCurso->LlenaCombo(&combo);
    QCOMPARE(Items(combo), QStringList({"Primero=3", "Zeta=1", "Alfa=2"}));
    QCOMPARE(combo.currentIndex(), -1);

    DM->AbreModelo(DMCurso->qrySeleccion, DMCurso->SQLSeleccion);
    QCOMPARE(DMCurso->qrySeleccion->rowCount(), 2);
    QCOMPARE(DMCurso->qrySeleccion->index(0, 0).data().toString(), QStringLiteral("Primero"));
    QCOMPARE(DMCurso->qrySeleccion->index(1, 1).data().toInt(), 1);
  }

  void ListaVacia() {
    QComboBox combo;
    combo.addItem(QStringLiteral("viejo"), 99);
    DMCurso->LlenaCombo(&combo);
    QCOMPARE(combo.count(), 0);
    QCOMPARE(combo.currentIndex(), -1);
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
    fx->Sql(QStringLiteral("UPDATE asignatura SET Activo='N' WHERE CodAsignatura=1"));
    QCOMPARE(Nombres(DMAsignatura->GetTabla(1), "CodAsignatura"),
             QStringList({"Matemáticas=3", "Biología=2", "Química=1"}));
    QComboBox combo;
    DMAsignatura->LlenaCombo(&combo, 1);
    QCOMPARE(Items(combo), QStringList({"Matemáticas=3", "Biología=2"}));
    QCOMPARE(combo.currentIndex(), -1);
  }

  void NotasDeUnaAsignatura() {
    DMAsignatura->Insert(1, QStringLiteral("Física"), 0);
    DMAsignatura->Insert(1, QStringLiteral("Química"), 1);
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion) VALUES (1, 'Examen')"));
    QVERIFY(!DMAsignatura->ExistenNotas(1)); // a task without grades
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (5, 1, 7, '')"));
    QVERIFY(DMAsignatura->ExistenNotas(1));
    QVERIFY(!DMAsignatura->ExistenNotas(2));
    DMAsignatura->Delete(1);
    QCOMPARE(DMAsignatura->GetNombre(1), QString());
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM tarea")).toInt(), 1);
  }
};

TIZARO_PRUEBA_MAIN(TstOOCurso)
#include "tst_oocurso.moc"
