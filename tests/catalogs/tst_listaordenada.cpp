/*
 * Drives the editors for courses, subjects and categories through their real buttons, as a user
 * would, and checks what follows in three places: the rows of the grid, the messages caught by the
 * fixture's recorder, and the tables of the database. Tests common to the three editors are
 * data-driven and build the dialog by name, working through their shared base class. Edits stay in
 * the grid and in a list of deleted codes until btnAceptar saves them, so tests often look at the
 * table before and after that press. Answers to questions and scripts for modal dialogs must be
 * queued before the press that opens them.
 */
#include "base/recursos.h"
#include "catalogs/asignaturas.h"
#include "catalogs/categorias.h"
#include "catalogs/cursos.h"
#include "choosers/seleccioncurso.h"
#include "data/datamodule.h"
#include "shell/principal.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Reports nothing about the outcome, so it also serves for names the editor is expected to refuse;
// the caller checks the grid or the messages.
void Adiciona(TfrmListaOrdenada &dlg, const QString &nombre) {
  Escribe(dlg, "ediNombre", nombre);
  Pulsa(dlg, "btnAdicionar");
}

// The grid as "name=code" per row.
QStringList Filas(const TfrmListaOrdenada &dlg) {
  QStringList filas;
  const QTableWidget *g = dlg.Grid();
  for (int r = 0; r < g->rowCount(); ++r) {
    // A cell may have no item at all, so a missing one reads as empty text. The blank row of an
    // empty list therefore comes out as "=".
    auto texto = [&](int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); };
    filas << texto(0) + QLatin1Char('=') + texto(1);
  }
  return filas;
}

