/*
 * Exercises the editor of qualitative levels, which are named grade ranges known by the grade they
 * start from. The helpers write the grid, the stored levels and the levels used for printing in
 * one text form, "name/abbreviation/from", so the three can be compared directly. Tests change the
 * list through the dialog and then check that nothing is stored before btnAceptar and that
 * printing follows what was stored. A file without levels of its own falls back on the default
 * Spanish ones, computed from the scale, and several tests depend on the difference between
 * storing those and storing none.
 */
#include "base/recursos.h"
#include "catalogs/nivelescualitativos.h"
#include "data/calculo.h"
#include "data/datamodule.h"
#include "data/oonivel.h"
#include "data/oovalores.h"
#include "shell/principal.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"
#include "widgets/edicionnota.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Clears the field and types with key events, so the text goes through the control's own key
// handling. An empty grade leaves the field blank, which the "no grade" case needs.
void TecleaNota(QWidget &dlg, const char *nombre, const QString &nota) {
  auto *edicion = Control<TEdicionNota>(dlg, nombre);
  edicion->selectAll();
  QTest::keyClick(edicion, Qt::Key_Delete);
  Teclea(edicion, nota);
}

void Adiciona(QWidget &dlg, const QString &nombre, const QString &abreviatura,
              const QString &desde) {
  Escribe(dlg, "ediNombre", nombre);
  Escribe(dlg, "ediAbreviatura", abreviatura);
  TecleaNota(dlg, "ediDesde", desde);
  Pulsa(dlg, "btnAdicionar");
}

// The grid as "name/abbreviation/from" per row.
QStringList Filas(QWidget &dlg) {
  // Unlike the other list editors, this grid has no blank row: with no levels the result is an
  // empty list.
  QStringList filas;
  const auto *g = Control<QTableWidget>(dlg, "grdNiveles");
  for (int r = 0; r < g->rowCount(); ++r)
    filas << g->item(r, 0)->text() + QLatin1Char('/') + g->item(r, 1)->text() + QLatin1Char('/') +
                 g->item(r, 2)->text();
  return filas;
}

// Must build the same text as Filas(), since tests compare stored and printed levels with the same
// expected rows.
QStringList Describe(const std::vector<TNivelCualitativo> &niveles) {
  QStringList filas;
  for (const TNivelCualitativo &n : niveles)
    filas << n.Nombre + QLatin1Char('/') + n.Abreviatura + QLatin1Char('/') +
                 QString::number(n.Desde);
  return filas;
}

// The levels kept in the file, in their order.
QStringList Guardados() {
  // Reads through the data module and not the dialog, so it can be called with the editor open to
  // show that edits are still unsaved.
  std::vector<TNivelCualitativo> niveles;
  for (const TNivelGuardado &n : DMNivel->GetTabla())
    niveles.push_back(n.Nivel);
  return Describe(niveles);
}

// The levels the year's grades are printed with.
QStringList Impresos() { return Describe(TReglasAnio::Lee(TEscala::Lee()).Niveles); }

QString Nota(QWidget &dlg) { return Control<QLabel>(dlg, "lblNota")->text(); }

void Selecciona(QWidget &dlg, int fila) {
  Control<QTableWidget>(dlg, "grdNiveles")->setCurrentCell(fila, 0);
}

// The defaults for a scale of 1 to 10 with the pass at 5, in ascending order of starting grade, as
// the grid lists them.
const QStringList ESPANOLES{"Insuficiente/IN/1", "Suficiente/SU/5", "Bien/BI/6", "Notable/NT/7",
                            "Sobresaliente/SB/9"};

} // namespace

class TstNivelesCualitativos : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

