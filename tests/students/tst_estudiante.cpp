/*
 * Drives the student dialog through its named controls, then compares the rows left in the
 * database, the messages recorded and the state of the widgets. Every test function and data row
 * starts from a fresh TFixture with three courses, so nothing carries over between them. The first
 * tests show the dialog themselves, setting Opcion and, for an edit, CodEstudiante before show().
 * The Comando tests call the main window's handlers instead, with a TGuionModal standing by for
 * the modal dialogs these open. Answers to dialogs and questions have to be laid in before the
 * click or command that raises them.
 */
#include "base/recursos.h"
#include "base/utilesex.h"
#include "choosers/seleccioncurso.h"
#include "choosers/seleccionestudiante.h"
#include "data/datamodule.h"
#include "data/oovalores.h"
#include "shell/principal.h"
#include "students/estudiante.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

namespace {

QComboBox *Lista(QDialog &d, const char *nombre) {
  return d.findChild<QComboBox *>(QString::fromLatin1(nombre));
}
QPushButton *Boton(QDialog &d, const char *nombre) {
  return d.findChild<QPushButton *>(QString::fromLatin1(nombre));
}

// Selects the row of the list whose visible text is `nombre`.
void Elige(QDialog &d, const char *grid, const QString &nombre) {
  auto *g = d.findChild<QTableView *>(QString::fromLatin1(grid));
  // Compares column 0 only and does not stop at a match: of two equal names the later row ends up
  // current, and with no match the selection stays as it was.
  for (int r = 0; r < g->model()->rowCount(); ++r) {
    if (g->model()->index(r, 0).data().toString() == nombre)
      g->setCurrentIndex(g->model()->index(r, 0));
  }
}

} // namespace

