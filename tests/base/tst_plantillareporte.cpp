// Report templates: finding them, reading them and rendering rows and
// variables into HTML.
#include "base/limites.h"
#include "base/plantillareporte.h"
#include "base/recursos.h"
#include "rutas_prueba.h"
#include "support/archivos.h"
#include "support/principal_datos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The error text of `accion`, or empty when it throws nothing.
template <class Accion> QString Error(Accion accion) {
  // Only template errors become text. Another kind of exception passes through and fails the test
  // instead of being taken for a refusal.
  try {
    accion();
  } catch (const ErrorPlantilla &e) {
    return QString::fromUtf8(e.what());
  }
  return QString();
}

} // namespace

class TstPlantillaReporte : public QObject {
  Q_OBJECT

private slots:
  // The limits are shared by the whole program and Tamano lowers one of them. Qt Test runs this
  // after each row, failed ones included, so the lowered cap does not reach the next test.
  void cleanup() { FijaLimites(TLimites()); }

  // Rows inside their section, variables asked when reached, unknown names
  // printed empty, the empty-list branches.
  void Renderiza_data() {
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QString>("esperado");
    const QString lista = QStringLiteral("{{#filas}}[{{Nombre}}={{Nota}}]{{/filas}}");
    QTest::newRow("rows") << lista << 2 << "[Física=7,5][Química=8]";
    // With no rows the first section prints nothing and the inverted one prints once, with the
    // value the callback gives for Vacio.
    QTest::newRow("no rows") << lista + "{{^filas}}{{Vacio}}{{/filas}}" << 0 << "nada";
    // The callback in the test has no value for ConFilas, so the renderer itself must tie it to
    // there being rows. It prints its content once for two rows, not once for each.
    QTest::newRow("table once") << "{{#ConFilas}}<t>" + lista + "</t>{{/ConFilas}}" << 2
                                << "<t>[Física=7,5][Química=8]</t>";
    QTest::newRow("table skipped") << "{{#ConFilas}}<t>{{/ConFilas}}-" << 0 << "-";
    // Curso is not a column, so inside a row it comes from the callback. It prints twice for two
    // rows but may be asked for only once.
    QTest::newRow("variable inside a row") << "{{#filas}}{{Curso}}{{/filas}}" << 2 << "5A5A";
    // The callback answers both names with an invalid QVariant, which leaves just the text around
    // them. Names are case-sensitive: "nombre" is not "Nombre".
    QTest::newRow("unknown names print empty") << "a{{NoExiste}}b{{nombre}}c" << 0 << "abc";
    // A true value opens the plain section, and a false one skips it and opens the inverted one:
    // x, nothing, z.
    QTest::newRow("true section") << "{{#Si}}x{{/Si}}{{#No}}y{{/No}}{{^No}}z{{/No}}" << 0 << "xz";
  }
  void Renderiza() {
    QFETCH(QString, plantilla);
    QFETCH(int, filas);
    QFETCH(QString, esperado);
    TFilasReporte datos{{QStringLiteral("Nombre"), QStringLiteral("Nota")}, {}};
    const QVector<QStringList> todas{{QStringLiteral("Física"), QStringLiteral("7,5")},
                                     {QStringLiteral("Química"), QStringLiteral("8")}};
    // Takes the first rows of the list: 0 gives an empty report and 2 gives both.
    datos.Filas = todas.mid(0, filas);
    QStringList pedidas;
    const QString html =
        RenderizaPlantilla(plantilla, QStringLiteral("p.lrf"), datos, [&](const QString &n) {
          // Notes each request in order, for the check on repeated questions at the end.
          pedidas << n;
          if (n == QLatin1String("Vacio"))
            return QVariant(QStringLiteral("nada"));
          if (n == QLatin1String("Curso"))
            return QVariant(QStringLiteral("5A"));
          if (n == QLatin1String("Si") || n == QLatin1String("No"))
            return QVariant(n == QLatin1String("Si"));
          // An invalid QVariant is how the callback says that it does not know the name.
          return QVariant();
        });
    QCOMPARE(html, esperado);
    // Each name is asked once, however often the template uses it.
    QCOMPARE(pedidas.removeDuplicates(), 0);
  }

  // What a teacher typed prints as typed: markup, entities, quotes and
  // template tags are text, and a line break stays one.
  void ValoresLiterales() {
    // The value holds tags of its own, {{Linea1}} and {{{x}}}, to show that a value put into the
    // page is not read again as a template.
    const TFilasReporte datos{
        {QStringLiteral("Obs")},
        {{QStringLiteral("a<b y b>c & \"d\" 'e' {{Linea1}} {{{x}}}\nsegunda")}}};
    const QString html =
        RenderizaPlantilla(QStringLiteral("{{#filas}}{{Obs}}{{/filas}}|{{Nombre}}"),
                           QStringLiteral("p.lrf"), datos, [](const QString &n) {
                             // Any other name answers SECRETO, so a tag inside the value that did
                             // get rendered would be seen in the result.
                             return n == QLatin1String("Nombre")
                                        ? QVariant(QStringLiteral("<b>Ana</b>"))
                                        : QVariant(QStringLiteral("SECRETO"));
                           });
    // Each special character is escaped once, and the line break becomes a br tag that is not
    // escaped itself. The value from the callback gets the same treatment as the one from a row.
    QCOMPARE(html, QStringLiteral("a&lt;b y b&gt;c &amp; &quot;d&quot; &#39;e&#39; {{Linea1}} "
                                  "{{{x}}}<br/>segunda|&lt;b&gt;Ana&lt;/b&gt;"));
  }

