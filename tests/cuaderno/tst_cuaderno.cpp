// The grade book: a subject's grades in a period, with the students'
// figures, each activity's statistics, editing, pasting and printing.
#include "base/recursos.h"
#include "cuaderno/cuaderno.h"
#include "cuaderno/graficonotas.h"
#include "cuaderno/gridcuaderno.h"
#include "cuaderno/impresioncuaderno.h"
#include "data/cuaderno.h"
#include "data/datamodule.h"
#include "data/ootarea.h"
#include "data/ootipo.h"
#include "data/oovalores.h"
#include "reports/motorreporte.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/otroprograma.h"
#include "support/principal_prueba.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <tuple>

namespace {

using Notas = std::vector<std::optional<double>>;
constexpr auto NADA = std::nullopt;

void Escala(int minima, int maxima, int aprobacion, bool sumar) {
  DMValores->SetNumero(TClave::NotaMinima, minima * 10);
  DMValores->SetNumero(TClave::NotaMaxima, maxima * 10);
  DMValores->SetNumero(TClave::NotaAprobacion, aprobacion * 10);
  DMValores->SetNumero(TClave::Decimales, 0);
  DMValores->SetNumero(TClave::SumarNotas, sumar ? 1 : 0);
}

QStringList Fila(const TGridCuaderno *grid, int fila) {
  QStringList textos;
  for (int columna = 0; columna < grid->columnCount(); ++columna)
    textos << (grid->item(fila, columna) ? grid->item(fila, columna)->text() : QString());
  return textos;
}

QWidget *Editor(QTableWidget *grid) { return grid->indexWidget(grid->currentIndex()); }

} // namespace