class TstEstudiante : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  // One string per student in order of code, which is left out of the columns so that tests need
  // not know the number a new record gets. NULL and empty text look the same here: a student
  // without second surname or identification reads "Ríos||Luis||M|S|2".
  QStringList Estudiantes() {
    return fx->Filas(
        QStringLiteral("SELECT Paterno, Materno, Nombres, Identificacion, Genero, Activo, CodCurso "
                       "FROM estudiante ORDER BY CodEstudiante"));
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    // Codes run from 1 in list order, so index n of cmbCursos is course n + 1; the expected rows
    // below count on it. Only 'Antiguo' is inactive.
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Primero A', 0, 'S'), "
                           "(2, 'Segundo B', 1, 'S'), (3, 'Antiguo', 2, 'N')"));
  }
  // Has to happen before the next init(): assigning a new fixture over a live one would build the
  // new one first and then destroy the old, whose destructor frees the data modules and clears the
  // folder just set.
  void cleanup() { fx.reset(); }

  // An empty `mensaje` marks a row the dialog must accept; otherwise `foco` names the control that
  // must hold the focus after the error.
  void Comprobaciones_data() {
    QTest::addColumn<QString>("paterno");
    QTest::addColumn<QString>("materno");
    QTest::addColumn<QString>("nombres");
    QTest::addColumn<int>("curso"); // index in the list, -1 none
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("no surname") << ""
                                << ""
                                << "Ana" << 0 << stSinApellido << "ediPaterno";
    QTest::newRow("no given names") << "Paz"
                                    << ""
                                    << "" << 0 << stSinNombre << "ediNombres";
    QTest::newRow("no course") << "Paz"
                               << ""
                               << "Ana" << -1 << stSinCurso << "cmbCursos";
    // All three faults at once: only the surname's message may appear, which fixes the order of
    // the checks.
    QTest::newRow("first check first") << ""
                                       << ""
                                       << "" << -1 << stSinApellido << "ediPaterno";
    // Either surname is enough; the first may be empty when the second is given.
    QTest::newRow("second surname only") << ""
                                         << "Soto"
                                         << "Ana" << 0 << ""
                                         << "";
    // Two spaces count as text, so the surname is not trimmed before the check. Index 2 is the
    // inactive course, which is accepted as well.
    QTest::newRow("blanks are a surname") << "  "
                                          << ""
                                          << "Ana" << 2 << ""
                                          << "";
  }
  void Comprobaciones() {
    QFETCH(QString, paterno);
    QFETCH(QString, materno);
    QFETCH(QString, nombres);
    QFETCH(int, curso);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    TfrmEstudiante dlg;
    dlg.Opcion = TModo::Nuevo;
    dlg.show();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus check below depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    Escribe(dlg, "ediPaterno", paterno);
    Escribe(dlg, "ediMaterno", materno);
    Escribe(dlg, "ediNombres", nombres);
    // An index of -1 leaves the combo box with no current item, whatever the dialog had chosen on
    // showing.
    Lista(dlg, "cmbCursos")->setCurrentIndex(curso);
    Pulsa(dlg, "btnAceptar");
    if (mensaje.isEmpty()) {
      QVERIFY(fx->Grabadora.Mensajes.isEmpty());
      QCOMPARE(Estudiantes().size(), 1);
      return;
    }
    // Demands exactly one message. A mismatch returns from the test here, so Mensajes[0] below is
    // never read from an empty list.
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QVERIFY(Estudiantes().isEmpty());
    QCOMPARE(Texto(dlg, "ediNombres"), nombres); // what was typed stays
  }

  // New students one after another keep the gender and course chosen.
  void AltasSeguidas() {
    TfrmEstudiante dlg;
    dlg.Opcion = TModo::Nuevo;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Registro de nuevo estudiante"));
    // The same button has two roles: it clears the form for a new student and deletes the record
    // in an edit.
    QCOMPARE(Boton(dlg, "btnEliminar")->text(), QStringLiteral("&Limpiar"));
    QVERIFY(!Boton(dlg, "btnEvaluacion")->isVisible());
    QCOMPARE(Lista(dlg, "cmbCursos")->count(), 3); // inactive courses too
    QCOMPARE(Lista(dlg, "cmbGenero")->currentText(), QStringLiteral("Femenino"));
    // The apostrophes and the piece of SQL would upset a statement with the values pasted into its
    // text; the final comparison expects them stored letter by letter.
    Escribe(dlg, "ediPaterno", QStringLiteral("O'Higgins"));
    Escribe(dlg, "ediMaterno", QStringLiteral("Peña"));
    Escribe(dlg, "ediNombres", QStringLiteral("José Ángel"));
    Escribe(dlg, "ediIdentificacion", QStringLiteral("') OR 1=1 --"));
    Lista(dlg, "cmbGenero")->setCurrentIndex(1);
    Lista(dlg, "cmbCursos")->setCurrentIndex(1);
    Pulsa(dlg, "btnAceptar");
    // Accepting a new student does not close the dialog: it empties the text fields and waits for
    // the next one.
    QVERIFY(dlg.isVisible());
    // The four texts are joined so that one comparison shows all of them empty.
    QCOMPARE(Texto(dlg, "ediPaterno") + Texto(dlg, "ediMaterno") + Texto(dlg, "ediNombres") +
                 Texto(dlg, "ediIdentificacion"),
             QString());
    // Gender and course are not touched again, so the "M" and "2" of the second row can only come
    // from the choices made for the first.
    Escribe(dlg, "ediPaterno", QStringLiteral("Ríos"));
    Escribe(dlg, "ediNombres", QStringLiteral("Luis"));
    Pulsa(dlg, "btnAceptar");
    Escribe(dlg, "ediPaterno", QStringLiteral("a borrar"));
    // Clearing must not save: "a borrar" is missing from the rows below, which stay at two.
    Pulsa(dlg, "btnEliminar"); // "Limpiar"
    QCOMPARE(Texto(dlg, "ediPaterno"), QString());
    QCOMPARE(Estudiantes(),
             QStringList({"O'Higgins|Peña|José Ángel|') OR 1=1 --|M|S|2", "Ríos||Luis||M|S|2"}));
  }

  void ConsultaYModificacion() {
    // The gender is stored empty on purpose, to see how the dialog shows it and when it gets
    // written.
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (7, 'Paz', 'Soto', 'Ana', '123', '', "
                           "'S', 2)"));
    TfrmEstudiante dlg;
    dlg.Opcion = TModo::Edicion;
    dlg.CodEstudiante = 7;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Consulta/modificación de estudiante"));
    QCOMPARE(Boton(dlg, "btnEliminar")->text(), QStringLiteral("&Borrar"));
    QVERIFY(Boton(dlg, "btnEvaluacion")->isVisible());
    QVERIFY(Boton(dlg, "btnHistorial")->isVisible());
    QCOMPARE(Texto(dlg, "ediNombres"), QStringLiteral("Ana"));
    QCOMPARE(Lista(dlg, "cmbCursos")->currentText(), QStringLiteral("Segundo B"));
    // A stored gender other than "F" shows as male.
    QCOMPARE(Lista(dlg, "cmbGenero")->currentText(), QStringLiteral("Masculino"));

    Escribe(dlg, "ediNombres", QStringLiteral("Cambiado"));
    Pulsa(dlg, "btnSalir");
    // Leaving with btnSalir writes nothing: neither the new name nor the "Masculino" the list was
    // showing reaches the row.
    QCOMPARE(Estudiantes(), QStringList{"Paz|Soto|Ana|123||S|2"});

    dlg.show(); // shown again: reloaded
    QCOMPARE(Texto(dlg, "ediNombres"), QStringLiteral("Ana"));
    // Minimised and restored: what was typed stays.
    Escribe(dlg, "ediNombres", QStringLiteral("Ana María"));
    dlg.showMinimized();
    dlg.showNormal();
    QCOMPARE(Texto(dlg, "ediNombres"), QStringLiteral("Ana María"));
    // Puts the stored name back, so that the row saved differs in second surname, course and
    // gender only.
    Escribe(dlg, "ediNombres", QStringLiteral("Ana"));
    Escribe(dlg, "ediMaterno", QString());
    Lista(dlg, "cmbCursos")->setCurrentIndex(2);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Index 2 became course 3, and the empty gender became "M" although nobody touched that list:
    // accepting saves what it shows.
    QCOMPARE(Estudiantes(), QStringList{"Paz||Ana|123|M|S|3"});
  }

  void Borrar_data() {
    QTest::addColumn<bool>("conNotas");
    QTest::addColumn<int>("respuesta");
    QTest::newRow("with grades, yes") << true << int(mrYes);
    QTest::newRow("with grades, no") << true << int(mrNo);
    QTest::newRow("without grades, yes") << false << int(mrYes);
  }
  void Borrar() {
    QFETCH(bool, conNotas);
    QFETCH(int, respuesta);
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (7, 'Paz', 'Soto', 'Ana', '', 'F', "
                           "'S', 1)"));
    fx->Sql(QStringLiteral("INSERT INTO historial (CodEstudiante, Obs) VALUES (7, 'Atenta')"));
    if (conNotas)
      fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (7, 1, 9, '')"));
    TfrmEstudiante dlg;
    dlg.Opcion = TModo::Edicion;
    dlg.CodEstudiante = 7;
    dlg.show();
    // The reply is queued first because the question is asked and answered inside the click.
    fx->Grabadora.Responde(quint16(respuesta));
    Pulsa(dlg, "btnEliminar");
    // The wording depends on whether the student has grades, so the user is told when they would
    // go too.
    QCOMPARE(fx->Grabadora.Textos(), QStringList{conNotas ? stBorrarConNotas : stBorrarP});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtConfirmation);
    const bool borrado = respuesta == mrYes;
    QCOMPARE(dlg.result(), int(borrado ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(Estudiantes().isEmpty(), borrado);
    // The grade goes with its student: 0 left after yes, 1 after no, and 0 where there was none to
    // begin with.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM evaluacion")).toInt(),
             conNotas && !borrado ? 1 : 0);
    // The history note outlives the student: it is still there after a confirmed deletion.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM historial")).toInt(), 1);
  }

  void ComandoConsultaSinEstudiantes() {
    TfrmPrincipal principal;
    TGuionModal guion;
    principal.ModificacionConsultaDatosAlumnoClick();
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stSinAlumnos});
    // With no students at all the command stops at the message, before any chooser opens.
    QVERIFY(guion.Mostrados.isEmpty());
  }

  // Course, then student, then the record; back out one chooser at a time.
  void ComandoConsulta() {
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (7, 'Paz', 'Soto', 'Ana', '', 'F', "
                           "'S', 1), (8, 'Rey', 'Vega', 'Eva', '', 'F', 'S', 1)"));
    QStringList listas;
    // Notes the list the chooser shows, then picks `nombre` (or cancels).
    auto elige = [&](const char *grid, const QString &nombre) {
      // `grid` and `nombre` are copied because the step runs long after elige() has returned;
      // `listas` is shared by reference, so all steps add to one list.
      return [&, grid, nombre](QDialog *d) {
        const auto *modelo = d->findChild<QTableView *>(QString::fromLatin1(grid))->model();
        QStringList lista;
        for (int r = 0; r < modelo->rowCount(); ++r)
          lista << modelo->index(r, 0).data().toString();
        listas << lista.join(QLatin1Char(','));
        if (nombre.isEmpty()) {
          d->reject();
          return d->result();
        }
        Elige(*d, grid, nombre);
        Pulsa(*d, "btnAceptar");
        return d->result();
      };
    };
    TGuionModal guion;
    // Rey is moved from Primero A to Segundo B in the third step. The student chooser then comes
    // back for Primero A without him, its cancel leads back to the courses, and Segundo B now
    // lists him. Two more cancels end the command.
    guion.Luego(elige("grdCursos", QStringLiteral("Primero A")))
        .Luego(elige("grdEstudiantes", QStringLiteral("Rey Vega Eva")))
        .Luego([](QDialog *d) {
          Lista(*d, "cmbCursos")->setCurrentIndex(1); // moves to Segundo B
          Pulsa(*d, "btnAceptar");
          return d->result();
        })
        .Luego(elige("grdEstudiantes", QString()))
        .Luego(elige("grdCursos", QStringLiteral("Segundo B")))
        .Luego(elige("grdEstudiantes", QString()))
        .Cancela();
    TfrmPrincipal principal;
    principal.ModificacionConsultaDatosAlumnoClick();
    QCOMPARE(guion.Mostrados,
             QStringList({"TfrmSeleccionCurso", "TfrmSeleccionEstudiante", "TfrmEstudiante",
                          "TfrmSeleccionEstudiante", "TfrmSeleccionCurso",
                          "TfrmSeleccionEstudiante", "TfrmSeleccionCurso"}));
    QVERIFY(guion.Inesperados.isEmpty());
    // The lists are read anew at every showing.
    QCOMPARE(listas, QStringList({"Primero A,Segundo B", "Paz Soto Ana,Rey Vega Eva",
                                  "Paz Soto Ana", "Primero A,Segundo B", "Rey Vega Eva"}));
    QCOMPARE(Estudiantes().last(), QStringLiteral("Rey|Vega|Eva||F|S|2"));
    QVERIFY(!frmSeleccionCurso && !frmSeleccionEstudiante); // freed at the end
  }

  void ComandoNuevoAlumno() {
    TGuionModal guion;
    guion.Luego([](QDialog *d) {
      // QVERIFY returns without a value when it fails, which a lambda returning int cannot do,
      // hence the inner one.
      [&] { QVERIFY(static_cast<TfrmEstudiante *>(d)->Opcion == TModo::Nuevo); }();
      return int(QDialog::Rejected);
    });
    TfrmPrincipal principal;
    principal.NuevoAlumnoClick();
    QCOMPARE(guion.Mostrados, QStringList{"TfrmEstudiante"});
    // Proves that the step ran, and with it the check of Opcion inside.
    QCOMPARE(guion.Pendientes(), 0);
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstEstudiante)
#include "tst_estudiante.moc"
