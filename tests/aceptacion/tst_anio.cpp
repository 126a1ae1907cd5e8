// A teacher's school year, worked through the main window's menus from the
// first day to a restored backup: every dialog filled and pressed by name,
// every message answered from a script, and the file checked after each
// step. It runs on a file made by "&Nuevo" and on one made by another
// program (tables only, no indexes, `notas` a table, NULL texts).
#include "base/appsettings.h"
#include "base/recursos.h"
#include "base/utilesex.h"
#include "data/datamodule.h"
#include "data/escala.h"
#include "data/oovalores.h"
#include "grading/gridnotas.h"
#include "reports/motorreporte.h"
#include "rutas_prueba.h"
#include "shell/principal.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/libros_prueba.h"
#include "support/principal_prueba.h"
#include "widgets/edicionfecha.h"
#include "widgets/edicionnota.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextDocument>

// Nothing was said to the teacher (what was, shown when it fails).
#define SIN_MENSAJES()                                                                             \
  QVERIFY2(fx->Grabadora.Textos().isEmpty(),                                                       \
           qPrintable(fx->Grabadora.Textos().join(QStringLiteral(" / "))))

namespace {

// Types over what a field shows, one key at a time.
void Tecla(QWidget &d, const char *nombre, const QString &texto) {
  // Focus comes first, then whatever the field shows is selected and deleted with a key press, so
  // the widget's own key handling sees the change as it would from a keyboard. A widget that is
  // none of the three kinds below is not emptied, and the text is typed into it as it stands.
  QWidget *w = Control<QWidget>(d, nombre);
  w->setFocus();
  if (auto *linea = qobject_cast<QLineEdit *>(w)) {
    linea->selectAll();
    QTest::keyClick(linea, Qt::Key_Delete);
  } else if (auto *caja = qobject_cast<QAbstractSpinBox *>(w)) {
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
  } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
  }
  Teclea(w, texto);
}

// Picks the item of a drop-down list by what it shows.
void Opcion(QWidget &d, const char *lista, const QString &texto) {
  auto *cmb = Control<QComboBox>(d, lista);
  // findText with its default flags wants the whole text, upper and lower case included, and gives
  // -1 when no item has it. The process is then stopped, since going on would leave the old choice
  // in place and fail somewhere less clear.
  const int i = cmb->findText(texto);
  if (i < 0)
    qFatal("No item %s in %s", qPrintable(texto), lista);
  // Setting the index in code emits currentIndexChanged, and only if the index really changes; the
  // activated signal, kept for a user's own choice, is not emitted.
  cmb->setCurrentIndex(i);
}

// A chooser's row by what one of its columns shows.
TGuionModal::Paso EligeNombre(const char *lista, const char *campo, const QString &texto) {
  // The step runs later, when its dialog opens, so everything is captured by copy. `lista` and
  // `campo` are copied as bare pointers and must outlive the step, which string literals do.
  return [=](QDialog *d) {
    auto *vista = Control<QTableView>(*d, lista);
    const auto *modelo = qobject_cast<QSqlQueryModel *>(vista->model());
    // The column is found by field name, so the order of the query's columns does not matter here.
    const int columna = modelo->record().indexOf(QString::fromLatin1(campo));
    // The loop does not stop at a match, so among rows with the same text the last one stays
    // current. It goes over the rows the model has fetched so far.
    for (int r = 0; r < modelo->rowCount(); ++r)
      if (modelo->index(r, columna).data().toString() == texto)
        vista->setCurrentIndex(modelo->index(r, columna));
    // Reads the text back from the view itself: when no row matched, the current index is still
    // what the dialog opened with, and accepting it would quietly work on another record.
    if (vista->currentIndex().data().toString() != texto)
      qFatal("No row %s in %s", qPrintable(texto), lista);
    Pulsa(*d, "btnAceptar");
    return d->result();
  };
}

TGuionModal::Paso Curso(const QString &nombre) {
  return EligeNombre("grdCursos", "Nombre", nombre);
}

