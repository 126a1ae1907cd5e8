// Grading a whole course in one task, in a grid.
#include "base/recursos.h"
#include "data/datamodule.h"
#include "data/oovalores.h"
#include "grading/gridnotas.h"
#include "grading/revisiontarea.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/otroprograma.h"
#include "support/principal_prueba.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>

namespace {

TGridNotas *Grid(QDialog &dlg) { return dlg.findChild<TGridNotas *>(QStringLiteral("grdNotas")); }

QWidget *Editor(QTableWidget *grid) { return grid->indexWidget(grid->currentIndex()); }

// Types into the grade of `fila` as a teacher does: the first key on the
// grid opens the editor, the others go to it. A key that opens no editor
// leaves the cell as it was, for the test to find.
void TecleaNota(QTableWidget *grid, int fila, const QString &texto) {
  grid->setCurrentCell(fila, TGridNotas::colNota);
  QTest::keyClicks(grid, texto.left(1));
  QWidget *editor = Editor(grid);
  if (!editor) {
    qWarning("Typing %s did not open the grade editor", qPrintable(texto.left(1)));
    return;
  }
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
  DMValores->SetNumero(TClave::NotaMaxima, maxima);
  DMValores->SetNumero(TClave::NotaMinima, minima);
  DMValores->SetNumero(TClave::Decimales, decimales);
}

const QString &DESCARTAR = stDescartarNotas;

// The fixture's file opened again for reading only, as one on a
// write-protected memory stick is; writable again when this goes.
class TSoloLectura {
public:
  explicit TSoloLectura(const QString &ruta) : FRuta(ruta), FPermisos(QFile::permissions(ruta)) {
    QFile::setPermissions(ruta, FPermisos & ~(QFile::WriteOwner | QFile::WriteUser |
                                              QFile::WriteGroup | QFile::WriteOther));
    DM->AbreBD(ruta);
  }
  ~TSoloLectura() {
    QFile::setPermissions(FRuta, FPermisos);
    try {
      DM->AbreBD(FRuta);
    } catch (const ErrorBD &e) {
      qFatal("The fixture database could not be opened again: %s", e.what());
    }
  }
  TSoloLectura(const TSoloLectura &) = delete;
  TSoloLectura &operator=(const TSoloLectura &) = delete;

private:
  QString FRuta;
  QFile::Permissions FPermisos;
};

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

