#include "base/recursos.h"
#include "data/ootipo.h"
#include "support/fixturedatos.h"
#include "support/principal_datos.h"

#include <QFile>

namespace {

// The kinds of a list as "name=weight", in their order.
QStringList Describe(const std::vector<TTipoActividad> &tipos) {
  QStringList lista;
  for (const TTipoActividad &t : tipos)
    lista << t.Nombre + QLatin1Char('=') + QString::number(t.Peso);
  return lista;
}

} // namespace

class TstOOTipo : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixtureDatos> fx;

  // A task of `asignatura`; returns its code.
  qint32 Tarea(qint32 codigo, qint32 asignatura) {
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, Nota, "
                           "Periodo, Estado) VALUES (?, ?, 'Tarea', 10, 1, 'A')"),
            {codigo, asignatura});
    return codigo;
  }

private slots:
  void init() {
    fx = std::make_unique<TFixtureDatos>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (10, 3, 'Física', 0, 'S'), "
                           "(11, 3, 'Química', 1, 'S')"));
  }
  void cleanup() { fx.reset(); }

  // Kinds for every subject and a subject's own, which it uses instead; a
  // file made elsewhere gets the program's tables with its first kind.
  void ListasYOrden() {
    QCOMPARE(DM->TablasPropias(), TFixtureDatos::Origen == TFixtureDatos::Plantilla);
    QVERIFY(!DMTipo->HayTipos());
    QVERIFY(DMTipo->TiposAsignatura(10).empty());
    const qint32 examenes = DMTipo->Insert(0, QStringLiteral("Exámenes"), 60);
    const qint32 trabajos = DMTipo->Insert(0, QStringLiteral("Trabajos d'aula"), 30);
    const qint32 actitud = DMTipo->Insert(0, QStringLiteral("Actitud"), 10);
    const qint32 laboratorio = DMTipo->Insert(10, QStringLiteral("Laboratorio"), 12.5);
    QVERIFY(DM->TablasPropias());
    QVERIFY(DMTipo->HayTipos());
    QCOMPARE(Describe(DMTipo->GetTabla(0)),
             QStringList({"Exámenes=60", "Trabajos d'aula=30", "Actitud=10"}));
    QCOMPARE(Describe(DMTipo->TiposAsignatura(10)), QStringList{"Laboratorio=12.5"});
    QCOMPARE(Describe(DMTipo->TiposAsignatura(11)), Describe(DMTipo->GetTabla(0)));

    DMTipo->Update(trabajos, QStringLiteral("Trabajos"), 25);
    DMTipo->Ordena({actitud, examenes, trabajos});
    QCOMPARE(Describe(DMTipo->GetTabla(0)),
             QStringList({"Actitud=10", "Exámenes=60", "Trabajos=25"}));
    // A kind added after an order goes last.
    DMTipo->Insert(0, QStringLiteral("Cuaderno"), 5);
    QCOMPARE(Describe(DMTipo->GetTabla(0)).last(), QStringLiteral("Cuaderno=5"));

    // Deleting a kind leaves its tasks without one.
    DMTipo->SetTipoTarea(Tarea(1, 11), {examenes, 2.0});
    DMTipo->SetTipoTarea(Tarea(2, 10), {laboratorio, std::nullopt});
    QCOMPARE(DMTipo->GetTipoTarea(1), (TTipoTarea{examenes, 2.0}));
    QCOMPARE(DMTipo->GetTipoTarea(2), (TTipoTarea{laboratorio, std::nullopt}));
    QCOMPARE(DMTipo->TareasDelTipo(examenes), 1);
    DMTipo->Delete(examenes);
    QCOMPARE(DMTipo->GetTipoTarea(1), TTipoTarea{});
    QCOMPARE(DMTipo->TareasDelTipo(examenes), 0);
    QCOMPARE(DMTipo->TareasDelTipo(laboratorio), 1);
  }

  // The tasks a weighted figure leaves out: in a subject with kinds (its
  // own, or those for every subject), those without one of its kinds.
  void TareasSinTipo() {
    for (qint32 t = 1; t <= 3; ++t)
      Tarea(t, 10);
    for (qint32 t = 4; t <= 5; ++t)
      Tarea(t, 11);
    QCOMPARE(DMTipo->TareasSinTipo(), 0); // no kinds: every figure is an average

    const qint32 laboratorio = DMTipo->Insert(10, QStringLiteral("Laboratorio"), 100);
    QCOMPARE(DMTipo->TareasSinTipo(), 3); // Química has no kinds: its tasks count
    DMTipo->SetTipoTarea(1, {laboratorio, std::nullopt});
    QCOMPARE(DMTipo->TareasSinTipo(), 2);

    const qint32 examenes = DMTipo->Insert(0, QStringLiteral("Exámenes"), 100);
    QCOMPARE(DMTipo->TareasSinTipo(), 4); // now Química's two as well
    DMTipo->SetTipoTarea(4, {examenes, std::nullopt});
    // A kind for every subject is not Física's: it has its own.
    DMTipo->SetTipoTarea(2, {examenes, std::nullopt});
    // A weight of 0 inside its kind counts for nothing.
    DMTipo->SetTipoTarea(5, {examenes, 0.0});
    QCOMPARE(DMTipo->TareasSinTipo(), 3);

    DMTipo->Delete(laboratorio);
    // Física falls back on the kinds for every subject.
    QCOMPARE(DMTipo->TareasSinTipo(), 3); // tasks 1, 3 and 5
  }

  // A file that cannot be written reads no kinds and is told why it takes
  // none, whether it holds the program's tables or not.
  void SoloLectura() {
    const QString ruta = fx->RutaBD();
    const QFile::Permissions antes = QFile::permissions(ruta);
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::ReadUser);
    DM->AbreBD(ruta);
    QFile::setPermissions(ruta, antes);
    QVERIFY(DM->SoloLectura());
    QVERIFY(!DMTipo->HayTipos());
    QCOMPARE(DMTipo->TareasSinTipo(), 0);
    try {
      DMTipo->Insert(0, QStringLiteral("Exámenes"), 60);
      QFAIL("a kind was written into a read-only file");
    } catch (const ErrorBD &e) {
      QCOMPARE(QString::fromUtf8(e.what()), stBDSoloLectura);
    }
    try {
      DMTipo->SetTipoTarea(1, {1, std::nullopt});
      QFAIL("a task's kind was written into a read-only file");
    } catch (const ErrorBD &e) {
      QCOMPARE(QString::fromUtf8(e.what()), stBDSoloLectura);
    }
  }
};

TIZARO_PRUEBA_DATOS_SIN_VENTANAS_MAIN(TstOOTipo)
#include "tst_ootipo.moc"