// Any name other than the two tested gives the category editor, so a misspelt data row would
// silently test categories.
std::unique_ptr<TfrmListaOrdenada> Editor(const QString &clase) {
  if (clase == QLatin1String("cursos"))
    return std::make_unique<TfrmCursos>();
  if (clase == QLatin1String("asignaturas")) {
    // Subjects belong to a course, so the code is set before the caller shows the dialog. Code 1
    // is the course that init() inserts.
    auto dlg = std::make_unique<TfrmAsignaturas>();
    dlg->CodCurso = 1;
    return dlg;
  }
  return std::make_unique<TfrmCategorias>();
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so no row sees
// what another one stored.
class TstListaOrdenada : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  // "Nombre:Orden" of the table, by code.
  QStringList Tabla(const QString &tabla) {
    QStringList filas;
    // ORDER BY 1 sorts by the first column selected, Nombre, so expected lists are written
    // alphabetically and the number after the colon shows the position saved. The table name is
    // pasted in because SQL cannot bind an identifier.
    for (QSqlQuery q =
             DM->Consulta(QStringLiteral("SELECT Nombre, Orden FROM %1 ORDER BY 1").arg(tabla));
         q.next();)
      filas << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    return filas;
  }

private slots:
  // The course inserted here gets code 1 and is the first row of the course editor in the tests
  // below; subjects and categories start empty.
  void init() {
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral("INSERT INTO curso (Nombre, Orden, Activo) VALUES ('Primero A', 0, "
                           "'S')"));
  }
  // Runs even when a check has failed and left the test early. The dialogs are locals of the
  // tests, so they are destroyed before the fixture they work on.
  void cleanup() { fx.reset(); }

  void ListaVaciaYAdiciones() {
    TfrmCategorias dlg;
    dlg.show();
    QCOMPARE(Filas(dlg), QStringList{"="});
    // FilaLibre counts the rows in use, not the rows of the grid: an empty list still shows one
    // blank row while the count is 0.
    QCOMPARE(dlg.FilaLibre, 0);
    Adiciona(dlg, QStringLiteral("Conducta"));
    // The first name fills the blank row instead of going below it. Its code shows as 0 because
    // the row has not been stored yet; the second name gets 0 as well.
    QCOMPARE(Filas(dlg), QStringList{"Conducta=0"});
    Adiciona(dlg, QStringLiteral("Salud"));
    QCOMPARE(Filas(dlg), QStringList({"Conducta=0", "Salud=0"}));
    QCOMPARE(dlg.FilaLibre, 2);
    QVERIFY(dlg.findChild<QLineEdit *>("ediNombre")->text().isEmpty());
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
  }

  void AdicionRechazada_data() {
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("existente");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("course, empty") << "cursos"
                                   << "Segundo"
                                   << "" << stSinNombreCurso;
    QTest::newRow("course, case") << "cursos"
                                  << "Segundo"
                                  << "SEGUNDO" << stNombreCursoExistente;
    QTest::newRow("subject, empty") << "asignaturas"
                                    << "Física"
                                    << "" << stSinNombreAsignatura;
    // The accented capital matters: the comparison has to match Í with í, which SQLite's built-in
    // NOCASE does not do, as it folds ASCII letters alone.
    QTest::newRow("subject, case") << "asignaturas"
                                   << "Física"
                                   << "FÍSICA" << stNombreAsignaturaExistente;
    QTest::newRow("category, empty") << "categorias"
                                     << "Salud"
                                     << "" << stSinNombreCategoria;
    QTest::newRow("category, case") << "categorias"
                                    << "Salud"
                                    << "sALUD" << stCategoriaExistente;
  }
  void AdicionRechazada() {
    QFETCH(QString, editor);
    QFETCH(QString, existente);
    QFETCH(QString, nombre);
    QFETCH(QString, mensaje);
    auto dlg = Editor(editor);
    dlg->show();
    Adiciona(*dlg, existente);
    // Taken after the first add, so the later comparison shows that the refused name left the list
    // alone. The single recorded message also proves that this first add was accepted without one.
    const QStringList antes = Filas(*dlg);
    Adiciona(*dlg, nombre);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(Filas(*dlg), antes);
    QCOMPARE(dlg->findChild<QLineEdit *>("ediNombre")->text(), nombre); // kept to correct it
    // With a leading blank it is another name.
    const int filas = dlg->FilaLibre;
    // Blanks are not trimmed before comparing: " Segundo" is accepted beside "Segundo", and the
    // count of used rows goes up by one.
    Adiciona(*dlg, QLatin1Char(' ') + existente);
    QCOMPARE(dlg->FilaLibre, filas + 1);
  }

  // The statements of a row are split at semicolons by the test, so no text value in them may
  // contain one.
  void EnUso_data() {
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("datos");
    QTest::addColumn<QString>("mensaje");
    // The student is marked 'N' on purpose: an inactive student still keeps the course from being
    // deleted.
    QTest::newRow("course with an inactive student")
        << "cursos"
        << "INSERT INTO estudiante (Paterno, Nombres, Activo, CodCurso) VALUES ('Paz','Ana','N',1)"
        << stCursoConInscritos;
    // The grade reaches the subject through a task, so the three inserts build the chain subject
    // 1, task 1, grade.
    QTest::newRow("subject with grades")
        << "asignaturas"
        << "INSERT INTO asignatura VALUES (1, 1, 'Física', 0, 'S');"
           "INSERT INTO tarea (CodTarea, CodAsignatura) VALUES (1, 1);"
           "INSERT INTO evaluacion VALUES (1, 1, 7, '')"
        << stMateriaConNotas;
    QTest::newRow("category with observations")
        << "categorias"
        << "INSERT INTO categoria VALUES (1, 'Salud', 0);"
           "INSERT INTO historial (CodEstudiante, CodCategoria) VALUES (1, 1)"
        << stCategoriaConHistorial;
  }
  void EnUso() {
    QFETCH(QString, editor);
    QFETCH(QString, datos);
    QFETCH(QString, mensaje);
    for (const QString &sql : datos.split(QLatin1Char(';')))
      fx->Sql(sql);
    auto dlg = Editor(editor);
    dlg->show();
    const QStringList antes = Filas(*dlg);
    // In the three cases row 0 is the one in use: the course from init(), or the single subject or
    // category just inserted.
    dlg->Grid()->setCurrentCell(0, 0);
    Pulsa(*dlg, "btnEliminar");
    // One message in all means the refusal comes in place of the question; no answer is queued for
    // the recorder here.
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(Filas(*dlg), antes);
    // A refused row must not be noted for deletion, or the Aceptar below would try to delete it.
    QVERIFY(dlg->Eliminados.isEmpty());
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(Filas(*dlg), antes);
  }

  void Eliminar() {
    TfrmCursos dlg;
    dlg.show();
    dlg.Grid()->setCurrentCell(0, 0);
    // The answer is queued before the press because the question is asked, and answered, inside
    // the click.
    fx->Grabadora.Responde(mrNo);
    Pulsa(dlg, "btnEliminar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{"¿Desea borrar el curso: Primero A?"});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtConfirmation);
    QCOMPARE(dlg.FilaLibre, 1);

    fx->Grabadora.Responde(mrYes);
    Pulsa(dlg, "btnEliminar");
    QCOMPARE(Filas(dlg), QStringList{"="}); // the blank row stays
    QCOMPARE(dlg.FilaLibre, 0);
    // The code taken from the grid is kept here for the save; the row itself is still in the table
    // at this point.
    QCOMPARE(dlg.Eliminados, QVector<qint32>{1});
    // Delete on the blank row of an empty list does nothing.
    fx->Grabadora.Limpia();
    Pulsa(dlg, "btnEliminar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(dlg.Eliminados, QVector<qint32>{1});
    // The next add reuses the row.
    Adiciona(dlg, QStringLiteral("Primero A"));
    QCOMPARE(Filas(dlg), QStringList{"Primero A=0"});

    QCOMPARE(Tabla("curso"), QStringList{"Primero A:0"}); // nothing saved yet
    // The save has to delete code 1 and insert the new row, though both carry the same name. The
    // query that follows joins all the codes into one string, so "2" proves both that a single row
    // is left and that its code is new.
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Stored anew under a new code; the old row is gone.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT group_concat(CodCurso) FROM curso")).toString(), "2");
  }

  void AdicionadoYEliminadoNuncaSeGuarda() {
    TfrmCursos dlg;
    dlg.show();
    Adiciona(dlg, QStringLiteral("Efímero"));
    // Row 0 is the stored course, so the name just added is row 1.
    dlg.Grid()->setCurrentCell(1, 0);
    fx->Grabadora.Responde(mrYes);
    Pulsa(dlg, "btnEliminar");
    // A row that was never stored has code 0, and that 0 joins the list like any other code.
    // Saving must cope with it: no course has that code, and the name is not inserted either.
    QCOMPARE(dlg.Eliminados, QVector<qint32>{0});
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Tabla("curso"), QStringList{"Primero A:0"});
  }

  void MoverYGuardarElOrden() {
    fx->Sql(QStringLiteral("INSERT INTO curso (Nombre, Orden, Activo) VALUES ('Segundo B', 1, "
                           "'S'), ('Tercero C', 2, 'S')"));
    TfrmCursos dlg;
    dlg.show();
    dlg.Grid()->setCurrentCell(0, 0);
    Pulsa(dlg, "btnSubir"); // top row: nothing
    dlg.Grid()->setCurrentCell(2, 0);
    Pulsa(dlg, "btnBajar"); // bottom row: nothing
    // The number here is the code, not the position, so it travels with its name when rows are
    // moved.
    QCOMPARE(Filas(dlg), QStringList({"Primero A=1", "Segundo B=2", "Tercero C=3"}));
    Pulsa(dlg, "btnSubir");
    Pulsa(dlg, "btnSubir"); // the selection moves with the row
    QCOMPARE(Filas(dlg), QStringList({"Tercero C=3", "Primero A=1", "Segundo B=2"}));
    Adiciona(dlg, QStringLiteral("Cuarto D"));
    Pulsa(dlg, "btnAceptar");
    // The position saved is the row number in the grid: Tercero C in row 0, Primero A in 1,
    // Segundo B in 2 and the added Cuarto D in 3. The list reads differently because Tabla() sorts
    // by name.
    QCOMPARE(Tabla("curso"),
             QStringList({"Cuarto D:3", "Primero A:1", "Segundo B:2", "Tercero C:0"}));
  }

  void Renombrar() {
    fx->Sql(QStringLiteral("INSERT INTO curso (Nombre, Orden, Activo) VALUES ('Segundo B', 1, "
                           "'S')"));
    // The edit dialog is modal, so pressing btnModificar does not return until it closes. The
    // script must exist beforehand; its steps are used in order, one for each dialog shown.
    TGuionModal guion;
    guion.Luego([](QDialog *d) {
      Escribe(*d, "ediLinea", QStringLiteral("Segundo B")); // a repeated name is accepted
      Pulsa(*d, "btnAceptar");
      return d->result();
    });
    guion.Luego([](QDialog *d) {
      Escribe(*d, "ediLinea", QStringLiteral("sin efecto"));
      d->reject(); // closed without Aceptar
      return d->result();
    });
    TfrmCursos dlg;
    dlg.show();
    dlg.Grid()->setCurrentCell(0, 0);
    Pulsa(dlg, "btnModificar");
    Pulsa(dlg, "btnModificar");
    QCOMPARE(guion.Mostrados, QStringList({"TfrmEditaLinea", "TfrmEditaLinea"}));
    // The second showing was rejected, so its text did not reach the grid. Both rows keep their
    // own codes, which tells them apart although the names are now equal.
    QCOMPARE(Filas(dlg), QStringList({"Segundo B=1", "Segundo B=2"}));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Tabla("curso"), QStringList({"Segundo B:0", "Segundo B:1"}));
  }

  // Renaming the blank row of an empty list changes only the screen.
  void RenombrarFilaEnBlanco() {
    TGuionModal guion;
    guion.Luego([](QDialog *d) {
      Escribe(*d, "ediLinea", QStringLiteral("Fantasma"));
      Pulsa(*d, "btnAceptar");
      return d->result();
    });
    TfrmCategorias dlg;
    dlg.show();
    Pulsa(dlg, "btnModificar");
    // The text changes but the row gets no code and FilaLibre stays at 0, so the save does not
    // take it for a category.
    QCOMPARE(Filas(dlg), QStringList{"Fantasma="});
    QCOMPARE(dlg.FilaLibre, 0);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Tabla("categoria"), QStringList());
  }

  void CancelarNoGuardaNada() {
    TfrmCursos dlg;
    dlg.show();
    // Leaves both an insert and a delete pending, so that closing with btnSalir has to drop the
    // two kinds of change.
    Adiciona(dlg, QStringLiteral("Nuevo"));
    dlg.Grid()->setCurrentCell(0, 0);
    fx->Grabadora.Responde(mrYes);
    Pulsa(dlg, "btnEliminar");
    Pulsa(dlg, "btnSalir");
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(Tabla("curso"), QStringList{"Primero A:0"});
  }

  // A save that fails part-way stores nothing, keeps the window open as the
  // user left it, and a second Aceptar stores each row once.
  void GuardadoFallidoNoDejaNadaAMedias() {
    // Refuses a single name, so the other changes of the same save can go through and then have to
    // be undone.
    fx->Sql(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE INSERT ON curso WHEN NEW.Nombre = "
                           "'Segundo' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    TfrmCursos dlg;
    dlg.show();
    Adiciona(dlg, QStringLiteral("Cero"));
    Adiciona(dlg, QStringLiteral("Segundo"));
    dlg.Grid()->setCurrentCell(0, 0);
    Pulsa(dlg, "btnBajar");
    // At this point the grid holds "Cero=0", "Primero A=1" and "Segundo=0", with an insert, a
    // changed position and the failing insert to save.
    const QStringList antes = Filas(dlg);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(fx->Grabadora.Mensajes[0].Texto.contains(stBDRechazaCambio));
    QVERIFY(fx->Grabadora.Mensajes[0].Detalle.contains(QStringLiteral("disco lleno")));
    // The engine's own text belongs in the detail; the main message keeps to the program's
    // wording.
    QVERIFY(!fx->Grabadora.Mensajes[0].Texto.contains(QStringLiteral("disco lleno")));
    QVERIFY(dlg.isVisible());
    // The comparison includes the codes. Had "Cero" kept a code from the undone insert, the next
    // save would take it for a stored row and the name would be lost.
    QCOMPARE(Filas(dlg), antes);
    QCOMPARE(Tabla("curso"), QStringList{"Primero A:0"});

    fx->Sql(QStringLiteral("DROP TRIGGER falla"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(Tabla("curso"), QStringList({"Cero:0", "Primero A:1", "Segundo:2"}));
  }

  // The deletes run in the same transaction as the rest of the save: when
  // the second one fails, the first row deleted is back and the window
  // stays as the teacher left it.
  void BorradoFallidoDejaLasFilas_data() {
    // Each case must end with exactly two rows, with codes 1 and 2. Courses insert one because
    // init() already stored the other.
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("datos");
    QTest::newRow("courses") << "cursos"
                             << "curso"
                             << "CodCurso"
                             << "INSERT INTO curso VALUES (2, 'Segundo B', 1, 'S')";
    QTest::newRow("subjects") << "asignaturas"
                              << "asignatura"
                              << "CodAsignatura"
                              << "INSERT INTO asignatura VALUES (1, 1, 'Física', 0, 'S'), "
                                 "(2, 1, 'Química', 1, 'S')";
    QTest::newRow("categories") << "categorias"
                                << "categoria"
                                << "CodCategoria"
                                << "INSERT INTO categoria VALUES (1, 'Salud', 0), "
                                   "(2, 'Conducta', 1)";
  }
  void BorradoFallidoDejaLasFilas() {
    QFETCH(QString, editor);
    QFETCH(QString, tabla);
    QFETCH(QString, codigo);
    QFETCH(QString, datos);
    fx->Sql(datos);
    // Fails on code 2 alone, so the deletion of code 1 has already succeeded and must be rolled
    // back. Table and column names are pasted in, as they cannot be bound.
    fx->Sql(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE DELETE ON %1 WHEN OLD.%2 = 2 "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                .arg(tabla, codigo));
    const QStringList antes = Tabla(tabla);
    // Guards the setup: with fewer rows, the trigger might not fire and the test would prove
    // nothing.
    QCOMPARE(antes.size(), 2);
    auto dlg = Editor(editor);
    dlg->show();
    // Row 0 is deleted twice: once the first row goes, the second moves up into its place, giving
    // codes 1 and 2 in that order.
    for (int i = 0; i < 2; ++i) {
      dlg->Grid()->setCurrentCell(0, 0);
      fx->Grabadora.Responde(mrYes);
      Pulsa(*dlg, "btnEliminar");
    }
    QCOMPARE(dlg->Eliminados, QVector<qint32>({1, 2}));
    // Drops the two delete questions, so the count below covers the failed save alone.
    fx->Grabadora.Limpia();
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(fx->Grabadora.Mensajes[0].Texto.contains(stBDRechazaCambio));
    QVERIFY(fx->Grabadora.Mensajes[0].Detalle.contains(QStringLiteral("disco lleno")));
    QVERIFY(!fx->Grabadora.Mensajes[0].Texto.contains(QStringLiteral("disco lleno")));
    QCOMPARE(Tabla(tabla), antes);
    QVERIFY(dlg->isVisible());
    // The codes must survive the failure: they are all the second Aceptar has to know which rows
    // to delete.
    QCOMPARE(dlg->Eliminados, QVector<qint32>({1, 2}));

    fx->Sql(QStringLiteral("DROP TRIGGER falla"));
    Pulsa(*dlg, "btnAceptar");
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QCOMPARE(Tabla(tabla), QStringList());
  }

  // Restoring the minimised editor keeps the unsaved list and the name
  // being typed.
  void MinimizarYRestaurarConservaLoEscrito() {
    TfrmCursos dlg;
    dlg.show();
    Adiciona(dlg, QStringLiteral("Segundo B"));
    // Typed but not added: it must still be in the field after restoring, yet must not be stored
    // by the save at the end.
    Escribe(dlg, "ediNombre", QStringLiteral("Terc"));
    const QStringList antes = Filas(dlg);
    dlg.showMinimized();
    dlg.showNormal();
    QCOMPARE(Filas(dlg), antes);
    QCOMPARE(Texto(dlg, "ediNombre"), QStringLiteral("Terc"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Tabla("curso"), QStringList({"Primero A:0", "Segundo B:1"}));
  }

  // With a long list, the name just added is scrolled into view; Enter in
  // the name adds it; typing in the list moves nothing, and Tab leaves it.
  void TecladoYDesplazamiento() {
    // Fourteen courses plus the one from init() make fifteen rows, 0 to 14. The name typed below
    // becomes row 15 and FilaLibre 16. Numbers are padded to two digits, as in "Curso 01".
    for (int i = 1; i <= 14; ++i)
      fx->Sql(QStringLiteral("INSERT INTO curso (Nombre, Orden, Activo) VALUES (?, ?, 'S')"),
              {QStringLiteral("Curso %1").arg(i, 2, 10, QLatin1Char('0')), i});
    TfrmCursos dlg;
    dlg.show();
    // Keyboard focus needs an active window. Without one, hasFocus() would be false from the start
    // and the last check would pass without testing anything.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QTest::keyClicks(dlg.findChild<QLineEdit *>("ediNombre"), QStringLiteral("Último"));
    QTest::keyClick(dlg.findChild<QLineEdit *>("ediNombre"), Qt::Key_Return);
    QVERIFY(dlg.isVisible()); // Enter added the name; it did not save and close
    QCOMPARE(dlg.FilaLibre, 16);
    QTableWidget *g = dlg.Grid();
    const QRect fila = g->visualItemRect(g->item(15, 0));
    QVERIFY(g->viewport()->rect().contains(fila.center()));

    g->setFocus();
    g->setCurrentCell(0, 0);
    // Qt's item views normally jump to the next item starting with the typed letter, which here
    // would be "Curso 01" in row 1.
    QTest::keyClicks(g, QStringLiteral("C"));
    QCOMPARE(g->currentRow(), 0);
    // A table normally uses Tab to go from cell to cell, which would trap the keyboard inside the
    // list.
    QTest::keyClick(g, Qt::Key_Tab);
    QVERIFY(!g->hasFocus());
  }

  void ComandoAsignaturas() {
    TfrmPrincipal principal;
    fx->Sql(QStringLiteral("DELETE FROM curso"));
    principal.Asignaturas1Click();
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stSinCursos});
    QVERIFY(fx->Grabadora.Mensajes[0].Estandar);

    // The codes are given explicitly so that the rows of the chooser match known courses: row 0 is
    // code 1 and row 1 is code 2.
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Primero A', 0, 'S'), "
                           "(2, 'Segundo B', 1, 'S')"));
    auto eligeCurso = [](int fila) {
      // The row is captured by value because the returned step runs later, when the call that made
      // it has ended.
      return [fila](QDialog *d) {
        auto *lista = d->findChild<QAbstractItemView *>("grdCursos");
        lista->setCurrentIndex(lista->model()->index(fila, 0));
        Pulsa(*d, "btnAceptar");
        return d->result();
      };
    };
    QStringList vistos; // title and rows of each showing of the editor
    TGuionModal guion;
    // The command alternates between chooser and editor until the chooser is cancelled: first
    // course, its editor, second course, its editor, then Cancela(). The casts below rely on this
    // order.
    guion.Luego(eligeCurso(0))
        .Luego([&](QDialog *d) {
          auto *dlg = static_cast<TfrmAsignaturas *>(d);
          vistos << d->windowTitle() << Filas(*dlg);
          Adiciona(*dlg, QStringLiteral("Historia"));
          Adiciona(*dlg, QStringLiteral("Física"));
          return d->result();
        })
        .Luego(eligeCurso(1))
        .Luego([&](QDialog *d) {
          auto *dlg = static_cast<TfrmAsignaturas *>(d);
          vistos << d->windowTitle() << Filas(*dlg);
          Adiciona(*dlg, QStringLiteral("Historia")); // same name, other course
          Pulsa(*dlg, "btnAceptar");
          return d->result();
        })
        .Cancela();
    principal.Asignaturas1Click();
    // A step left over would mean the command stopped before the last chooser.
    QCOMPARE(guion.Pendientes(), 0);
    QVERIFY(guion.Inesperados.isEmpty());
    // Nothing pending from the first course's showing in the second.
    QCOMPARE(vistos, QStringList({"Primero A", "=", "Segundo B", "="}));
    // The first showing was left without Aceptar: nothing of it was stored.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT group_concat(CodCurso || Nombre || Orden) FROM "
                                     "asignatura")),
             QVariant(QStringLiteral("2Historia0")));
  }
};

// A Q_OBJECT class declared in a .cpp needs its moc output included in the same file, hence the
// line below; without it the program would not link.
TIZARO_PRUEBA_DATOS_MAIN(TstListaOrdenada)
#include "tst_listaordenada.moc"