  // Whether the file holds the program's table of marks (a file made
  // elsewhere has none until the first mark).
  bool TablaMarca() {
    return fx->Dato(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'marca'"))
               .toInt() == 1;
  }
  // The marks of task 1 as "student|mark", by student.
  QStringList MarcasGuardadas() {
    if (!TablaMarca())
      return {};
    return fx->Filas(QStringLiteral("SELECT CodEstudiante, Marca FROM marca WHERE CodTarea=1 "
                                    "ORDER BY 1"));
  }
  // The rows of task 1 as "student|grade|comment", NULL spelt out.
  QStringList Guardadas() {
    return fx->Filas(QStringLiteral("SELECT CodEstudiante, ifnull(Nota, 'NULL'), Obs FROM "
                                    "evaluacion WHERE CodTarea=1 ORDER BY 1"));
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
    QTest::addColumn<int>("minima"); // tenths
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QVariant>("guardada"); // invalid: no grade row
    QTest::addColumn<QString>("texto");
    QTest::newRow("decimals, whole grade") << 10 << 1 << QVariant(7.0) << "7,0";
    QTest::newRow("decimals, a half") << 10 << 1 << QVariant(12.5) << "12,5";
    // Rounded half up, as the report card prints it.
    QTest::newRow("no decimals, a half rounds up") << 10 << 0 << QVariant(7.5) << "8";
    QTest::newRow("no decimals, under a half") << 10 << 0 << QVariant(7.4) << "7";
    QTest::newRow("whole grade") << 10 << 0 << QVariant(12.0) << "12";
    QTest::newRow("stored zero under a minimum: not graded") << 10 << 0 << QVariant(0.0) << "";
    QTest::newRow("stored zero, minimum 0: a grade") << 0 << 1 << QVariant(0.0) << "0,0";
    QTest::newRow("ungraded") << 10 << 0 << QVariant() << "";
    QTest::newRow("ungraded, decimals") << 10 << 1 << QVariant() << "";
    QTest::newRow("NULL grade with a comment")
        << 10 << 1 << QVariant(QMetaType(QMetaType::Double)) << "";
  }
  // The Spanish decimal comma, the same decimals in every row, and not
  // graded is not zero.
  void Muestra() {
    QFETCH(int, minima);
    QFETCH(int, decimales);
    QFETCH(QVariant, guardada);
    QFETCH(QString, texto);
    Escala(200, minima, decimales);
    if (guardada.isValid())
      fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (2, 1, ?, 'bien')"), {guardada});
    auto dlg = Abre();
    QCOMPARE(Notas(Grid(*dlg)), QStringList({"", texto, "", ""}));
    QVERIFY(Modificadas(Grid(*dlg)).isEmpty());
  }

  // The grid names what is being graded, as plain text.
  void Titulo() {
    fx->Sql(QStringLiteral("UPDATE tarea SET Descripcion='a<b y b>c' WHERE CodTarea=1"));
    auto dlg = Abre();
    auto *titulo = dlg->findChild<QLabel *>(QStringLiteral("lblTarea"));
    QCOMPARE(titulo->text(),
             stTareaDelCurso.arg(QStringLiteral("a<b y b>c"), QStringLiteral("Primero A")));
    QCOMPARE(titulo->textFormat(), Qt::PlainText);
  }

  void LimiteEdicion_data() {
    QTest::addColumn<int>("maxima");
    QTest::addColumn<int>("decimales");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("guardada");
    QTest::newRow("scale of 100 takes three digits") << 1000 << 0 << "1000"
                                                     << "100"
                                                     << "100";
    QTest::newRow("scale of 20 takes two") << 200 << 0 << "123"
                                           << "12"
                                           << "12";
    QTest::newRow("no decimals: a point rounds") << 200 << 0 << "1.5"
                                                 << "2"
                                                 << "2";
    QTest::newRow("no decimals: a comma rounds") << 200 << 0 << "7,4"
                                                 << "7"
                                                 << "7";
    QTest::newRow("decimals: a point and one digit") << 200 << 1 << "12.55"
                                                     << "12,5"
                                                     << "12.5";
    QTest::newRow("three digits and a decimal") << 1000 << 1 << "100.05"
                                                << "100,0"
                                                << "100";
    QTest::newRow("a comma") << 200 << 1 << "7,5"
                             << "7,5"
                             << "7.5";
    QTest::newRow("letters are not taken") << 200 << 0 << "7a"
                                           << "7"
                                           << "7";
  }
  // What the cell shows after Enter is what is stored.
  void LimiteEdicion() {
    QFETCH(int, maxima);
    QFETCH(int, decimales);
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    QFETCH(QString, guardada);
    Escala(maxima, 10, decimales);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 1, teclas);
    Enter(g);
    QCOMPARE(g->Nota(1), texto);
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(Evaluaciones(), QStringList{"2:" + guardada + ":"});
  }