private slots:
  void init() { fx = std::make_unique<TFixture>(); }
  void cleanup() { fx.reset(); }

  // A file that keeps no levels shows the Spanish ones fitted to its scale;
  // accepting them unchanged writes nothing, so a file made elsewhere gets
  // no tables of the program's for a look.
  void PorDefecto_data() {
    QTest::addColumn<int>("maxima"); // the scale, in tenths
    QTest::addColumn<int>("aprobacion");
    QTest::addColumn<QStringList>("niveles");
    QTest::newRow("1 to 10") << 100 << 50 << ESPANOLES;
    // The upper levels keep their place between pass and maximum. With 51 and 100 the span is 49:
    // a fifth gives 60.8, so 61; two fifths 70.6, so 71; four fifths 90.2, so 90.
    QTest::newRow("1 to 100, pass at 51")
        << 1000 << 510
        << QStringList{"Insuficiente/IN/1", "Suficiente/SU/51", "Bien/BI/61", "Notable/NT/71",
                       "Sobresaliente/SB/90"};
  }
  void PorDefecto() {
    QFETCH(int, maxima);
    QFETCH(int, aprobacion);
    QFETCH(QStringList, niveles);
    // The scale is set before the dialog is built, because the defaults it shows are worked out
    // from these two values.
    DMValores->SetNumero(TClave::NotaMaxima, maxima);
    DMValores->SetNumero(TClave::NotaAprobacion, aprobacion);
    // The state is remembered and compared later, so the check does not depend on whether the
    // fixture's file starts with those tables.
    const bool propias = DM->TablasPropias();
    TfrmNivelesCualitativos dlg;
    dlg.show();
    QCOMPARE(Filas(dlg), niveles);
    QCOMPARE(Nota(dlg), stNivelesPorDefecto);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(DM->TablasPropias(), propias);
    QCOMPARE(Guardados(), QStringList());
  }

  // Levels added in any order are listed, and stored, in the order of the
  // grade they start from; the year's grades are then printed with them.
  void AltasEnOrden() {
    TfrmNivelesCualitativos dlg;
    dlg.show();
    // 10 is the top of the scale and still a valid start; the refused case below uses 11.
    Adiciona(dlg, QStringLiteral("Matrícula de honor"), QStringLiteral("MH"), QStringLiteral("10"));
    Adiciona(dlg, QStringLiteral("Aprobado"), QString(), QStringLiteral("5"));
    // Suficiente already starts at 5, and two levels may not share a start. The missing
    // abbreviation is not an objection.
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stDesdeNivelRepetido.arg("Suficiente")});
    fx->Grabadora.Limpia();
    // The refusal left the name in its field, so correcting the grade is enough for the second
    // press to add the level.
    TecleaNota(dlg, "ediDesde", QStringLiteral("8"));
    Pulsa(dlg, "btnAdicionar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList());
    QCOMPARE(Filas(dlg),
             (QStringList{"Insuficiente/IN/1", "Suficiente/SU/5", "Bien/BI/6", "Notable/NT/7",
                          "Aprobado//8", "Sobresaliente/SB/9", "Matrícula de honor/MH/10"}));
    // The row added is the one selected, wherever it went.
    QCOMPARE(Control<QTableWidget>(dlg, "grdNiveles")->currentRow(), 4);
    // One change is enough for the list to count as the file's own, even before it is saved.
    QCOMPARE(Nota(dlg), stNivelesPropios);
    QCOMPARE(Texto(dlg, "ediNombre"), QString());
    QCOMPARE(Guardados(), QStringList());
    // Saves the whole list, the untouched defaults included, since from now on the file has levels
    // of its own.
    Pulsa(dlg, "btnAceptar");
    const QStringList esperados{
        "Insuficiente/IN/1",  "Suficiente/SU/5",         "Bien/BI/6", "Notable/NT/7", "Aprobado//8",
        "Sobresaliente/SB/9", "Matrícula de honor/MH/10"};
    QCOMPARE(Guardados(), esperados);
    QCOMPARE(Impresos(), esperados);
  }

  void AdicionRechazada_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    // The limits in the message are those of the scale, here 1 to 10; an empty grade gets this
    // same message.
    const QString fuera = stDesdeNivelInvalido.arg("1", "10");
    QTest::newRow("no name") << ""
                             << "8" << stSinNombreNivel << "ediNombre";
    // Blanks alone count as no name here.
    QTest::newRow("blanks") << "  "
                            << "8" << stSinNombreNivel << "ediNombre";
    QTest::newRow("listed, other case") << "NOTABLE"
                                        << "8" << stNivelExistente << "ediNombre";
    QTest::newRow("no grade") << "Aprobado"
                              << "" << fuera << "ediDesde";
    QTest::newRow("above the scale") << "Aprobado"
                                     << "11" << fuera << "ediDesde";
    QTest::newRow("the grade of another level")
        << "Aprobado"
        << "7" << stDesdeNivelRepetido.arg("Notable") << "ediDesde";
  }
  void AdicionRechazada() {
    QFETCH(QString, nombre);
    QFETCH(QString, desde);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    TfrmNivelesCualitativos dlg;
    dlg.show();
    // The focus check below needs an active window; otherwise focusWidget() may be null.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    Adiciona(dlg, nombre, QStringLiteral("AP"), desde);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    // The focus goes to the field at fault, so that the user can correct it at once.
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QCOMPARE(Filas(dlg), ESPANOLES);
  }

  // Stored levels changed, deleted and put back: only the grid until
  // "&Aceptar". A level moved to another grade takes its place in the list.
  void ModificarYEliminar() {
    // Stored before the dialog is built, so it opens with these three levels in place of the
    // defaults.
    DMNivel->Insert({QStringLiteral("Reprobado"), QStringLiteral("R"), 1});
    DMNivel->Insert({QStringLiteral("Aprobado"), QStringLiteral("A"), 5});
    DMNivel->Insert({QStringLiteral("Destacado"), QStringLiteral("D"), 9});
    TfrmNivelesCualitativos dlg;
    dlg.show();
    QCOMPARE(Filas(dlg), (QStringList{"Reprobado/R/1", "Aprobado/A/5", "Destacado/D/9"}));
    QCOMPARE(Nota(dlg), stNivelesPropios);

    // "Destacado" from 5 is refused in the small dialog; from 4 it goes
    // before "Aprobado".
    QStringList vistos;
    TGuionModal guion;
    guion.Luego([&](QDialog *d) {
      vistos << Texto(*d, "ediNombre") << Texto(*d, "ediAbreviatura")
             << Control<TEdicionNota>(*d, "ediDesde")->text();
      TecleaNota(*d, "ediDesde", QStringLiteral("5"));
      // This press is refused and the dialog stays open, so the same step goes on to correct the
      // values and accept. The message is copied into vistos and checked once the dialog has
      // closed.
      Pulsa(*d, "btnAceptar");
      vistos << fx->Grabadora.Textos();
      Escribe(*d, "ediNombre", QStringLiteral("Casi"));
      TecleaNota(*d, "ediDesde", QStringLiteral("4"));
      Pulsa(*d, "btnAceptar");
      return d->result();
    });
    Selecciona(dlg, 2);
    Pulsa(dlg, "btnModificar");
    QCOMPARE(vistos, (QStringList{"Destacado", "D", "9", stDesdeNivelRepetido.arg("Aprobado")}));
    QCOMPARE(Filas(dlg), (QStringList{"Reprobado/R/1", "Casi/D/4", "Aprobado/A/5"}));
    // The level moved from row 2 to row 1, and the selection went with it.
    QCOMPARE(Control<QTableWidget>(dlg, "grdNiveles")->currentRow(), 1);
    fx->Grabadora.Limpia();

    // Deleting asks; No keeps the level.
    Selecciona(dlg, 0);
    // The first press is answered No, which leaves the row and its selection in place, so the
    // second press asks about the same level. That is why the same question is expected twice.
    fx->Grabadora.Responde(mrNo);
    Pulsa(dlg, "btnEliminar");
    fx->Grabadora.Responde(mrYes);
    Pulsa(dlg, "btnEliminar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList(2, stBorrarNivel.arg("Reprobado")));
    QCOMPARE(Filas(dlg), (QStringList{"Casi/D/4", "Aprobado/A/5"}));
    // The rename, the move and the deletion have been made in the grid alone; the file still has
    // the three original levels.
    QCOMPARE(Guardados(), (QStringList{"Reprobado/R/1", "Aprobado/A/5", "Destacado/D/9"}));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Guardados(), (QStringList{"Casi/D/4", "Aprobado/A/5"}));
  }

  // Enter on a level of the list changes it, as a double click does; it
  // does not press "Adicionar" with the fields empty.
  void IntroEnLaLista() {
    TfrmNivelesCualitativos dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *grid = Control<QTableWidget>(dlg, "grdNiveles");
    grid->setFocus();
    // Row 3 is Notable among the defaults, the row whose abbreviation is checked at the end.
    Selecciona(dlg, 3);
    TGuionModal guion;
    guion.Luego([](QDialog *d) {
      Escribe(*d, "ediAbreviatura", QStringLiteral("N"));
      Pulsa(*d, "btnAceptar");
      return d->result();
    });
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(guion.Mostrados, QStringList{"TfrmEditaNivel"});
    // Had Enter reached "Adicionar", the empty name would have been refused with a message.
    QCOMPARE(fx->Grabadora.Textos(), QStringList());
    QCOMPARE(Filas(dlg).at(3), QStringLiteral("Notable/N/7"));
  }

  // "Restablecer" goes back to the Spanish levels; accepted, the file keeps
  // none, so that the levels follow the scale when it changes.
  void Restablecer() {
    DMNivel->Insert({QStringLiteral("Reprobado"), QStringLiteral("R"), 1});
    DMNivel->Insert({QStringLiteral("Aprobado"), QStringLiteral("A"), 5});
    {
      // The inner block destroys the dialog before the checks, so they depend on the file alone.
      TfrmNivelesCualitativos dlg;
      dlg.show();
      Pulsa(dlg, "btnRestablecer");
      QCOMPARE(Filas(dlg), ESPANOLES);
      QCOMPARE(Nota(dlg), stNivelesPorDefecto);
      // Restoring touches the grid only; the two stored levels remain until Aceptar.
      QCOMPARE(Guardados().size(), 2);
      Pulsa(dlg, "btnAceptar");
    }
    QCOMPARE(Guardados(), QStringList());
    QCOMPARE(Impresos(), ESPANOLES);
    // 200 tenths make a scale up to 20, with the pass still at 5. The span is 15, so Bien starts
    // at 5 + 3 = 8, Notable at 5 + 6 = 11 and Sobresaliente at 5 + 12 = 17. Stored defaults would
    // have stayed at 6, 7 and 9.
    DMValores->SetNumero(TClave::NotaMaxima, 200);
    QCOMPARE(Impresos(), (QStringList{"Insuficiente/IN/1", "Suficiente/SU/5", "Bien/BI/8",
                                      "Notable/NT/11", "Sobresaliente/SB/17"}));
  }

  // Every level deleted: none is kept, and the Spanish levels are printed.
  void SinNiveles() {
    DMNivel->Insert({QStringLiteral("Aprobado"), QStringLiteral("A"), 5});
    TfrmNivelesCualitativos dlg;
    dlg.show();
    fx->Grabadora.Responde(mrYes);
    // No row is selected by the test, so this relies on the dialog opening with its first level
    // current.
    Pulsa(dlg, "btnEliminar");
    QCOMPARE(Filas(dlg), QStringList());
    // An emptied list has a note of its own, apart from those for default and own levels.
    QCOMPARE(Nota(dlg), stSinNiveles);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Guardados(), QStringList());
    QCOMPARE(Impresos(), ESPANOLES);
  }

  // Cancelling writes nothing.
  void Cancelar() {
    TfrmNivelesCualitativos dlg;
    dlg.show();
    Adiciona(dlg, QStringLiteral("Aprobado"), QStringLiteral("AP"), QStringLiteral("8"));
    Pulsa(dlg, "btnSalir");
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    // Neither the added level nor the defaults shown beside it have been stored.
    QCOMPARE(Guardados(), QStringList());
  }

  // A save the file refuses leaves the file and the grid as they were.
  void GuardadoFallido() {
    // The trigger below can be created only if its table exists, and a file without levels may
    // lack it. The level is inserted before the trigger, which would refuse it.
    DM->CreaTablasPropias();
    DMNivel->Insert({QStringLiteral("Aprobado"), QStringLiteral("A"), 5});
    fx->Sql(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE INSERT ON nivelcualitativo "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    TfrmNivelesCualitativos dlg;
    dlg.show();
    Adiciona(dlg, QStringLiteral("Reprobado"), QStringLiteral("R"), QStringLiteral("1"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(fx->Grabadora.Textos()[0].contains(stBDRechazaCambio));
    QVERIFY(dlg.isVisible());
    QCOMPARE(Filas(dlg), (QStringList{"Reprobado/R/1", "Aprobado/A/5"}));
    // The level stored earlier must still be there, whatever the failed save had already done to
    // the table.
    QCOMPARE(Guardados(), QStringList{"Aprobado/A/5"});
    fx->Sql(QStringLiteral("DROP TRIGGER falla"));
    // The second attempt works from the grid as it was left, so nothing has to be typed again.
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(Guardados(), (QStringList{"Reprobado/R/1", "Aprobado/A/5"}));
  }

  void OrdenDeTabulacion() {
    TfrmNivelesCualitativos dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ediNombre"));
    // The starting field, ediNombre, is left out: the list holds the stops after it. Going
    // backwards must give the same stops reversed.
    const QStringList orden{"ediAbreviatura", "ediDesde",     "btnAdicionar",
                            "btnEliminar",    "btnModificar", "btnRestablecer",
                            "grdNiveles",     "btnAceptar",   "btnSalir"};
    auto *nombre = Control<QWidget>(dlg, "ediNombre");
    QCOMPARE(RecorridoTab(nombre), orden);
    QCOMPARE(RecorridoTab(nombre, true), QStringList(orden.rbegin(), orden.rend()));
  }

  // "Escala cualitativa..." of "&Archivo" opens the editor.
  void Comando() {
    TfrmPrincipal principal;
    auto *item = principal.findChild<QAction *>(QStringLiteral("NivelesCualitativos1"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("&Escala cualitativa..."));
    TGuionModal guion;
    guion.Luego([](QDialog *d) {
      Adiciona(*d, QStringLiteral("Matrícula"), QStringLiteral("MH"), QStringLiteral("10"));
      Pulsa(*d, "btnAceptar");
      return d->result();
    });
    // Does not return until the modal editor closes, so the script above has to be ready first.
    item->trigger();
    QCOMPARE(guion.Mostrados, QStringList{"TfrmNivelesCualitativos"});
    // Adding one level to a file that had none stores six: the five defaults shown and the new
    // one.
    QCOMPARE(Guardados(), ESPANOLES + QStringList{"Matrícula/MH/10"});
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstNivelesCualitativos)
#include "tst_nivelescualitativos.moc"