class TstCuaderno : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  std::unique_ptr<TfrmCuaderno> Abre() {
    auto dlg = std::make_unique<TfrmCuaderno>();
    dlg->CodCurso = 1;
    dlg->show();
    return dlg;
  }

  // The grades of the course as "student/task:grade:comment".
  QStringList Evaluaciones() {
    QStringList filas;
    for (QSqlQuery q = DM->Consulta(QStringLiteral("SELECT CodEstudiante, CodTarea, Nota, Obs "
                                                   "FROM evaluacion ORDER BY 1, 2"));
         q.next();)
      filas << QStringLiteral("%1/%2:%3:%4")
                   .arg(q.value(0).toString(), q.value(1).toString(),
                        q.value(2).isNull() ? QStringLiteral("-") : q.value(2).toString(),
                        q.value(3).toString());
    return filas;
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Primero A', 0, 'S'), "
                           "(2, 'Segundo B', 1, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura (CodAsignatura, CodCurso, Nombre, Orden, "
                           "Activo) VALUES (1, 1, 'Física', 0, 'S'), (2, 1, 'Música', 1, 'S')"));
    // Tasks out of order: the columns follow the due date; one without a
    // date goes last; task 9 is of another period.
    fx->Sql(QStringLiteral(
        "INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, FechaEntrega, Periodo, "
        "Estado) VALUES (3, 1, 'Examen final', '2026-05-20', 1, 'A'), "
        "(1, 1, 'Informe', '2026-03-10 08:00:00', 1, 'A'), (2, 1, 'Sin fecha', NULL, 1, 'A'), "
        "(4, 1, 'Práctica', '2026-04-02', 1, 'A'), (9, 1, 'Otro periodo', '2026-01-01', 2, 'A')"));
    fx->Sql(QStringLiteral(
        "INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, Genero, Activo, "
        "CodCurso) VALUES (5, 'Vargas', 'Lima', 'Juan', 'M', 'S', 1), "
        "(2, 'Pérez', NULL, 'Luis', 'M', 'S', 1), (1, 'Paz', 'Soto', 'Ana', 'F', 'S', 1), "
        "(3, 'Quispe', 'Mamani', 'Rosa', 'F', 'N', 1), (4, 'Arce', 'Rojas', 'Eva', 'F', 'S', 2)"));
    // Ana: 8, 4, 0 (a 0 is "not graded" while the minimum is above 0).
    // Luis: 6 with a comment, and a row kept for a comment alone.
    // Juan: nothing. Rosa (inactive) and Eva (another course) do not show.
    fx->Sql(QStringLiteral(
        "INSERT INTO evaluacion VALUES (1, 1, 8, ''), (1, 4, 4, NULL), (1, 3, 0, ''), "
        "(2, 1, 6, 'Entregó tarde'), (2, 4, NULL, 'Ausente'), (3, 1, 10, ''), (1, 9, 10, '')"));
  }
  void cleanup() {
    FijaManejadorReporte({});
    fx.reset();
  }

  void Figuras_data() {
    QTest::addColumn<int>("minima");
    QTest::addColumn<bool>("sumar");
    QTest::addColumn<Notas>("cifras");       // Ana, Luis, Juan
    QTest::addColumn<Notas>("examen");       // mean, median, lowest, highest
    QTest::addColumn<QList<int>>("cuentas"); // the exam's passing, not graded
    // Columns: Informe, Práctica, Examen final, Sin fecha.
    QTest::newRow("promedio, mínima 1")
        << 1 << false << Notas{6, 6, NADA} << Notas{NADA, NADA, NADA, NADA} << QList<int>{0, 3};
    QTest::newRow("suma, mínima 1")
        << 1 << true << Notas{12, 6, NADA} << Notas{NADA, NADA, NADA, NADA} << QList<int>{0, 3};
    // With a minimum of 0, Ana's 0 is a grade: it counts and fails.
    QTest::newRow("promedio, mínima 0")
        << 0 << false << Notas{4, 6, NADA} << Notas{0, 0, 0, 0} << QList<int>{0, 2};
    QTest::newRow("suma, mínima 0")
        << 0 << true << Notas{12, 6, NADA} << Notas{0, 0, 0, 0} << QList<int>{0, 2};
  }
  void Figuras() {
    QFETCH(int, minima);
    QFETCH(bool, sumar);
    QFETCH(Notas, cifras);
    QFETCH(Notas, examen);
    QFETCH(QList<int>, cuentas);
    Escala(minima, 10, 5, sumar);
    const TCuaderno c = TCuaderno::Lee(1, 1, 1);

    QStringList tareas;
    for (const TTareaCuaderno &t : c.Tareas)
      tareas << t.Descripcion;
    QCOMPARE(tareas, QStringList({"Informe", "Práctica", "Examen final", "Sin fecha"}));
    QCOMPARE(c.Tareas[0].FechaEntrega, QDate(2026, 3, 10));
    QStringList nombres;
    for (const TEstudianteCuaderno &e : c.Estudiantes)
      nombres << e.Nombre;
    QCOMPARE(nombres, QStringList({"Paz Soto Ana", "Pérez Luis", "Vargas Lima Juan"}));

    for (int i = 0; i < 3; ++i)
      QCOMPARE(c.Cifra(i).Valor, cifras[i]);
    const TEstadistica e = c.Estadistica(2);
    QCOMPARE(Notas({e.Media, e.Mediana, e.Minima, e.Maxima}), examen);
    QCOMPARE(QList<int>({e.Aprobados, e.SinCalificar}), cuentas);

    // Informe: 8 and 6 graded, Juan not; the median of two is their mean.
    const TEstadistica informe = c.Estadistica(0);
    QCOMPARE(informe.Media, std::optional<double>(7));
    QCOMPARE(informe.Mediana, std::optional<double>(7));
    QCOMPARE(informe.Minima, std::optional<double>(6));
    QCOMPARE(informe.Maxima, std::optional<double>(8));
    QCOMPARE(informe.Aprobados, 2);
    QCOMPARE(informe.SinCalificar, 1);
    // A row kept for a comment alone is not graded.
    QCOMPARE(c.Estadistica(1).SinCalificar, 2);
  }

  // The grid shows the same figures, marks the grades under the passing
  // grade, and follows the figures as the teacher types.
  void GridYEdicion() {
    Escala(1, 10, 5, false);
    fx->Sql(QStringLiteral("UPDATE tarea SET Descripcion='Examen <b>final</b>' WHERE CodTarea=3"));
    auto dlg = Abre();
    auto *grid = dlg->findChild<TGridCuaderno *>(QStringLiteral("grdCuaderno"));
    QVERIFY(grid);
    QCOMPARE(Fila(grid, 0), QStringList({"Paz Soto Ana", "8", "4", "", "", "6"}));
    QCOMPARE(Fila(grid, 3), QStringList({stFilaMedia, "7,0", "4,0", "", "", ""}));
    QCOMPARE(Fila(grid, 7), QStringList({stFilaAprobados, "2", "0", "0", "0", ""}));
    QCOMPARE(Fila(grid, 8), QStringList({stFilaSinCalificar, "1", "2", "3", "3", ""}));
    QVERIFY(!grid->item(0, 2)->icon().isNull()); // 4 is under 5
    QVERIFY(grid->item(0, 1)->icon().isNull());
    // The title is cut to the column; the tip has the whole of it.
    QVERIFY(grid->horizontalHeaderItem(1)->toolTip().startsWith(QStringLiteral("<qt>Informe<br>")));
    // A description is shown as typed, markup and all.
    QCOMPARE(grid->horizontalHeaderItem(3)->toolTip().section(QStringLiteral("<br>"), 0, 0),
             QStringLiteral("<qt>Examen &lt;b&gt;final&lt;/b&gt;"));

    // Juan gets a 9 in the exam: his figure and the exam's footer follow.
    grid->setCurrentCell(2, 3);
    QTest::keyClicks(grid, QStringLiteral("9"));
    QVERIFY(Editor(grid));
    QTest::keyClick(Editor(grid), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(Fila(grid, 2), QStringList({"Vargas Lima Juan", "", "", "9", "", "9"}));
    QCOMPARE(grid->item(8, 3)->text(), QStringLiteral("2"));
    // Out of the scale: "Error", and the cell as it was.
    grid->setCurrentCell(1, 3);
    QTest::keyClicks(grid, QStringLiteral("1"));
    QTest::keyClicks(Editor(grid), QStringLiteral("2"));
    QTest::keyClick(Editor(grid), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stErrorNota});
    QCOMPARE(grid->item(1, 3)->text(), QString());
    QVERIFY(!grid->Modificada(1, 3));
    // Delete empties Luis's 6 (his comment must stay) and Ana's 4.
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid, Qt::Key_Delete);
    grid->setCurrentCell(0, 2);
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(grid->item(1, 5)->text(), QString());
    QVERIFY(grid->item(0, 2)->icon().isNull());

    // Only the three changed cells are written, in one go; comments stay.
    const QStringList antes = Evaluaciones();
    QCoreApplication::processEvents(); // the refusal's turn of the event loop ends
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QStringList esperado = antes;
    esperado.removeAll(QStringLiteral("1/4:4:")); // no grade, no comment: the row goes
    esperado.replace(esperado.indexOf(QStringLiteral("2/1:6:Entregó tarde")),
                     QStringLiteral("2/1:-:Entregó tarde"));
    esperado << QStringLiteral("5/3:9:");
    esperado.sort();
    QStringList despues = Evaluaciones();
    despues.sort();
    QCOMPARE(despues, esperado);
  }

  // Marks show as typed, "NP" and "EX", never shaded as failing; the
  // statistics count them apart, and "NP" counts as the minimum only where
  // the settings say so, in the figures, the statistics, the histogram and
  // the print alike.
  void Marcas_data() {
    QTest::addColumn<bool>("npMinima");
    QTest::addColumn<QString>("luis");     // his figure: 6, and "NP" in the exam
    QTest::addColumn<QString>("juan");     // "NP" and "EX" alone
    QTest::addColumn<QString>("practica"); // the means of Práctica and the exam
    QTest::addColumn<QString>("examen");
    QTest::newRow("NP left out") << false << QStringLiteral("6") << QString()
                                 << QStringLiteral("4,0") << QString();
    // Luis: (6 + 1) / 2, half up.
    QTest::newRow("NP as the minimum") << true << QStringLiteral("4") << QStringLiteral("1")
                                       << QStringLiteral("2,5") << QStringLiteral("1,0");
  }
  void Marcas() {
    QFETCH(bool, npMinima);
    QFETCH(QString, luis);
    QFETCH(QString, juan);
    QFETCH(QString, practica);
    QFETCH(QString, examen);
    Escala(1, 10, 5, false);
    DMValores->SetNumero(TClave::NoPresentado, npMinima ? 1 : 0);
    DMTarea->GuardaCalificacion(3, 2, {std::nullopt, TMarca::NoPresentado});
    DMTarea->GuardaCalificacion(4, 5, {std::nullopt, TMarca::NoPresentado});
    DMTarea->GuardaCalificacion(2, 5, {std::nullopt, TMarca::Exento});
    auto dlg = Abre();
    auto *grid = dlg->findChild<TGridCuaderno *>(QStringLiteral("grdCuaderno"));
    // Informe, Práctica, Examen final, Sin fecha, the figure.
    QCOMPARE(Fila(grid, 1), (QStringList{"Pérez Luis", "6", "", "NP", "", luis}));
    QCOMPARE(Fila(grid, 2), (QStringList{"Vargas Lima Juan", "", "NP", "", "EX", juan}));
    for (const auto &[fila, columna] : {std::pair{1, 3}, {2, 2}, {2, 4}}) {
      QVERIFY(grid->item(fila, columna)->icon().isNull());
      QCOMPARE(grid->item(fila, columna)->background(), QBrush());
    }
    QCOMPARE(grid->item(1, grid->ColumnaCifra())->icon().isNull(), !npMinima);
    QCOMPARE(Fila(grid, 3).mid(0, 4), (QStringList{stFilaMedia, "7,0", practica, examen}));
    QCOMPARE(Fila(grid, 8), (QStringList{stFilaSinCalificar, "1", "1", "2", "2", ""}));
    QCOMPARE(Fila(grid, 9), (QStringList{stFilaNoPresentadas, "0", "1", "1", "0", ""}));
    QCOMPARE(Fila(grid, 10), (QStringList{stFilaExentas, "0", "0", "0", "1", ""}));
    int enBarras = 0;
    for (const TBarraHistograma &barra : BarrasHistograma(dlg->Cuaderno(), 2))
      enBarras += barra.Cantidad();
    QCOMPARE(enBarras, npMinima ? 1 : 0);
    // The shading follows what a cell shows: a typed mark is no grade.
    grid->setCurrentCell(0, 2); // Ana's 4, shaded
    QTest::keyClicks(grid, QStringLiteral("7"));
    QTest::keyClick(Editor(grid), Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(grid->item(0, 2)->icon().isNull());
    grid->FijaNota(0, 2, QStringLiteral("NP"));
    grid->Actualiza(dlg->Cuaderno(), 0, 1);
    QVERIFY(grid->item(0, 2)->icon().isNull());

    const QString impreso =
        DocumentoCuaderno(dlg->Cuaderno(), QStringLiteral("Primero A"), QStringLiteral("Física"))
            ->toPlainText();
    for (const QString &parte : {QStringLiteral("NP"), QStringLiteral("EX"), stFilaExentas})
      QVERIFY2(impreso.contains(parte), qPrintable(parte));
    QVERIFY(!impreso.contains(stSignoReprobado + QStringLiteral("\u00a0NP")));
  }

  // The mean and the median show one decimal, rounded as a figure is: 6,5
  // and 6,6 have the mean 6,6, as the same pair makes one student's figure.
  void MediaRedondeada() {
    Escala(1, 10, 5, false);
    DMValores->SetNumero(TClave::Decimales, 1);
    fx->Sql(QStringLiteral("UPDATE evaluacion SET Nota = 6.5 WHERE CodEstudiante = 1 AND "
                           "CodTarea = 1"));
    fx->Sql(QStringLiteral("UPDATE evaluacion SET Nota = 6.6 WHERE CodEstudiante = 2 AND "
                           "CodTarea = 1"));
    auto dlg = Abre();
    auto *grid = dlg->findChild<TGridCuaderno *>(QStringLiteral("grdCuaderno"));
    QCOMPARE(grid->item(3, 1)->text(), QStringLiteral("6,6"));
    QCOMPARE(grid->item(4, 1)->text(), QStringLiteral("6,6"));
    TCuaderno c = dlg->Cuaderno();
    c.Estudiantes[0].Notas = {{6.5, TMarca::Ninguna}, {6.6, TMarca::Ninguna}, {}, {}};
    QCOMPARE(c.MuestraCifra(c.Cifra(0).Valor), QStringLiteral("6,6"));
  }

  // A weighted subject: each task's header names its kind, or that it has
  // none; a column per kind with its mean follows the figure, which an
  // empty kind does not pull down; the print has them too.
  void Ponderada() {
    Escala(1, 10, 5, false);
    DMValores->SetNumero(TClave::Ponderar, 1);
    const qint32 escritas = DMTipo->Insert(1, QStringLiteral("Escritas"), 70);
    const qint32 orales = DMTipo->Insert(1, QStringLiteral("Orales"), 30);
    DMTipo->SetTipoTarea(1, {escritas, std::nullopt});
    DMTipo->SetTipoTarea(4, {orales, std::nullopt});
    DMTipo->SetTipoTarea(3, {escritas, std::nullopt});
    auto dlg = Abre();
    auto *grid = dlg->findChild<TGridCuaderno *>(QStringLiteral("grdCuaderno"));
    QCOMPARE(grid->columnCount(), 8);
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Informe\nEscritas"));
    QCOMPARE(grid->horizontalHeaderItem(4)->text(), QStringLiteral("Sin fecha\n") + stSinTipo);
    QVERIFY(grid->horizontalHeaderItem(4)->toolTip().contains(stTareaSinTipo));
    QCOMPARE(grid->horizontalHeaderItem(grid->ColumnaTipo(0))->text(),
             QStringLiteral("Escritas\n70 %"));
    QCOMPARE(grid->horizontalHeaderItem(grid->ColumnaTipo(1))->text(),
             QStringLiteral("Orales\n30 %"));
    // Ana: (8 × 70 + 4 × 30) / 100 = 6,8; Luis: Orales empty, 6 alone.
    QCOMPARE(Fila(grid, 0), (QStringList{"Paz Soto Ana", "8", "4", "", "", "7", "8", "4"}));
    QCOMPARE(Fila(grid, 1), (QStringList{"Pérez Luis", "6", "", "", "", "6", "6", ""}));
    QCOMPARE(Fila(grid, 2), (QStringList{"Vargas Lima Juan", "", "", "", "", "", "", ""}));
    QCOMPARE(Fila(grid, 3).size(), 8);

    const QString impreso =
        DocumentoCuaderno(dlg->Cuaderno(), QStringLiteral("Primero A"), QStringLiteral("Física"))
            ->toPlainText();
    for (const QString &parte : {QStringLiteral("Escritas\n70 %"),
                                 stTareaTipo.arg(QStringLiteral("Orales")), stTareaSinTipo})
      QVERIFY2(impreso.contains(parte), qPrintable(impreso));
  }

  // A grid on screen filled again with more activities than before (another
  // subject) lays its columns out from the new titles: never from the old
  // ones, which are fewer.
  void LlenaOtraVez() {
    Escala(1, 10, 5, false);
    TGridCuaderno grid;
    grid.resize(700, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.Llena(TCuaderno::Lee(1, 1, 1));
    for (int i = 0; i < 12; ++i)
      fx->Sql(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion, Periodo, Estado) "
                             "VALUES (1, ?, 1, 'A')"),
              {QStringLiteral("Actividad número %1").arg(i)});
    const TCuaderno mas = TCuaderno::Lee(1, 1, 1);
    grid.Llena(mas);
    QCOMPARE(grid.columnCount(), 18);
    for (int j = 0; j < 16; ++j)
      QVERIFY(!grid.horizontalHeaderItem(TGridCuaderno::Columna(j))->text().isEmpty());
  }

  // Minimised and restored in the middle of the list: the Enter after it
  // goes down once, as without the minimise, whether the edit was still
  // open or the window's losing the focus had ended it; what was typed
  // stays where it was typed and is saved.
  void EnterTrasMinimizar_data() {
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QStringList>("examen"); // student|grade in the exam, saved
    QTest::newRow("typed, the editor open")
        << "72,5\n81.5" << QStringList{"1|72.5", "2|81.5", "5|64"};
    QTest::newRow("the editor open, nothing typed") << "72,5\n" << QStringList{"1|72.5", "5|64"};
    // No edit under way: Enter opens the current grade, as ever.
    QTest::newRow("no editor") << "72,5\n\x1b" << QStringList{"1|72.5", "2|64", "5|68"};
  }
  void EnterTrasMinimizar() {
    QFETCH(QString, antes);
    QFETCH(QStringList, examen);
    Escala(1, 100, 51, false);
    DMValores->SetNumero(TClave::Decimales, 1);
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (5, 3, 68, '')"));
    auto dlg = Abre();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    auto *grid = dlg->findChild<TGridCuaderno *>(QStringLiteral("grdCuaderno"));
    grid->setCurrentCell(0, 3);
    Pulsaciones(antes);
    MinimizaYRestauraVentana(*dlg);
    Pulsaciones(QStringLiteral("\n64\n"));
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(fx->Filas(QStringLiteral("SELECT CodEstudiante, Nota FROM evaluacion WHERE "
                                      "CodTarea = 3 ORDER BY 1")),
             examen);
  }

  // The save is one transaction: when its last write is refused, nothing
  // of it is kept, the teacher is told, and the window stays open with the
  // changes, to be saved once the grade is typed again.
  void GuardaTodoONada() {
    Escala(1, 10, 5, false);
    // Refused by the file itself: a 7, typed last (Juan's "Sin fecha").
    fx->Restringe(QStringLiteral("evaluacion"),
                  QStringLiteral("CHECK (Nota IS NULL OR Nota <> 7)"));
    const QStringList antes = Evaluaciones();
    auto dlg = Abre();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    auto *grid = dlg->findChild<TGridCuaderno *>(QStringLiteral("grdCuaderno"));
    for (const auto &[fila, columna, nota] :
         {std::tuple{0, 2, "9"}, std::tuple{1, 3, "5"}, std::tuple{2, 4, "7"}}) {
      grid->setCurrentCell(fila, columna);
      Pulsaciones(QLatin1String(nota) + QStringLiteral("\n"));
    }
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(Evaluaciones(), antes);
    QVERIFY(dlg->isVisible());
    QVERIFY(grid->Modificada(0, 2) && grid->Modificada(1, 3) && grid->Modificada(2, 4));

    grid->setCurrentCell(2, 4);
    grid->setFocus();
    Pulsaciones(QStringLiteral("8\n"));
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QStringList esperado = antes;
    esperado.replace(esperado.indexOf(QStringLiteral("1/4:4:")), QStringLiteral("1/4:9:"));
    esperado << QStringLiteral("2/3:5:") << QStringLiteral("5/2:8:");
    esperado.sort();
    QStringList despues = Evaluaciones();
    despues.sort();
    QCOMPARE(despues, esperado);
  }

  // A block copied from a spreadsheet lands from the current cell; what
  // does not fit is asked about, refused values are named.
  void Pegado() {
    Escala(1, 10, 5, false);
    auto dlg = Abre();
    auto *grid = dlg->findChild<TGridCuaderno *>(QStringLiteral("grdCuaderno"));
    grid->setCurrentCell(1, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("7\t8\t9\r\n\t11\r\n5\t6\r\n"));
    fx->Grabadora.Responde(mrYes);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(fx->Grabadora.Textos().size(), 2);
    QCOMPARE(fx->Grabadora.Textos()[0], stPegadoBloqueSobrante.arg(3).arg(3).arg(2).arg(2));
    QVERIFY(fx->Grabadora.Textos()[1].contains(QStringLiteral("Vargas Lima Juan: 11")));
    QCOMPARE(Fila(grid, 1).mid(3, 2), QStringList({"7", "8"}));
    QCOMPARE(Fila(grid, 2).mid(3, 2), QStringList({"", ""}));
    QVERIFY(grid->Modificada(1, 4) && !grid->Modificada(2, 3) && !grid->Modificada(2, 4));

    // Another subject with changes pending: only when the teacher agrees.
    auto *asignatura = dlg->findChild<QComboBox *>(QStringLiteral("cboAsignatura"));
    fx->Grabadora.Limpia();
    fx->Grabadora.Responde(mrNo);
    asignatura->setCurrentIndex(1);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stDescartarNotas});
    QCOMPARE(asignatura->currentIndex(), 0);
    QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("7"));
    fx->Grabadora.Responde(mrYes);
    asignatura->setCurrentIndex(1);
    QCOMPARE(dlg->Cuaderno().CodAsignatura, 2);
    QVERIFY(!grid->HayModificadas());
  }

  // A busy file: the window does not open; and when another subject
  // cannot be read, subject and period go back to the grid they describe,
  // whose changes stay to be saved.
  void ArchivoOcupado() {
    Escala(1, 10, 5, false);
    {
      TOtroPrograma otro(fx->RutaBD());
      QVERIFY(otro.Retiene());
      auto dlg = Abre();
      QVERIFY(!dlg->isVisible());
      QCOMPARE(dlg->result(), int(QDialog::Rejected));
      QCOMPARE(fx->Grabadora.Textos(), QStringList{stBDOcupada});
    }
    fx->Grabadora.Limpia();
    auto dlg = Abre();
    auto *grid = dlg->findChild<TGridCuaderno *>(QStringLiteral("grdCuaderno"));
    grid->setCurrentCell(2, 3);
    QTest::keyClicks(grid, QStringLiteral("9"));
    QTest::keyClick(Editor(grid), Qt::Key_Return);
    QCoreApplication::processEvents();
    auto *asignatura = dlg->findChild<QComboBox *>(QStringLiteral("cboAsignatura"));
    {
      TOtroPrograma otro(fx->RutaBD());
      QVERIFY(otro.Retiene());
      fx->Grabadora.Responde(mrYes);
      asignatura->setCurrentIndex(1);
      QCOMPARE(fx->Grabadora.Textos(), (QStringList{stDescartarNotas, stBDOcupada}));
    }
    QCOMPARE(asignatura->currentIndex(), 0);
    QCOMPARE(dlg->Cuaderno().CodAsignatura, 1);
    QVERIFY(grid->Modificada(2, 3));
    QCoreApplication::processEvents();
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QVERIFY(Evaluaciones().contains(QStringLiteral("5/3:9:")));
  }

  // The printed grade book: the table, the footer, the list of activities,
  // the passing sign, and one histogram per activity; across the sheet
  // when the activities are many.
  void Impresion() {
    Escala(1, 10, 5, false);
    std::optional<QString> texto;
    QPageLayout::Orientation orientacion = QPageLayout::Landscape;
    FijaManejadorReporte([&](const TReporteListo &r) {
      texto = r.Documento->toPlainText();
      orientacion = r.Orientacion;
      QCOMPARE(r.NombrePdf, QStringLiteral("Cuaderno - Primero A - Física - Periodo 1"));
    });
    auto dlg = Abre();
    Pulsa(*dlg, "btnImprimir");
    QVERIFY(texto);
    for (const QString &parte :
         {QStringLiteral("Paz Soto Ana"), stFilaMediana, stSignoReprobado + QStringLiteral(" 4"),
          QStringLiteral("Examen final"), stFilaSinCalificar})
      QVERIFY2(texto->contains(parte), qPrintable(parte));
    QCOMPARE(orientacion, QPageLayout::Portrait);

    for (int i = 0; i < 12; ++i)
      fx->Sql(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion, Periodo, Estado) "
                             "VALUES (1, ?, 1, 'A')"),
              {QStringLiteral("Extra %1").arg(i)});
    const TCuaderno ancho = TCuaderno::Lee(1, 1, 1);
    QCOMPARE(OrientacionCuaderno(ancho), QPageLayout::Landscape);
    const std::unique_ptr<TDocumentoReporte> documento =
        DocumentoCuaderno(ancho, QStringLiteral("Primero A"), QStringLiteral("Física"));
    for (int j = 1; j <= 16; ++j)
      QCOMPARE(
          documento
              ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("grafico:%1").arg(j)))
              .value<QImage>()
              .size(),
          QSize(900, 560));
  }

  // The histogram's bars count every real grade once, split at the
  // passing grade: a bar per grade on a short scale, round ranges on a
  // long one.
  void Histograma_data() {
    QTest::addColumn<int>("maxima");
    QTest::addColumn<QList<int>>("cantidades");
    QTest::newRow("una barra por nota") << 10 << QList<int>{0, 0, 0, 0, 0, 1, 0, 1, 0, 1};
    QTest::newRow("de diez en diez") << 100 << QList<int>{2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  }
  void Histograma() {
    QFETCH(int, maxima);
    QFETCH(QList<int>, cantidades);
    Escala(1, maxima, 7, false);
    TCuaderno c = TCuaderno::Lee(1, 1, 1); // Informe: 8 (Ana), 6 (Luis)
    c.Estudiantes[2].Notas[0] = {10, TMarca::Ninguna};
    QList<int> cuantas;
    int reprobados = 0;
    for (const TBarraHistograma &barra : BarrasHistograma(c, 0)) {
      cuantas << barra.Cantidad();
      reprobados += barra.Reprobados;
    }
    QCOMPARE(cuantas, cantidades);
    QCOMPARE(reprobados, 1); // the 6
    QVERIFY(!HistogramaNotas(c, 0, QSize(300, 200)).isNull());
  }

  // The axis' last grade is drawn whole, inside the picture ("100,0", not
  // "100,"): nothing touches its right edge, on paper or on screen.
  void EjeCompleto_data() {
    QTest::addColumn<int>("minima");
    QTest::addColumn<int>("maxima");
    QTest::addColumn<int>("decimales");
    QTest::newRow("0 to 100, one decimal") << 0 << 100 << 1;
    QTest::newRow("0 to 100, whole grades") << 0 << 100 << 0;
    QTest::newRow("1 to 10, one decimal") << 1 << 10 << 1;
    QTest::newRow("0 to 20, one decimal") << 0 << 20 << 1;
  }
  void EjeCompleto() {
    QFETCH(int, minima);
    QFETCH(int, maxima);
    QFETCH(int, decimales);
    Escala(minima, maxima, (minima + maxima) / 2, false);
    DMValores->SetNumero(TClave::Decimales, decimales);
    const TCuaderno c = TCuaderno::Lee(1, 1, 1);
    for (const QSize tamano : {QSize(900, 560), QSize(560, 360)}) {
      const QImage imagen = HistogramaNotas(c, 0, tamano).convertToFormat(QImage::Format_RGB32);
      for (int x = tamano.width() - 3; x < tamano.width(); ++x)
        for (int y = 0; y < tamano.height(); ++y)
          QVERIFY2(imagen.pixel(x, y) == qRgb(255, 255, 255),
                   qPrintable(QStringLiteral("%1x%2: ink at %3,%4")
                                  .arg(tamano.width())
                                  .arg(tamano.height())
                                  .arg(x)
                                  .arg(y)));
    }
  }

  // On paper a histogram's number never stays at the foot of one page while
  // its picture starts the next: whatever the page's height, each
  // histogram's cell lies on one page.
  void HistogramaConSuNumero() {
    Escala(1, 10, 5, false);
    for (int i = 0; i < 8; ++i)
      fx->Sql(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion, Periodo, Estado) "
                             "VALUES (1, ?, 1, 'A')"),
              {QStringLiteral("Extra %1").arg(i)});
    const std::unique_ptr<TDocumentoReporte> documento = DocumentoCuaderno(
        TCuaderno::Lee(1, 1, 1), QStringLiteral("Primero A"), QStringLiteral("Física"));
    const std::unique_ptr<TDocumentoReporte> copia = documento->Copia();
    int histogramas = 0;
    for (int alto = 300; alto <= 1500; alto += 7) {
      copia->setPageSize(QSizeF(700, alto));
      histogramas = 0;
      for (QTextBlock b = copia->begin(); b.isValid(); b = b.next()) {
        bool conHistograma = false;
        for (auto f = b.begin(); !f.atEnd(); ++f)
          conHistograma |= f.fragment().charFormat().isImageFormat() &&
                           f.fragment().charFormat().toImageFormat().name().startsWith(
                               QLatin1String("grafico:"));
        QTextTable *tabla = QTextCursor(b).currentTable();
        if (!conHistograma || !tabla)
          continue;
        ++histogramas;
        const QTextTableCell celda = tabla->cellAt(b.position());
        QSet<int> paginas;
        for (QTextBlock c = copia->findBlock(celda.firstPosition());
             c.isValid() && c.position() <= celda.lastPosition(); c = c.next()) {
          const qreal arriba = copia->documentLayout()->blockBoundingRect(c).top();
          for (int l = 0; l < c.layout()->lineCount(); ++l) {
            const QTextLine linea = c.layout()->lineAt(l);
            paginas << int((arriba + linea.y()) / alto)
                    << int((arriba + linea.y() + linea.height() - 1) / alto);
          }
        }
        QVERIFY2(paginas.size() == 1, qPrintable(QStringLiteral("page height %1").arg(alto)));
      }
    }
    QCOMPARE(histogramas, 12);
  }

  // The activities' columns use the grid's width: titles whole while they
  // fit, none narrower than a grade needs, scrolling when there are many.
  void AnchoDeColumnas_data() {
    QTest::addColumn<int>("extras");
    QTest::addColumn<bool>("enteros");
    QTest::newRow("four activities") << 0 << true;
    QTest::newRow("thirty-four activities") << 30 << false;
  }
  void AnchoDeColumnas() {
    QFETCH(int, extras);
    QFETCH(bool, enteros);
    Escala(1, 10, 5, false);
    for (int i = 0; i < extras; ++i)
      fx->Sql(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion, Periodo, Estado) "
                             "VALUES (1, ?, 1, 'A')"),
              {QStringLiteral("Trabajo práctico número %1 de la unidad").arg(i)});
    auto dlg = Abre();
    auto *grid = dlg->findChild<TGridCuaderno *>(QStringLiteral("grdCuaderno"));
    const TCuaderno &c = dlg->Cuaderno();
    int cortados = 0;
    for (int j = 0; j < int(c.Tareas.size()); ++j) {
      const QString cabecera = grid->horizontalHeaderItem(TGridCuaderno::Columna(j))->text();
      QVERIFY(grid->columnWidth(TGridCuaderno::Columna(j)) >= 74);
      if (cabecera != c.Tareas[j].Descripcion) {
        ++cortados;
        QVERIFY2(cabecera.endsWith(QChar(0x2026)), qPrintable(cabecera));
      }
    }
    if (enteros) {
      QCOMPARE(cortados, 0);
      QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    } else {
      QVERIFY(cortados > 0);
      QVERIFY(grid->horizontalScrollBar()->maximum() > 0);
    }
  }

  // The window opens tall enough to show every student and the statistics
  // below them, as far as the screen goes.
  void AltoInicial_data() {
    QTest::addColumn<int>("estudiantes");
    QTest::addColumn<bool>("todos");
    QTest::newRow("a class the screen holds") << 20 << true;
    QTest::newRow("one taller than the screen") << 40 << false;
  }
  void AltoInicial() {
    QFETCH(int, estudiantes);
    QFETCH(bool, todos);
    for (int cod = 10; cod < 10 + estudiantes - 3; ++cod)
      fx->Sql(QStringLiteral("INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, "
                             "Genero, Activo, CodCurso) VALUES (?, 'Rojas', 'Vega', 'Luz', 'F', "
                             "'S', 1)"),
              {cod});
    auto dlg = Abre();
    auto *grid = dlg->findChild<TGridCuaderno *>(QStringLiteral("grdCuaderno"));
    QCOMPARE(grid->rowCount(), estudiantes + TGridCuaderno::FilasPie);
    const QRect pantalla = dlg->screen()->availableGeometry();
    QVERIFY(dlg->height() <= pantalla.height());
    QVERIFY(dlg->height() >= 600);
    const QRect ultima = grid->visualItemRect(grid->item(grid->rowCount() - 1, 0));
    QCOMPARE(grid->viewport()->rect().contains(ultima), todos);
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstCuaderno)
#include "tst_cuaderno.moc"
