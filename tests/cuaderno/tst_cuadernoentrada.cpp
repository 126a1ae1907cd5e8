// What the teacher types and pastes into the grade book: "NP" and "EX"
// beside the grades, stored, shown again and removed like a grade.
#include "base/recursos.h"
#include "cuaderno/cuaderno.h"
#include "cuaderno/gridcuaderno.h"
#include "data/datamodule.h"
#include "data/oovalores.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

namespace {

QWidget *Editor(QTableWidget *grid) { return grid->indexWidget(grid->currentIndex()); }

// Types into a cell as a teacher does, Enter included: the first key on
// the grid opens the editor, the others go to it. A key that opens no
// editor leaves the cell as it was, for the test to find.
void Teclea(QTableWidget *grid, int fila, int columna, const QString &texto) {
  grid->setCurrentCell(fila, columna);
  QTest::keyClicks(grid, texto.left(1));
  QWidget *editor = Editor(grid);
  if (!editor) {
    qWarning("Typing %s did not open the grade editor", qPrintable(texto.left(1)));
    return;
  }
  QTest::keyClicks(editor, texto.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  if (QWidget *abajo = Editor(grid))
    QTest::keyClick(abajo, Qt::Key_Escape);
}

// The students' cells of the activities, row by row.
QStringList Celdas(const TGridCuaderno *grid, int estudiantes, int tareas) {
  QStringList celdas;
  for (int i = 0; i < estudiantes; ++i) {
    QStringList fila;
    for (int j = 0; j < tareas; ++j)
      fila << grid->item(i, TGridCuaderno::Columna(j))->text();
    celdas << fila.join(QLatin1Char('|'));
  }
  return celdas;
}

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

class TstCuadernoEntrada : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  std::unique_ptr<TfrmCuaderno> Abre() {
    auto dlg = std::make_unique<TfrmCuaderno>();
    dlg->CodCurso = 1;
    dlg->show();
    if (!QTest::qWaitForWindowActive(dlg.get()))
      qWarning("The grade book did not become active");
    return dlg;
  }
  static TGridCuaderno *Grid(QWidget &dlg) {
    return dlg.findChild<TGridCuaderno *>(QStringLiteral("grdCuaderno"));
  }
  // The cells of the three students in the two activities.
  static QStringList Celdas(QWidget &dlg) { return ::Celdas(Grid(dlg), 3, 2); }

  // Whether the file holds the program's table of marks (a file made
  // elsewhere has none until the first mark).
  bool TablaMarca() {
    return fx->Dato(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'marca'"))
               .toInt() == 1;
  }
  // The marks as "student|task|mark".
  QStringList MarcasGuardadas() {
    if (!TablaMarca())
      return {};
    return fx->Filas(QStringLiteral("SELECT CodEstudiante, CodTarea, Marca FROM marca "
                                    "ORDER BY 1, 2"));
  }
  // The grades as "student|task|grade|comment", NULL spelt out.
  QStringList Evaluaciones() {
    return fx->Filas(QStringLiteral("SELECT CodEstudiante, CodTarea, ifnull(Nota, 'NULL'), Obs "
                                    "FROM evaluacion ORDER BY 1, 2"));
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura (CodAsignatura, CodCurso, Nombre, Orden, "
                           "Activo) VALUES (1, 1, 'Física', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, FechaEntrega, "
                           "Periodo, Estado) VALUES (1, 1, 'Informe', '2026-03-10', 1, 'A'), "
                           "(2, 1, 'Examen', '2026-05-20', 1, 'A')"));
    // Rows in name order: Ana, Luis, Juan.
    fx->Sql(QStringLiteral(
        "INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, Genero, Activo, "
        "CodCurso) VALUES (5, 'Vargas', 'Lima', 'Juan', 'M', 'S', 1), "
        "(2, 'Pérez', NULL, 'Luis', 'M', 'S', 1), (1, 'Paz', 'Soto', 'Ana', 'F', 'S', 1)"));
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (2, 1, 6, 'Entregó tarde')"));
    DMValores->SetNumero(TClave::NotaMinima, 10);
    DMValores->SetNumero(TClave::NotaMaxima, 100);
    DMValores->SetNumero(TClave::NotaAprobacion, 50);
    DMValores->SetNumero(TClave::Decimales, 0);
  }
  void cleanup() { fx.reset(); }

  void Marcas_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("muestra");
    QTest::addColumn<QStringList>("marcas");
    QTest::addColumn<QStringList>("evaluaciones"); // after the save
    const QStringList luis{"2|1|NULL|Entregó tarde"};
    QTest::newRow("NP") << 2 << "NP"
                        << "NP" << QStringList{"5|1|NP"} << QStringList{"2|1|6|Entregó tarde"};
    QTest::newRow("np") << 2 << "np"
                        << "NP" << QStringList{"5|1|NP"} << QStringList{"2|1|6|Entregó tarde"};
    QTest::newRow("Ex") << 2 << "Ex"
                        << "EX" << QStringList{"5|1|EX"} << QStringList{"2|1|6|Entregó tarde"};
    QTest::newRow("*") << 2 << "*"
                       << "EX" << QStringList{"5|1|EX"} << QStringList{"2|1|6|Entregó tarde"};
    QTest::newRow("over a grade: its comment stays") << 1 << "nP"
                                                     << "NP" << QStringList{"2|1|NP"} << luis;
  }
  // "NP" and "EX" are typed in a cell like a grade, shown as such, stored
  // beside it with no grade in it, shown again when the grade book opens
  // again, and removed like a grade. A file made elsewhere gets the
  // program's tables with the first mark.
  void Marcas() {
    QFETCH(int, fila);
    QFETCH(QString, teclas);
    QFETCH(QString, muestra);
    QFETCH(QStringList, marcas);
    QFETCH(QStringList, evaluaciones);
    QCOMPARE(TablaMarca(), TFixtureDatos::Origen == TFixtureDatos::Plantilla);
    QStringList celdas{"|", "6|", "|"};
    auto dlg = Abre();
    TGridCuaderno *g = Grid(*dlg);
    Teclea(g, fila, TGridCuaderno::Columna(0), teclas);
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    celdas[fila] = muestra + QStringLiteral("|");
    QCOMPARE(Celdas(*dlg), celdas);
    QVERIFY(g->Modificada(fila, TGridCuaderno::Columna(0)));
    Pulsa(*dlg, "btnAceptar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(MarcasGuardadas(), marcas);
    QCOMPARE(Evaluaciones(), evaluaciones);

    dlg->show();
    QCOMPARE(Celdas(*dlg), celdas);
    QVERIFY(!g->HayModificadas());
    g->setCurrentCell(fila, TGridCuaderno::Columna(0));
    QTest::keyClick(g, Qt::Key_Delete);
    Pulsa(*dlg, "btnAceptar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QVERIFY(MarcasGuardadas().isEmpty());
    QCOMPARE(Evaluaciones(), evaluaciones);
    dlg->show();
    celdas[fila] = QStringLiteral("|");
    QCOMPARE(Celdas(*dlg), celdas);
  }

  // A block from a spreadsheet with marks among the grades: each cell as
  // typed, then saved together.
  void PegaMarcas() {
    auto dlg = Abre();
    TGridCuaderno *g = Grid(*dlg);
    QGuiApplication::clipboard()->setText(QStringLiteral("NP\t7\r\nex\t*\r\n\tnp\r\n"));
    g->setCurrentCell(0, TGridCuaderno::Columna(0));
    QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(Celdas(*dlg), QStringList({"NP|7", "EX|EX", "|NP"}));
    Pulsa(*dlg, "btnAceptar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(MarcasGuardadas(), QStringList({"1|1|NP", "2|1|EX", "2|2|EX", "5|2|NP"}));
    QCOMPARE(Evaluaciones(), QStringList({"1|2|7|", "2|1|NULL|Entregó tarde"}));
    dlg->show();
    QCOMPARE(Celdas(*dlg), QStringList({"NP|7", "EX|EX", "|NP"}));
  }

  void GanaLaNota_data() {
    QTest::addColumn<QVariant>("escrita"); // by another program, the Part's way
    QTest::addColumn<QString>("muestra");
    QTest::newRow("a grade") << QVariant(9.0) << "9";
    QTest::newRow("a grade as text with a comma") << QVariant(QStringLiteral("7,5")) << "8";
    QTest::newRow("0, no grade yet under a minimum of 1") << QVariant(0.0) << "EX";
  }
  // A real grade written into the cell later, by a program that knows
  // nothing of marks, wins over the mark when the grade book opens again.
  void GanaLaNota() {
    QFETCH(QVariant, escrita);
    QFETCH(QString, muestra);
    auto dlg = Abre();
    Teclea(Grid(*dlg), 0, TGridCuaderno::Columna(1), QStringLiteral("EX"));
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(MarcasGuardadas(), QStringList{"1|2|EX"});
    fx->Sql(QStringLiteral("INSERT OR REPLACE INTO evaluacion (CodEstudiante, CodTarea, Nota, "
                           "Obs) VALUES (1, 2, ?, '')"),
            {escrita});
    dlg->show();
    QCOMPARE(Celdas(*dlg), QStringList({"|" + muestra, "6|", "|"}));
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
    const bool propias = TablaMarca();
    if (propias)
      fx->Sql(QStringLiteral("INSERT INTO marca VALUES (1, 1, 'NP')"));
    const QStringList antes = Evaluaciones();
    {
      TSoloLectura soloLectura(fx->RutaBD());
      QVERIFY(DM->SoloLectura());
      auto dlg = Abre();
      QCOMPARE(Celdas(*dlg), QStringList({propias ? "NP|" : "|", "6|", "|"}));
      Teclea(Grid(*dlg), 2, TGridCuaderno::Columna(1), teclas);
      Pulsa(*dlg, "btnAceptar");
      QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
      QVERIFY2(fx->Grabadora.Textos()[0].startsWith(stBDSoloLectura),
               qPrintable(fx->Grabadora.Textos()[0]));
      QVERIFY(dlg->isVisible());
      QVERIFY(Grid(*dlg)->Modificada(2, TGridCuaderno::Columna(1)));
    }
    QCOMPARE(TablaMarca(), propias);
    QCOMPARE(Evaluaciones(), antes);
  }

  // A save the file refuses half-way keeps nothing of it; the program's
  // tables that its first mark needed stay, so that the next save works.
  void FallaConMarca() {
    fx->Restringe(QStringLiteral("evaluacion"),
                  QStringLiteral("CHECK (Nota IS NULL OR Nota <> 7)"));
    const QStringList antes = Evaluaciones();
    auto dlg = Abre();
    TGridCuaderno *g = Grid(*dlg);
    Teclea(g, 0, TGridCuaderno::Columna(0), QStringLiteral("NP"));
    Teclea(g, 2, TGridCuaderno::Columna(1), QStringLiteral("7"));
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(dlg->isVisible());
    QVERIFY(MarcasGuardadas().isEmpty());
    QCOMPARE(Evaluaciones(), antes);

    fx->Grabadora.Limpia();
    Teclea(g, 2, TGridCuaderno::Columna(1), QStringLiteral("8"));
    Pulsa(*dlg, "btnAceptar");
    QVERIFY2(fx->Grabadora.Mensajes.isEmpty(), qPrintable(fx->Grabadora.Textos().join(u'\n')));
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(MarcasGuardadas(), QStringList{"1|1|NP"});
    QCOMPARE(Evaluaciones(), QStringList({"2|1|6|Entregó tarde", "5|2|8|"}));
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstCuadernoEntrada)
#include "tst_cuadernoentrada.moc"
