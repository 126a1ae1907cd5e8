/*
 * Works the settings dialog the way a user does and checks what its controls show, what reaches
 * the stored settings and which messages come up. Most tests follow one path: store starting
 * values through DMValores or plain SQL, build and show the dialog, set controls by object name,
 * press a button, then read the stored values back. Message boxes go to the fixture's recorder, so
 * an answer has to be queued before the button that raises the question is pressed. Grade settings
 * are stored in tenths while the boxes show units, so 73 in storage is 7.3 on screen. Data-driven
 * tests keep their cases in a slot of the same name ending in _data.
 */
#include "base/recursos.h"
#include "config/comandos.h"
#include "config/configuracion.h"
#include "data/datamodule.h"
#include "data/ootarea.h"
#include "data/ootipo.h"
#include "data/oovalores.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"
#include "widgets/edicionnota.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <utility>

// Settings by key, as stored.
using TAjustes = QMap<TClave, QVariant>;
// Lets the map travel in a test data column and be read back with QFETCH. The alias is needed here
// as well: the comma in the full map type would make the macro see two arguments.
Q_DECLARE_METATYPE(TAjustes)

namespace {

// Finds a control by object name at any depth below the dialog. A missing name or a wrong type
// ends the whole run through qFatal, so callers use the result without a null check.
template <class T> T *Control(QWidget &d, const QString &nombre) {
  auto *c = d.findChild<T *>(nombre);
  if (!c)
    qFatal("No control %s", qPrintable(nombre));
  return c;
}

// Works a control as the teacher would: types into edits and boxes, sets
// check boxes and picks options.
void Fija(QWidget &d, const QString &nombre, const QVariant &valor) {
  // Looked up as a plain widget first, because the name alone does not tell which kind of control
  // it is; the casts below decide how to work it.
  QWidget *w = Control<QWidget>(d, nombre);
  if (auto *linea = qobject_cast<QLineEdit *>(w)) {
    // Clears the old text first, so that an empty value leaves the line empty and a new one is not
    // added to what was there.
    linea->selectAll();
    QTest::keyClick(linea, Qt::Key_Delete);
    Teclea(linea, valor.toString());
  } else if (auto *boton = qobject_cast<QAbstractButton *>(w)) {
    // Setting an option button to true also clears the others of its group. Setting the chosen one
    // to false would leave it chosen, so the steps in this file set the wanted option to true.
    boton->setChecked(valor.toBool());
  } else if (auto *caja = qobject_cast<QAbstractSpinBox *>(w)) {
    caja->selectAll();
    // A string reaches the box character by character as written, which lets a test type "7.5"
    // with a point whatever the locale's decimal sign is.
    if (valor.typeId() == QMetaType::QString) { // typed exactly so
      Teclea(caja, valor.toString());
      return;
    }
    // Grade boxes take a number in the locale's form, so 7.3 is typed as "7,3" where the decimal
    // sign is a comma. Other boxes get a whole number.
    const bool real = qobject_cast<TEdicionNota *>(w) != nullptr;
    Teclea(caja, real ? QLocale().toString(valor.toDouble()) : QString::number(valor.toInt()));
  } else {
    qFatal("Cannot set %s", qPrintable(nombre));
  }
}

// What a control shows; "name:max" is a box's maximum.
QString Lee(QWidget &d, QString nombre) {
  // The suffix is removed before the lookup, since it is no part of the object name. Only the
  // QSpinBox branch below makes use of it.
  const bool maximo = nombre.endsWith(QLatin1String(":max"));
  nombre.remove(QLatin1String(":max"));
  QWidget *w = Control<QWidget>(d, nombre);
  if (auto *nota = qobject_cast<TEdicionNota *>(w))
    return QString::number(nota->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
  if (auto *entero = qobject_cast<QSpinBox *>(w))
    return QString::number(maximo ? entero->maximum() : entero->value());
  if (auto *linea = qobject_cast<QLineEdit *>(w))
    return linea->text();
  if (auto *boton = qobject_cast<QAbstractButton *>(w))
    return boton->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
  // qFatal does not return, so no value is needed after it.
  qFatal("Cannot read %s", qPrintable(nombre));
}

// Reads only the controls named in `esperado`, in the map's key order. The result lines up with
// Describe of the same map, and a failed comparison names the control.
QStringList Muestra(QWidget &d, const QVariantMap &esperado) {
  QStringList leidos;
  for (auto i = esperado.cbegin(); i != esperado.cend(); ++i)
    leidos << i.key() + QLatin1Char('=') + Lee(d, i.key());
  return leidos;
}

// Relies on QVariant's own text forms matching those of Lee: true gives "true", 7.5 gives "7.5"
// and 10.0 gives "10".
QStringList Describe(const QVariantMap &valores) {
  QStringList lineas;
  for (auto i = valores.cbegin(); i != valores.cend(); ++i)
    lineas << i.key() + QLatin1Char('=') + i.value().toString();
  return lineas;
}

// Walks the map in key order as Guardados does, so the two lists can be compared entry by entry.
QStringList Describe(const TAjustes &valores) {
  QStringList lineas;
  for (auto i = valores.cbegin(); i != valores.cend(); ++i)
    lineas << NombreClave(i.key()) + QLatin1Char('=') + i.value().toString();
  return lineas;
}

// The type held by the variant, not its content, picks text or number. An empty QString still
// counts as text, so an emptied line is looked up with GetTexto.
bool EsTexto(const QVariant &v) { return v.typeId() == QMetaType::QString; }

// Writes through the data module without the dialog, so a test can store values that the dialog's
// boxes would not accept, such as the year 1990.
void Guarda(const TAjustes &valores) {
  for (auto i = valores.cbegin(); i != valores.cend(); ++i) {
    if (EsTexto(i.value()))
      DMValores->SetTexto(i.key(), i.value().toString());
    else
      DMValores->SetNumero(i.key(), i.value().toInt());
  }
}

// The stored settings of the keys of `esperado`, as Describe writes them.
QStringList Guardados(const TAjustes &esperado) {
  // Only the expected keys are read, so a row checks just the settings it names and says nothing
  // about the others.
  QStringList lineas;
  for (auto i = esperado.cbegin(); i != esperado.cend(); ++i)
    lineas << NombreClave(i.key()) + QLatin1Char('=') +
                  (EsTexto(i.value()) ? DMValores->GetTexto(i.key())
                                      : QString::number(DMValores->GetNumero(i.key())));
  return lineas;
}

// Steps done in order: pairs of control name and value.
QVariantList Pasos(std::initializer_list<std::pair<const char *, QVariant>> pasos) {
  // Each pair becomes a list of two held in one QVariant. Without that wrapping, << would append
  // the two values to the outer list one after the other, and Aplica could not tell the pairs
  // apart.
  QVariantList lista;
  for (const auto &p : pasos)
    lista << QVariant(QVariantList{QString::fromLatin1(p.first), p.second});
  return lista;
}

// The order of the steps counts when one control limits another: the period can be set to 4 only
// after the count has been raised to 4.
void Aplica(QWidget &d, const QVariantList &pasos) {
  for (const QVariant &paso : pasos) {
    const QVariantList par = paso.toList();
    Fija(d, par[0].toString(), par[1]);
  }
}

// A line of exactly 50 characters with accents and both kinds of quotes.
const QString LINEA_LARGA =
    QStringLiteral("U.E. \"Nuestra Señora\" d'Ávila – Cañón ü").leftJustified(50, QChar(u'ñ'));
// A line as a file made elsewhere may hold it, longer than one can type.
const QString LINEA_60 = LINEA_LARGA + QStringLiteral("0123456789");

} // namespace

// Each test gets its own fixture, so row data can reuse fixed codes such as task 5, and
// Mensajes[0] is the first message of the current row.
class TstConfiguracion : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  // Reads the table with plain SQL, not through DMValores, so that a test can show that nothing in
  // it changed. Ordering by rowid makes an added row show up as an extra line. A NULL and an empty
  // text look alike here.
  QStringList TablaValores() {
    QStringList filas;
    for (QSqlQuery q = DM->Consulta(
             QStringLiteral("SELECT Clave, Numero, Texto FROM valores ORDER BY rowid"));
         q.next();)
      filas << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') +
                   q.value(2).toString();
    return filas;
  }

private slots:
  // Qt Test calls init before and cleanup after each test function, and again for each data row,
  // so settings stored by one row do not reach the next.
  void init() { fx = std::make_unique<TFixture>(); }
  void cleanup() { fx.reset(); }

