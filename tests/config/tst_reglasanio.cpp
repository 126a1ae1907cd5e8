/*
 * Drives the dialog of the year's rules through its named controls and checks what it stores,
 * shows and refuses. Test data are maps of stored settings plus ordered lists of control steps;
 * small helpers write the settings, work the controls and turn rules or rows into text lines that
 * QCOMPARE can set side by side. The main test compares three views of the same rules: the
 * dialog's own choice, the rows stored, and what the calculation reads back. Settings have to be
 * stored before a dialog is opened, since the tests expect it to show them from the start.
 */
#include "base/recursos.h"
#include "config/reglasanio.h"
#include "data/calculo.h"
#include "data/datamodule.h"
#include "data/oovalores.h"
#include "shell/principal.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"
#include "widgets/edicionnota.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <utility>

// Settings by key, as stored.
using TAjustes = QMap<TClave, QVariant>;
// The alias is needed here: written out, the comma between the map's template arguments would
// split the macro's argument in two.
Q_DECLARE_METATYPE(TAjustes)
using TPasos = QList<std::pair<QString, QVariant>>;
Q_DECLARE_METATYPE(TPasos)

namespace {

// Works a control as the teacher would: types into edits and grade boxes,
// sets check boxes and options, picks an item of a list, sets a box's value.
void Fija(QWidget &d, const QString &nombre, const QVariant &valor) {
  QWidget *w = d.findChild<QWidget *>(nombre);
  // qFatal ends the whole test program, so a renamed control cannot turn a step into one that does
  // nothing.
  if (!w)
    qFatal("No control %s", qPrintable(nombre));
  if (auto *linea = qobject_cast<QLineEdit *>(w)) {
    // The old text goes first, or the new one would be added to the default. It also gives an
    // empty value a meaning: the step for "ediPeso1" with "" leaves that weight blank.
    linea->selectAll();
    QTest::keyClick(linea, Qt::Key_Delete);
    Teclea(linea, valor.toString());
  } else if (auto *nota = qobject_cast<TEdicionNota *>(w)) {
    nota->selectAll();
    QTest::keyClick(nota, Qt::Key_Delete);
    Teclea(nota, valor.toString());
  } else if (auto *boton = qobject_cast<QAbstractButton *>(w)) {
    // Covers check boxes and options alike. Checking an option unchecks the others of its group.
    // setChecked emits toggled but not clicked, so a slot tied to clicked would not see this step.
    boton->setChecked(valor.toBool());
  } else if (auto *lista = qobject_cast<QComboBox *>(w)) {
    // The value is the item's position, not its text, so steps depend on the order in which the
    // list is filled.
    lista->setCurrentIndex(valor.toInt());
  } else if (auto *caja = qobject_cast<QSpinBox *>(w)) {
    // QSpinBox clamps a value outside its range without a word; a step beyond the limit shows up
    // only in what is compared later.
    caja->setValue(valor.toInt());
  } else {
    qFatal("Cannot set %s", qPrintable(nombre));
  }
}

// Runs the steps in list order, which a map keyed by name would lose: radPonderada comes before
// the weights whose panel it shows.
void Aplica(QWidget &d, const TPasos &pasos) {
  for (const auto &[nombre, valor] : pasos)
    Fija(d, nombre, valor);
}

// The type held by the variant decides between the text and the number of a setting, both when
// writing and when reading back. A number put in a map as a string would go to the wrong one.
bool EsTexto(const QVariant &v) { return v.typeId() == QMetaType::QString; }

// Writes just the keys in the map; the others stay as the fixture left them, so an empty map tests
// a file without the rules' rows.
void Guarda(const TAjustes &valores) {
  for (auto i = valores.cbegin(); i != valores.cend(); ++i) {
    if (EsTexto(i.value()))
      DMValores->SetTexto(i.key(), i.value().toString());
    else
      DMValores->SetNumero(i.key(), i.value().toInt());
  }
}

// QMap iterates in key order. Guardados walks the same map, so both lists line up and a failed
// comparison points at one setting.
QStringList Describe(const TAjustes &valores) {
  QStringList lineas;
  for (auto i = valores.cbegin(); i != valores.cend(); ++i)
    lineas << NombreClave(i.key()) + QLatin1Char('=') + i.value().toString();
  return lineas;
}

// The stored settings of the keys of `esperado`, as Describe writes them.
QStringList Guardados(const TAjustes &esperado) {
  QStringList lineas;
  // Goes by the expected keys, not by the stored ones: a key missing from the map is not compared
  // at all.
  for (auto i = esperado.cbegin(); i != esperado.cend(); ++i)
    lineas << NombreClave(i.key()) + QLatin1Char('=') +
                  (EsTexto(i.value()) ? DMValores->GetTexto(i.key())
                                      : QString::number(DMValores->GetNumero(i.key())));
  return lineas;
}

QString Describe(const TReglaRedondeo &r) {
  return QStringLiteral("%1/%2/%3").arg(int(r.Modo)).arg(r.Fraccion).arg(r.SoloAprobados);
}

// Every rule, one per line, so that a difference names the rule.
QStringList Describe(const TReglasAnio &r) {
  // QString::number keeps six significant digits, so weights that differ beyond that look equal
  // here.
  QStringList pesos;
  for (const double p : r.PesosPeriodos)
    pesos << QString::number(p);
  // An absent minimum or limit is written as "-", which keeps "no rule" apart from a rule whose
  // value is 0.
  return {
      QStringLiteral("combinación %1").arg(int(r.Combinacion)),
      QStringLiteral("pesos %1").arg(pesos.join(QLatin1Char(';'))),
      QStringLiteral("recuperación %1 tope %2").arg(int(r.Recuperacion)).arg(r.RecuperacionTope),
      QStringLiteral("mínimo %1")
          .arg(r.MinimoPeriodo ? QString::number(*r.MinimoPeriodo) : QStringLiteral("-")),
      QStringLiteral("reprobados %1")
          .arg(r.MaxReprobados ? QString::number(*r.MaxReprobados) : QStringLiteral("-")),
      QStringLiteral("periodo ") + Describe(r.RedondeoPeriodo),
      QStringLiteral("año ") + Describe(r.RedondeoAnio),
      QStringLiteral("cualitativa %1").arg(r.ConCualitativa)};
}

// Every key the dialog writes, at the value a dialog left as it opened on
// a file without rules writes.
TAjustes PorDefecto() {
  // In MinimoPeriodo and LimiteReprobados a 0 means that there is no such rule. The fractions are
  // in tenths: 5 is the 0,5 shown in the box.
  return {{TClave::AnualCalculo, 0},         {TClave::AnualPesos, QStringLiteral("1;1;1")},
          {TClave::Recuperacion, 0},         {TClave::RecuperacionTope, 0},
          {TClave::MinimoPeriodo, 0},        {TClave::LimiteReprobados, 0},
          {TClave::RedondeoPeriodo, 0},      {TClave::FraccionPeriodo, 5},
          {TClave::SoloAprobadosPeriodo, 0}, {TClave::RedondeoAnio, 0},
          {TClave::FraccionAnio, 5},         {TClave::SoloAprobadosAnio, 0},
          {TClave::Cualitativa, 0}};
}

// The base comes by value, so the caller's map is untouched. A key the base lacks is added, and is
// then compared as well.
TAjustes Con(TAjustes base, const TAjustes &cambios) {
  for (auto i = cambios.cbegin(); i != cambios.cend(); ++i)
    base[i.key()] = i.value();
  return base;
}

QString TextoEjemplo(QWidget &d) { return Control<QLabel>(d, "lblEjemplo")->text(); }

} // namespace

