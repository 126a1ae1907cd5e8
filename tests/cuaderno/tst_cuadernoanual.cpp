// The year of a subject in the grade book: each period's figure, the
// recuperación, the final grades and their word, what a failing student
// needs, and the teacher's last word set, refused and taken back.
#include "base/recursos.h"
#include "cuaderno/comandos.h"
#include "cuaderno/cuadernoanual.h"
#include "cuaderno/gridanual.h"
#include "cuaderno/notafinal.h"
#include "data/claves.h"
#include "data/datamodule.h"
#include "data/oorecuperacion.h"
#include "data/oovalores.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"
#include "widgets/edicionnota.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The cells of a student's row after the name: the three periods, the
// recuperación, the calculated and hand-set finals, the word, what the
// student needs, the notes.
QStringList Fila(const TGridAnual *grid, int fila) {
  QStringList textos;
  for (int columna = 1; columna < grid->columnCount(); ++columna)
    textos << (grid->item(fila, columna) ? grid->item(fila, columna)->text() : QString());
  return textos;
}

// The columns of a row that carry the sign of a grade under the pass.
QList<int> Reprobadas(const TGridAnual *grid, int fila) {
  QList<int> columnas;
  for (int columna = 1; columna < grid->columnCount(); ++columna)
    if (grid->item(fila, columna) && !grid->item(fila, columna)->icon().isNull())
      columnas << columna;
  return columnas;
}

// A step of the script: the hand-set grade's dialog, filled and accepted.
TGuionModal::Paso Fija(const QString &nota, const QString &motivo, QString *calculada = nullptr) {
  return [=](QDialog *d) {
    if (calculada)
      *calculada = Control<QLabel>(*d, "lblCalculada")->text();
    auto *edicion = Control<TEdicionNota>(*d, "ediNota");
    edicion->setFocus();
    QTest::keyClick(edicion, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edicion, nota);
    Escribe(*d, "ediMotivo", motivo);
    Pulsa(*d, "btnAceptar");
    return d->result();
  };
}

} // namespace