  // In order, the columns are the settings stored beforehand, what the dialog must then show, the
  // steps done in it, the settings expected after accepting, and what a second dialog must show.
  // An empty map checks nothing at that stage.
  void CargaYGuarda_data() {
    QTest::addColumn<TAjustes>("guardados");
    QTest::addColumn<QVariantMap>("mostrados");
    QTest::addColumn<QVariantList>("cambios");
    QTest::addColumn<TAjustes>("esperados");
    QTest::addColumn<QVariantMap>("reabiertos");
    // A change unrelated to the setting under test, for rows that look at what accepting does to
    // values nobody touched.
    const auto linea = Pasos({{"ediLinea1", QStringLiteral("Colegio")}});

    // Typing 7.3 must store 73. The minimum and the pass grade, which the row leaves alone, must
    // stay at 10 and 50 tenths, that is 1 and 5.
    QTest::newRow("tenths typed with decimals")
        << TAjustes{{TClave::Decimales, 1}}
        << QVariantMap{{"chkDecimales", true}, {"ediNotaMaxima", 10.0}}
        << Pasos({{"ediNotaMaxima", 7.3}})
        << TAjustes{{TClave::NotaMaxima, 73},
                    {TClave::NotaMinima, 10},
                    {TClave::NotaAprobacion, 50},
                    {TClave::Decimales, 1}}
        << QVariantMap{{"ediNotaMaxima", 7.3}};
    // Tenths loaded into the boxes must come back unchanged: 75 is shown as 7.5 and saved as 75,
    // although only a text line was edited.
    QTest::newRow("tenths kept with decimals")
        << TAjustes{{TClave::Decimales, 1},
                    {TClave::NotaMaxima, 75},
                    {TClave::NotaMinima, 5},
                    {TClave::NotaAprobacion, 35}}
        << QVariantMap{{"ediNotaMaxima", 7.5}, {"ediNotaMinima", 0.5}, {"ediNotaAprobacion", 3.5}}
        << linea
        << TAjustes{{TClave::NotaMaxima, 75},
                    {TClave::NotaMinima, 5},
                    {TClave::NotaAprobacion, 35},
                    {TClave::Linea1, QStringLiteral("Colegio")}}
        << QVariantMap{{"ediNotaMaxima", 7.5}};
    // With decimals off, 75 tenths is shown as 8 and 62 as 6. Accepting writes 80 and 60 although
    // neither box was touched, so the stored scale agrees with the one on screen.
    QTest::newRow("a fraction on a whole-number scale is saved as shown")
        << TAjustes{{TClave::Decimales, 0}, {TClave::NotaMaxima, 75}, {TClave::NotaAprobacion, 62}}
        << QVariantMap{{"chkDecimales", false}, {"ediNotaMaxima", 8.0}, {"ediNotaAprobacion", 6.0}}
        << linea
        << TAjustes{{TClave::NotaMaxima, 80}, {TClave::NotaAprobacion, 60}, {TClave::Decimales, 0}}
        << QVariantMap{};
    // The value is a string so that the point is typed as it stands. A double would be typed with
    // the locale's decimal sign.
    QTest::newRow("tenths typed with a point")
        << TAjustes{{TClave::Decimales, 1}} << QVariantMap{}
        << Pasos({{"ediNotaAprobacion", QStringLiteral("7.5")}})
        << TAjustes{{TClave::NotaAprobacion, 75}} << QVariantMap{{"ediNotaAprobacion", 7.5}};

    // The sum or average options and the grade or comment options are separate groups, so choosing
    // in one must leave the other alone. Both members of each pair are checked after loading.
    QTest::newRow("to average, grade only")
        << TAjustes{{TClave::SumarNotas, 1}, {TClave::SoloNota, 0}}
        << QVariantMap{{"radSumar", true},
                       {"radPromediar", false},
                       {"radNotaObs", true},
                       {"radSoloNota", false}}
        << Pasos({{"radPromediar", true}, {"radSoloNota", true}})
        << TAjustes{{TClave::SumarNotas, 0}, {TClave::SoloNota, 1}}
        << QVariantMap{{"radPromediar", true}, {"radSoloNota", true}};
    QTest::newRow("to sum, grade and comment")
        << TAjustes{{TClave::SumarNotas, 0}, {TClave::SoloNota, 1}}
        << QVariantMap{{"radSumar", false},
                       {"radPromediar", true},
                       {"radNotaObs", false},
                       {"radSoloNota", true}}
        << Pasos({{"radSumar", true}, {"radNotaObs", true}})
        << TAjustes{{TClave::SumarNotas, 1}, {TClave::SoloNota, 0}}
        << QVariantMap{{"radSumar", true}, {"radNotaObs", true}};
    // Weighting is a key of its own: "SUMARNOTAS" keeps saying to other
    // programs sum or average, and reads average while weighting is on.
    QTest::newRow("weighted, kept")
        << TAjustes{{TClave::Ponderar, 1}, {TClave::SumarNotas, 0}}
        << QVariantMap{{"radPonderar", true}, {"radSumar", false}, {"radPromediar", false}} << linea
        << TAjustes{{TClave::Ponderar, 1}, {TClave::SumarNotas, 0}}
        << QVariantMap{{"radPonderar", true}};
    // When both keys are 1 the weighting option wins on screen, and accepting sets SumarNotas back
    // to 0.
    QTest::newRow("weighted over a sum another program stored")
        << TAjustes{{TClave::Ponderar, 1}, {TClave::SumarNotas, 1}}
        << QVariantMap{{"radPonderar", true}, {"radSumar", false}} << linea
        << TAjustes{{TClave::Ponderar, 1}, {TClave::SumarNotas, 0}} << QVariantMap{};
    // Leaving weighting has to clear its own key as well as write the sum key. With Ponderar still
    // at 1, the dialog would open on weighting again.
    QTest::newRow("weighted to sum")
        << TAjustes{{TClave::Ponderar, 1}} << QVariantMap{{"radPonderar", true}}
        << Pasos({{"radSumar", true}}) << TAjustes{{TClave::Ponderar, 0}, {TClave::SumarNotas, 1}}
        << QVariantMap{{"radSumar", true}, {"radPonderar", false}};
    QTest::newRow("weighted to average")
        << TAjustes{{TClave::Ponderar, 1}} << QVariantMap{} << Pasos({{"radPromediar", true}})
        << TAjustes{{TClave::Ponderar, 0}, {TClave::SumarNotas, 0}}
        << QVariantMap{{"radPromediar", true}, {"radPonderar", false}};
    QTest::newRow("NP as the minimum")
        << TAjustes{{TClave::NoPresentado, 0}} << QVariantMap{{"chkNPMinima", false}}
        << Pasos({{"chkNPMinima", true}}) << TAjustes{{TClave::NoPresentado, 1}}
        << QVariantMap{{"chkNPMinima", true}};
    QTest::newRow("NP left out") << TAjustes{{TClave::NoPresentado, 1}}
                                 << QVariantMap{{"chkNPMinima", true}}
                                 << Pasos({{"chkNPMinima", false}})
                                 << TAjustes{{TClave::NoPresentado, 0}}
                                 << QVariantMap{{"chkNPMinima", false}};

    // Turning decimals on must not rescale anything: the maximum is still 100 tenths, shown as 10.
    QTest::newRow("check boxes on")
        << TAjustes{{TClave::UnirApellidos, 0}, {TClave::Decimales, 0}}
        << QVariantMap{{"chkUnirApellidos", false}, {"chkDecimales", false}}
        << Pasos({{"chkUnirApellidos", true}, {"chkDecimales", true}})
        << TAjustes{{TClave::UnirApellidos, 1}, {TClave::Decimales, 1}, {TClave::NotaMaxima, 100}}
        << QVariantMap{{"chkUnirApellidos", true}, {"chkDecimales", true}};
    QTest::newRow("check boxes off")
        << TAjustes{{TClave::UnirApellidos, 1}, {TClave::Decimales, 1}}
        << QVariantMap{{"chkUnirApellidos", true}, {"chkDecimales", true}}
        << Pasos({{"chkUnirApellidos", false}, {"chkDecimales", false}})
        << TAjustes{{TClave::UnirApellidos, 0}, {TClave::Decimales, 0}}
        << QVariantMap{{"chkUnirApellidos", false}, {"chkDecimales", false}};

    // Accents, apostrophes and double quotes must survive both storing and loading. The second
    // line is exactly 50 characters long, and the third is expected to be empty text.
    QTest::newRow("lines as typed")
        << TAjustes{{TClave::Linea1, QStringLiteral("Prof. María O'Neil \"la Tía\"")}}
        << QVariantMap{{"ediLinea1", QStringLiteral("Prof. María O'Neil \"la Tía\"")}}
        << Pasos({{"ediLinea2", LINEA_LARGA}, {"ediLinea3", QString()}})
        << TAjustes{{TClave::Linea1, QStringLiteral("Prof. María O'Neil \"la Tía\"")},
                    {TClave::Linea2, LINEA_LARGA},
                    {TClave::Linea3, QString()}}
        << QVariantMap{{"ediLinea2", LINEA_LARGA}};
    // Types 51 characters. The final "z" does not fit, so the stored line is the first 50.
    QTest::newRow("lines hold 50 characters")
        << TAjustes{} << QVariantMap{} << Pasos({{"ediLinea1", LINEA_LARGA + QStringLiteral("z")}})
        << TAjustes{{TClave::Linea1, LINEA_LARGA}} << QVariantMap{};
    // The limit holds for typing, not for loading. A stored line of 60 characters is shown in full
    // and saved in full when a different line is edited.
    QTest::newRow("a longer stored line is kept whole")
        << TAjustes{{TClave::Linea2, LINEA_60}} << QVariantMap{{"ediLinea2", LINEA_60}} << linea
        << TAjustes{{TClave::Linea1, QStringLiteral("Colegio")}, {TClave::Linea2, LINEA_60}}
        << QVariantMap{{"ediLinea2", LINEA_60}};

    // A year outside the range is brought to the nearest bound when shown, and accepting stores
    // the bound: 1990 becomes 2000 without anyone editing it.
    QTest::newRow("year below the range")
        << TAjustes{{TClave::Gestion, 1990}} << QVariantMap{{"ediGestion", 2000}} << linea
        << TAjustes{{TClave::Gestion, 2000}} << QVariantMap{};
    QTest::newRow("year in the range")
        << TAjustes{{TClave::Gestion, 2026}} << QVariantMap{{"ediGestion", 2026}} << linea
        << TAjustes{{TClave::Gestion, 2026}} << QVariantMap{};
    // 1500 tenths is 150, above the box's top of 100, so 100 is shown and 1000 is stored.
    QTest::newRow("maximum above the range")
        << TAjustes{{TClave::NotaMaxima, 1500}} << QVariantMap{{"ediNotaMaxima", 100.0}} << linea
        << TAjustes{{TClave::NotaMaxima, 1000}} << QVariantMap{};

    // The period box takes its maximum from the count, so a stored 3 out of 1 is shown and saved
    // as 1.
    QTest::newRow("stored period above the stored count")
        << TAjustes{{TClave::Periodos, 1}, {TClave::Periodo, 3}}
        << QVariantMap{{"ediCantPeriodos", 1}, {"ediPeriodo", 1}, {"ediPeriodo:max", 1}} << linea
        << TAjustes{{TClave::Periodos, 1}, {TClave::Periodo, 1}} << QVariantMap{};
    // Lowering the count pulls the maximum of the period box down with it, and its value too:
    // period 4 of 6 becomes 2 of 2.
    QTest::newRow("count lowered below the period")
        << TAjustes{{TClave::Periodos, 6}, {TClave::Periodo, 4}}
        << QVariantMap{{"ediPeriodo", 4}, {"ediPeriodo:max", 6}} << Pasos({{"ediCantPeriodos", 2}})
        << TAjustes{{TClave::Periodos, 2}, {TClave::Periodo, 2}}
        << QVariantMap{{"ediPeriodo", 2}, {"ediPeriodo:max", 2}};
    // The count is raised first. With the maximum still at 2, the period box would not take a 4.
    QTest::newRow("count raised") << TAjustes{{TClave::Periodos, 2}, {TClave::Periodo, 2}}
                                  << QVariantMap{{"ediPeriodo:max", 2}}
                                  << Pasos({{"ediCantPeriodos", 4}, {"ediPeriodo", 4}})
                                  << TAjustes{{TClave::Periodos, 4}, {TClave::Periodo, 4}}
                                  << QVariantMap{{"ediPeriodo:max", 4}};
  }
  void CargaYGuarda() {
    QFETCH(TAjustes, guardados);
    QFETCH(QVariantMap, mostrados);
    QFETCH(QVariantList, cambios);
    QFETCH(TAjustes, esperados);
    QFETCH(QVariantMap, reabiertos);
    // Stored before the dialog is built, so that the dialog has them to load.
    Guarda(guardados);
    {
      // The inner block destroys this dialog before the second one is opened, so the second can
      // show only what was really stored.
      TfrmConfiguracion dlg;
      dlg.show();
      // Checked before any step is done, so a loading error is not mistaken for a saving error.
      QCOMPARE(Muestra(dlg, mostrados), Describe(mostrados));
      Aplica(dlg, cambios);
      Pulsa(dlg, "btnAceptar");
      // None of these rows may raise a message. A warning or a question here is a failure even if
      // the values come out right.
      QCOMPARE(fx->Grabadora.Textos(), QStringList());
      QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    QCOMPARE(Guardados(esperados), Describe(esperados));
    // A fresh dialog closes the circle from storage back to the screen, which the check of stored
    // values above does not cover.
    TfrmConfiguracion otra;
    otra.show();
    QCOMPARE(Muestra(otra, reabiertos), Describe(reabiertos));
  }

  void Comprobaciones_data() {
    QTest::addColumn<double>("maxima");
    QTest::addColumn<double>("minima");
    QTest::addColumn<double>("aprobacion");
    QTest::addColumn<QString>("mensaje"); // empty: accepted
    QTest::newRow("maximum equal to minimum") << 5.0 << 5.0 << 5.0 << stMinimaMayor;
    QTest::newRow("maximum below minimum") << 4.0 << 6.0 << 5.0 << stMinimaMayor;
    // Breaks two rules at once: the maximum equals the minimum and the pass grade is above both.
    // Only the message for the first may appear.
    QTest::newRow("only the first failure") << 5.0 << 5.0 << 6.0 << stMinimaMayor;
    QTest::newRow("pass above maximum") << 10.0 << 1.0 << 10.5 << stAprobacionMayor;
    // 7.6 against 7.5 differs by one tenth, so the check has to work on tenths. In rounded whole
    // grades both would be 8 and the error would pass.
    QTest::newRow("pass a tenth above maximum") << 7.5 << 1.0 << 7.6 << stAprobacionMayor;
    QTest::newRow("pass below minimum") << 10.0 << 2.0 << 1.5 << stAprobacionMenor;
    // The pass grade may equal either bound, while the maximum must be above the minimum. A tenth
    // is enough, as 7.5 over 7.4 shows below.
    QTest::newRow("pass equal to maximum") << 10.0 << 1.0 << 10.0 << QString();
    QTest::newRow("pass equal to minimum") << 10.0 << 1.0 << 1.0 << QString();
    QTest::newRow("maximum a tenth above minimum") << 7.5 << 7.4 << 7.4 << QString();
  }
  void Comprobaciones() {
    QFETCH(double, maxima);
    QFETCH(double, minima);
    QFETCH(double, aprobacion);
    QFETCH(QString, mensaje);
    // Without decimals the boxes would hold whole grades, and rows such as 7.5 against 7.4 would
    // lose their difference.
    DMValores->SetNumero(TClave::Decimales, 1);
    TfrmConfiguracion dlg;
    dlg.show();
    // QApplication::focusWidget is null until the window is active, and the focus check further
    // down reads it.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    Fija(dlg, QStringLiteral("ediNotaMaxima"), maxima);
    Fija(dlg, QStringLiteral("ediNotaMinima"), minima);
    Fija(dlg, QStringLiteral("ediNotaAprobacion"), aprobacion);
    Pulsa(dlg, "btnAceptar");
    if (mensaje.isEmpty()) {
      QCOMPARE(fx->Grabadora.Textos(), QStringList());
      QCOMPARE(dlg.result(), int(QDialog::Accepted));
      // Rounded and not cut, because most tenths have no exact binary form and a product can fall
      // just below the whole number.
      QCOMPARE(DMValores->GetNumero(TClave::NotaMaxima), qRound(maxima * 10));
      QCOMPARE(DMValores->GetNumero(TClave::NotaAprobacion), qRound(aprobacion * 10));
      return;
    }
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(fx->Grabadora.Mensajes[0].Botones, TMsgDlgButtons(mbOK));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ediNotaMinima"));
    QVERIFY(dlg.isVisible());
    // A refusal must come before any writing: the maximum is still the 100 tenths that were there
    // before.
    QCOMPARE(DMValores->GetNumero(TClave::NotaMaxima), 100);
  }

  // Unticking "Usar decimales" rounds the bounds the way the boxes then
  // show them, and says so: a 7.5 maximum becomes the 8 every grading
  // window reads.
  void SinDecimalesRedondea() {
    DMValores->SetNumero(TClave::Decimales, 1);
    DMValores->SetNumero(TClave::NotaMaxima, 75);
    DMValores->SetNumero(TClave::NotaAprobacion, 62);
    TfrmConfiguracion dlg;
    dlg.show();
    // A bound typed just before counts as much as a stored one.
    Fija(dlg, QStringLiteral("ediNotaMinima"), QStringLiteral("0.5"));
    Fija(dlg, QStringLiteral("chkDecimales"), false);
    // The message is due as soon as the box is unticked, before accepting. It has a line for each
    // bound that changes; halves go up, so 0.5 becomes 1, while 6.2 goes down to 6.
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList{stEscalaRedondeada + QStringLiteral("Nota máxima: 7,5 → 8\nNota mínima: "
                                                             "0,5 → 1\nNota aprobación: 6,2 → 6")});
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtInformation);
    QCOMPARE(Lee(dlg, QStringLiteral("ediNotaMaxima")), QStringLiteral("8"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // The rounded bounds are stored in tenths like the others: 8 as 80, 6 as 60 and 1 as 10.
    QCOMPARE(DMValores->GetNumero(TClave::NotaMaxima), 80);
    QCOMPARE(DMValores->GetNumero(TClave::NotaAprobacion), 60);
    QCOMPARE(DMValores->GetNumero(TClave::NotaMinima), 10);
    QCOMPARE(DMValores->GetNumero(TClave::Decimales), 0);
  }

  // The period box cannot go above the count; a count changed behind the
  // box's back is still refused.
  void PeriodoMayorQueCantidad() {
    DMValores->SetNumero(TClave::Periodos, 3);
    DMValores->SetNumero(TClave::Periodo, 3);
    TfrmConfiguracion dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *cantidad = Control<QSpinBox>(dlg, QStringLiteral("ediCantPeriodos"));
    {
      // With signals blocked the period box does not hear of the new count and keeps its value of
      // 3 while the count is 2. The check made on accepting can then be reached. The block ends
      // with the braces, before the button is pressed.
      const QSignalBlocker bloqueo(cantidad);
      cantidad->setValue(2);
    }
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stPeriodoMayor});
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ediPeriodo"));
    QCOMPARE(DMValores->GetNumero(TClave::Periodos), 3);
  }

  // An answer of mrNone marks the rows where no question is expected, so none is queued for them.
  void NotasFueraDeEscala_data() {
    QTest::addColumn<QVariant>("nota");  // a stored grade; the scale was 1-100
    QTest::addColumn<QVariant>("tarea"); // the task's assigned grade
    QTest::addColumn<double>("maxima");  // the maximum saved
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>("fuera"); // what the question counts; empty: no question
    QTest::addColumn<bool>("guarda");
    QTest::newRow("above the new maximum, yes")
        << QVariant(85.0) << QVariant(10.0) << 10.0 << int(mrYes) << stUnaNotaFuera << true;
    QTest::newRow("above the new maximum, no")
        << QVariant(85.0) << QVariant(10.0) << 10.0 << int(mrNo) << stUnaNotaFuera << false;
    QTest::newRow("below the new minimum, no")
        << QVariant(0.5) << QVariant(10.0) << 10.0 << int(mrNo) << stUnaNotaFuera << false;
    // Compared as text, "9.5" would sort after "10" and count as above the maximum. Compared as a
    // number it is inside.
    QTest::newRow("stored as text, compared as a number")
        << QVariant(QStringLiteral("9.5")) << QVariant(10.0) << 10.0 << int(mrNone) << QString()
        << true;
    QTest::newRow("stored as text, above") << QVariant(QStringLiteral("12")) << QVariant(10.0)
                                           << 10.0 << int(mrYes) << stUnaNotaFuera << true;
    QTest::newRow("a task's assigned grade above")
        << QVariant(9.5) << QVariant(20.0) << 10.0 << int(mrYes) << stUnaTareaFuera << true;
    // With both kinds outside, the question joins the two counts with " y ".
    QTest::newRow("both") << QVariant(85.0) << QVariant(20.0) << 10.0 << int(mrYes)
                          << stUnaNotaFuera + QStringLiteral(" y ") + stUnaTareaFuera << true;
    QTest::newRow("inside the new scale")
        << QVariant(9.5) << QVariant(10.0) << 10.0 << int(mrNone) << QString() << true;
    // A grade of 0 is below the minimum of 1 but stands for a student not graded yet, and the task
    // has no assigned grade at all. Neither may be counted.
    QTest::newRow("not graded") << QVariant(0.0) << QVariant() << 10.0 << int(mrNone) << QString()
                                << true;
    // Grades left outside an older change are not asked about again.
    QTest::newRow("scale unchanged")
        << QVariant(150.0) << QVariant(150.0) << 100.0 << int(mrNone) << QString() << true;
  }
  void NotasFueraDeEscala() {
    QFETCH(QVariant, nota);
    QFETCH(QVariant, tarea);
    QFETCH(double, maxima);
    QFETCH(int, respuesta);
    QFETCH(QString, fuera);
    QFETCH(bool, guarda);
    // The scale before the change is 1 to 100, stored as 1000 tenths for the maximum. Rows that
    // save 100.0 therefore leave it unchanged.
    DMValores->SetNumero(TClave::NotaMaxima, 1000);
    DMValores->SetNumero(TClave::Decimales, 1);
    // An invalid variant in the row is replaced by a null of type double, so the task is stored
    // with a NULL grade.
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, Nota, "
                           "Periodo, Estado) VALUES (5, 1, 'Examen', ?, 1, 'A')"),
            {tarea.isValid() ? tarea : QVariant(QMetaType(QMetaType::Double))});
    // The second student's 5 is inside every scale used here, so at most one grade can be outside
    // and the singular wording is expected.
    fx->Sql(QStringLiteral("INSERT INTO evaluacion (CodEstudiante, CodTarea, Nota, Obs) "
                           "VALUES (1, 5, ?, ''), (2, 5, 5, '')"),
            {nota});
    if (respuesta != mrNone)
      fx->Grabadora.Responde(quint16(respuesta));
    TfrmConfiguracion dlg;
    dlg.show();
    Fija(dlg, QStringLiteral("ediNotaMaxima"), maxima);
    // A second change that has nothing to do with the scale. After a No it must be missing from
    // storage too, which shows that the whole save was dropped and not just the maximum.
    Fija(dlg, QStringLiteral("ediLinea1"), QStringLiteral("Colegio"));
    Pulsa(dlg, "btnAceptar");
    if (!fuera.isEmpty()) {
      // The bounds are fixed in the expected text because each row that asks goes to a maximum of
      // 10 with the minimum at 1.
      QCOMPARE(fx->Grabadora.Textos(), QStringList{stPreguntaFueraEscala.arg(
                                           fuera, QStringLiteral("1"), QStringLiteral("10"))});
      QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtConfirmation);
      QCOMPARE(fx->Grabadora.Mensajes[0].Botones, mbYes | mbNo);
    } else {
      QCOMPARE(fx->Grabadora.Textos(), QStringList());
    }
    QCOMPARE(DMValores->GetNumero(TClave::NotaMaxima), guarda ? qRound(maxima * 10) : 1000);
    QCOMPARE(DMValores->GetTexto(TClave::Linea1), guarda ? QStringLiteral("Colegio") : QString());
    QCOMPARE(dlg.isVisible(), !guarda);
  }

  // The sinTipo column matters only when tipos is true; without kinds, no task can have one.
  void ActivaPonderacion_data() {
    QTest::addColumn<bool>("activa"); // weighting on before
    QTest::addColumn<bool>("tipos");  // the file holds kinds for every subject
    QTest::addColumn<int>("sinTipo"); // tasks of a subject with kinds, without one
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>("aviso"); // empty: none
    QTest::newRow("no kinds, yes") << false << false << 2 << int(mrYes) << stPonderarSinTipos;
    QTest::newRow("no kinds, no") << false << false << 0 << int(mrNo) << stPonderarSinTipos;
    QTest::newRow("every task with its kind") << false << true << 0 << int(mrNone) << QString();
    QTest::newRow("one task without a kind")
        << false << true << 1 << int(mrYes) << stPonderarUnaSinTipo;
    QTest::newRow("two tasks without a kind, no")
        << false << true << 2 << int(mrNo) << stPonderarSinTipo.arg(2);
    // Weighting is on already, so accepting switches nothing on and asks nothing, although no
    // kinds exist.
    QTest::newRow("already on") << true << false << 2 << int(mrNone) << QString();
  }
  // Weighting switched on while activities would not count in it (no kind)
  // or could not be weighted (no kinds at all): the teacher is told, and may
  // go on.
  void ActivaPonderacion() {
    QFETCH(bool, activa);
    QFETCH(bool, tipos);
    QFETCH(int, sinTipo);
    QFETCH(int, respuesta);
    QFETCH(QString, aviso);
    DMValores->SetNumero(TClave::Ponderar, activa ? 1 : 0);
    DMValores->SetNumero(TClave::SumarNotas, 1);
    // With no kinds the id stays 0 and is not used, because the loop gives a kind to tasks only
    // when tipos is true.
    const qint32 examenes = tipos ? DMTipo->Insert(0, QStringLiteral("Exámenes"), 100) : 0;
    for (int t = 1; t <= 3; ++t) {
      fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, Nota, "
                             "Periodo, Estado) VALUES (?, 1, 'Examen', 10, 1, 'A')"),
              {t});
      // Tasks numbered above sinTipo get the kind. With sinTipo at 1, tasks 2 and 3 have one and
      // task 1 is left without.
      if (tipos && t > sinTipo)
        DMTipo->SetTipoTarea(t, {examenes, std::nullopt});
    }
    if (respuesta != mrNone)
      fx->Grabadora.Responde(quint16(respuesta));
    TfrmConfiguracion dlg;
    dlg.show();
    Fija(dlg, QStringLiteral("radPonderar"), true);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
    if (!aviso.isEmpty()) {
      QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtConfirmation);
      QCOMPARE(fx->Grabadora.Mensajes[0].Botones, mbYes | mbNo);
    }
    // Every answer but No ends in a save, and so does mrNone, where no question stands in the way.
    const bool guarda = respuesta != mrNo;
    QCOMPARE(dlg.isVisible(), !guarda);
    // The condition groups as (guarda || activa), so 1 is expected when the change was saved or
    // weighting was on from the start.
    QCOMPARE(DMValores->GetNumero(TClave::Ponderar), guarda || activa ? 1 : 0);
    // Saving with weighting chosen turns the stored sum setting from 1 to 0. After a No it must
    // still be 1.
    QCOMPARE(DMValores->GetNumero(TClave::SumarNotas), guarda ? 0 : 1);
  }

  void SinDecimalesRedondeaNotas_data() {
    QTest::addColumn<int>("decimales");      // stored before
    QTest::addColumn<QVariantList>("notas"); // stored grades, students 1, 2, 3
    QTest::addColumn<QVariant>("tarea");     // the task's assigned grade
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>("cuantas"); // what the question counts; empty: none
    // The grades, then the task's, read back as numbers; empty: all as they were.
    QTest::addColumn<QVariantList>("despues");
    // A number with a fraction, a text with a decimal comma and a whole number. Two of the three
    // have a fraction, which is the count the question must give.
    const QVariantList mixtas{6.6, QStringLiteral("7,5"), 8};
    QTest::newRow("yes: rounded half up, stored as numbers")
        << 1 << mixtas << QVariant(9.5) << int(mrYes)
        << QStringLiteral("2 notas registradas y 1 tarea con su nota asignada")
        << QVariantList{7.0, 8.0, 8.0, 10.0};
    QTest::newRow("no: nothing saved, nothing rounded")
        << 1 << mixtas << QVariant(9.5) << int(mrNo)
        << QStringLiteral("2 notas registradas y 1 tarea con su nota asignada") << QVariantList{};
    // 6.5 is a half and must go up to 7. The task's whole grade is not counted, so the question
    // speaks of one grade only.
    QTest::newRow("one grade, a whole assigned grade")
        << 1 << QVariantList{6.5, 7, 8} << QVariant(10) << int(mrYes) << stUnaNotaFuera
        << QVariantList{7.0, 7.0, 8.0, 10.0};
    QTest::newRow("whole grades: no question")
        << 1 << QVariantList{6, 7, QStringLiteral("8")} << QVariant(10) << int(mrNone) << QString()
        << QVariantList{};
    // Asked when decimals go off, as the scale is when it changes.
    QTest::newRow("decimals off already")
        << 0 << mixtas << QVariant(9.5) << int(mrNone) << QString() << QVariantList{};
  }
  // "Usar decimales" switched off while grades with a fraction are stored:
  // asked first, with how many; on Yes they are rounded as the scale shows
  // them (the one rounding: half up), with the settings; on No nothing is
  // saved. A grade another program stored as text with a comma is one too.
  void SinDecimalesRedondeaNotas() {
    QFETCH(int, decimales);
    QFETCH(QVariantList, notas);
    QFETCH(QVariant, tarea);
    QFETCH(int, respuesta);
    QFETCH(QString, cuantas);
    QFETCH(QVariantList, despues);
    DMValores->SetNumero(TClave::Decimales, decimales);
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, Nota, "
                           "Periodo, Estado) VALUES (5, 1, 'Examen', ?, 1, 'A')"),
            {tarea});
    for (int e = 0; e < notas.size(); ++e)
      fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (?, 5, ?, '')"), {e + 1, notas.at(e)});
    // Puts the students' grades first, in order of code, and the task's assigned grade last by
    // giving it 99, which matches the order of the `despues` column.
    const QString todas = QStringLiteral(
        "SELECT Nota FROM (SELECT Nota, CodEstudiante AS Orden FROM evaluacion UNION ALL SELECT "
        "Nota, 99 FROM tarea) ORDER BY Orden");
    // quote() keeps the storage type visible: a number reads 6.6 and a text reads '7,5' with its
    // quotes. A text turned into a number would then count as a change.
    const QStringList antes = fx->Filas(QStringLiteral("SELECT quote(Nota) FROM (%1)").arg(todas));
    if (respuesta != mrNone)
      fx->Grabadora.Responde(quint16(respuesta));
    TfrmConfiguracion dlg;
    dlg.show();
    // In the row where decimals are off already, this changes nothing in the box, and so no
    // question may follow.
    Fija(dlg, QStringLiteral("chkDecimales"), false);
    Fija(dlg, QStringLiteral("ediLinea1"), QStringLiteral("Colegio"));
    Pulsa(dlg, "btnAceptar");
    if (cuantas.isEmpty()) {
      QCOMPARE(fx->Grabadora.Textos(), QStringList());
    } else {
      // The bounds in place, 10, 1 and 5, are whole, so unticking gives no notice of rounded
      // bounds and this question is the only message.
      QCOMPARE(fx->Grabadora.Textos(), QStringList{stPreguntaSinDecimales.arg(cuantas)});
      QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtConfirmation);
      QCOMPARE(fx->Grabadora.Mensajes[0].Botones, mbYes | mbNo);
    }
    if (despues.isEmpty()) {
      QCOMPARE(fx->Filas(QStringLiteral("SELECT quote(Nota) FROM (%1)").arg(todas)), antes);
    } else {
      QVariantList leidas;
      for (QSqlQuery q = DM->Consulta(todas); q.next();) {
        // A number, not a text that reads as one.
        QVERIFY2(q.value(0).typeId() != QMetaType::QString, qPrintable(q.value(0).toString()));
        leidas << q.value(0).toDouble();
      }
      QCOMPARE(leidas, despues);
    }
    // The setting, the text line and the open or closed dialog must agree: either all of it was
    // saved and the dialog closed, or none was and it stays open.
    const bool guarda = respuesta != mrNo;
    QCOMPARE(DMValores->GetNumero(TClave::Decimales), guarda ? 0 : decimales);
    QCOMPARE(DMValores->GetTexto(TClave::Linea1), guarda ? QStringLiteral("Colegio") : QString());
    QCOMPARE(dlg.isVisible(), !guarda);
  }

  // The grades are rounded with the settings or not at all: a settings
  // write refused leaves every grade as it was.
  void RedondeoYAjustesJuntos() {
    DMValores->SetNumero(TClave::Decimales, 1);
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 5, 6.6, ''), (2, 5, '7,5', '')"));
    // Makes the database refuse one key only. The test never touches that setting, so the failure
    // also relies on the dialog writing its unchanged settings. A temporary trigger lives in this
    // connection alone.
    fx->Sql(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE UPDATE ON valores WHEN NEW.Clave = "
                           "'%1' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                .arg(NombreClave(TClave::UnirApellidos)));
    // Answers the question about rounding, so that the save goes ahead and meets the trigger.
    fx->Grabadora.Responde(mrYes);
    TfrmConfiguracion dlg;
    dlg.show();
    Fija(dlg, QStringLiteral("chkDecimales"), false);
    Pulsa(dlg, "btnAceptar");
    // The first message is the question and the second the refused write, which is why the text at
    // index 1 is examined.
    QCOMPARE(fx->Grabadora.Mensajes.size(), 2);
    QVERIFY(fx->Grabadora.Textos()[1].contains(stBDRechazaCambio));
    QVERIFY(dlg.isVisible());
    // Both grades must keep value and type: 6.6 still a number and '7,5' still a text, although
    // Yes had been answered.
    QCOMPARE(fx->Filas(QStringLiteral("SELECT quote(Nota) FROM evaluacion ORDER BY "
                                      "CodEstudiante")),
             (QStringList{"6.6", "'7,5'"}));
    QCOMPARE(DMValores->GetNumero(TClave::Decimales), 1);
  }

  // More than one reads in the plural, as the program always said.
  void PreguntaEnPlural() {
    DMValores->SetNumero(TClave::NotaMaxima, 1000);
    // Both grades are inside the old scale up to 100 and outside the new one up to 10, so the
    // question must count two.
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 5, 85, ''), (2, 5, 90, '')"));
    TfrmConfiguracion dlg;
    dlg.show();
    Fija(dlg, QStringLiteral("ediNotaMaxima"), 10);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList{QStringLiteral("Hay 2 notas registradas fuera de la nueva escala (de 1 a "
                                        "10). ¿Desea guardar la configuración de todos modos?")});
  }

  // A write that fails half-way leaves every setting as it was, says why,
  // and keeps the dialog open with what was typed, ready to try again.
  void UnaSolaTransaccion() {
    // A key may be written by an insert or by an update, so one trigger is set for each and the
    // write fails either way. The event becomes part of the trigger's name, which the drops below
    // use.
    for (const char *cuando : {"INSERT", "UPDATE"})
      fx->Sql(QStringLiteral("CREATE TEMP TRIGGER falla_%1 BEFORE %1 ON valores WHEN NEW.Clave = "
                             "'%2' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                  .arg(QLatin1String(cuando), NombreClave(TClave::Periodo)));
    // Taken after the triggers are in place and before the dialog exists, so any difference found
    // later comes from the failed save.
    const QStringList antes = TablaValores();
    TfrmConfiguracion dlg;
    dlg.show();
    Fija(dlg, QStringLiteral("ediNotaMaxima"), 20);
    Fija(dlg, QStringLiteral("ediLinea1"), QStringLiteral("Colegio"));
    Fija(dlg, QStringLiteral("chkUnirApellidos"), true);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY2(fx->Grabadora.Textos()[0].contains(stBDRechazaCambio),
             qPrintable(fx->Grabadora.Textos()[0]));
    // The database's own words belong in the message's detail, while the main text, checked next,
    // must not contain them.
    QVERIFY(fx->Grabadora.Mensajes[0].Detalle.contains(QLatin1String("disco lleno")));
    QVERIFY(!fx->Grabadora.Textos()[0].contains(QLatin1String("disco lleno")));
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(TablaValores(), antes);
    QVERIFY(dlg.isVisible());
    // Rejected is also the result of a dialog that has not been finished yet, so this shows that
    // it was not accepted. The visibility check above shows that it is still open.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(Lee(dlg, QStringLiteral("ediLinea1")), QStringLiteral("Colegio"));

    // With the cause gone, the same dialog is accepted again without retyping anything, so what it
    // stores must be what was typed before the failure.
    fx->Sql(QStringLiteral("DROP TRIGGER falla_INSERT"));
    fx->Sql(QStringLiteral("DROP TRIGGER falla_UPDATE"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(DMValores->GetNumero(TClave::NotaMaxima), 200);
    QCOMPARE(DMValores->GetTexto(TClave::Linea1), QStringLiteral("Colegio"));
  }

  void CancelarNoGuardaNada() {
    const QStringList antes = TablaValores();
    TfrmConfiguracion dlg;
    dlg.show();
    // Touches a grade box, check boxes, a text line, an option and a count, so that a control
    // which stored its value at once instead of on accepting would be noticed.
    Aplica(dlg, Pasos({{"ediNotaMaxima", 20},
                       {"chkDecimales", true},
                       {"ediLinea1", QStringLiteral("Colegio")},
                       {"radSumar", true},
                       {"ediCantPeriodos", 4},
                       {"chkUnirApellidos", true}}));
    Pulsa(dlg, "btnSalir");
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(TablaValores(), antes);
    // Leaving with pending changes must not bring up a question either.
    QCOMPARE(fx->Grabadora.Textos(), QStringList());
  }

  // The accion column picks the script: 0 accepts, 1 leaves by the exit button and 2 sets a
  // minimum above the maximum before accepting.
  void Comando_data() {
    QTest::addColumn<int>("accion");
    QTest::addColumn<bool>("aceptado");
    QTest::addColumn<QStringList>("mensajes");
    QTest::newRow("accepted") << 0 << true << QStringList();
    QTest::newRow("cancelled") << 1 << false << QStringList();
    QTest::newRow("refused, then closed") << 2 << false << QStringList{stMinimaMayor};
  }
  void Comando() {
    QFETCH(int, accion);
    QFETCH(bool, aceptado);
    QFETCH(QStringList, mensajes);
    DMValores->SetTexto(TClave::Linea1, QStringLiteral("Antes"));
    TGuionModal guion;
    // The command below blocks while its dialog is open, so the steps have to be handed over
    // beforehand and run once the dialog appears. The value is captured by copy, and the returned
    // result is the dialog's at that moment.
    guion.Luego([accion](QDialog *d) {
      Escribe(*d, "ediLinea1", QStringLiteral("Después"));
      if (accion == 1) {
        Pulsa(*d, "btnSalir");
        return d->result();
      }
      // A minimum of 100 over a maximum of 10 is refused. The dialog is then still open with no
      // acceptance, so the script returns Rejected and the command must report false.
      if (accion == 2)
        Fija(*d, QStringLiteral("ediNotaMinima"), 100);
      Pulsa(*d, "btnAceptar");
      return d->result();
    });
    // The command's return value has to tell accepted from cancelled, as it is all that its caller
    // gets back.
    QCOMPARE(Configuracion(nullptr), aceptado);
    // Exactly one dialog may have been shown, and it must be the settings one.
    QCOMPARE(guion.Mostrados, QStringList{"TfrmConfiguracion"});
    QCOMPARE(fx->Grabadora.Textos(), mensajes);
    QCOMPARE(DMValores->GetTexto(TClave::Linea1),
             aceptado ? QStringLiteral("Después") : QStringLiteral("Antes"));
  }
};

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header; without it the class's meta-object code would be missing when linking.
TIZARO_PRUEBA_DATOS_MAIN(TstConfiguracion)
#include "tst_configuracion.moc"