class TstReglasAnio : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

private slots:
  // QTest calls init and cleanup around every row of a data table, not just around each function,
  // so each row gets a fixture of its own.
  void init() { fx = std::make_unique<TFixture>(); }
  void cleanup() { fx.reset(); }

  // What the teacher sets is stored under each key, and the year's grade is
  // then computed by exactly the rules the dialog showed (a rule the dialog
  // and the calculation read differently shows up here); opened again, the
  // dialog shows them as saved.
  void CargaYGuarda_data() {
    // The values of each row must follow these columns in order and type: what is stored
    // beforehand, the steps, and the rows expected after accepting.
    QTest::addColumn<TAjustes>("guardados");
    QTest::addColumn<TPasos>("cambios");
    QTest::addColumn<TAjustes>("esperados");

    QTest::newRow("nothing set: the default rules") << TAjustes{} << TPasos{} << PorDefecto();
    // Weights are typed with a decimal comma and stored with a point, joined by semicolons: 2, the
    // untouched 1 and 1,5 become "2;1;1.5".
    QTest::newRow("weighted periods")
        << TAjustes{} << TPasos{{"radPonderada", true}, {"ediPeso1", "2"}, {"ediPeso3", "1,5"}}
        << Con(PorDefecto(),
               {{TClave::AnualCalculo, 1}, {TClave::AnualPesos, QStringLiteral("2;1;1.5")}});
    // Two stored weights for three periods: the third is filled in as 1, and the first, emptied,
    // becomes 1 too, so "3;2" is saved as "1;2;1".
    QTest::newRow("a weight left empty weighs 1, a missing one too")
        << TAjustes{{TClave::AnualCalculo, 1}, {TClave::AnualPesos, QStringLiteral("3;2")}}
        << TPasos{{"ediPeso1", ""}}
        << Con(PorDefecto(),
               {{TClave::AnualCalculo, 1}, {TClave::AnualPesos, QStringLiteral("1;2;1")}});
    // AnualCalculo holds 0 for the plain mean, 1 for the weighted one, 2 for continuous evaluation
    // and 3 for the last period. The weights are written with every one of them.
    QTest::newRow("continuous evaluation") << TAjustes{} << TPasos{{"radContinua", true}}
                                           << Con(PorDefecto(), {{TClave::AnualCalculo, 2}});
    QTest::newRow("the last period")
        << TAjustes{{TClave::AnualCalculo, 1}} << TPasos{{"radUltimo", true}}
        << Con(PorDefecto(), {{TClave::AnualCalculo, 3}});
    QTest::newRow("recuperación replaces, capped at the pass")
        << TAjustes{} << TPasos{{"radRecuperacionReemplaza", true}, {"chkRecuperacionTope", true}}
        << Con(PorDefecto(), {{TClave::Recuperacion, 1}, {TClave::RecuperacionTope, 1}});
    // Unticking the cap has to write a 0 over the stored 1; leaving the row alone would keep the
    // cap in force.
    QTest::newRow("recuperación only for who failed")
        << TAjustes{{TClave::Recuperacion, 1}, {TClave::RecuperacionTope, 1}}
        << TPasos{{"radRecuperacionSiReprobo", true}, {"chkRecuperacionTope", false}}
        << Con(PorDefecto(), {{TClave::Recuperacion, 2}});
    // 4,5 is stored as 45. Decimales is there to set the scene and is not among the expected keys.
    QTest::newRow("a minimum per period, in tenths")
        << TAjustes{{TClave::Decimales, 1}} << TPasos{{"ediMinimoPeriodo", "4,5"}}
        << Con(PorDefecto(), {{TClave::MinimoPeriodo, 45}});
    QTest::newRow("the minimum taken away") << TAjustes{{TClave::MinimoPeriodo, 50}}
                                            << TPasos{{"ediMinimoPeriodo", ""}} << PorDefecto();
    // The stored limit is one more than the failed periods allowed, which frees 0 for "no limit":
    // 1 allowed is stored as 2, none allowed as 1, and the box's -1 as 0.
    QTest::newRow("one failed period allowed")
        << TAjustes{} << TPasos{{"ediReprobados", 1}}
        << Con(PorDefecto(), {{TClave::LimiteReprobados, 2}});
    QTest::newRow("no failed period allowed") << TAjustes{} << TPasos{{"ediReprobados", 0}}
                                              << Con(PorDefecto(), {{TClave::LimiteReprobados, 1}});
    QTest::newRow("back to no limit")
        << TAjustes{{TClave::LimiteReprobados, 2}} << TPasos{{"ediReprobados", -1}} << PorDefecto();
    QTest::newRow("rounding of periods and of the year")
        << TAjustes{}
        << TPasos{{"cmbRedondeoPeriodo", 2},
                  {"ediFraccionPeriodo", 7},
                  {"chkSoloAprobadosPeriodo", true},
                  {"cmbRedondeoAnio", 3}}
        << Con(PorDefecto(), {{TClave::RedondeoPeriodo, 2},
                              {TClave::FraccionPeriodo, 7},
                              {TClave::SoloAprobadosPeriodo, 1},
                              {TClave::RedondeoAnio, 3}});
    // With no steps, opening and accepting must carry over what was stored, the fraction 8 and the
    // flag included, and fill in the other keys with their defaults.
    QTest::newRow("rounding kept as stored") << TAjustes{{TClave::RedondeoAnio, 4},
                                                         {TClave::FraccionAnio, 8},
                                                         {TClave::SoloAprobadosAnio, 1},
                                                         {TClave::RedondeoPeriodo, 1}}
                                             << TPasos{}
                                             << Con(PorDefecto(), {{TClave::RedondeoAnio, 4},
                                                                   {TClave::FraccionAnio, 8},
                                                                   {TClave::SoloAprobadosAnio, 1},
                                                                   {TClave::RedondeoPeriodo, 1}});
    QTest::newRow("the qualitative word") << TAjustes{} << TPasos{{"chkCualitativa", true}}
                                          << Con(PorDefecto(), {{TClave::Cualitativa, 1}});
    // Another program's values: read as the calculation reads them, and
    // saved so.
    QTest::newRow("values out of range")
        << TAjustes{{TClave::AnualCalculo, 9}, {TClave::LimiteReprobados, 7}} << TPasos{}
        << Con(PorDefecto(), {{TClave::AnualCalculo, 3}, {TClave::LimiteReprobados, 4}});
  }
  void CargaYGuarda() {
    QFETCH(TAjustes, guardados);
    QFETCH(TPasos, cambios);
    QFETCH(TAjustes, esperados);
    Guarda(guardados);
    // Declared outside the block because it outlives the first dialog, which is destroyed before
    // the rules are read back and a second one is opened.
    QStringList elegidas;
    {
      TfrmReglasAnio dlg;
      dlg.show();
      Aplica(dlg, cambios);
      // Taken before accepting, so it is what the teacher had on screen and not something read
      // back after the save.
      elegidas = Describe(dlg.ReglasElegidas());
      Pulsa(dlg, "btnAceptar");
      // Checked before the result: if the dialog refused the values, the failure shows the message
      // it gave.
      QCOMPARE(fx->Grabadora.Textos(), QStringList());
      QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    QCOMPARE(Guardados(esperados), Describe(esperados));
    QCOMPARE(Describe(TReglasAnio::Lee(TEscala::Lee())), elegidas);
    TfrmReglasAnio otra;
    otra.show();
    QCOMPARE(Describe(otra.ReglasElegidas()), elegidas);
  }

  // The weights are shown for the weighted mean only, one per period of
  // the year; the fraction can be set only where rounding goes up from it.
  void ControlesSegunLaRegla() {
    // Stored before the dialog opens: the two periods decide both how many weights show and the
    // maximum of failed periods.
    DMValores->SetNumero(TClave::Periodos, 2);
    TfrmReglasAnio dlg;
    dlg.show();
    auto *pesos = Control<QWidget>(dlg, "pnlPesos");
    // isVisible needs every parent shown too, so these checks mean something only after show(),
    // and those on single weights only while the panel is visible.
    QVERIFY(!pesos->isVisible());
    Fija(dlg, QStringLiteral("radPonderada"), true);
    QVERIFY(pesos->isVisible());
    QVERIFY(Control<QLineEdit>(dlg, "ediPeso2")->isVisible());
    QVERIFY(!Control<QLineEdit>(dlg, "ediPeso3")->isVisible());
    Fija(dlg, QStringLiteral("radContinua"), true);
    QVERIFY(!pesos->isVisible());
    QCOMPARE(Control<QSpinBox>(dlg, "ediReprobados")->maximum(), 2);
    // At its minimum the box shows a text in place of the number; that is the -1 used as a step
    // elsewhere.
    QCOMPARE(Control<QSpinBox>(dlg, "ediReprobados")->text(), stSinLimite);

    auto *fraccion = Control<QSpinBox>(dlg, "ediFraccionAnio");
    QVERIFY(!fraccion->isEnabled());
    QCOMPARE(fraccion->text(), QStringLiteral("0,5"));
    // The enumerator serves as the position in the list, so this also ties the order of the list
    // to TModoRedondeo.
    Fija(dlg, QStringLiteral("cmbRedondeoAnio"), int(TModoRedondeo::DesdeFraccion));
    QVERIFY(fraccion->isEnabled());
    // The two roundings are independent: choosing one for the year must not enable the fraction of
    // the periods.
    QVERIFY(!Control<QSpinBox>(dlg, "ediFraccionPeriodo")->isEnabled());
    Fija(dlg, QStringLiteral("cmbRedondeoAnio"), int(TModoRedondeo::Medios));
    QVERIFY(!fraccion->isEnabled());
  }

  void Comprobaciones_data() {
    QTest::addColumn<TPasos>("cambios");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("a weight above 100") << TPasos{{"radPonderada", true}, {"ediPeso2", "150"}}
                                        << stPesoPeriodoInvalido << "ediPeso2";
    // A lone comma is refused, unlike an empty weight, which counts as 1.
    QTest::newRow("a weight that is no number")
        << TPasos{{"radPonderada", true}, {"ediPeso3", ","}} << stPesoPeriodoInvalido << "ediPeso3";
    // The weighted mean divides by the sum of the weights, so 0;0;0 has no result. Each weight is
    // valid alone; the focus goes to the first.
    QTest::newRow("every weight 0")
        << TPasos{{"radPonderada", true}, {"ediPeso1", "0"}, {"ediPeso2", "0"}, {"ediPeso3", "0"}}
        << stPesosPeriodosCero << "ediPeso1";
    QTest::newRow("a minimum above the scale")
        << TPasos{{"ediMinimoPeriodo", "11"}} << stMinimoFueraEscala.arg("11", "1", "10")
        << "ediMinimoPeriodo";
  }
  void Comprobaciones() {
    QFETCH(TPasos, cambios);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    // The whole table, in a fixed order, so that a write to any setting is noticed and not just
    // one to the rules.
    const QString valores =
        QStringLiteral("SELECT Clave, Numero, Texto FROM valores ORDER BY Clave");
    const QStringList antes = fx->Filas(valores);
    TfrmReglasAnio dlg;
    dlg.show();
    // focusWidget() is null while no window of the program has the focus, and the check below uses
    // its result directly.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    Aplica(dlg, cambios);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QVERIFY(dlg.isVisible());
    QCOMPARE(fx->Filas(valores), antes);
    // Weights not asked for are not checked.
    if (foco.startsWith(QLatin1String("ediPeso"))) {
      // The earlier message must go, or the check for no messages would find it again.
      fx->Grabadora.Limpia();
      // The bad weights stay in their edits; only the method changes, and accepting must now
      // succeed.
      Fija(dlg, QStringLiteral("radMedia"), true);
      Pulsa(dlg, "btnAceptar");
      QCOMPARE(fx->Grabadora.Textos(), QStringList());
      QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
  }

  // The line below the rules says what they make of three periods of 6,5,
  // 4,0 and 9,0 on the 1-10 scale (pass 5, whole grades), and of a
  // recuperación of 8 (7,5 on the scale) for the 4,0. The figures here are
  // worked out by hand; the dialog takes them from the one calculation.
  void Ejemplo_data() {
    QTest::addColumn<TAjustes>("reglas");
    QTest::addColumn<QString>("boletin"); // the periods as the report card prints them
    QTest::addColumn<QString>("anual");
    QTest::addColumn<QString>("recuperado");
    // The text for a year held just under the pass: with a pass of 5 and whole grades, that is 4.
    const QString bajo = stEjemploLimitada.arg(QStringLiteral("4"));
    // Mean 6,5 -> 7; with the recuperación (6,5 + 8 + 9) / 3 = 7,83 -> 8.
    QTest::newRow("mean, half up") << TAjustes{} << "7 · 4 · 9"
                                   << "7"
                                   << "8";
    // Truncating drops the fraction of both figures: 6,5 gives 6 and 7,83 gives 7.
    QTest::newRow("year truncated") << TAjustes{{TClave::RedondeoAnio, 1}} << "7 · 4 · 9"
                                    << "6"
                                    << "7";
    // 6,5 stays below ,7; 7,83 goes up.
    QTest::newRow("year up from ,7")
        << TAjustes{{TClave::RedondeoAnio, 2}, {TClave::FraccionAnio, 7}} << "7 · 4 · 9"
        << "6"
        << "8";
    // To the nearest half, 6,5 stays and 7,83 goes to 8,0, since 8 is nearer than 7,5.
    QTest::newRow("year to halves") << TAjustes{{TClave::RedondeoAnio, 3}} << "7 · 4 · 9"
                                    << "6,5"
                                    << "8,0";
    // Periods printed truncated; the year still comes from 6,5, 4 and 9.
    QTest::newRow("periods truncated, the year from their full figures")
        << TAjustes{{TClave::RedondeoPeriodo, 1}} << "6 · 4 · 9"
        << "7"
        << "8";
    // (6,5 + 4 + 2 × 9) / 4 = 7,125; (6,5 + 8 + 18) / 4 = 8,125.
    QTest::newRow("weighted 1;1;2")
        << TAjustes{{TClave::AnualCalculo, 1}, {TClave::AnualPesos, QStringLiteral("1;1;2")}}
        << "7 · 4 · 9"
        << "7"
        << "8";
    // Every activity of the year in one figure: a period's recuperación
    // does not enter it.
    QTest::newRow("continuous") << TAjustes{{TClave::AnualCalculo, 2}} << "7 · 4 · 9"
                                << "7"
                                << "7";
    // The recuperación belongs to the second period, so the 9 of the third stands in both figures.
    QTest::newRow("the last period") << TAjustes{{TClave::AnualCalculo, 3}} << "7 · 4 · 9"
                                     << "9"
                                     << "9";
    // The 4,0 below a minimum of 4,5 holds the year at 4; recovered, it passes.
    QTest::newRow("a period below the minimum")
        << TAjustes{{TClave::MinimoPeriodo, 45}} << "7 · 4 · 9" << bajo << "8";
    // The 4,0 is one failed period where none is allowed, so the mean of 6,5 does not count; with
    // the 8 in its place no period fails.
    QTest::newRow("no failed period allowed")
        << TAjustes{{TClave::LimiteReprobados, 1}} << "7 · 4 · 9" << bajo << "8";
    QTest::newRow("one failed period allowed")
        << TAjustes{{TClave::LimiteReprobados, 2}} << "7 · 4 · 9"
        << "7"
        << "8";
    // Capped at 5: (6,5 + 5 + 9) / 3 = 6,83 -> 7.
    QTest::newRow("recuperación capped at the pass")
        << TAjustes{{TClave::RecuperacionTope, 1}} << "7 · 4 · 9"
        << "7"
        << "7";
    QTest::newRow("the qualitative word") << TAjustes{{TClave::Cualitativa, 1}} << "7 · 4 · 9"
                                          << "Notable (7)"
                                          << "Notable (8)";
  }
  void Ejemplo() {
    QFETCH(TAjustes, reglas);
    QFETCH(QString, boletin);
    QFETCH(QString, anual);
    QFETCH(QString, recuperado);
    Guarda(reglas);
    TfrmReglasAnio dlg;
    dlg.show();
    // Built from the dialog's own text templates, so rewording them does not break the test; the
    // figures are what is checked. The periods' full figures are the same under every rule, and
    // the 2 is the number of the period recovered.
    const QString esperado = stEjemploAnual.arg(QStringLiteral("6,5 · 4,0 · 9,0"), boletin, anual) +
                             QLatin1Char('\n') +
                             stEjemploRecuperacion.arg(QStringLiteral("8")).arg(2).arg(recuperado);
    QCOMPARE(TextoEjemplo(dlg), esperado);
  }

  // The example follows the controls, not what is stored, on the scale of
  // the file: a 1-100 scale takes the figures in proportion.
  void EjemploSigueLosControles() {
    // The scale is stored in tenths too: 1000 is a maximum of 100 and 510 a pass of 51, hence the
    // 50 expected below for a year held under the pass.
    DMValores->SetNumero(TClave::NotaMaxima, 1000);
    DMValores->SetNumero(TClave::NotaAprobacion, 510);
    TfrmReglasAnio dlg;
    dlg.show();
    // (65 + 40 + 90) / 3 = 65; with 75 for the 40: 76,67 -> 77.
    QCOMPARE(TextoEjemplo(dlg),
             stEjemploAnual.arg(QStringLiteral("65 · 40 · 90"), QStringLiteral("65 · 40 · 90"),
                                QStringLiteral("65")) +
                 QLatin1Char('\n') + stEjemploRecuperacion.arg("75").arg(2).arg("77"));
    // A minimum of 45 holds the year just under the pass; the weights
    // 2;1;3 give (130 + 40 + 270) / 6 = 73,3.
    Fija(dlg, QStringLiteral("ediMinimoPeriodo"), QStringLiteral("45"));
    QVERIFY(TextoEjemplo(dlg).contains(stEjemploLimitada.arg(QStringLiteral("50"))));
    // The minimum has to go first: with it, the 40 would still hold the year at 50 and the weights
    // would not show in the result.
    Fija(dlg, QStringLiteral("ediMinimoPeriodo"), QString());
    Fija(dlg, QStringLiteral("radPonderada"), true);
    Fija(dlg, QStringLiteral("ediPeso1"), QStringLiteral("2"));
    Fija(dlg, QStringLiteral("ediPeso3"), QStringLiteral("3"));
    // Compares just the start of the text, because the line about the recuperación changes with
    // the weights as well: (130 + 75 + 270) / 6 = 79,17.
    QVERIFY2(TextoEjemplo(dlg).startsWith(stEjemploAnual.arg(QStringLiteral("65 · 40 · 90"),
                                                             QStringLiteral("65 · 40 · 90"),
                                                             QStringLiteral("73"))),
             qPrintable(TextoEjemplo(dlg)));
    // The weighted mean was chosen on screen but never accepted, so the stored method is still 0.
    QCOMPARE(DMValores->GetNumero(TClave::AnualCalculo), 0);
  }

  // Cancelling writes nothing, on a file without the rules' rows too.
  void Cancelar() {
    const QStringList antes =
        fx->Filas(QStringLiteral("SELECT Clave, Numero, Texto FROM valores ORDER BY Clave"));
    TfrmReglasAnio dlg;
    dlg.show();
    Fija(dlg, QStringLiteral("radUltimo"), true);
    Fija(dlg, QStringLiteral("chkCualitativa"), true);
    Pulsa(dlg, "btnSalir");
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(fx->Filas(QStringLiteral("SELECT Clave, Numero, Texto FROM valores ORDER BY Clave")),
             antes);
  }

  // Tab goes through the dialog as it reads: the checked option of each
  // group, the weights when shown, then the right column.
  void OrdenDeTabulacion() {
    // The weighted mean puts the weights in the tab order, and two periods leave out ediPeso3. The
    // roundings keep their default, which disables both fraction boxes, so neither is in the list.
    DMValores->SetNumero(TClave::AnualCalculo, 1);
    DMValores->SetNumero(TClave::Periodos, 2);
    TfrmReglasAnio dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ediPeso1"));
    const QStringList orden{"ediPeso1",
                            "ediPeso2",
                            "radRecuperacionMayor",
                            "chkRecuperacionTope",
                            "ediMinimoPeriodo",
                            "ediReprobados",
                            "cmbRedondeoPeriodo",
                            "chkSoloAprobadosPeriodo",
                            "cmbRedondeoAnio",
                            "chkSoloAprobadosAnio",
                            "chkCualitativa",
                            "btnAceptar",
                            "btnSalir"};
    // The walk starts from the checked option, which is why radPonderada itself is not in the
    // list.
    auto *inicio = Control<QWidget>(dlg, "radPonderada");
    QCOMPARE(RecorridoTab(inicio), orden);
    QCOMPARE(RecorridoTab(inicio, true), QStringList(orden.rbegin(), orden.rend()));
  }

  // "Calificación anual..." of "&Archivo" opens the dialog.
  void Comando() {
    TfrmPrincipal principal;
    auto *item = principal.findChild<QAction *>(QStringLiteral("ReglasAnio1"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Ca&lificación anual..."));
    TGuionModal guion;
    // Prepared before the trigger, because a modal dialog keeps control until it is closed and
    // nothing after the trigger could work it.
    guion.Luego([](QDialog *d) {
      Fija(*d, QStringLiteral("radUltimo"), true);
      Pulsa(*d, "btnAceptar");
      return d->result();
    });
    item->trigger();
    QCOMPARE(guion.Mostrados, QStringList{"TfrmReglasAnio"});
    // Shows that the menu's dialog really saved, and that the enumerator agrees with the number
    // stored.
    QCOMPARE(DMValores->GetNumero(TClave::AnualCalculo), int(TCombinacionAnual::UltimoPeriodo));
  }
};

// The test class is declared in a .cpp with Q_OBJECT, so its .moc has to be included below, after
// the class.
TIZARO_PRUEBA_DATOS_MAIN(TstReglasAnio)
#include "tst_reglasanio.moc"