  void Comprobacion_data() {
    QTest::addColumn<int>("minima"); // the settings, in tenths
    QTest::addColumn<int>("maxima");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceptada");
    QTest::newRow("0 under a minimum: not graded") << 10 << 100 << "0"
                                                   << "" << true;
    QTest::newRow("0.0 too") << 10 << 100 << "0.0"
                             << "" << true;
    QTest::newRow("0 with a minimum of 0: a grade") << 0 << 100 << "0"
                                                    << "0,0" << true;
    QTest::newRow("below the minimum") << 10 << 100 << "0.5"
                                       << "6,0" << false;
    QTest::newRow("the minimum") << 10 << 100 << "1"
                                 << "1,0" << true;
    QTest::newRow("the maximum") << 10 << 100 << "10.0"
                                 << "10,0" << true;
    QTest::newRow("above the maximum") << 10 << 100 << "10.1"
                                       << "6,0" << false;
    QTest::newRow("a minimum in tenths") << 75 << 100 << "7.5"
                                         << "7,5" << true;
    QTest::newRow("just below it") << 75 << 100 << "7.4"
                                   << "6,0" << false;
    QTest::newRow("a maximum in tenths") << 10 << 95 << "9.5"
                                         << "9,5" << true;
    QTest::newRow("just above it") << 10 << 95 << "9.6"
                                   << "6,0" << false;
    QTest::newRow("a lone separator") << 10 << 100 << ","
                                      << "6,0" << false;
  }
  // Leaving an edited cell checks it against the scale: a refused grade
  // gets one "Error", the cell gets back what it had and the cursor stays.
  void Comprobacion() {
    QFETCH(int, minima);
    QFETCH(int, maxima);
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    QFETCH(bool, aceptada);
    Escala(maxima, minima, 1);
    Nota(2, 6);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 1, teclas);
    Enter(g);
    QCOMPARE(g->Nota(1), texto);
    QCOMPARE(fx->Grabadora.Textos(), aceptada ? QStringList() : QStringList{stErrorNota});
    if (!aceptada)
      QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(g->currentRow(), aceptada ? 2 : 1);
    QCOMPARE(Modificadas(g), aceptada ? QList<int>{1} : QList<int>());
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
  // shown rounded to a whole number keeps its decimals, the ungraded stay
  // so.
  void GuardaSoloModificadas() {
    Escala(200, 10, 0);
    Nota(1, 7, QStringLiteral("entregó tarde"));
    Nota(2, 7.9, QStringLiteral("muy bien"));
    Nota(5, 4.5);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    QCOMPARE(Notas(g), QStringList({"7", "8", "", "5"}));
    TecleaNota(g, 0, QStringLiteral("15"));
    Enter(g);
    TecleaNota(g, 3, QStringLiteral("0")); // under a minimum of 1: not graded
    Enter(g);
    Pulsa(*dlg, "btnAceptar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(Evaluaciones(), QStringList({"1:15:entregó tarde", "2:7.9:muy bien"}));
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QVERIFY(!dlg->isVisible());
  }

  // Typing the text already shown is a change too: 7.9 shown as 8 becomes 8.
  void RetecleadoGuarda() {
    Nota(2, 7.9, QStringLiteral("muy bien"));
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    QCOMPARE(g->Nota(1), QStringLiteral("8"));
    TecleaNota(g, 1, QStringLiteral("8"));
    Enter(g);
    QCOMPARE(Modificadas(g), QList<int>{1});
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(Evaluaciones(), QStringList{"2:8:muy bien"});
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
          << atajo << "95" << QStringList{stErrorNota} << QStringList{"5:3:"};
    }
  }
  // "&Aceptar" with the editor still open takes its text, checked as when
  // leaving the cell, before anything is written: a refused one gives one
  // message and nothing is saved.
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