  // Sections nested deeper than the limits allow are refused before
  // anything is rendered (twenty levels of rows took the program down),
  // however the template spells its tags; the program's own templates
  // nest two.
  void Anidamiento_data() {
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<bool>("rechazada");
    // Repeats the opening tag, puts one x in the middle and closes as many times: two levels of a
    // and b give "aaxbb".
    const auto anida = [](const QString &abre, const QString &cierra, int niveles) {
      return abre.repeated(niveles) + QStringLiteral("x") + cierra.repeated(niveles);
    };
    const QString filas = QStringLiteral("{{#filas}}");
    const QString fin = QStringLiteral("{{/filas}}");
    // The real templates are read from the source tree, so one that is edited to nest beyond the
    // limit fails here.
    for (const char *propia : {"Boletin.lrf", "Evaluaciones.lrf", "Historial.lrf"})
      QTest::newRow(propia) << QString::fromUtf8(Contenido(
                                   QStringLiteral(TIZARO_DIR_FUENTES "/resources/") + propia))
                            << false;
    // Four and five levels stand on either side of the default limit, so a check that is off by
    // one fails in one of the two rows.
    QTest::newRow("four levels") << anida(filas, fin, 4) << false;
    QTest::newRow("five levels") << anida(filas, fin, 5) << true;
    // Each level repeats its content for each row. With the three rows of the test, twenty levels
    // would print the x 3^20 times, about 3,500 million.
    QTest::newRow("twenty levels in 402 bytes") << anida(filas, fin, 20) << true;
    // An inverted section does not repeat rows, yet it counts as a level like the others.
    QTest::newRow("inverted sections")
        << anida(QStringLiteral("{{^No}}"), QStringLiteral("{{/No}}"), 5) << true;
    // The first tag changes the delimiters, and the sections after it no longer contain "{{#". The
    // count has to follow the change, and accept the spaces around the name.
    QTest::newRow("behind other delimiters")
        << "{{=<% %>=}}" + anida(QStringLiteral("<%# filas %>"), QStringLiteral("<%/filas%>"), 5)
        << true;
    // Changed and then restored, so the ordinary tags must count again.
    QTest::newRow("delimiters changed back")
        << "{{=<% %>=}}<%={{ }}=%>" + anida(filas, fin, 5) << true;
    // Ten sections side by side are only one level deep; the limit is on depth, not on how many
    // there are.
    QTest::newRow("one after another") << anida(filas, fin, 1).repeated(10) << false;
    // Inside three braces "#filas" is a name to print and opens nothing, so there is no closing
    // tag to add and the depth stays at zero.
    QTest::newRow("a triple mustache is a value")
        << anida(QStringLiteral("{{{#filas}}}"), QString(), 5) << false;
  }
  void Anidamiento() {
    QFETCH(QString, plantilla);
    QFETCH(bool, rechazada);
    const TFilasReporte datos{
        {QStringLiteral("Nombre")},
        {{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}}};
    const QString error =
        Error([&] { RenderizaPlantilla(plantilla, QStringLiteral("Boletin.lrf"), datos, {}); });
    // The whole message is compared, with the template's name and the limit in it; an accepted
    // template must give no error at all.
    QCOMPARE(error, rechazada ? stPlantillaAnidada.arg(QStringLiteral("Boletin.lrf"))
                                    .arg(Limites().AnidamientoPlantilla)
                              : QString());
  }