// The text of a PDF file as a reader gets it, blanks folded; the
// document's own text where pdftotext is not installed.
QString TextoPdf(const QString &ruta, const QTextDocument &documento) {
  // An empty path means that the tool is not on this machine. The checks then read the document in
  // memory, and the PDF is only known to have been written.
  const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (programa.isEmpty())
    return documento.toPlainText().simplified();
  QProcess p;
  // The final "-" makes pdftotext write to its standard output instead of a file beside the PDF.
  p.start(programa, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), ruta, QStringLiteral("-")});
  // A tool that does not start, takes over 30 seconds or ends with an error gives an empty text,
  // so the failure shows up later, when Reportes looks for its phrases.
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    return QString();
  // Folding line breaks and runs of blanks into single spaces lets a phrase be found even where
  // the page layout splits it over lines or table cells.
  return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

// One test function takes a single database file through the whole year, so the helpers are steps
// and not separate tests: each relies on the rows, names and settings left by those before it.
// Every step queues its answers in a TGuionModal, triggers a menu action, checks that no answer is
// left over and then queries the file. The fixture, the window and the folder are made anew by
// init and dropped by cleanup.
class TstAnio : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;
  std::unique_ptr<TfrmPrincipal> frm;
  std::unique_ptr<QTemporaryDir> usb; // where the teacher keeps the year
  // Filled in the order Reportes asks for them: 0 is the report card, 1 the evaluation detail and
  // 2 the history.
  QStringList Pdfs;                   // text of each report, as saved

  // The script of answers has to be queued before this call, because the dialogs are answered
  // while the action runs; callers check Pendientes() as soon as it returns.
  void Menu(const char *accion) { Control<QAction>(*frm, accion)->trigger(); }
  QString Etiqueta(const char *nombre) { return Control<QLabel>(*frm, nombre)->text(); }
  // A value that does not convert to a number comes back as 0, so a name that is not in the table
  // raises no error at this point.
  qint32 Codigo(const QString &consulta, const QVariantList &valores = {}) {
    return fx->Dato(consulta, valores).toInt();
  }
  qint32 CodAlumno(const QString &paterno) {
    return Codigo(QStringLiteral("SELECT CodEstudiante FROM estudiante WHERE Paterno=?"),
                  {paterno});
  }

  // The first day: a new grade book from the template, or the file another
  // program made, opened.
  void Empieza(const QString &ruta) {
    TGuionModal guion;
    if (TFixtureDatos::Origen == TFixtureDatos::Plantilla) {
      FijaRutaPlantilla(QStringLiteral(TIZARO_DIR_BUILD "/datos.paq"));
      // Capturing by reference is fine here, although the step runs later: Menu is called before
      // `ruta` and the script go out of scope.
      guion.Luego([&](QDialog *d) {
        Tecla(*d, "ediArchivo", ruta);
        Pulsa(*d, "btnAceptar");
        return d->result();
      });
      Menu("Nuevo");
    } else {
      // The file has to exist before the dialog is given its path, since this branch opens a
      // database instead of creating one.
      CreaBDDesdeGuiones(ruta, {QStringLiteral(TIZARO_DIR_FUENTES "/tests/support/ajena.sql")});
      guion.Luego([&](QDialog *d) {
        Tecla(*d, "ediArchivo", ruta);
        Pulsa(*d, "btnAceptar");
        return d->result();
      });
      Menu("Abrir");
    }
    QCOMPARE(guion.Pendientes(), 0);
    // Exactly one message is expected, and it is cleared afterwards: the later steps use
    // SIN_MENSAJES, which would otherwise trip over this one.
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stBDAbierta});
    fx->Grabadora.Limpia();
    QCOMPARE(QFileInfo(DM->RutaBD()).absoluteFilePath(), ruta);
    // The path is checked in three places that could disagree: the open connection, the saved
    // configuration and the label in the window.
    QCOMPARE(Config->BD(), ruta);
    QCOMPARE(Etiqueta("lblEstado"), QStringLiteral("Base de datos: ") + ruta);
  }

  void Configura() {
    TGuionModal guion;
    guion.Luego([](QDialog *d) {
      Control<QAbstractButton>(*d, "chkDecimales")->setChecked(false);
      Tecla(*d, "ediNotaMaxima", QStringLiteral("100"));
      Tecla(*d, "ediNotaMinima", QStringLiteral("1"));
      Tecla(*d, "ediNotaAprobacion", QStringLiteral("51"));
      // The two radio buttons are read back below as SumarNotas 0 and SoloNota 1. Averaging is
      // what later makes the report card show a mean instead of a total.
      Control<QRadioButton>(*d, "radPromediar")->setChecked(true);
      Control<QRadioButton>(*d, "radSoloNota")->setChecked(true);
      // The double quotes here and the apostrophe in the next line are there to go through
      // storage, labels and reports unchanged; both lines are looked for again in the printed
      // report card.
      Tecla(*d, "ediLinea1", QStringLiteral("Unidad Educativa \"San José\""));
      Tecla(*d, "ediLinea2", QStringLiteral("Prof. Lía O'Brien"));
      Tecla(*d, "ediLinea3", QStringLiteral("Gestión 2026"));
      Tecla(*d, "ediCantPeriodos", QStringLiteral("4"));
      Tecla(*d, "ediGestion", QStringLiteral("2026"));
      // Activities and history notes are later expected in period 1 although their dialogs are
      // never given a period, so those checks depend on this value.
      Tecla(*d, "ediPeriodo", QStringLiteral("1"));
      Pulsa(*d, "btnAceptar");
      return d->result();
    });
    Menu("Configuracion");
    QCOMPARE(guion.Pendientes(), 0);
    SIN_MENSAJES();
    // The scale is read back through TEscala in whole grades, the unit typed in the dialog.
    const TEscala escala = TEscala::Lee();
    QCOMPARE(escala.Maxima, 100.0);
    QCOMPARE(escala.Minima, 1.0);
    QCOMPARE(escala.Aprobacion, 51.0);
    QCOMPARE(DMValores->GetNumero(TClave::Periodos), 4);
    QCOMPARE(DMValores->GetNumero(TClave::SoloNota), 1);
    QCOMPARE(DMValores->GetNumero(TClave::SumarNotas), 0);
    QCOMPARE(Etiqueta("lblId1"), QStringLiteral("Unidad Educativa \"San José\""));
    QCOMPARE(Etiqueta("lblId2"), QStringLiteral("Prof. Lía O'Brien"));
  }

  // A list editor: the names added one by one, then saved.
  static TGuionModal::Paso Lista(const QStringList &nombres) {
    // The list is captured by copy because callers pass a temporary, which is gone by the time the
    // dialog opens.
    return [nombres](QDialog *d) {
      for (const QString &n : nombres) {
        Tecla(*d, "ediNombre", n);
        Pulsa(*d, "btnAdicionar");
      }
      // Accepting once at the end closes the editor after all the names are added; the order they
      // were typed in is what the queries on Orden check.
      Pulsa(*d, "btnAceptar");
      return d->result();
    };
  }

  void Catalogos() {
    TGuionModal guion;
    guion.Luego(Lista({QStringLiteral("Primero A"), QStringLiteral("Segundo B")}));
    Menu("Cursos1");
    // The course chooser comes back after each list is saved, so the steps alternate between
    // chooser and editor, and one last Cancela closes the chooser. The longer scripts below follow
    // the same pattern, with one Cancela for each chooser still to be closed.
    guion.Luego(Curso(QStringLiteral("Primero A")))
        .Luego(Lista({QStringLiteral("Matemáticas"), QStringLiteral("Lenguaje")}))
        .Luego(Curso(QStringLiteral("Segundo B")))
        .Luego(Lista({QStringLiteral("Ciencias")}))
        .Cancela();
    Menu("Asignaturas1");
    guion.Luego(Lista({QStringLiteral("Conducta"), QStringLiteral("Salud")}));
    Menu("MenuItem5");
    QCOMPARE(guion.Pendientes(), 0);
    SIN_MENSAJES();
    // Matemáticas was typed before Lenguaje, so the expected order is that of entry; an
    // alphabetical list would fail here.
    QCOMPARE(fx->Filas(QStringLiteral("SELECT c.Nombre || ':' || a.Nombre FROM asignatura a "
                                      "JOIN curso c ON c.CodCurso=a.CodCurso "
                                      "ORDER BY c.Orden, a.Orden")),
             QStringList({"Primero A:Matemáticas", "Primero A:Lenguaje", "Segundo B:Ciencias"}));
    QCOMPARE(fx->Filas(QStringLiteral("SELECT Nombre FROM categoria ORDER BY Orden")),
             QStringList({"Conducta", "Salud"}));
  }

  // Two students typed in, thirty more from a workbook.
  void Estudiantes() {
    TGuionModal guion;
    // The form stays open after each btnAceptar, so both students go through the same dialog, and
    // btnSalir ends it.
    guion.Luego([](QDialog *d) {
      Tecla(*d, "ediPaterno", QStringLiteral("O'Higgins"));
      Tecla(*d, "ediMaterno", QStringLiteral("Peña"));
      Tecla(*d, "ediNombres", QStringLiteral("José Ángel"));
      Tecla(*d, "ediIdentificacion", QStringLiteral("4512345"));
      Opcion(*d, "cmbGenero", QStringLiteral("Masculino"));
      Opcion(*d, "cmbCursos", QStringLiteral("Primero A"));
      Pulsa(*d, "btnAceptar");
      Tecla(*d, "ediPaterno", QStringLiteral("Ñandú"));
      Tecla(*d, "ediNombres", QStringLiteral("Ana"));
      Opcion(*d, "cmbGenero", QStringLiteral("Femenino"));
      Opcion(*d, "cmbCursos", QStringLiteral("Segundo B"));
      Pulsa(*d, "btnAceptar");
      Pulsa(*d, "btnSalir");
      return d->result();
    });
    Menu("NuevoAlumno");
    SIN_MENSAJES();

    // The workbook's Curso column carries the course's code and not its name, so the code has to
    // be looked up first.
    const qint32 primero = Codigo(QStringLiteral("SELECT CodCurso FROM curso WHERE Nombre=?"),
                                  {QStringLiteral("Primero A")});
    // The first row holds the headings, and the thirty rows of data follow it.
    THoja hoja = {{QStringLiteral("Paterno"), QStringLiteral("Materno"), QStringLiteral("Nombres"),
                   QStringLiteral("Id."), QStringLiteral("Género"), QStringLiteral("Curso")}};
    // For i = 7 the row is Alumno07, Nombre 7, Id. 9007 and F, since 7 is odd; the query at the
    // end of this step expects exactly that student. Id. and course are written as numbers, as a
    // spreadsheet would hold them.
    for (int i = 1; i <= 30; ++i)
      hoja << QVariantList{QStringLiteral("Alumno%1").arg(i, 2, 10, QLatin1Char('0')),
                           QStringLiteral("Quispe"),
                           QStringLiteral("Nombre %1").arg(i),
                           double(9000 + i),
                           i % 2 ? QStringLiteral("F") : QStringLiteral("M"),
                           double(primero)};
    const QString libro = usb->filePath(QStringLiteral("lista del curso.xlsx"));
    EscribeXlsx(libro, {hoja});
    // The answer is queued before the menu is triggered, because the question comes up while the
    // import is running.
    fx->Grabadora.Responde(mrYes);
    guion.Luego([&](QDialog *d) {
      Tecla(*d, "ediLibro", QDir::toNativeSeparators(libro));
      Pulsa(*d, "btnAceptar");
      Pulsa(*d, "btnSalir");
      return d->result();
    });
    Menu("Importacion1");
    QCOMPARE(guion.Pendientes(), 0);
    // Two messages are recorded, the question answered with yes and the closing count.
    QCOMPARE(fx->Grabadora.Textos().size(), 2);
    QCOMPARE(fx->Grabadora.Textos().last(), QStringLiteral("Estudiantes registrados: 30."));
    fx->Grabadora.Limpia();
    // The thirty imported students plus O'Higgins make 31; Ñandú went to Segundo B.
    QCOMPARE(
        fx->Dato(QStringLiteral("SELECT COUNT(*) FROM estudiante WHERE CodCurso=?"), {primero}),
        31);
    // Also shows how the form's and the workbook's values are stored: Masculino becomes M, new
    // students are active, and the numeric cell 9007 is kept without decimals.
    QCOMPARE(fx->Filas(QStringLiteral("SELECT Paterno, Materno, Nombres, Identificacion, Genero, "
                                      "Activo FROM estudiante WHERE Paterno IN ('O''Higgins', "
                                      "'Alumno07') ORDER BY CodEstudiante")),
             QStringList(
                 {"O'Higgins|Peña|José Ángel|4512345|M|S", "Alumno07|Quispe|Nombre 7|9007|F|S"}));
  }

  // Two activities of the first course, dates typed.
  void Actividades() {
    TGuionModal guion;
    // Fills and saves one activity; the dialog remains open, so every field is typed again for the
    // second.
    const auto actividad = [](QDialog *d, const QString &asignatura, const QString &descripcion,
                              const QString &asignada, const QString &entrega) {
      Opcion(*d, "cmbAsignatura", asignatura);
      Tecla(*d, "memDescripcion", descripcion);
      // Dates are typed day first: 02/03/2026 has to be stored as 2026-03-02, the second of March,
      // which would come out as 3 February if day and month were swapped.
      auto *desde = Control<TEdicionFecha>(*d, "ediFechaAsignacion");
      desde->clear();
      QTest::keyClicks(desde, asignada);
      auto *hasta = Control<TEdicionFecha>(*d, "ediFechaEntrega");
      hasta->clear();
      QTest::keyClicks(hasta, entrega);
      Tecla(*d, "ediNota", QStringLiteral("100"));
      Control<QRadioButton>(*d, "radAsignada")->setChecked(true);
      Pulsa(*d, "btnAceptar");
    };
    guion.Luego(Curso(QStringLiteral("Primero A")))
        .Luego([&](QDialog *d) {
          actividad(d, QStringLiteral("Matemáticas"), QStringLiteral("Prueba de fracciones"),
                    QStringLiteral("02/03/2026"), QStringLiteral("09/03/2026"));
          // The angle brackets look like a markup tag, and the detail report must still print them
          // as plain text.
          actividad(d, QStringLiteral("Matemáticas"), QStringLiteral("Exposición <grupo 2>"),
                    QStringLiteral("10/03/2026"), QStringLiteral("20/03/2026"));
          Pulsa(*d, "btnSalir");
          return d->result();
        })
        .Cancela();
    Menu("NuevaActividad");
    QCOMPARE(guion.Pendientes(), 0);
    SIN_MENSAJES();
    QCOMPARE(fx->Filas(QStringLiteral("SELECT Descripcion, FechaAsignacion, FechaEntrega, Periodo "
                                      "FROM tarea ORDER BY CodTarea")),
             QStringList({"Prueba de fracciones|2026-03-02|2026-03-09|1",
                          "Exposición <grupo 2>|2026-03-10|2026-03-20|1"}));
  }

  // The whole course in the grid for the first activity, then one student
  // with a comment from the student's form for the second.
  void Calificaciones() {
    const qint32 prueba = Codigo(QStringLiteral("SELECT CodTarea FROM tarea WHERE Descripcion=?"),
                                 {QStringLiteral("Prueba de fracciones")});
    const qint32 exposicion =
        Codigo(QStringLiteral("SELECT CodTarea FROM tarea WHERE Descripcion=?"),
               {QStringLiteral("Exposición <grupo 2>")});
    TGuionModal guion;
    // Set inside the grid step and compared after the menu returns, so it also shows that the step
    // reached the grid.
    int filas = 0;
    guion.Luego(Curso(QStringLiteral("Primero A")))
        .Luego(Elige("grdTareas", "CodTarea", prueba))
        .Luego([&](QDialog *d) {
          auto *grid = Control<QTableWidget>(*d, "grdNotas");
          filas = grid->rowCount();
          // Enter opens the first grade; each Enter then moves down the
          // column with the editor open, as the teacher types the list.
          grid->setCurrentCell(0, TGridNotas::colNota);
          QTest::keyClick(grid, Qt::Key_Return);
          for (int fila = 0; fila < filas; ++fila) {
            // indexWidget also returns the editor open on a cell. A null result, or a current row
            // other than `fila`, means that Enter did not move down with the editor open, and the
            // digits would go to the wrong place.
            QWidget *editor = grid->indexWidget(grid->currentIndex());
            if (!editor || grid->currentRow() != fila)
              qFatal("No grade editor at row %d", fila);
            // Row 0 gets 40 and row 30 gets 40 + 30 × 2 = 100, the top of the scale set in
            // Configura. With one more student in the course the last grade would be 102, so the
            // formula must change if the class grows.
            QTest::keyClicks(editor, QString::number(40 + fila * 2));
            QTest::keyClick(editor, Qt::Key_Return);
            // Lets pending events run before the next turn looks for the editor of the following
            // row.
            QCoreApplication::processEvents();
          }
          Pulsa(*d, "btnAceptar");
          return d->result();
        })
        .Cancela()
        .Cancela();
    Menu("RevisionTareas1");
    QCOMPARE(guion.Pendientes(), 0);
    SIN_MENSAJES();
    QCOMPARE(filas, 31);
    // The cast makes MIN and MAX compare numbers even where grades are stored as texts; as text,
    // "100" sorts before "40". SQLite writes a real with its decimal when joining it to a string,
    // hence 40.0 and 100.0.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) || '|' || MIN(CAST(Nota AS REAL)) || '|' || "
                                     "MAX(CAST(Nota AS REAL)) "
                                     "FROM evaluacion WHERE CodTarea=?"),
                      {prueba}),
             QStringLiteral("31|40.0|100.0"));

    // The same script object is used again, which works because the check above found it empty.
    // Three choosers are opened on the way, for courses, students and activities, so three Cancela
    // close them.
    guion.Luego(Curso(QStringLiteral("Primero A")))
        .Luego(EligeNombre("grdEstudiantes", "NombreCompleto",
                           QStringLiteral("O'Higgins Peña José Ángel")))
        .Luego([&](QDialog *d) {
          Pulsa(*d, "btnEvaluacion");
          Pulsa(*d, "btnSalir");
          return d->result();
        })
        .Luego(Elige("grdTareas", "CodTarea", exposicion))
        .Luego([](QDialog *d) {
          Tecla(*d, "ediNota", QStringLiteral("35"));
          Tecla(*d, "memAnotacion", QStringLiteral("Entregó tarde; le faltó la conclusión"));
          Pulsa(*d, "btnAceptar");
          return d->result();
        })
        .Cancela()
        .Cancela()
        .Cancela();
    Menu("ModificacionConsultaDatosAlumno");
    QCOMPARE(guion.Pendientes(), 0);
    SIN_MENSAJES();
    // A single row is expected, so no other student may have a grade in this activity. Here the
    // cast value is a column of its own and not joined inside SQL, so it reads 35 and not 35.0.
    QCOMPARE(
        fx->Filas(QStringLiteral("SELECT CAST(Nota AS REAL), Obs FROM evaluacion WHERE CodTarea=%1")
                      .arg(exposicion)),
        QStringList{"35|Entregó tarde; le faltó la conclusión"});
  }

  void Observaciones() {
    TGuionModal guion;
    guion.Luego(Curso(QStringLiteral("Primero A")))
        .Luego(EligeNombre("grdEstudiantes", "NombreCompleto",
                           QStringLiteral("O'Higgins Peña José Ángel")))
        .Luego([](QDialog *d) {
          // Saves one note and leaves the form open, so it can be called twice before btnSalir.
          const auto anota = [d](const QString &fecha, const QString &categoria,
                                 const QString &texto) {
            auto *ediFecha = Control<TEdicionFecha>(*d, "ediFecha");
            ediFecha->clear();
            QTest::keyClicks(ediFecha, fecha);
            Opcion(*d, "cmbCategoria", categoria);
            Tecla(*d, "memObs", texto);
            Pulsa(*d, "btnAceptar");
          };
          anota(QStringLiteral("10/11/2026"), QStringLiteral("Conducta"),
                QStringLiteral("Ayudó a un compañero"));
          anota(QStringLiteral("12/11/2026"), QStringLiteral("Salud"), QStringLiteral("Fiebre"));
          Pulsa(*d, "btnSalir");
          return d->result();
        })
        .Cancela()
        .Cancela();
    Menu("AnotacionEnHistorial1");
    QCOMPARE(guion.Pendientes(), 0);
    SIN_MENSAJES();

    // The second one corrected, found by the date typed in the search.
    guion
        .Luego([](QDialog *d) {
          // Only the second note has this date, so the search leads to a single record to correct.
          QTest::keyClicks(Control<TEdicionFecha>(*d, "ediFecha"), QStringLiteral("12/11/2026"));
          Pulsa(*d, "btnAceptar");
          return d->result();
        })
        .Luego([](QDialog *d) {
          Tecla(*d, "memObs", QStringLiteral("Fiebre; lo recogió su madre"));
          Pulsa(*d, "btnAceptar");
          return d->result();
        })
        .Cancela();
    Menu("ModificacionAnotacion1");
    QCOMPARE(guion.Pendientes(), 0);
    SIN_MENSAJES();
    // Still two rows after the correction: the second note was changed in place, not added again.
    // The ISO dates sort in calendar order.
    QCOMPARE(fx->Filas(QStringLiteral("SELECT Fecha, Periodo, Obs FROM historial ORDER BY Fecha")),
             QStringList({"2026-11-10|1|Ayudó a un compañero",
                          "2026-11-12|1|Fiebre; lo recogió su madre"}));
  }

  // One report for the first student, saved as PDF and read back.
  void Reporte(const char *menu) {
    TGuionModal guion;
    guion.Luego(Curso(QStringLiteral("Primero A")))
        .Luego(EligeNombre("grdEstudiantes", "NombreCompleto",
                           QStringLiteral("O'Higgins Peña José Ángel")))
        .Luego([](QDialog *d) {
          // Looked up with findChild because a report dialog without a period field is accepted
          // too; it simply keeps its own settings.
          if (auto *periodo = d->findChild<QSpinBox *>(QStringLiteral("ediPeriodo")))
            periodo->setValue(1);
          Pulsa(*d, "btnImprimir");
          return d->result();
        })
        .Cancela()
        .Cancela();
    Menu(menu);
    QCOMPARE(guion.Pendientes(), 0);
    SIN_MENSAJES();
  }

  void Reportes() {
    // The handler takes each finished report, writes it as PDF under the name the report proposes
    // and keeps its text. If writing throws, the macro leaves the handler before anything is added
    // to Pdfs, and the count below fails.
    FijaManejadorReporte([this](const TReporteListo &r) {
      const QString pdf = usb->filePath(r.NombrePdf);
      QVERIFY_THROWS_NO_EXCEPTION(EscribePdf(*r.Documento, pdf, r.Orientacion));
      Pdfs << TextoPdf(pdf, *r.Documento);
    });
    // The reports find their templates through the current folder, which belongs to the whole
    // process, so it is put back afterwards. A failed check inside Reporte returns from Reporte
    // alone, and the restoring lines still run.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(TIZARO_DIR_BUILD)); // the templates beside the program
    // The mean of the two grades is (100 + 35) / 2 = 67.5, printed as 68 because decimals are off,
    // and it passes against the 51 set in Configura.
    Reporte("BoletinCalificaciones1");
    Reporte("DetalleEvaluaciones1");
    Reporte("ReporteHistorial1");
    QDir::setCurrent(antes);
    // The handler captures this object, so it is removed before the test goes on.
    FijaManejadorReporte({});
    // Checked before the list is indexed from 0 to 2 below.
    QCOMPARE(Pdfs.size(), 3);
    // The card averages the two activities of Matemáticas: 100 (the last
    // row of the grid, after the thirty imported) and 35.
    for (const QString &t :
         {QStringLiteral("Unidad Educativa \"San José\" Prof. Lía O'Brien Gestión 2026"),
          QStringLiteral("Boletín de calificaciones"),
          QStringLiteral("Estudiante: José Ángel O'Higgins Peña Curso: Primero A Periodo: 1"),
          QStringLiteral("Matemáticas 68 Aprobado"), QStringLiteral("Nota de aprobación: 51.")})
      QVERIFY2(Pdfs[0].contains(t), qPrintable(t + QStringLiteral(" not in: ") + Pdfs[0]));
    for (const QString &t :
         {QStringLiteral("Prueba de fracciones"), QStringLiteral("Exposición <grupo 2>"),
          QStringLiteral("Entregó tarde; le faltó la conclusión")})
      QVERIFY2(Pdfs[1].contains(t), qPrintable(t + QStringLiteral(" not in: ") + Pdfs[1]));
    for (const QString &t :
         {QStringLiteral("Ayudó a un compañero"), QStringLiteral("Fiebre; lo recogió su madre"),
          QStringLiteral("Conducta"), QStringLiteral("Salud")})
      QVERIFY2(Pdfs[2].contains(t), qPrintable(t + QStringLiteral(" not in: ") + Pdfs[2]));
  }

  // A backup, a change, and the backup put back.
  void CopiaYRestauracion() {
    // Taken before the backup, to compare the whole content with what the restore brings back.
    const QStringList guardado = fx->Contenido();
    const QString copias = usb->filePath(QStringLiteral("copias"));
    QVERIFY(QDir().mkpath(copias));
    TGuionModal guion;
    guion.Luego([&](QDialog *d) {
      Tecla(*d, "ediCarpeta", copias);
      Pulsa(*d, "btnAceptar");
      return d->result();
    });
    Menu("Backup");
    QCOMPARE(guion.Pendientes(), 0);
    const QString zip = copias + QStringLiteral("/Tizaro151226.bak");
    QVERIFY2(QFileInfo::exists(zip), qPrintable(QDir(copias).entryList().join(u',')));
    fx->Grabadora.Limpia(); // the backup says where it went
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    // An outside check of the archive where unzip is installed: -t tests every entry without
    // extracting it, and an exit code of 0 means that it found no errors.
    if (!unzip.isEmpty())
      QCOMPARE(QProcess::execute(unzip, {QStringLiteral("-tqq"), zip}), 0);

    // The day after: a student moves and a grade is changed.
    guion.Luego(Curso(QStringLiteral("Primero A")))
        .Luego(EligeNombre("grdEstudiantes", "NombreCompleto",
                           QStringLiteral("Alumno07 Quispe Nombre 7")))
        .Luego([](QDialog *d) {
          Opcion(*d, "cmbCursos", QStringLiteral("Segundo B"));
          Pulsa(*d, "btnAceptar");
          return d->result();
        })
        .Cancela()
        .Cancela();
    Menu("ModificacionConsultaDatosAlumno");
    QCOMPARE(guion.Pendientes(), 0);
    // Proves that the change reached the file; without it, the comparison after the restore would
    // succeed even if nothing had been put back.
    QVERIFY(fx->Contenido() != guardado);
    fx->Grabadora.Limpia();

    guion.Luego([&](QDialog *d) {
      Tecla(*d, "ediArchivo", zip);
      Pulsa(*d, "btnAceptar");
      return d->result();
    });
    Menu("Restaura");
    QCOMPARE(guion.Pendientes(), 0);
    // The restore keeps the database it replaces under the same name with .bak added, and the one
    // message expected must give that path.
    const QString guardada = DM->RutaBD() + QStringLiteral(".bak");
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList{QString(stRenombrado).replace(QStringLiteral("%s"), guardada)});
    QCOMPARE(fx->Contenido(), guardado);
    QCOMPARE(fx->Dato(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    QVERIFY(QFileInfo::exists(guardada));
    // The window must show the heading again from the restored data, not only the file be right.
    QCOMPARE(Etiqueta("lblId1"), QStringLiteral("Unidad Educativa \"San José\""));
  }

private slots:
  // The order matters: the configuration object and the session file, which names the fixture's
  // database, have to be in place before the window is made and Inicia runs. The year's own file
  // is only opened later, by Empieza.
  void init() {
    fx = std::make_unique<TFixture>();
    usb = std::make_unique<QTemporaryDir>();
    vConfigurations = new TConfigurations;
    vConfigurations->ConfigFilePath = fx->Carpeta() + QStringLiteral("tizaro.ini");
    vConfigurations->ResourcesPath = fx->Carpeta();
    QFile sesion(fx->Carpeta() + QStringLiteral("tizaro.cdr"));
    QVERIFY(sesion.open(QIODevice::WriteOnly));
    sesion.write("[Sesion]\nBD=" + fx->RutaBD().toUtf8() + "\n");
    sesion.close();
    frm = std::make_unique<TfrmPrincipal>();
    frmPrincipal = frm.get(); // as the program's main() makes it
    QVERIFY(frm->Inicia());
    Pdfs.clear();
  }
  // Undoes init, and the template path Empieza may have set. The global pointer is cleared before
  // the window it points to is destroyed, the window goes before the configuration, and the folder
  // with the year's file is removed last.
  void cleanup() {
    FijaRutaPlantilla(QString());
    frmPrincipal = nullptr;
    frm.reset();
    delete vConfigurations;
    vConfigurations = nullptr;
    fx.reset();
    usb.reset();
  }

  // A failed QCOMPARE or QVERIFY returns only from the helper it is in, so the failure flag is
  // read before each step; otherwise the remaining steps would run on incomplete data and bury the
  // first failure.
  void UnAnioCompleto() {
    // The blank and the ñ in the name take a path beyond plain ASCII through every dialog, setting
    // and message that handles it.
    Empieza(usb->filePath(QStringLiteral("Año 2026.db3")));
    for (auto paso : {&TstAnio::Configura, &TstAnio::Catalogos, &TstAnio::Estudiantes,
                      &TstAnio::Actividades, &TstAnio::Calificaciones, &TstAnio::Observaciones,
                      &TstAnio::Reportes, &TstAnio::CopiaYRestauracion}) {
      if (QTest::currentTestFailed())
        return;
      (this->*paso)();
    }
    QCOMPARE(fx->Dato(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstAnio)
#include "tst_anio.moc"