  // Every changed row is checked again before anything is written; the
  // first wrong one is named and selected.
  void GuardadoRechazado() {
    Escala(200, 10, 1);
    Nota(2, 6);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 0, QStringLiteral("9"));
    Enter(g);
    QTest::keyClicks(Editor(g), QStringLiteral("7"));
    Enter(g);
    QTest::keyClick(Editor(g), Qt::Key_Escape);
    QCOMPARE(Modificadas(g), QList<int>({0, 1}));
    dlg->Escala.Minima = 7.5; // the scale changed under the open grid
    g->setCurrentCell(3, TGridNotas::colNota);
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stNotaFilaFueraEscala.arg(
                                         QStringLiteral("Pérez Soto Luis"), QStringLiteral("7,0"),
                                         QStringLiteral("7,5"), QStringLiteral("20,0"))});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(Evaluaciones(), QStringList{"2:6:"});
    QVERIFY(dlg->isVisible());
    QCOMPARE(g->currentRow(), 1);
    QCOMPARE(g->currentColumn(), int(TGridNotas::colNota));
    QCOMPARE(dlg->focusWidget(), static_cast<QWidget *>(g));
  }

  void Vaciar_data() {
    QTest::addColumn<int>("tecla");
    QTest::newRow("Delete") << int(Qt::Key_Delete);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace);
  }
  // Emptying a grade and saving leaves the student not graded: the row
  // goes, or, with a comment, only its grade.
  void Vaciar() {
    QFETCH(int, tecla);
    Nota(1, 7, QStringLiteral("copió en el examen"));
    Nota(2, 6);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    for (int fila : {0, 1}) {
      g->setCurrentCell(fila, TGridNotas::colNombre); // the key acts on the row's grade
      QTest::keyClick(g, Qt::Key(tecla));
      QCOMPARE(g->Nota(fila), QString());
    }
    Pulsa(*dlg, "btnAceptar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(fx->Filas(QStringLiteral("SELECT CodEstudiante, ifnull(Nota, 'NULL'), Obs FROM "
                                      "evaluacion")),
             QStringList{"1|NULL|copió en el examen"});
    dlg->show();
    QCOMPARE(Notas(g), QStringList({"", "", "", ""}));
  }

  // A statement that fails stores nothing, is reported, and leaves the
  // dialog as it was, so that "&Aceptar" can be pressed again.
  void FallaAlGuardar() {
    Nota(1, 7, QStringLiteral("entregó tarde"));
    fx->Sql(QStringLiteral("CREATE TEMP TRIGGER falla_alta BEFORE INSERT ON evaluacion "
                           "WHEN NEW.CodEstudiante = 3 BEGIN SELECT RAISE(ABORT, 'disco lleno'); "
                           "END"));
    fx->Sql(QStringLiteral("CREATE TEMP TRIGGER falla_cambio BEFORE UPDATE ON evaluacion "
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
    QVERIFY2(fx->Grabadora.Textos()[0].contains(stBDRechazaCambio),
             qPrintable(fx->Grabadora.Textos()[0]));
    QVERIFY(fx->Grabadora.Mensajes[0].Detalle.contains(QStringLiteral("disco lleno")));
    QVERIFY(!fx->Grabadora.Textos()[0].contains(QStringLiteral("disco lleno")));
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
    TOtroPrograma lector(fx->RutaBD());
    QVERIFY(lector.Lee());
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QCOMPARE(fx->Grabadora.Textos()[0], stBDOcupada);
    QVERIFY(dlg->isVisible());
    QCOMPARE(Modificadas(g), QList<int>{0});
    QVERIFY(Evaluaciones().isEmpty());
    lector.Suelta();
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(Evaluaciones(), QStringList{"1:9:"});
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
  }

  // A showing whose loading fails (the file held by another program) never
  // appears; what was typed and discarded before is gone, and the next
  // showing loads the task afresh.
  void CargaFallida() {
    Nota(1, 7);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 0, QStringLiteral("9"));
    Enter(g);
    fx->Grabadora.Responde(mrYes);
    Pulsa(*dlg, "btnSalir");
    QVERIFY(!dlg->isVisible());
    QCOMPARE(g->rowCount(), 0);
    fx->Grabadora.Limpia();
    {
      TOtroPrograma otro(fx->RutaBD());
      QVERIFY(otro.Retiene());
      dlg->CodTarea = 2;
      dlg->show();
      QVERIFY(!dlg->isVisible());
      QCOMPARE(dlg->result(), int(QDialog::Rejected));
      QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
      QCOMPARE(fx->Grabadora.Textos()[0], stBDOcupada);
    }
    dlg->CodTarea = 1;
    dlg->show();
    QCOMPARE(Notas(g), QStringList({"7", "", "", ""}));
    QVERIFY(Modificadas(g).isEmpty());
  }

  void Pega_data() {
    QTest::addColumn<int>("desde");
    QTest::addColumn<QString>("portapapeles");
    QTest::addColumn<int>("respuesta"); // to the question on lines left over; 0: none
    QTest::addColumn<QStringList>("notas");
    QTest::addColumn<QList<int>>("modificadas");
    QTest::addColumn<QStringList>("mensajes");
    const QString rechazo = stPegadoRechazado;
    QTest::newRow("point, comma, out of range, text; one line left over, pasted")
        << 0 << "8.5\n7,5\t9\n25\nhola\n6\n"
        << int(mrYes) << QStringList({"8,5", "7,5", "", ""}) << QList<int>({0, 1})
        << QStringList{stPegadoSobrante.arg(5).arg(4).arg(1),
                       rechazo + "Quispe Mamani Rosa: 25\nVargas Lima Juan: hola"};
    QTest::newRow("lines left over, not pasted")
        << 2 << "4\n5\n6\n"
        << int(mrNo) << QStringList({"", "6,0", "", ""}) << QList<int>()
        << QStringList{stPegadoSobrante.arg(3).arg(2).arg(1)};
    QTest::newRow("from the current row, CRLF; 0 is not graded")
        << 2 << "4\r\n0\r\n"
        << 0 << QStringList({"", "6,0", "4,0", ""}) << QList<int>({2, 3}) << QStringList();
    QTest::newRow("a blank cell keeps its row")
        << 0 << "9\n\n3" << 0 << QStringList({"9,0", "6,0", "3,0", ""}) << QList<int>({0, 2})
        << QStringList();
    QTest::newRow("rounded to the scale's decimal")
        << 0 << "7,46\n"
        << 0 << QStringList({"7,5", "6,0", "", ""}) << QList<int>({0}) << QStringList();
    QTest::newRow("marks among grades, any letter case")
        << 0 << "np\n7\nEx\n*\n"
        << 0 << QStringList({"NP", "7,0", "EX", "EX"}) << QList<int>({0, 1, 2, 3}) << QStringList();
    QTest::newRow("not quite a mark")
        << 0 << "N\nEXA\n"
        << 0 << QStringList({"", "6,0", "", ""}) << QList<int>()
        << QStringList{rechazo + "Paz Soto Ana: N\nPérez Soto Luis: EXA"};
    QTest::newRow("numbers a spreadsheet may write")
        << 0 << "1e1\n-2\n 5 \n"
        << 0 << QStringList({"", "6,0", "5,0", ""}) << QList<int>({2})
        << QStringList{rechazo + "Paz Soto Ana: 1e1\nPérez Soto Luis: -2"};
  }
  // A column copied from a spreadsheet fills the grades downwards; what the
  // scale refuses is left as it was and named in one message, and lines
  // that do not fit are pasted only when the teacher says so.
  void Pega() {
    QFETCH(int, desde);
    QFETCH(QString, portapapeles);
    QFETCH(int, respuesta);
    QFETCH(QStringList, notas);
    QFETCH(QList<int>, modificadas);
    QFETCH(QStringList, mensajes);
    Escala(100, 10, 1);
    Nota(2, 6);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    QGuiApplication::clipboard()->setText(portapapeles);
    g->setCurrentCell(desde, TGridNotas::colNota);
    if (respuesta)
      fx->Grabadora.Responde(quint16(respuesta));
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Notas(g), notas);
    QCOMPARE(Modificadas(g), modificadas);
    QCOMPARE(fx->Grabadora.Textos(), mensajes);
    if (respuesta) {
      QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtConfirmation);
      QCOMPARE(fx->Grabadora.Mensajes[0].Botones, mbYes | mbNo);
    }
    if (mensajes.size() > (respuesta ? 1 : 0)) {
      QCOMPARE(fx->Grabadora.Mensajes.last().Tipo, mtError);
      QCOMPARE(fx->Grabadora.Mensajes.last().Botones, TMsgDlgButtons(mbOK));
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

  void Marcas_data() {
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("muestra");
    QTest::addColumn<QString>("marca");      // as stored
    QTest::addColumn<QVariant>("anterior");  // the grade stored before; invalid: none
    QTest::addColumn<QString>("comentario"); // stored with it
    QTest::addColumn<QStringList>("filas");  // of `evaluacion`, after the save
    QTest::newRow("NP") << "NP"
                        << "NP"
                        << "NP" << QVariant() << "" << QStringList();
    QTest::newRow("np") << "np"
                        << "NP"
                        << "NP" << QVariant() << "" << QStringList();
    QTest::newRow("nP") << "nP"
                        << "NP"
                        << "NP" << QVariant() << "" << QStringList();
    QTest::newRow("EX") << "EX"
                        << "EX"
                        << "EX" << QVariant() << "" << QStringList();
    QTest::newRow("ex") << "ex"
                        << "EX"
                        << "EX" << QVariant() << "" << QStringList();
    QTest::newRow("* for exento") << "*"
                                  << "EX"
                                  << "EX" << QVariant() << "" << QStringList();
    QTest::newRow("over a grade: its row goes") << "np"
                                                << "NP"
                                                << "NP" << QVariant(6.0) << "" << QStringList();
    QTest::newRow("over a grade with a comment: the comment stays")
        << "*"
        << "EX"
        << "EX" << QVariant(6.0) << "enfermo" << QStringList{"2|NULL|enfermo"};
  }
  // "NP" and "EX" are typed like a grade, shown as such, stored beside the
  // cell with no grade in it, shown again at the next opening, and removed
  // like a grade. A file made elsewhere gets the program's tables with the
  // first mark.
  void Marcas() {
    QFETCH(QString, teclas);
    QFETCH(QString, muestra);
    QFETCH(QString, marca);
    QFETCH(QVariant, anterior);
    QFETCH(QString, comentario);
    QFETCH(QStringList, filas);
    Escala(100, 10, 1);
    if (anterior.isValid())
      Nota(2, anterior.toDouble(), comentario);
    QCOMPARE(TablaMarca(), TFixtureDatos::Origen == TFixtureDatos::Plantilla);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 1, teclas);
    Enter(g);
    QCOMPARE(g->Nota(1), muestra);
    QCOMPARE(Modificadas(g), QList<int>{1});
    Pulsa(*dlg, "btnAceptar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(MarcasGuardadas(), QStringList{"2|" + marca});
    QCOMPARE(Guardadas(), filas);

    dlg->show();
    QCOMPARE(Notas(g), QStringList({"", muestra, "", ""}));
    QVERIFY(Modificadas(g).isEmpty());
    g->setCurrentCell(1, TGridNotas::colNota);
    QTest::keyClick(g, Qt::Key_Delete);
    Pulsa(*dlg, "btnAceptar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QVERIFY(MarcasGuardadas().isEmpty());
    QCOMPARE(Guardadas(), filas);
    dlg->show();
    QCOMPARE(Notas(g), QStringList({"", "", "", ""}));
  }

  // Pasted marks are saved like typed ones, beside the grades pasted with
  // them.
  void MarcasPegadasSeGuardan() {
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    QGuiApplication::clipboard()->setText(QStringLiteral("NP\r\n8\r\nex\r\n"));
    g->setCurrentCell(0, TGridNotas::colNota);
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    Pulsa(*dlg, "btnAceptar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(MarcasGuardadas(), QStringList({"1|NP", "3|EX"}));
    QCOMPARE(Guardadas(), QStringList{"2|8|"});
    dlg->show();
    QCOMPARE(Notas(g), QStringList({"NP", "8", "EX", ""}));
  }

  void GanaLaNota_data() {
    QTest::addColumn<QVariant>("escrita"); // by another program, the Part's way
    QTest::addColumn<QString>("muestra");
    QTest::newRow("a grade") << QVariant(6.5) << "6,5";
    QTest::newRow("0, no grade yet under a minimum of 1") << QVariant(0.0) << "NP";
    QTest::newRow("NULL") << QVariant(QMetaType(QMetaType::Double)) << "NP";
  }
  // A real grade written into the cell later, by another program that
  // knows nothing of marks, wins over the mark when the grid opens again.
  void GanaLaNota() {
    QFETCH(QVariant, escrita);
    QFETCH(QString, muestra);
    Escala(100, 10, 1);
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 1, QStringLiteral("NP"));
    Enter(g);
    Pulsa(*dlg, "btnAceptar");
    fx->Sql(QStringLiteral("INSERT OR REPLACE INTO evaluacion (CodEstudiante, CodTarea, Nota, "
                           "Obs) VALUES (2, 1, ?, '')"),
            {escrita});
    dlg->show();
    QCOMPARE(Notas(g), QStringList({"", muestra, "", ""}));
  }

  void SoloLectura_data() {
    QTest::addColumn<QString>("teclas");
    QTest::newRow("a grade") << "7";
    QTest::newRow("a mark") << "NP";
  }
  // On a file opened for reading only the marks stored show, and saving a
  // mark fails with the plain message a grade gets; a file made elsewhere
  // is left without the program's tables.
  void SoloLectura() {
    QFETCH(QString, teclas);
    Escala(100, 10, 1);
    Nota(2, 6);
    const bool propias = TablaMarca();
    if (propias)
      fx->Sql(QStringLiteral("INSERT INTO marca VALUES (1, 1, 'EX')"));
    {
      TSoloLectura soloLectura(fx->RutaBD());
      QVERIFY(DM->SoloLectura());
      auto dlg = Abre();
      TGridNotas *g = Grid(*dlg);
      QCOMPARE(Notas(g), QStringList({propias ? "EX" : "", "6,0", "", ""}));
      TecleaNota(g, 3, teclas);
      Enter(g);
      Pulsa(*dlg, "btnAceptar");
      QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
      QVERIFY2(fx->Grabadora.Textos()[0].startsWith(stBDSoloLectura),
               qPrintable(fx->Grabadora.Textos()[0]));
      QVERIFY(dlg->isVisible());
      QCOMPARE(Modificadas(g), QList<int>{3});
    }
    QCOMPARE(TablaMarca(), propias);
    QCOMPARE(Guardadas(), QStringList{"2|6|"});
  }

  // A save the file refuses half-way keeps nothing of it; the program's
  // tables that its first mark needed stay, so that the next save works.
  void FallaConMarca() {
    Escala(100, 10, 1);
    fx->Restringe(QStringLiteral("evaluacion"),
                  QStringLiteral("CHECK (Nota IS NULL OR Nota <> 7)"));
    auto dlg = Abre();
    TGridNotas *g = Grid(*dlg);
    TecleaNota(g, 0, QStringLiteral("NP"));
    Enter(g);
    QTest::keyClicks(Editor(g), QStringLiteral("7"));
    Enter(g);
    QTest::keyClick(Editor(g), Qt::Key_Escape);
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(dlg->isVisible());
    QVERIFY(MarcasGuardadas().isEmpty());
    QVERIFY(Guardadas().isEmpty());

    fx->Grabadora.Limpia();
    TecleaNota(g, 1, QStringLiteral("8"));
    Enter(g);
    QTest::keyClick(Editor(g), Qt::Key_Escape);
    Pulsa(*dlg, "btnAceptar");
    QVERIFY2(fx->Grabadora.Mensajes.isEmpty(), qPrintable(fx->Grabadora.Textos().join(u'\n')));
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(MarcasGuardadas(), QStringList{"1|NP"});
    QCOMPARE(Guardadas(), QStringList{"2|8|"});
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

  // Minimised and restored while a grade is being typed: the Enter after
  // it goes down once, and the grade typed before stays in its row.
  void EnterTrasMinimizar() {
    Escala(1000, 10, 1);
    Nota(3, 68);
    auto dlg = Abre();
    Pulsaciones(QStringLiteral("72,5\n81.5"));
    MinimizaYRestauraVentana(*dlg);
    Pulsaciones(QStringLiteral("\n64\n"));
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(Evaluaciones(), QStringList({"1:72.5:", "2:81.5:", "3:64:"}));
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
