// Grading a whole course in one task, in a grid.
#include "base/recursos.h"
#include "data/datamodule.h"
#include "data/oovalores.h"
#include "grading/gridnotas.h"
#include "grading/revisiontarea.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QClipboard>
#include <QPushButton>
#include <QSqlDatabase>

namespace {

TGridNotas *Grid(QDialog &dlg) { return dlg.findChild<TGridNotas *>(QStringLiteral("grdNotas")); }

QWidget *Editor(QTableWidget *grid) { return grid->indexWidget(grid->currentIndex()); }

// Types into the grade of `fila` as a teacher does: the first key on the
// grid opens the editor, the others go to it.
void TecleaNota(QTableWidget *grid, int fila, const QString &texto) {
  grid->setCurrentCell(fila, TGridNotas::colNota);
  QTest::keyClicks(grid, texto.left(1));
  QWidget *editor = Editor(grid);
  if (!editor)
    qFatal("Typing %s did not open the grade editor", qPrintable(texto.left(1)));
  QTest::keyClicks(editor, texto.mid(1));
}

// Enter in the open editor; the delegate commits on the next turn of the
// event loop.
void Enter(QTableWidget *grid) {
  QTest::keyClick(Editor(grid), Qt::Key_Return);
  QCoreApplication::processEvents();
}

QStringList Notas(const TGridNotas *grid) {
  QStringList notas;
  for (int fila = 0; fila < grid->rowCount(); ++fila)
    notas << grid->Nota(fila);
  return notas;
}

QList<int> Modificadas(const TGridNotas *grid) {
  QList<int> filas;
  for (int fila = 0; fila < grid->rowCount(); ++fila) {
    if (grid->Modificada(fila))
      filas << fila;
  }
  return filas;
}

void Escala(int maxima, int minima, int decimales) {
  DMValores->SetNumero(QStringLiteral("NOTAMAXIMA"), maxima);
  DMValores->SetNumero(QStringLiteral("NOTAMINIMA"), minima);
  DMValores->SetNumero(QStringLiteral("DECIMALES"), decimales);
}

// Another program reading the file, inside a transaction: until it ends,
// nobody can commit a change.
class TLector {
public:
  explicit TLector(const QString &ruta) {
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), NOMBRE);
    bd.setDatabaseName(ruta);
    bd.open();
    QSqlQuery q(bd);
    Leyendo = q.exec(QStringLiteral("BEGIN")) &&
              q.exec(QStringLiteral("SELECT COUNT(*) FROM evaluacion")) && q.next();
  }
  ~TLector() {
    QSqlDatabase::database(NOMBRE).close();
    QSqlDatabase::removeDatabase(NOMBRE);
  }
  void Termina() { QSqlQuery(QSqlDatabase::database(NOMBRE)).exec(QStringLiteral("COMMIT")); }

  bool Leyendo = false;

private:
  inline static const QString NOMBRE = QStringLiteral("lector");
};

const QString DESCARTAR =
    QStringLiteral("Hay notas modificadas que no se han guardado. ¿Desea descartarlas?");

} // namespace

