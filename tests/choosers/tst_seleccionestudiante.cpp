#include "base/recursos.h"
#include "choosers/seleccioncurso.h"
#include "choosers/seleccionestudiante.h"
#include "data/oovalores.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QPushButton>
#include <QTableView>

#include <stdexcept>

class TstSeleccionEstudiante : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  static QTableView *Grid(QDialog &d) { return d.findChild<QTableView *>("grdEstudiantes"); }
  static QString Actual(QDialog &d) {
    const QModelIndex i = Grid(d)->currentIndex();
    return i.isValid() ? i.siblingAtColumn(0).data().toString() : QString();
  }
  static QStringList Lista(QDialog &d) {
    QStringList lista;
    for (int r = 0; r < Grid(d)->model()->rowCount(); ++r)
      lista << Grid(d)->model()->index(r, 0).data().toString();
    return lista;
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral(
        "INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, Genero, Activo, "
        "CodCurso) VALUES (1, 'Pazos', 'Arce', 'Eva', 'F', 'S', 1), "
        "(2, 'Paz', 'Soto', 'Luis', 'M', 'S', 1), (3, '', 'Ríos', 'Ana', 'F', 'S', 1), "
        "(4, 'Abad', 'Luna', 'Iñigo', 'M', 'N', 1), (5, 'Abad', 'Mora', 'Otro', 'M', 'S', 2)"));
  }
  void cleanup() { fx.reset(); }

  // A step of a command's script: choose row `fila` of the chooser.
  static TGuionModal::Paso EligeFila(int fila) {
    return [fila](QDialog *d) {
      auto *lista = d->findChild<QTableView *>();
      lista->setCurrentIndex(lista->model()->index(fila, 0));
      Pulsa(*d, "btnAceptar");
      return d->result();
    };
  }

  void ListaYOrden() {
    TfrmSeleccionEstudiante dlg;
    dlg.CodCurso = 1;
    dlg.show();
    // Active students only; an empty first surname comes first.
    QCOMPARE(Lista(dlg), QStringList({" Ríos Ana", "Paz Soto Luis", "Pazos Arce Eva"}));
    QCOMPARE(Actual(dlg), QStringLiteral(" Ríos Ana"));
    dlg.hide();
    // The setting takes effect at the next showing: the texts joined,
    // "PazosArceEva" before "PazSotoLuis".
    DMValores->SetNumero(TClave::UnirApellidos, 1);
    dlg.show();
    QCOMPARE(Lista(dlg), QStringList({"Pazos Arce Eva", "Paz Soto Luis", " Ríos Ana"}));
  }

  void BusquedaMientrasSeEscribe() {
    TfrmSeleccionEstudiante dlg;
    dlg.CodCurso = 1;
    dlg.show();
    QTest::keyClicks(Grid(dlg), QStringLiteral("pazo"));
    QCOMPARE(Actual(dlg), QStringLiteral("Pazos Arce Eva"));
    QTest::keyClick(Grid(dlg), Qt::Key_PageUp);
    QCOMPARE(dlg.CadenaBuscada(), QString());
    QTest::keyClicks(Grid(dlg), QStringLiteral("r")); // a letter does not find " Ríos"
    QCOMPARE(Actual(dlg), QStringLiteral(" Ríos Ana"));
    QCOMPARE(dlg.CadenaBuscada(), QStringLiteral("r"));
    QTest::keyClick(Grid(dlg), Qt::Key_Down);
    QCOMPARE(Actual(dlg), QStringLiteral("Paz Soto Luis"));
    QTest::keyClicks(Grid(dlg), QStringLiteral(" r")); // a blank does
    QCOMPARE(Actual(dlg), QStringLiteral(" Ríos Ana"));
    QTest::keyClick(Grid(dlg), Qt::Key_Down);
    dlg.findChild<QPushButton *>("btnAceptar")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.CodEstudiante, 2);
  }

  // Another program may have left the second surname NULL: the name shows,
  // with no double blank.
  void NombreConPartesNulas() {
    fx->Sql(QStringLiteral("INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, "
                           "Activo, CodCurso) VALUES (6, 'Álvarez', NULL, 'Iván', 'S', 3)"));
    TfrmSeleccionEstudiante dlg;
    dlg.CodCurso = 3;
    dlg.show();
    QCOMPARE(Lista(dlg), QStringList{"Álvarez Iván"});
    Teclea(Grid(dlg), QStringLiteral("alv"));
    QCOMPARE(Actual(dlg), QStringLiteral("Álvarez Iván"));
  }

  // The course and student walk: every student chosen gets the action and
  // the student chooser comes back; a course without students and the
  // student chooser cancelled go back to the courses; cancelling the
  // courses ends it, and both choosers go.
  void Recorrido() {
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Primero A', 0, 'S'), "
                           "(2, 'Segundo B', 1, 'S'), (3, 'Sin alumnos', 2, 'S')"));
    QList<qint32> elegidos;
    TGuionModal guion;
    guion
        .Luego(EligeFila(0)) // Primero A
        .Luego(EligeFila(1)) // Paz Soto Luis
        .Luego(EligeFila(0)) // " Ríos Ana"
        .Cancela()
        .Luego(EligeFila(2)) // Sin alumnos
        .Pulsa(QStringLiteral("btnAceptar"))
        .Cancela();
    RecorreEstudiantes(nullptr, [&](qint32 CodEstudiante) {
      elegidos << CodEstudiante;
      QVERIFY(frmSeleccionCurso && frmSeleccionEstudiante);
    });
    QCOMPARE(elegidos, QList<qint32>({2, 3}));
    QCOMPARE(guion.Mostrados,
             QStringList({"TfrmSeleccionCurso", "TfrmSeleccionEstudiante",
                          "TfrmSeleccionEstudiante", "TfrmSeleccionEstudiante",
                          "TfrmSeleccionCurso", "TfrmSeleccionEstudiante", "TfrmSeleccionCurso"}));
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stElijaEstudiante});
    QVERIFY(!frmSeleccionCurso && !frmSeleccionEstudiante);
  }

  // No active course: the course chooser's message ends the walk.
  void RecorridoSinCursos() {
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Antiguo', 0, 'N')"));
    TGuionModal guion;
    guion.Pulsa(QStringLiteral("btnAceptar"));
    bool llamada = false;
    RecorreEstudiantes(nullptr, [&](qint32) { llamada = true; });
    QVERIFY(!llamada);
    QCOMPARE(guion.Mostrados, QStringList{"TfrmSeleccionCurso"});
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stElijaCurso});
  }

  // An error in the action leaves the walk, and the choosers go with it.
  void RecorridoConError() {
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Primero A', 0, 'S')"));
    TGuionModal guion;
    guion.Luego(EligeFila(0)).Luego(EligeFila(0));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, RecorreEstudiantes(nullptr, [](qint32) {
                               throw std::runtime_error("disco lleno");
                             }));
    QVERIFY(!frmSeleccionCurso && !frmSeleccionEstudiante);
  }

  // A large school's course list finds its students through the index of
  // courses, never by reading every student. A file made elsewhere may have
  // no index at all.
  void ListaSinRecorrerTodosLosEstudiantes() {
    if (TFixture::Origen == TFixture::Ajena)
      QSKIP("a file made elsewhere has no index to use");
    fx->Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 1500) INSERT INTO estudiante (CodEstudiante, Paterno, "
                           "Materno, Nombres, Genero, Activo, CodCurso) "
                           "SELECT i, 'P' || i, 'M', 'N', 'F', 'S', i % 40 + 1 FROM n"));
    fx->Sql(QStringLiteral("ANALYZE"));
    TfrmSeleccionEstudiante dlg;
    dlg.CodCurso = 3;
    QVector<TSentencia> registro;
    DM->FijaRegistro(&registro);
    dlg.show();
    DM->FijaRegistro(nullptr);
    QVERIFY(!registro.isEmpty());
    const QStringList recorridos = RecorridosCompletos(registro);
    QVERIFY2(recorridos.isEmpty(), qPrintable(recorridos.join(QLatin1Char('\n'))));
  }

  void CursoSinEstudiantes() {
    TfrmSeleccionEstudiante dlg;
    dlg.CodCurso = 9;
    dlg.show();
    QTest::keyClicks(Grid(dlg), QStringLiteral("a"));
    dlg.findChild<QPushButton *>("btnAceptar")->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(dlg.CodEstudiante, 0);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stElijaEstudiante});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtInformation);
    QVERIFY(!fx->Grabadora.Mensajes[0].Estandar);
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstSeleccionEstudiante)
#include "tst_seleccionestudiante.moc"