  // The HTML of one print has a cap, lowered here to 4 KB: a template that
  // multiplies its text is refused as soon as it passes it, line by line
  // or all on one line (where, built whole, it would take 256 MB), with
  // what the same print rendered before counted in.
  void Tamano_data() {
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<int>("filas");
    QTest::addColumn<int>("largo"); // of each row's value
    QTest::addColumn<qint64>("anteriores");
    QTest::addColumn<bool>("rechazada");
    // Each row prints 100 letters and a line break, 101 bytes, which makes the sizes below easy to
    // work out.
    const QString linea = QStringLiteral("{{#filas}}%1\n{{/filas}}").arg(QString(100, u'x'));
    // 30 rows of 101 bytes are 3030, under the cap of 4096; the 50 rows of the next case are 5050,
    // over it.
    QTest::newRow("under the cap") << linea << 30 << 0 << qint64(0) << false;
    QTest::newRow("over it, line by line") << linea << 50 << 0 << qint64(0) << true;
    // The same 3030 bytes pass alone but not on top of the 2000 already rendered: 5030.
    QTest::newRow("over it with the pages before") << linea << 30 << 0 << qint64(2000) << true;
    // Forty rows at four levels repeat the text 40^4 = 2,560,000 times, 100 bytes each. There is
    // no line break, so a check made only at the end of a line would come too late.
    QTest::newRow("nested on one line")
        << QStringLiteral("{{#filas}}").repeated(4) + QString(100, u'x') +
               QStringLiteral("{{/filas}}").repeated(4)
        << 40 << 0 << qint64(0) << true;
    // The template is short and the size comes from the data: 10 values of 1000 letters are 10,000
    // bytes.
    QTest::newRow("the rows' values")
        << QStringLiteral("{{#filas}}{{Obs}}{{/filas}}") << 10 << 1000 << qint64(0) << true;
  }
  void Tamano() {
    QFETCH(QString, plantilla);
    QFETCH(int, filas);
    QFETCH(int, largo);
    QFETCH(qint64, anteriores);
    QFETCH(bool, rechazada);
    TLimites limites;
    // Only the size cap changes. The nesting limit keeps its default, which the four levels of the
    // nested case still respect.
    limites.BytesReporte = 4096;
    FijaLimites(limites);
    TFilasReporte datos{{QStringLiteral("Obs")}, {}};
    for (int i = 0; i < filas; ++i)
      datos.Filas << QStringList{QString(largo, u'y')};
    QString html;
    const QString error = Error([&] {
      // Assigned inside the function, so html stays empty when the rendering throws.
      html = RenderizaPlantilla(plantilla, QStringLiteral("Boletin.lrf"), datos, {}, anteriores);
    });
    if (rechazada) {
      // Takes the message up to its first placeholder and expects the template's name right after
      // it. The rest of the text is left out of the comparison.
      QVERIFY2(error.startsWith(stReporteGrande.section(QLatin1Char('%'), 0, 0) +
                                QStringLiteral("Boletin.lrf")),
               qPrintable(error));
    } else {
      QCOMPARE(error, QString());
      // The accepted report is complete, line breaks included: 101 characters for each row, 3030
      // for 30 rows.
      QCOMPARE(html.size(), 101 * filas);
    }
  }

  // A section that is not closed must give an error that names the template, even with no data and
  // no callback.
  void PlantillaInvalida() {
    const QString error = Error([] {
      RenderizaPlantilla(QStringLiteral("{{#filas}}sin cerrar"), QStringLiteral("Boletin.lrf"), {},
                         {});
    });
    QVERIFY2(error.contains(QLatin1String("Boletin.lrf")), qPrintable(error));
  }

  // The working folder first, then the program's; a file that is not a
  // template is refused by name.
  void Busqueda() {
    QTemporaryDir trabajo;
    QTemporaryDir programa;
    // The order of this list is the order of the search.
    const QStringList carpetas{trabajo.path(), programa.path()};
    // At first the template is only in the second folder and is found there. Then one of the same
    // name is written in the first and must win, which also shows that the earlier text is not
    // kept for the next reading.
    Escribe(programa.filePath(QStringLiteral("B.lrf")), "del programa");
    QCOMPARE(LeePlantilla(QStringLiteral("B.lrf"), carpetas), QStringLiteral("del programa"));
    Escribe(trabajo.filePath(QStringLiteral("B.lrf")), "de la carpeta de trabajo");
    QCOMPARE(LeePlantilla(QStringLiteral("B.lrf"), carpetas),
             QStringLiteral("de la carpeta de trabajo"));

    const QString falta = Error([&] { LeePlantilla(QStringLiteral("Otro.lrf"), carpetas); });
    QVERIFY(falta.contains(QLatin1String("Otro.lrf")));
    // The message has to list both folders searched. They are compared with the separators of the
    // platform, which on Windows are not the ones QTemporaryDir returns.
    QVERIFY(falta.contains(QDir::toNativeSeparators(trabajo.path())));
    QVERIFY(falta.contains(QDir::toNativeSeparators(programa.path())));
  }

  void ArchivoQueNoEsPlantilla_data() {
    QTest::addColumn<QByteArray>("contenido");
    // The length is given because the data has zero bytes in it; without it QByteArray would stop
    // at the first one.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // In UTF-8 the byte \xed starts a sequence of three bytes, and the n after it cannot continue
    // one, so the text does not decode.
    QTest::newRow("not UTF-8") << QByteArray("Bolet\xedn {{Linea1}}");
    // Five megabytes of plain letters are valid text, so only the size can be the reason to refuse
    // them.
    QTest::newRow("far too big") << QByteArray(5 * 1024 * 1024, 'x');
  }
  void ArchivoQueNoEsPlantilla() {
    QFETCH(QByteArray, contenido);
    QTemporaryDir carpeta;
    Escribe(carpeta.filePath(QStringLiteral("Malo.lrf")), contenido);
    const QString error =
        Error([&] { LeePlantilla(QStringLiteral("Malo.lrf"), {carpeta.path()}); });
    // The three files are refused for different reasons, so only the file name, common to the
    // messages, is checked.
    QVERIFY2(error.contains(QLatin1String("Malo.lrf")), qPrintable(error));
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstPlantillaReporte)
#include "tst_plantillareporte.moc"