class TstRevisionTarea : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  std::unique_ptr<TfrmRevisionTarea> Abre(qint32 codTarea = 1) {
    auto dlg = std::make_unique<TfrmRevisionTarea>();
    dlg->CodTarea = codTarea;
    dlg->show();
    if (!QTest::qWaitForWindowActive(dlg.get()))
      qWarning("The grading dialog did not become active");
    return dlg;
  }

  // The grades of task 1 as "student:grade:comment", by student.
  QStringList Evaluaciones() {
    QStringList filas;
    for (QSqlQuery q = DM->Consulta(QStringLiteral(
             "SELECT CodEstudiante, Nota, Obs FROM evaluacion WHERE CodTarea=1 ORDER BY 1"));
         q.next();)
      filas << QStringLiteral("%1:%2:%3")
                   .arg(q.value(0).toString(), QString::number(q.value(1).toDouble()),
                        q.value(2).toString());
    return filas;
  }

  void Nota(qint32 codEstudiante, double nota, const QString &obs = QString()) {
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (?, 1, ?, ?)"),
            {codEstudiante, nota, obs});
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Primero A', 0, 'S'), "
                           "(2, 'Segundo B', 1, 'S'), (3, 'Tercero C', 2, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura (CodAsignatura, CodCurso, Nombre, Orden, "
                           "Activo) VALUES (1, 1, 'Física', 0, 'S'), (2, 3, 'Música', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, Periodo, "
                           "Estado) VALUES (1, 1, 'Informe de laboratorio', 1, 'A'), "
                           "(2, 2, 'Canto', 1, 'A')"));
    // Inserted out of order: the grid lists them by name.
    fx->Sql(QStringLiteral(
        "INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, Genero, Activo, "
        "CodCurso) VALUES (5, 'Vargas', 'Lima', 'Juan', 'M', 'S', 1), "
        "(2, 'Pérez', 'Soto', 'Luis', 'M', 'S', 1), (1, 'Paz', 'Soto', 'Ana', 'F', 'S', 1), "
        "(3, 'Quispe', 'Mamani', 'Rosa', 'F', 'N', 1), (4, 'Arce', 'Rojas', 'Eva', 'F', 'S', 2)"));
  }
  void cleanup() { fx.reset(); }

  // One row per student of the task's course, in name order, with the code
  // hidden beside it.
  void Filas() {
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Revisión y evaluación de tareas"));
    QCOMPARE(g->horizontalHeaderItem(0)->text(), QStringLiteral("Nombre del estudiante"));
    QCOMPARE(g->horizontalHeaderItem(1)->text(), QStringLiteral("Nota"));
    QVERIFY(g->isColumnHidden(TGridNotas::colCodigo));
    QStringList filas;
    for (int fila = 0; fila < g->rowCount(); ++fila)
      filas << g->Nombre(fila) + QLatin1Char('=') + QString::number(g->Codigo(fila));
    QCOMPARE(filas, QStringList({"Paz Soto Ana=1", "Pérez Soto Luis=2", "Quispe Mamani Rosa=3",
                                 "Vargas Lima Juan=5"}));
    // The name cannot be edited.
    QVERIFY(!(g->item(0, TGridNotas::colNombre)->flags() & Qt::ItemIsEditable));
    QVERIFY(g->item(0, TGridNotas::colNota)->flags() & Qt::ItemIsEditable);
  }

  void Muestra_data() {
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QVariant>("guardada"); // invalid: no grade row
    QTest::addColumn<QString>("texto");
    QTest::newRow("decimals, whole grade") << 1 << QVariant(7.0) << "7.0";
    QTest::newRow("decimals, a half") << 1 << QVariant(12.5) << "12.5";
    QTest::newRow("whole part, not rounded") << 0 << QVariant(7.9) << "7";
    QTest::newRow("whole grade") << 0 << QVariant(12.0) << "12";
    QTest::newRow("stored zero") << 0 << QVariant(0.0) << "0";
    QTest::newRow("ungraded") << 0 << QVariant() << "";
    QTest::newRow("ungraded, decimals") << 1 << QVariant() << "";
  }
  // A point whatever the locale, and ungraded is not zero.
  void Muestra() {
    QFETCH(int, decimales);
    QFETCH(QVariant, guardada);
    QFETCH(QString, texto);
    Escala(200, 10, decimales);
    if (guardada.isValid())
      Nota(2, guardada.toDouble());
    auto dlg = Abre();
    QCOMPARE(Notas(Grid(*dlg)), QStringList({"", texto, "", ""}));
    QVERIFY(Modificadas(Grid(*dlg)).isEmpty());
  }

  void LimiteEdicion_data() {
    QTest::addColumn<int>("maxima");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("texto");
    QTest::newRow("scale of 100 takes three digits") << 1000 << 0 << "1000"
                                                     << "100";
    QTest::newRow("scale of 20 takes two") << 200 << 0 << "123"
                                           << "12";
    QTest::newRow("no decimals, no separator") << 200 << 0 << "1.5"
                                               << "15";
    QTest::newRow("decimals: a point and one digit") << 200 << 1 << "12.55"
                                                     << "12.5";
    QTest::newRow("three digits and a decimal") << 1000 << 1 << "100.05"
                                                << "100.0";
    QTest::newRow("a comma kept as a point") << 200 << 1 << "7,5"
                                             << "7.5";
    QTest::newRow("letters are not taken") << 200 << 0 << "7a"
                                           << "7";
  }
  void LimiteEdicion() {
    QFETCH(int, maxima);
    QFETCH(int, decimales);
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    Escala(maxima, 10, decimales);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 1, teclas);
    Enter(g);
    QCOMPARE(g->Nota(1), texto);
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(Evaluaciones(), QStringList{"2:" + QString::number(texto.toDouble()) + ":"});
  }

  void Comprobacion_data() {
    QTest::addColumn<int>("minima"); // the settings, in tenths
    QTest::addColumn<int>("maxima");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("mensajes");
    QTest::addColumn<int>("filaActual");
    QTest::newRow("0 below the minimum stands") << 10 << 100 << "0"
                                                << "0" << QStringList() << 2;
    QTest::newRow("0.0 stands too") << 10 << 100 << "0.0"
                                    << "0.0" << QStringList() << 2;
    QTest::newRow("below the minimum") << 10 << 100 << "0.5"
                                       << "" << QStringList{"Error"} << 1;
    QTest::newRow("the minimum") << 10 << 100 << "1"
                                 << "1" << QStringList() << 2;
    QTest::newRow("the maximum") << 10 << 100 << "10.0"
                                 << "10.0" << QStringList() << 2;
    QTest::newRow("above the maximum") << 10 << 100 << "10.1"
                                       << "" << QStringList{"Error"} << 1;
    QTest::newRow("a minimum in tenths") << 75 << 100 << "7.5"
                                         << "7.5" << QStringList() << 2;
    QTest::newRow("just below it") << 75 << 100 << "7.4"
                                   << "" << QStringList{"Error"} << 1;
    QTest::newRow("a maximum in tenths") << 10 << 95 << "9.5"
                                         << "9.5" << QStringList() << 2;
    QTest::newRow("just above it") << 10 << 95 << "9.6"
                                   << "" << QStringList{"Error"} << 1;
  }
  // Leaving an edited cell checks it against the scale; a refused grade is
  // emptied and the cursor stays on it.
  void Comprobacion() {
    QFETCH(int, minima);
    QFETCH(int, maxima);
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    QFETCH(QStringList, mensajes);
    QFETCH(int, filaActual);
    Escala(maxima, minima, 1);
    Nota(2, 6);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 1, teclas);
    Enter(g);
    QCOMPARE(g->Nota(1), texto);
    QCOMPARE(fx->Grabadora.Textos(), mensajes);
    if (!mensajes.isEmpty())
      QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(g->currentRow(), filaActual);
    QCOMPARE(Modificadas(g), QList<int>{1});
    QVERIFY(dlg->isVisible());
  }

  // Enter moves down the column with the editor open; passing a row without
  // typing in it does not change it.
  void EnterBaja() {
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    // Outside the editor Enter opens it, and never reaches "&Aceptar".
    QTest::keyClick(g, Qt::Key_Return);
    QVERIFY(dlg->isVisible());
    QVERIFY(Editor(g));
    QTest::keyClicks(Editor(g), QStringLiteral("8"));
    Enter(g);
    QCOMPARE(g->currentRow(), 1);
    QCOMPARE(g->currentColumn(), int(TGridNotas::colNota));
    QVERIFY(Editor(g));
    Enter(g); // row 1 left as it was
    QCOMPARE(g->currentRow(), 2);
    QTest::keyClicks(Editor(g), QStringLiteral("9"));
    Enter(g);
    QCOMPARE(g->currentRow(), 3);
    Enter(g);
    // The last row: the editor closes there.
    QCOMPARE(g->currentRow(), 3);
    QVERIFY(!Editor(g));
    QVERIFY(dlg->isVisible());
    QCOMPARE(Modificadas(g), QList<int>({0, 2}));
    Pulsa(*dlg, "btnAceptar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(Evaluaciones(), QStringList({"1:8:", "3:9:"}));
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
  }

  // Escape in the editor cancels that cell only; keys a grade cannot start
  // with do not open the editor.
  void EscapeYTeclas() {
    Nota(1, 7);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 0, QStringLiteral("95"));
    QTest::keyClick(Editor(g), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(dlg->isVisible());
    QCOMPARE(g->Nota(0), QStringLiteral("7"));
    for (const char *tecla : {"a", " ", "-"}) {
      QTest::keyClicks(g, QString::fromLatin1(tecla));
      QVERIFY(!Editor(g));
    }
    QCOMPARE(g->Nota(0), QStringLiteral("7"));
    QVERIFY(Modificadas(g).isEmpty());
    // Nothing changed: Escape outside the editor closes at once.
    QTest::keyClick(g, Qt::Key_Escape);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
  }

  // Only the changed rows are written: an existing comment stays, a grade
  // shown cut to its whole part keeps its decimals, the ungraded stay so.
  void GuardaSoloModificadas() {
    Escala(200, 10, 0);
    Nota(1, 7, QStringLiteral("entregó tarde"));
    Nota(2, 7.9, QStringLiteral("muy bien"));
    Nota(5, 4.5);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    QCOMPARE(Notas(g), QStringList({"7", "7", "", "4"}));
    TecleaNota(g, 0, QStringLiteral("15"));
    Enter(g);
    TecleaNota(g, 3, QStringLiteral("0")); // a 0 is a grade
    Enter(g);
    Pulsa(*dlg, "btnAceptar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(Evaluaciones(), QStringList({"1:15:entregó tarde", "2:7.9:muy bien", "5:0:"}));
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QVERIFY(!dlg->isVisible());
  }

  // Typing the text already shown is a change too: 7.9 shown as 7 becomes 7.
  void RetecleadoGuarda() {
    Nota(2, 7.9, QStringLiteral("muy bien"));
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 1, QStringLiteral("7"));
    Enter(g);
    QCOMPARE(Modificadas(g), QList<int>{1});
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(Evaluaciones(), QStringList{"2:7:muy bien"});
  }

  void AceptarEditando_data() {
    QTest::addColumn<bool>("atajo"); // Alt+A leaves the focus in the editor
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QStringList>("mensajes");
    QTest::addColumn<QStringList>("guardadas");
    for (const bool atajo : {false, true}) {
      const char *forma = atajo ? "Alt+A" : "click";
      QTest::addRow("%s, within the scale", forma)
          << atajo << "15" << QStringList() << QStringList({"1:12:", "2:15:", "5:3:"});
      QTest::addRow("%s, out of the scale", forma)
          << atajo << "95" << QStringList({"Error", "La nota de Pérez Soto Luis está vacía."})
          << QStringList{"5:3:"};
    }
  }
  // "&Aceptar" with the editor still open takes its text, checked as when
  // leaving the cell, before anything is written.
  void AceptarEditando() {
    QFETCH(bool, atajo);
    QFETCH(QString, teclas);
    QFETCH(QStringList, mensajes);
    QFETCH(QStringList, guardadas);
    Escala(200, 0, 0);
    Nota(5, 3);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 0, QStringLiteral("12"));
    Enter(g);
    QTest::keyClicks(Editor(g), teclas); // row 1, left open
    if (atajo) {
      // The mnemonic presses the button for a moment, then clicks it.
      QTest::keyClick(Editor(g), Qt::Key_A, Qt::AltModifier);
      auto *boton = dlg->findChild<QPushButton *>(QStringLiteral("btnAceptar"));
      QVERIFY(boton->isDown());
      QTRY_VERIFY(!boton->isDown());
    } else
      Pulsa(*dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), mensajes);
    QCOMPARE(Evaluaciones(), guardadas);
    QCOMPARE(dlg->isVisible(), !mensajes.isEmpty());
    if (!mensajes.isEmpty()) {
      QCOMPARE(g->currentRow(), 1);
      QCOMPARE(g->currentColumn(), int(TGridNotas::colNota));
    }
  }

  void GuardadoRechazado_data() {
    QTest::addColumn<int>("tecla"); // 0: type `teclas` instead
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<double>("minimo"); // applied once the grades are typed
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("emptied with Delete")
        << int(Qt::Key_Delete) << "" << 1.0 << "La nota de Pérez Soto Luis está vacía.";
    QTest::newRow("emptied with Backspace")
        << int(Qt::Key_Backspace) << "" << 1.0 << "La nota de Pérez Soto Luis está vacía.";
    QTest::newRow("a lone separator")
        << 0 << "," << 1.0 << "La nota de Pérez Soto Luis no es un número.";
    QTest::newRow("outside the scale")
        << 0 << "7" << 7.5 << "La nota de Pérez Soto Luis (7) está fuera del rango de 7.5 a 20.";
  }
  // Every changed row is checked before anything is written; the first
  // wrong one is named and selected.
  void GuardadoRechazado() {
    QFETCH(int, tecla);
    QFETCH(QString, teclas);
    QFETCH(double, minimo);
    QFETCH(QString, mensaje);
    Escala(200, 10, 1);
    Nota(2, 6);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 0, QStringLiteral("9"));
    Enter(g);
    QTest::keyClick(Editor(g), Qt::Key_Escape);
    if (tecla != 0) {
      g->setCurrentCell(1, TGridNotas::colNombre); // the key acts on the row's grade
      QTest::keyClick(g, Qt::Key(tecla));
      QCOMPARE(g->Nota(1), QString());
    } else {
      TecleaNota(g, 1, teclas);
      Enter(g);
    }
    QCOMPARE(Modificadas(g), QList<int>({0, 1}));
    dlg->MinNota = minimo;
    g->setCurrentCell(3, TGridNotas::colNota);
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(Evaluaciones(), QStringList{"2:6:"});
    QVERIFY(dlg->isVisible());
    QCOMPARE(g->currentRow(), 1);
    QCOMPARE(g->currentColumn(), int(TGridNotas::colNota));
    QCOMPARE(dlg->focusWidget(), static_cast<QWidget *>(g));
  }

  // A statement that fails stores nothing, is reported, and leaves the
  // dialog as it was, so that "&Aceptar" can be pressed again.
  void FallaAlGuardar() {
    Nota(1, 7, QStringLiteral("entregó tarde"));
    fx->Sql(QStringLiteral("CREATE TRIGGER falla_alta BEFORE INSERT ON evaluacion "
                           "WHEN NEW.CodEstudiante = 3 BEGIN SELECT RAISE(ABORT, 'disco lleno'); "
                           "END"));
    fx->Sql(QStringLiteral("CREATE TRIGGER falla_cambio BEFORE UPDATE ON evaluacion "
                           "WHEN NEW.CodEstudiante = 3 BEGIN SELECT RAISE(ABORT, 'disco lleno'); "
                           "END"));
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    for (const QString &nota : {QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("5")}) {
      QTest::keyClicks(Editor(g) ? Editor(g) : g, nota);
      Enter(g);
    }
    QTest::keyClick(Editor(g), Qt::Key_Escape);
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY2(fx->Grabadora.Textos()[0].contains(QStringLiteral("disco lleno")),
             qPrintable(fx->Grabadora.Textos()[0]));
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(Evaluaciones(), QStringList{"1:7:entregó tarde"});
    QVERIFY(dlg->isVisible());
    QVERIFY(dlg->result() != QDialog::Accepted);
    QCOMPARE(Notas(g), QStringList({"9", "8", "5", ""}));
    QCOMPARE(Modificadas(g), QList<int>({0, 1, 2}));

    fx->Sql(QStringLiteral("DROP TRIGGER falla_alta"));
    fx->Sql(QStringLiteral("DROP TRIGGER falla_cambio"));
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(Evaluaciones(), QStringList({"1:9:entregó tarde", "2:8:", "3:5:"}));
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
  }

  // The file is busy when the save commits: the same, and "&Aceptar" works
  // once the other program lets go.
  void OcupadaAlConfirmar() {
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 0, QStringLiteral("9"));
    Enter(g);
    QTest::keyClick(Editor(g), Qt::Key_Escape);
    TLector lector(fx->RutaBD());
    QVERIFY(lector.Leyendo);
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY2(fx->Grabadora.Textos()[0].startsWith(stBDOcupada),
             qPrintable(fx->Grabadora.Textos()[0]));
    QVERIFY(dlg->isVisible());
    QCOMPARE(Modificadas(g), QList<int>{0});
    QVERIFY(Evaluaciones().isEmpty());
    lector.Termina();
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(Evaluaciones(), QStringList{"1:9:"});
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
  }

  void Pega_data() {
    QTest::addColumn<int>("desde");
    QTest::addColumn<QString>("portapapeles");
    QTest::addColumn<QStringList>("notas");
    QTest::addColumn<QList<int>>("modificadas");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("point, comma, out of range, text")
        << 0 << "8.5\n7,5\t9\n25\nhola\n6\n"
        << QStringList({"8.5", "7.5", "", ""}) << QList<int>({0, 1, 2, 3})
        << "Estas notas no se pegaron por estar fuera de rango o no ser números:\n"
           "Quispe Mamani Rosa: 25\nVargas Lima Juan: hola";
    QTest::newRow("from the current row, CRLF")
        << 2 << "4\r\n0\r\n"
        << QStringList({"", "6.0", "4", "0"}) << QList<int>({2, 3}) << "";
    QTest::newRow("a blank cell keeps its row")
        << 0 << "9\n\n3" << QStringList({"9", "6.0", "3", ""}) << QList<int>({0, 2}) << "";
    QTest::newRow("numbers a spreadsheet may write")
        << 0 << "1e1\n-2\n 5 \n"
        << QStringList({"", "", "5", ""}) << QList<int>({0, 1, 2})
        << "Estas notas no se pegaron por estar fuera de rango o no ser números:\n"
           "Paz Soto Ana: 1e1\nPérez Soto Luis: -2";
  }
  // A column copied from a spreadsheet fills the grades downwards; what the
  // scale refuses is left empty and named in one message.
  void Pega() {
    QFETCH(int, desde);
    QFETCH(QString, portapapeles);
    QFETCH(QStringList, notas);
    QFETCH(QList<int>, modificadas);
    QFETCH(QString, mensaje);
    Escala(100, 10, 1);
    Nota(2, 6);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    QGuiApplication::clipboard()->setText(portapapeles);
    g->setCurrentCell(desde, TGridNotas::colNota);
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Notas(g), notas);
    QCOMPARE(Modificadas(g), modificadas);
    QCOMPARE(fx->Grabadora.Textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
    if (!mensaje.isEmpty()) {
      QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
      QCOMPARE(fx->Grabadora.Mensajes[0].Botones, TMsgDlgButtons(mbOK));
    }
  }

  // Pasted grades are saved like typed ones.
  void PegadoSeGuarda() {
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    QGuiApplication::clipboard()->setText(QStringLiteral("7\n9\n"));
    g->setCurrentCell(1, TGridNotas::colNota);
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(Evaluaciones(), QStringList({"2:7:", "3:9:"}));
  }

  void Cierre_data() {
    QTest::addColumn<QString>("forma");
    QTest::addColumn<bool>("cambia");
    QTest::addColumn<int>("respuesta"); // 0: no question expected
    QTest::addColumn<bool>("cierra");
    for (const char *forma : {"Cancelar", "Escape", "close box"}) {
      QTest::addRow("%s, nothing changed", forma) << forma << false << 0 << true;
      QTest::addRow("%s, changes, No", forma) << forma << true << int(mrNo) << false;
      QTest::addRow("%s, changes, Yes", forma) << forma << true << int(mrYes) << true;
    }
  }
  // Changes are discarded only when the teacher says so; showing the dialog
  // again loads the grid afresh.
  void Cierre() {
    QFETCH(QString, forma);
    QFETCH(bool, cambia);
    QFETCH(int, respuesta);
    QFETCH(bool, cierra);
    Nota(1, 7);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    if (cambia) {
      TecleaNota(g, 0, QStringLiteral("9"));
      Enter(g);
      QTest::keyClick(Editor(g), Qt::Key_Escape);
    }
    if (respuesta != 0)
      fx->Grabadora.Responde(quint16(respuesta));
    if (forma == QLatin1String("Cancelar"))
      Pulsa(*dlg, "btnSalir");
    else if (forma == QLatin1String("Escape"))
      QTest::keyClick(g, Qt::Key_Escape);
    else
      dlg->close();
    if (respuesta != 0) {
      QCOMPARE(fx->Grabadora.Textos(), QStringList{DESCARTAR});
      QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtConfirmation);
      QCOMPARE(fx->Grabadora.Mensajes[0].Botones, mbYes | mbNo);
    } else {
      QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    }
    QCOMPARE(dlg->isVisible(), !cierra);
    QCOMPARE(Evaluaciones(), QStringList{"1:7:"});
    if (!cierra) {
      QCOMPARE(g->Nota(0), QStringLiteral("9"));
      return;
    }
    QCOMPARE(dlg->result(), int(QDialog::Rejected));
    dlg->show();
    QCOMPARE(g->Nota(0), QStringLiteral("7"));
    QVERIFY(Modificadas(g).isEmpty());
  }

  void CierreEditando_data() {
    QTest::addColumn<int>("respuesta");
    QTest::newRow("No") << int(mrNo);
    QTest::newRow("Yes") << int(mrYes);
  }
  // Closing while typing in the editor counts as a change too; what was
  // typed does not come back with the next showing.
  void CierreEditando() {
    QFETCH(int, respuesta);
    Nota(1, 7);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 0, QStringLiteral("9"));
    fx->Grabadora.Responde(quint16(respuesta));
    dlg->close();
    QCOMPARE(fx->Grabadora.Textos(), QStringList{DESCARTAR});
    QCOMPARE(dlg->isVisible(), respuesta == mrNo);
    if (respuesta == mrNo)
      return;
    dlg->show();
    QCOMPARE(g->Nota(0), QStringLiteral("7"));
    QVERIFY(!Editor(g));
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(Evaluaciones(), QStringList{"1:7:"});
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
  }

  // Restoring the minimised window keeps what was typed.
  void MinimizaYRestaura() {
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 0, QStringLiteral("9"));
    Enter(g);
    QTest::keyClick(Editor(g), Qt::Key_Escape);
    dlg->showMinimized();
    dlg->showNormal();
    QCOMPARE(g->Nota(0), QStringLiteral("9"));
    QCOMPARE(Modificadas(g), QList<int>{0});
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(Evaluaciones(), QStringList{"1:9:"});
  }

  // A course without students: an empty grid, and "&Aceptar" closes.
  void CursoVacio() {
    auto dlg = Abre(2);
    TGridNotas *g = Grid(*dlg);
    QCOMPARE(g->rowCount(), 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("7\n"));
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(g, Qt::Key_Delete);
    QTest::keyClicks(g, QStringLiteral("7"));
    Pulsa(*dlg, "btnAceptar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM evaluacion")).toInt(), 0);
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstRevisionTarea)
#include "tst_revisiontarea.moc"
