// Importing students from a workbook: the dialog, what it asks and says,
// and what ends up in the database.
#include "base/recursos.h"
#include "files/importarexcel.h"
#include "files/importarxls.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/libros_prueba.h"
#include "support/principal_prueba.h"
#include "widgets/ayuda.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// The first row holds headings, whatever they say: here a whole student.
const QVariantList ENCABEZADO = {QStringLiteral("Gil"),  QStringLiteral("Paz"),
                                 QStringLiteral("Rosa"), QVariant(),
                                 QStringLiteral("F"),    3.0};

// Takes the course before the gender, though the sheet holds them the other way round, so that a
// row can leave the gender at "F". The second surname is always "Soto" and the identification cell
// stays empty: Fila("Paz", "Ana", 3.0) gives Paz, Soto, Ana, nothing, F, 3.
QVariantList Fila(const QString &paterno, const QString &nombres, const QVariant &curso,
                  const QVariant &genero = QStringLiteral("F")) {
  return {paterno, QStringLiteral("Soto"), nombres, QVariant(), genero, curso};
}

} // namespace

// A test queues its replies in fx->Grabadora, writes a workbook with Libro, runs Importa and then
// compares the recorded messages and the rows of estudiante. In an import that goes ahead, message
// 0 is the question and message 1 the result.
class TstImportarXLS : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;
  // Holds the workbooks of one test; the folder and its contents go when the pointer is reset.
  std::unique_ptr<QTemporaryDir> dir;

  // A workbook with the headings and these rows below them.
  QString Libro(const THoja &filas, const QString &nombre = QStringLiteral("alumnos.xlsx")) {
    // The default name makes a second call in the same test write to the same path, so a path
    // returned earlier then leads to the newer rows.
    const QString ruta = dir->filePath(nombre);
    // With the headings in sheet row 1, filas[0] is what the messages call "Fila 2". The headings
    // would pass as a student of course 3, so reading them by mistake would change the counts and
    // the stored rows.
    THoja hoja = {ENCABEZADO};
    hoja << filas;
    // The extension picks the writer, and a name with none of these three gets an .xlsx.
    // "alumnos.xlsx" does not match here, since it ends in "lsx", not in ".xls".
    if (nombre.endsWith(QStringLiteral(".xls")))
      EscribeXls(ruta, hoja);
    else if (nombre.endsWith(QStringLiteral(".ods")))
      EscribeOds(ruta, {hoja});
    else if (nombre.endsWith(QStringLiteral(".csv")))
      EscribeCsv(ruta, hoja, u';', false);
    else
      EscribeXlsx(ruta, {hoja});
    return ruta;
  }

  // The teacher names the workbook and presses "&Aceptar".
  void Importa(const QString &ruta) {
    // Each call has a dialog of its own, so nothing typed carries over to the next import. The
    // reply to the question must be queued before the call, because the whole import runs inside
    // Pulsa.
    TfrmImportarXLS dlg;
    dlg.show();
    Escribe(dlg, "ediLibro", QDir::toNativeSeparators(ruta));
    Pulsa(dlg, "btnAceptar");
    QVERIFY(dlg.isVisible()); // it stays open whatever happened
  }

  // Gives one text per student with the columns joined by bars; an identification that was not
  // given shows as nothing between two of them, as in "Paz|Soto|Ana||F|S|3". Ordering by code lets
  // the tests list the students in sheet order.
  QStringList Alumnos() {
    return fx->Filas(QStringLiteral("SELECT Paterno, Materno, Nombres, Identificacion, Genero, "
                                    "Activo, CodCurso FROM estudiante ORDER BY CodEstudiante"));
  }