class TstCuadernoAnual : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  std::unique_ptr<TfrmCuadernoAnual> Abre() {
    auto dlg = std::make_unique<TfrmCuadernoAnual>();
    dlg->CodCurso = 1;
    dlg->show();
    return dlg;
  }
  static TGridAnual *Grid(QWidget &dlg) { return Control<TGridAnual>(dlg, "grdAnual"); }

  // Task 5 is the recuperación of period 2: Ana's 7 takes the place of her
  // 4, Luis's 2 leaves his 3.
  void ConRecuperacion() {
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, "
                           "FechaEntrega, Periodo, Estado) VALUES (5, 1, 'Recuperación 2', "
                           "'2026-07-01', 2, 'A')"));
    DMRecuperacion->SetRecuperacion(5, TRecuperacion{2, 0});
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 5, 7, ''), (2, 5, 2, '')"));
  }

  QStringList NotasFinales() {
    return fx->Filas(QStringLiteral(
        "SELECT CodEstudiante, CodAsignatura, Nota, Motivo FROM notafinal ORDER BY 1, 2"));
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    DMValores->SetNumero(TClave::NotaMinima, 10);
    DMValores->SetNumero(TClave::NotaMaxima, 100);
    DMValores->SetNumero(TClave::NotaAprobacion, 50);
    DMValores->SetNumero(TClave::Decimales, 0);
    DMValores->SetNumero(TClave::SumarNotas, 0);
    DMValores->SetNumero(TClave::Periodos, 3);
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Primero A', 0, 'S'), "
                           "(2, 'Segundo B', 1, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura (CodAsignatura, CodCurso, Nombre, Orden, "
                           "Activo) VALUES (1, 1, 'Física', 0, 'S'), (2, 1, 'Música', 1, 'S')"));
    fx->Sql(QStringLiteral(
        "INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, FechaEntrega, Periodo, "
        "Estado) VALUES (1, 1, 'Examen 1', '2026-03-10 08:00:00', 1, 'A'), "
        "(2, 1, 'Trabajo 1', '2026-03-20', 1, 'A'), (3, 1, 'Examen 2', '2026-06-10', 2, 'A'), "
        "(4, 1, 'Examen 3', '2026-10-10', 3, 'A')"));
    fx->Sql(QStringLiteral(
        "INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, Genero, Activo, "
        "CodCurso) VALUES (1, 'Paz', 'Soto', 'Ana', 'F', 'S', 1), "
        "(2, 'Pérez', NULL, 'Luis', 'M', 'S', 1), (3, 'Quispe', 'Mamani', 'Rosa', 'F', 'S', 1), "
        "(4, 'Vargas', 'Lima', 'Juan', 'M', 'S', 1), (5, 'Arce', 'Rojas', 'Eva', 'F', 'N', 1)"));
    // Ana: 8 and 6, 4, 9. Luis: 3 and 4, 3, 6. Rosa: 9 and 9, 2, 8.
    // Juan: nothing. Eva is not active.
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 1, 8, ''), (1, 2, 6, ''), "
                           "(1, 3, 4, ''), (1, 4, 9, ''), (2, 1, 3, ''), (2, 2, 4, ''), "
                           "(2, 3, 3, ''), (2, 4, 6, ''), (3, 1, 9, ''), (3, 2, 9, ''), "
                           "(3, 3, 2, ''), (3, 4, 8, ''), (5, 1, 1, '')"));
  }
  void cleanup() { fx.reset(); }

  // Each row as worked out by hand, half up to a whole number:
  // Ana (7 + 7 + 9) / 3 = 7,67; Luis (3,5 + 3 + 6) / 3 = 4,17, who passes
  // with a 4 in the recuperación of period 2 ((3,5 + 4 + 6) / 3 = 4,5), a 5
  // in that of period 1 or of the year; Rosa (9 + 2 + 8) / 3 = 6,33, held
  // at 4 when each period must reach 4.
  void Vista_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("minimo"); // tenths
    QTest::addColumn<bool>("cualitativa");
    QTest::addColumn<QStringList>("celdas");
    QTest::addColumn<QList<int>>("reprobadas");
    QTest::addColumn<QString>("necesita"); // the tip of what the student needs
    const QString umbral = stLimitadaUmbral.arg(stUmbralMinimo.arg(4));
    QTest::newRow("recovered period")
        << 0 << 0 << false << QStringList{"7", "4 → 7", "9", "7", "8", "", "Notable", "", ""}
        << QList<int>{} << "";
    QTest::newRow("qualitative word in the final")
        << 0 << 0 << true
        << QStringList{"7", "4 → 7", "9", "7", "Notable (8)", "", "Notable", "", ""} << QList<int>{}
        << "";
    QTest::newRow("a lower recuperación, failing")
        << 1 << 0 << false << QStringList{"4",
                                          "3",
                                          "6",
                                          "2",
                                          "4",
                                          "",
                                          "Insuficiente",
                                          "4 en la recuperación del periodo 2",
                                          ""}
        << QList<int>{1, 2, 5}
        << stNecesitaTip + "5 en la recuperación del periodo 1\n4 en la recuperación del periodo "
                           "2\n5 en la recuperación del año";
    QTest::newRow("a failed period, passing")
        << 2 << 0 << false << QStringList{"9", "2", "8", "", "6", "", "Bien", "", ""}
        << QList<int>{2} << "";
    QTest::newRow("held by the minimum of a period")
        << 2 << 40 << false << QStringList{"9",
                                           "2",
                                           "8",
                                           "",
                                           "4",
                                           "",
                                           "Insuficiente",
                                           "4 en la recuperación del periodo 2",
                                           umbral}
        << QList<int>{2, 5}
        << stNecesitaTip + "4 en la recuperación del periodo 2\n5 en la recuperación del año";
    QTest::newRow("no grades") << 3 << 0 << false << QStringList{"", "", "", "", "", "", "", "", ""}
                               << QList<int>{} << "";
  }
  void Vista() {
    QFETCH(int, fila);
    QFETCH(int, minimo);
    QFETCH(bool, cualitativa);
    QFETCH(QStringList, celdas);
    QFETCH(QList<int>, reprobadas);
    QFETCH(QString, necesita);
    ConRecuperacion();
    DMValores->SetNumero(TClave::MinimoPeriodo, minimo);
    DMValores->SetNumero(TClave::Cualitativa, cualitativa ? 1 : 0);
    auto dlg = Abre();
    TGridAnual *grid = Grid(*dlg);
    QCOMPARE(grid->rowCount(), 4);
    QStringList titulos;
    for (int j = 0; j < grid->columnCount(); ++j)
      titulos << grid->horizontalHeaderItem(j)->text();
    QCOMPARE(titulos,
             QStringList({stColumnaEstudiante, "Periodo 1", "Periodo 2", "Periodo 3",
                          "Recuperación 2", stColumnaFinalCalculada, stColumnaFinalFijada,
                          stColumnaCalificacion, stColumnaParaAprobar, stColumnaObservaciones}));
    QVERIFY(grid->horizontalHeaderItem(4)->toolTip().contains(stRecuperacionPeriodo.arg(2)));
    QCOMPARE(
        grid->item(fila, 0)->text(),
        (QStringList{"Paz Soto Ana", "Pérez Luis", "Quispe Mamani Rosa", "Vargas Lima Juan"}.at(
            fila)));
    QCOMPARE(Fila(grid, fila), celdas);
    QCOMPARE(Reprobadas(grid, fila), reprobadas);
    QCOMPARE(grid->item(fila, grid->ColumnaParaAprobar())->toolTip(), necesita);
    // The final that counts is the calculated one while none is set by hand.
    QVERIFY(grid->item(fila, grid->ColumnaCalculada())->font().bold());
    // Nothing is edited in place.
    for (int j = 0; j < grid->columnCount(); ++j)
      QVERIFY(!(grid->item(fila, j)->flags() & Qt::ItemIsEditable));
  }

  // The teacher's last word from the keyboard and the mouse: the grade and
  // the reason are kept, the calculated grade beside them; "Volver al
  // cálculo" asks first, then goes back to the calculation, never to a
  // grade set earlier.
  void NotaFijadaYVueltaAlCalculo() {
    ConRecuperacion();
    auto dlg = Abre();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    TGridAnual *grid = Grid(*dlg);
    auto *volver = Control<QPushButton>(*dlg, "btnVolverCalculo");
    grid->setCurrentCell(1, 0);
    QVERIFY(!volver->isEnabled());

    QString calculada;
    {
      TGuionModal guion;
      guion.Luego(Fija(QStringLiteral("6"), QStringLiteral("Trabajo de recuperación"), &calculada));
      grid->setFocus();
      QTest::keyClick(grid, Qt::Key_Return);
      QCOMPARE(guion.Mostrados, QStringList{"TfrmNotaFinal"});
    }
    QCOMPARE(calculada, QStringLiteral("4"));
    QCOMPARE(Fila(grid, 1).mid(4),
             QStringList({"4", "6", "Bien", "", stFijadaMotivo.arg("Trabajo de recuperación")}));
    QVERIFY(grid->item(1, grid->ColumnaFijada())->font().bold());
    QVERIFY(!grid->item(1, grid->ColumnaCalculada())->font().bold());
    QVERIFY(grid->item(1, grid->ColumnaFijada())
                ->toolTip()
                .startsWith(QStringLiteral("Fijada a mano el 15 de diciembre de 2026.")));
    QCOMPARE(grid->currentRow(), 1);
    QVERIFY(volver->isEnabled());

    // Set again, by a double click, with another reason.
    {
      TGuionModal guion;
      guion.Luego(Fija(QStringLiteral("7"), QStringLiteral("Revisión del examen")));
      const QRect celda = grid->visualItemRect(grid->item(1, 0));
      QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    }
    QCOMPARE(NotasFinales(), QStringList{"2|1|7|Revisión del examen"});
    QCOMPARE(Fila(grid, 1).at(5), QStringLiteral("7"));

    fx->Grabadora.Responde(mrNo);
    Pulsa(*dlg, "btnVolverCalculo");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stVolverAlCalculo.arg("Pérez Luis", "7", "4")});
    QCOMPARE(NotasFinales().size(), 1);
    fx->Grabadora.Responde(mrYes);
    Pulsa(*dlg, "btnVolverCalculo");
    QCOMPARE(NotasFinales(), QStringList());
    QCOMPARE(Fila(grid, 1).mid(4),
             QStringList({"4", "", "Insuficiente", "4 en la recuperación del periodo 2", ""}));
    QVERIFY(grid->item(1, grid->ColumnaCalculada())->font().bold());
    QVERIFY(!volver->isEnabled());
  }

  // The dialog keeps nothing it should not: a grade outside the scale, or
  // no reason, is refused with its message and the dialog stays open.
  void NotaFinalRechazada_data() {
    QTest::addColumn<QString>("nota");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    const QString fuera = stNotaFinalFueraEscala.arg("1", "10");
    QTest::newRow("no grade") << ""
                              << "Revisión" << stNotaFinalFalta << "ediNota";
    QTest::newRow("above the scale") << "11"
                                     << "Revisión" << fuera << "ediNota";
    // The grade field reads it as "not graded", as every grade field does.
    QTest::newRow("0 while the minimum is 1") << "0"
                                              << "Revisión" << stNotaFinalFalta << "ediNota";
    QTest::newRow("no reason") << "6"
                               << "" << stNotaFinalSinMotivo << "ediMotivo";
    QTest::newRow("blanks for a reason") << "6"
                                         << "   " << stNotaFinalSinMotivo << "ediMotivo";
  }
  void NotaFinalRechazada() {
    QFETCH(QString, nota);
    QFETCH(QString, motivo);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    TfrmNotaFinal dlg;
    dlg.CodEstudiante = 2;
    dlg.CodAsignatura = 1;
    dlg.Escala = TEscala::Lee();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QTest::keyClicks(Control<TEdicionNota>(dlg, "ediNota"), nota);
    Escribe(dlg, "ediMotivo", motivo);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QVERIFY(dlg.isVisible());
    QCOMPARE(QApplication::focusWidget()->objectName().isEmpty()
                 ? QApplication::focusWidget()->parentWidget()->objectName()
                 : QApplication::focusWidget()->objectName(),
             foco);
    QCOMPARE(DM->TablaPropia(QStringLiteral("notafinal")) ? NotasFinales() : QStringList(),
             QStringList());
  }

  // A file that cannot be written: the buttons are off and say why, and
  // Enter on a row says it too, opening nothing.
  void SoloLectura() {
    DMNotaFinal->SetNotaFinal(1, 1, 9, QStringLiteral("Revisión"));
    const QString ruta = fx->Carpeta() + QStringLiteral("copia.db3");
    DM->CierraBD();
    QVERIFY(QFile::copy(fx->RutaBD(), ruta));
    QVERIFY(QFile::setPermissions(ruta, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup));
    DM->AbreBD(ruta);
    QVERIFY(DM->SoloLectura());
    auto dlg = Abre();
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
    TGridAnual *grid = Grid(*dlg);
    QCOMPARE(Fila(grid, 0).at(4), QStringLiteral("9"));
    grid->setCurrentCell(0, 0);
    for (const char *nombre : {"btnFijarNota", "btnVolverCalculo"}) {
      auto *boton = Control<QPushButton>(*dlg, nombre);
      QVERIFY2(!boton->isEnabled(), nombre);
      QCOMPARE(boton->toolTip(), stAnualSoloLectura);
    }
    TGuionModal guion; // no dialog may open
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stAnualSoloLectura});
  }

  // A file made elsewhere, without the program's own tables: the year
  // reads, and the first hand-set grade makes its table.
  void ArchivoAjeno() {
    QCOMPARE(DM->TablaPropia(QStringLiteral("notafinal")),
             TFixtureDatos::Origen == TFixtureDatos::Plantilla);
    auto dlg = Abre();
    TGridAnual *grid = Grid(*dlg);
    // No recuperación: Ana's (7 + 4 + 9) / 3 = 6,67.
    QCOMPARE(Fila(grid, 0), QStringList({"7", "4", "9", "7", "", "Notable", "", ""}));
    grid->setCurrentCell(0, 0);
    {
      TGuionModal guion;
      guion.Luego(Fija(QStringLiteral("9"), QStringLiteral("Revisión del examen")));
      Pulsa(*dlg, "btnFijarNota");
    }
    QCOMPARE(NotasFinales(), QStringList{"1|1|9|Revisión del examen"});
    QCOMPARE(Fila(grid, 0).mid(3, 3), QStringList({"7", "9", "Sobresaliente"}));
  }

  // The menu's command: course after course, the year of its first
  // subject; a course without subjects says so.
  void Comando() {
    QStringList filas;
    TGuionModal guion;
    guion.Luego(Elige("grdCursos", "CodCurso", 2))
        .Luego(Elige("grdCursos", "CodCurso", 1))
        .Luego([&](QDialog *d) {
          auto *anual = qobject_cast<TfrmCuadernoAnual *>(d);
          if (anual)
            for (const TAnioEstudiante &e : anual->Anio().Estudiantes)
              filas << e.Nombre;
          d->reject();
          return d->result();
        })
        .Luego(Elige("grdCursos", "CodCurso", QVariant()));
    CuadernoAnual(nullptr);
    QCOMPARE(guion.Mostrados, QStringList({"TfrmSeleccionCurso", "TfrmSeleccionCurso",
                                           "TfrmCuadernoAnual", "TfrmSeleccionCurso"}));
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stCuadernoSinAsignaturas});
    QCOMPARE(filas,
             QStringList({"Paz Soto Ana", "Pérez Luis", "Quispe Mamani Rosa", "Vargas Lima Juan"}));
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstCuadernoAnual)
#include "tst_cuadernoanual.moc"