private slots:
  // Qt Test runs this before each test function and again before each of its data rows, so no case
  // sees the students of another.
  void init() {
    fx = std::make_unique<TFixture>();
    dir = std::make_unique<QTemporaryDir>();
    // The rows and the expected messages below rely on these two codes and names; 0 and 99 must
    // stay unused, as CadaFila expects them to be unknown courses.
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S'), "
                           "(4, 'Segundo B', 1, 'S')"));
  }
  void cleanup() {
    dir.reset();
    fx.reset();
  }

  void Ventana() {
    TfrmImportarXLS dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Importación de datos de estudiantes de MS Excel"));
    auto *memo = Control<QPlainTextEdit>(dlg, "Memo1");
    // Compared line by line, blanks included: the indents and the blank that ends the last tip are
    // part of the expected text.
    QCOMPARE(memo->toPlainText().split(u'\n'),
             QStringList({
                 "Tips:",
                 " 1. El libro Excel debe contener los datos en la primera hoja.",
                 " 2. Los datos deben estar en el siguiente formato y columnas:",
                 "     Primer apellido, Segundo apellido, Nombres, Id., Género (F o M), Curso",
                 " 3. La columna de Curso debe contener los códigos de curso que puede",
                 "averiguar con el botón de la derecha.",
                 " 4. El primer nombre debe estar en la segunda fila.",
                 " 5. Los campos Género e Identificación son opcionales, pero las",
                 "columnas deben existir. ",
             }));
    QVERIFY(memo->isReadOnly());
    // Only the Tab bit is tested, so a policy that still takes the focus on a click would pass.
    QVERIFY(!(memo->focusPolicy() & Qt::TabFocus));
    QCOMPARE(Control<QPushButton>(dlg, "btnCursos")->text(),
             QStringLiteral("Ver códigos de cursos"));
    QCOMPARE(Control<QPushButton>(dlg, "btnEjemplo")->text(),
             QStringLiteral("Ver ejemplo de hoja"));
    auto *examinar = Control<QPushButton>(dlg, "btnExaminar");
    QCOMPARE(examinar->text(), QStringLiteral("..."));
    QVERIFY(examinar->font().bold());
    QCOMPARE(Control<QPushButton>(dlg, "btnAceptar")->text(), QStringLiteral("&Aceptar"));
    QCOMPARE(Control<QPushButton>(dlg, "btnSalir")->text(), QStringLiteral("Cancelar"));
  }

  // The path is typed as soon as the window opens, and Enter imports.
  void SeEscribeAlAbrir() {
    const QString ruta = Libro({Fila(QStringLiteral("Paz"), QStringLiteral("Ana"), 3.0)});
    fx->Grabadora.Responde(mrYes);
    TfrmImportarXLS dlg;
    dlg.show();
    // Until the window is active there may be no focus widget to send the keys to.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // The keys go to whatever holds the focus, not to ediLibro by name, so the test fails if the
    // dialog opens with the focus elsewhere.
    QTest::keyClicks(QApplication::focusWidget(), QDir::toNativeSeparators(ruta));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(Alumnos(), QStringList{"Paz|Soto|Ana||F|S|3"});
  }

  void SinLibroNoSeImporta() {
    // A path of blanks alone counts as no path.
    Importa(QStringLiteral("  "));
    // Comparing the whole list also proves that no question followed the notice.
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stLibroExcel});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtInformation);
  }

  // The same sheet in every format the chooser offers gives the same
  // students: cells trimmed, an identity number in plain digits, a course
  // code stored as text, gender words, and never the headings.
  void CadaFormato_data() {
    QTest::addColumn<QString>("archivo");
    QTest::newRow("xlsx") << "alumnos.xlsx";
    QTest::newRow("xls") << "alumnos.xls";
    QTest::newRow("ods") << "alumnos.ods";
    QTest::newRow("csv") << "alumnos.csv";
  }
  void CadaFormato() {
    QFETCH(QString, archivo);
    // The first row has blanks to trim, a numeric identification and a lower case gender. The
    // second has an empty second surname, an identification with letters, a gender word and the
    // course as text. The third leaves out identification and gender, and a missing gender is
    // stored as F.
    const QString ruta =
        Libro({{QStringLiteral(" Muñoz "), QStringLiteral("Pérez"), QStringLiteral("Ana María "),
                12345678.0, QStringLiteral("f"), 3.0},
               {QStringLiteral("Ríos"), QString(), QStringLiteral("Luis"), QStringLiteral("A-12"),
                QStringLiteral("Masculino"), QStringLiteral("4")},
               {QStringLiteral("Soto"), QStringLiteral("Vera"), QStringLiteral("Eva"), QVariant(),
                QVariant(), 3.0}},
              archivo);
    fx->Grabadora.Responde(mrYes);
    Importa(ruta);
    QCOMPARE(Alumnos(), QStringList({"Muñoz|Pérez|Ana María|12345678|F|S|3",
                                     "Ríos||Luis|A-12|M|S|4", "Soto|Vera|Eva||F|S|3"}));
    // The total is the sum of the courses, 3 = 2 + 1. Had the headings been read as a student, it
    // would be 4, with 3 in Primero A.
    QCOMPARE(fx->Grabadora.Textos(), QStringList({"Estudiantes que se registrarán: 3\n"
                                                  "    Primero A (código 3): 2\n"
                                                  "    Segundo B (código 4): 1\n\n" +
                                                      stImportarXLS,
                                                  "Estudiantes registrados: 3."}));
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtConfirmation);
    QVERIFY(fx->Grabadora.Mensajes[0].Botones == (mbYes | mbNo));
  }

  // One row of each case above a good one: the good one is stored either
  // way; the case is stored as given, or listed with its reason before
  // and after.
  void CadaFila_data() {
    // Each case fills in either guardado or motivo and leaves the other empty; CadaFila chooses
    // what to check by which one is empty.
    QTest::addColumn<QVariantList>("fila");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("motivo");
    const QString soto = QStringLiteral("Soto");
    QTest::newRow("gender m") << Fila(soto, "Leo", 3.0, "m") << "Soto|Leo|M|3"
                              << "";
    QTest::newRow("gender Masc.") << Fila(soto, "Leo", 3.0, "Masc.") << "Soto|Leo|M|3"
                                  << "";
    QTest::newRow("gender F") << Fila(soto, "Lía", 3.0, "F") << "Soto|Lía|F|3"
                              << "";
    QTest::newRow("gender X") << Fila(soto, "Leo", 3.0, "X") << "" << stMotivoGenero.arg("X");
    // The first letter does not decide: "Masc." is taken as M, while "Mujer" is refused and not
    // stored as M.
    QTest::newRow("gender Mujer") << Fila(soto, "Lía", 3.0, "Mujer") << ""
                                  << stMotivoGenero.arg("Mujer");
    QTest::newRow("course as text") << Fila(soto, "Leo", " 4 ") << "Soto|Leo|F|4"
                                    << "";
    // A fraction is refused, not cut down to course 3, which exists. The reason shows the number
    // with a decimal comma although the cell holds a number.
    QTest::newRow("course 3.9") << Fila(soto, "Leo", 3.9) << "" << stMotivoCursoNoEntero.arg("3,9");
    // Cut to a whole number this would be 0 and give the reason for an unknown course; the
    // expected reason shows that the fraction is noticed first.
    QTest::newRow("course 0.5") << Fila(soto, "Leo", 0.5) << "" << stMotivoCursoNoEntero.arg("0,5");
    QTest::newRow("course \"3,9\"")
        << Fila(soto, "Leo", "3,9") << "" << stMotivoCursoNoEntero.arg("3,9");
    QTest::newRow("course word") << Fila(soto, "Leo", "tres") << ""
                                 << stMotivoCursoNoEntero.arg("tres");
    // Zero is a whole number, so it is looked up and not found; an empty cell, below, has a reason
    // of its own.
    QTest::newRow("course 0") << Fila(soto, "Leo", 0.0) << "" << stMotivoCursoInexistente.arg(0);
    QTest::newRow("course of another database")
        << Fila(soto, "Leo", 99.0) << "" << stMotivoCursoInexistente.arg(99);
    QTest::newRow("no course") << Fila(soto, "Leo", QVariant()) << "" << stMotivoSinCurso;
    QVariantList sinApellidos = Fila(QString(), "Leo", 3.0, "X");
    // Fila always puts "Soto" in the second column, so it has to be cleared by position to leave
    // the row without surnames.
    sinApellidos[1] = QString();
    // A row with two faults lists both reasons on one line, the surname first, with a blank
    // between them.
    QTest::newRow("no surnames, gender X")
        << sinApellidos << "" << stMotivoSinApellido + u' ' + stMotivoGenero.arg("X");
  }
  void CadaFila() {
    QFETCH(QVariantList, fila);
    QFETCH(QString, guardado);
    QFETCH(QString, motivo);
    fx->Grabadora.Responde(mrYes);
    // The case goes in sheet row 2 and the good student in row 3, which is why the reasons are
    // looked for after "Fila 2: ".
    Importa(Libro({fila, Fila(QStringLiteral("Paz"), QStringLiteral("Ana"), 4.0)}));
    QStringList esperados;
    if (!guardado.isEmpty())
      esperados << guardado;
    esperados << "Paz|Ana|F|4";
    QCOMPARE(fx->Filas(QStringLiteral("SELECT Paterno, Nombres, Genero, CodCurso FROM estudiante "
                                      "ORDER BY CodEstudiante")),
             esperados);
    const QStringList textos = fx->Grabadora.Textos();
    QCOMPARE(textos.size(), 2);
    if (!motivo.isEmpty()) {
      // The reason must come straight after the heading of its list, so the refused row is the
      // first one there. The question and the result use different headings for the same row.
      QVERIFY2(textos[0].contains(stImportarRechazadas + "\n    Fila 2: " + motivo),
               qPrintable(textos[0]));
      QVERIFY2(textos[1].contains(stImportarOmitidas + "\n    Fila 2: " + motivo),
               qPrintable(textos[1]));
    } else {
      QVERIFY(!textos[0].contains(QStringLiteral("Fila")));
    }
  }

  void CancelarNoGuardaNada() {
    // No reply is queued here, so the question does not get a Yes.
    Importa(Libro({Fila(QStringLiteral("Paz"), QStringLiteral("Ana"), 3.0)}));
    // A single message also means that no result is announced after the refusal.
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1); // the question, answered No
    QCOMPARE(Alumnos(), QStringList());
  }

  // The first row without given names ends the list; what lies below it
  // is not read, but said.
  void FilaVaciaTerminaLaLista() {
    fx->Grabadora.Responde(mrYes);
    // In sheet rows: 2 is Ana, 3 has surnames but no given names and ends the list, 4 is blank, 5
    // is Luis and 6 has only a course code.
    Importa(Libro({Fila(QStringLiteral("Paz"), QStringLiteral("Ana"), 3.0),
                   Fila(QStringLiteral("Gil"), QString(), 3.0),
                   {},
                   Fila(QStringLiteral("Ríos"), QStringLiteral("Luis"), 3.0),
                   {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 4.0}}));
    QCOMPARE(Alumnos(), QStringList({"Paz|Soto|Ana||F|S|3"}));
    // The notice names row 3 as the end and rows 5 and 6 as left unread. Row 4 is not named
    // because it holds nothing, while one filled cell is enough for row 6.
    const QString trasFin = stImportarTrasFin.arg(3).arg(QStringLiteral("5, 6"));
    QVERIFY(fx->Grabadora.Textos()[0].contains(trasFin));
    QVERIFY(fx->Grabadora.Textos()[1].contains(trasFin));
  }

  void SoloEncabezadosNoImportaNada() {
    Importa(Libro({}));
    // Nothing to register means no question, only this notice, so no reply is queued.
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stImportarNadaNuevo});
    QCOMPARE(Alumnos(), QStringList());
  }

  void PrimeraHojaVacia() {
    const QString ruta = dir->filePath(QStringLiteral("vacia.xlsx"));
    // Written without Libro, which would put the headings in the first sheet. The second sheet has
    // a good student, so the test would fail if the import went on to look there.
    EscribeXlsx(ruta,
                {THoja(), {ENCABEZADO, Fila(QStringLiteral("Paz"), QStringLiteral("Ana"), 3.0)}});
    Importa(ruta);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stHojaVacia.arg(QStringLiteral("«vacia.xlsx»"))});
    QCOMPARE(Alumnos(), QStringList());
  }

  // A file that is not a workbook reaches the error report; nothing is
  // asked and nothing stored.
  void ArchivoQueNoEsLibro() {
    const QString ruta = dir->filePath(QStringLiteral("lista.xlsx"));
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The line would do as a row of a .csv, but under an .xlsx name it must not be read as one.
    f.write("Paz;Soto;Ana;;F;3\n");
    f.close();
    Importa(ruta);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stLibroNoReconocido.arg("«lista.xlsx»")});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(Alumnos(), QStringList());
  }

  // Importing the same workbook again registers nobody twice; a workbook
  // with old and new students registers the new ones.
  void RepetidosSeOmiten() {
    const QString ruta = Libro({Fila(QStringLiteral("Paz"), QStringLiteral("Ana"), 3.0),
                                Fila(QStringLiteral("Ríos"), QStringLiteral("Luis"), 4.0)});
    fx->Grabadora.Responde(mrYes);
    Importa(ruta);
    // Drops the messages of the first import, so that the comparison below sees only those of the
    // second.
    fx->Grabadora.Limpia();
    Importa(ruta);
    // With every row already stored there is no question: one message says that nothing is new and
    // lists each student with the course they are in.
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList{stImportarNadaNuevo + "\n\n" + stImportarRepetidos +
                         "\n    Fila 2: Paz Soto Ana, en Primero A.\n    Fila 3: Ríos Soto Luis, "
                         "en Segundo B."});
    QCOMPARE(Alumnos().size(), 2);

    fx->Grabadora.Limpia();
    fx->Grabadora.Responde(mrYes);
    // The course is part of what makes a repeat: Ana in course 3 is already stored and is left
    // out, while the same name in course 4 is new and brings the total from 2 to 3.
    Importa(Libro({Fila(QStringLiteral("Paz"), QStringLiteral("Ana"), 3.0),
                   Fila(QStringLiteral("Paz"), QStringLiteral("Ana"), 4.0)}));
    QCOMPARE(Alumnos().size(), 3);
    QCOMPARE(fx->Grabadora.Textos()[1],
             stImportados.arg(1) + "\n\n" + stImportarOmitidas +
                 "\n    Fila 2: " + stMotivoYaRegistrado.arg("Paz Soto Ana, en Primero A."));
  }

  // A student twice in one sheet is registered once: the second row is
  // listed as repeated before and after, as one already stored is.
  void RepetidoEnElLibro() {
    fx->Grabadora.Responde(mrYes);
    // Sheet row 4 repeats row 2 in name and course. Row 5 has the same name in another course, so
    // it is registered, and three of the four rows are stored.
    Importa(Libro({Fila(QStringLiteral("Paz"), QStringLiteral("Ana"), 3.0),
                   Fila(QStringLiteral("Ríos"), QStringLiteral("Luis"), 4.0),
                   Fila(QStringLiteral("Paz"), QStringLiteral("Ana"), 3.0),
                   Fila(QStringLiteral("Paz"), QStringLiteral("Ana"), 4.0)}));
    QCOMPARE(Alumnos(),
             QStringList({"Paz|Soto|Ana||F|S|3", "Ríos|Soto|Luis||F|S|4", "Paz|Soto|Ana||F|S|4"}));
    // The two-text arg fills in the name and the course at once, and the second arg fills in 2,
    // the sheet row where the student first appears.
    const QString repetida = QStringLiteral("    Fila 4: ") +
                             stMotivoRepetidoEnLibro.arg("Paz Soto Ana", "Primero A").arg(2);
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList({"Estudiantes que se registrarán: 3\n"
                          "    Primero A (código 3): 1\n"
                          "    Segundo B (código 4): 2\n\n" +
                              stImportarRepetidos + "\n" + repetida + "\n\n" + stImportarXLS,
                          stImportados.arg(3) + "\n\n" + stImportarOmitidas + "\n" + repetida}));
  }

  // Students whose cells hold formulas, in an .xls as LibreOffice and
  // Gnumeric write it: each cell is its formula's last result, so the row
  // of formulas (names, identification, gender and course code) is
  // stored like any other.
  void FormulasDeXls_data() {
    QTest::addColumn<QString>("archivo");
    QTest::newRow("LibreOffice, Excel 97") << "libreoffice97_formulas.xls";
    QTest::newRow("Gnumeric, Excel 95") << "gnumeric95_formulas.xls";
  }
  void FormulasDeXls() {
    QFETCH(QString, archivo);
    fx->Grabadora.Responde(mrYes);
    Importa(Muestra(archivo));
    QCOMPARE(Alumnos(),
             QStringList({"Muñoz|Pérez|Ana María|12345678|F|S|3", "Ríos||Luis|A-12|M|S|4",
                          "GIL|Muñozz|Rosa|12345679|M|S|4", "Vera||Eva||F|S|3"}));
    // The whole last message is compared, so a list of omitted rows after the count would make it
    // fail.
    QCOMPARE(fx->Grabadora.Textos().constLast(), stImportados.arg(4));
  }

  // A row that the database refuses undoes the whole import and is named.
  void FalloDeshaceTodo() {
    // A TEMP trigger belongs to the connection that creates it, so the import has to insert
    // through this same one. ABORT undoes only the statement that failed and leaves the
    // transaction open; the students inserted before it go only if the import rolls back.
    fx->Sql(
        QStringLiteral("CREATE TEMP TRIGGER falla BEFORE INSERT ON estudiante "
                       "WHEN NEW.Nombres = 'Falla' BEGIN SELECT RAISE(ABORT, 'rechazado'); END"));
    fx->Grabadora.Responde(mrYes);
    // The refused student is in sheet row 4, with two good rows before it that must be undone and
    // one after it that must not be stored.
    Importa(Libro({Fila(QStringLiteral("Paz"), QStringLiteral("Ana"), 3.0),
                   Fila(QStringLiteral("Ríos"), QStringLiteral("Luis"), 4.0),
                   Fila(QStringLiteral("Gil"), QStringLiteral("Falla"), 4.0),
                   Fila(QStringLiteral("Vera"), QStringLiteral("Eva"), 4.0)}));
    QCOMPARE(Alumnos(), QStringList());
    QCOMPARE(fx->Grabadora.Mensajes.size(), 2);
    QCOMPARE(fx->Grabadora.Mensajes[1].Tipo, mtError);
    // With the second placeholder filled with nothing, only the opening that names row 4 is
    // compared, and the explanation after it stays free.
    QVERIFY2(fx->Grabadora.Textos()[1].startsWith(
                 stImportarFalloFila.arg(QStringLiteral("4"), QString())),
             qPrintable(fx->Grabadora.Textos()[1]));
    QVERIFY(fx->Grabadora.Mensajes[1].Texto.contains(stBDRechazaCambio));
    // The database's own wording belongs in the detail; the main text gives only the program's
    // explanation.
    QVERIFY(fx->Grabadora.Mensajes[1].Detalle.contains(QStringLiteral("rechazado")));
    QVERIFY(!fx->Grabadora.Mensajes[1].Texto.contains(QStringLiteral("rechazado")));
    // The connection is usable afterwards: no transaction was left open.
    fx->Sql(QStringLiteral("DROP TRIGGER falla"));
    // The earlier Yes went to the import that failed, so this one needs its own.
    fx->Grabadora.Responde(mrYes);
    Importa(Libro({Fila(QStringLiteral("Paz"), QStringLiteral("Ana"), 3.0)}));
    QCOMPARE(Alumnos().size(), 1);
  }

  // Past the 32,767 rows a 16-bit counter would stop at.
  void MasDe32767Filas() {
    THoja filas;
    // The number in the name makes each student different; equal rows would be left out as
    // repeated and the count would fall short.
    for (int i = 0; i < 32800; ++i)
      filas << Fila(QStringLiteral("Apellido"), QStringLiteral("Nombre %1").arg(i), 3.0);
    fx->Grabadora.Responde(mrYes);
    Importa(Libro(filas));
    QCOMPARE(fx->Dato(QStringLiteral("SELECT count(*) FROM estudiante")).toInt(), 32800);
    // The highest code must belong to the last row, i = 32799, which shows that the sheet was read
    // to its end and in order.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Nombres FROM estudiante ORDER BY CodEstudiante DESC")),
             QVariant(QStringLiteral("Nombre 32799")));
    QCOMPARE(fx->Grabadora.Textos()[1], stImportados.arg(32800));
  }

  void ExaminarOfreceLosCuatroFormatos() {
    TfrmImportarXLS dlg;
    const QString ruta = dir->filePath(QStringLiteral("clase.ods"));
    fx->Grabadora.RespondeArchivo(ruta);
    Pulsa(dlg, "btnExaminar");
    QCOMPARE(Texto(dlg, "ediLibro"), QDir::toNativeSeparators(ruta));
    QCOMPARE(fx->Grabadora.Pedidos.size(), 1);
    QVERIFY(fx->Grabadora.Pedidos[0].Tipo == TTipoArchivo::Abrir);
    // The blank in "*.xls " tells it from "*.xlsx", which also begins with "*.xls". Only the part
    // before the first ";;" is searched, so the four patterns must share the first filter of the
    // chooser.
    for (const char *patron : {"*.xls ", "*.xlsx", "*.ods", "*.csv"})
      QVERIFY(fx->Grabadora.Pedidos[0]
                  .Filtro.section(QStringLiteral(";;"), 0, 0)
                  .contains(QLatin1String(patron)));

    fx->Grabadora.RespondeArchivo(QString()); // cancelled: the path stays
    Pulsa(dlg, "btnExaminar");
    QCOMPARE(Texto(dlg, "ediLibro"), QDir::toNativeSeparators(ruta));
  }

  void CodigosDeCursos() {
    TfrmImportarXLS dlg;
    TGuionModal guion;
    // The step is set before the button is pressed, because the press opens a modal dialog and
    // would not return until something closes it.
    guion.Cancela();
    Pulsa(dlg, "btnCursos");
    QCOMPARE(guion.Mostrados, QStringList{"TfrmInfoCursos"});
  }

  // The example page is looked for beside the program, then below the
  // working folder, and opened without a shell.
  void EjemploDeHoja() {
    // A page beside the program is found first, and then the case of the missing page below could
    // not be produced.
    if (!BuscaAyuda(QStringLiteral("importacion.html")).isEmpty())
      QSKIP("a help folder beside the test program hides the working folder's");
    QList<QUrl> abiertas;
    // Keeps the addresses instead of opening a browser, and returns true as if the page had
    // opened. It holds a reference to abiertas, so it must be taken away before this function
    // ends.
    FijaManejadorNavegador([&](const QUrl &url) {
      abiertas << url;
      return true;
    });
    // The working folder belongs to the whole process, so it is kept here to be put back.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(dir->path());
    TfrmImportarXLS dlg;
    Pulsa(dlg, "btnEjemplo");
    // The first press comes before the folder "ayuda" exists, so it must give the notice and open
    // nothing.
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(fx->Grabadora.Textos()[0].startsWith(
        stAyudaNoEncontrada.arg(QStringLiteral("importacion.html"), QString())));
    QVERIFY(abiertas.isEmpty());

    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("ayuda")));
    const QString pagina = dir->filePath(QStringLiteral("ayuda/importacion.html"));
    QFile f(pagina);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The page stays empty: it only has to exist to be found.
    f.close();
    Pulsa(dlg, "btnEjemplo");
    // The folder and the handler are put back before the last comparisons, since a failed QCOMPARE
    // returns at once and would leave both changed for the tests that follow.
    QDir::setCurrent(antes);
    FijaManejadorNavegador({});
    QCOMPARE(abiertas, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(pagina).absoluteFilePath())});
    // Still the one message of the first press: the second found the page and said nothing.
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
  }

  void ComandoMuestraElDialogo() {
    TGuionModal guion;
    guion.Luego([](QDialog *d) {
      // QVERIFY returns without a value when it fails, which this step cannot do because it
      // returns a result; the inner lambda gives it a void function to return from.
      [&] { QVERIFY(d->isVisible()); }();
      Pulsa(*d, "btnSalir");
      return d->result();
    });
    // Returns only when the dialog closes, so the step above has already run when the names are
    // compared.
    ImportarDeExcel(nullptr);
    QCOMPARE(guion.Mostrados, QStringList{"TfrmImportarXLS"});
  }
};

// The .moc included below is needed because the Q_OBJECT class is defined in a .cpp; it carries
// the meta-object data through which Qt Test finds the private slots and their _data functions.
TIZARO_PRUEBA_DATOS_MAIN(TstImportarXLS)
#include "tst_importarxls.moc"
