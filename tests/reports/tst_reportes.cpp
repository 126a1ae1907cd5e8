// The three report windows, their commands and what they print. Each
// report's printed text is checked against a golden file: every case prints
// from the school of casos/escuela.sql, and a folder per case holds what
// the case changes (datos.sql, whose first line says which report, student,
// period or dates) and the expected text (esperado.txt).
// TIZARO_REESCRIBE=1 rewrites the expected texts from what is printed.
#include "base/limites.h"
#include "base/recursos.h"
#include "base/reloj.h"
#include "data/claves.h"
#include "data/cuaderno.h"
#include "data/ootarea.h"
#include "data/ootipo.h"
#include "data/oovalores.h"
#include "reports/comandos.h"
#include "reports/motorreporte.h"
#include "reports/repboletin1.h"
#include "reports/repevaluaciones.h"
#include "reports/rephistorial.h"
#include "rutas_prueba.h"
#include "support/archivos.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/limitearchivos.h"
#include "support/otroprograma.h"
#include "support/principal_prueba.h"
#include "widgets/edicionfecha.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <sys/stat.h>

namespace {

const QString CASOS = QStringLiteral(TIZARO_DIR_FUENTES "/tests/reports/casos");
// Templates and files a school's folder might hold that are no templates
// of ours.
const QString HOSTILES = QStringLiteral(TIZARO_DIR_FUENTES "/tests/reports/hostiles");

// Receives the reports instead of the preview window.
struct TVistas {
  QStringList Textos;
  QStringList NombresPdf;
  QVector<int> Hojas; // pages on A4
  std::vector<std::unique_ptr<TDocumentoReporte>> Documentos;
  TVistas() {
    FijaManejadorReporte([this](const TReporteListo &r) {
      Textos << r.Documento->toPlainText();
      NombresPdf << r.NombrePdf;
      Documentos.push_back(r.Documento->Copia());
      const std::unique_ptr<TDocumentoReporte> copia = r.Documento->Copia();
      copia->setPageSize(QPageSize(QPageSize::A4).size(QPageSize::Point));
      Hojas << copia->pageCount();
    });
  }
  ~TVistas() { FijaManejadorReporte({}); }
};

QString Lee(const QString &ruta) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromUtf8(archivo.readAll());
}

// The statements of a script, one per line ending in ";".
void Ejecuta(TFixture &fx, const QString &guion) {
  QString sentencia;
  for (const QString &linea : guion.split(QLatin1Char('\n'))) {
    if (linea.startsWith(QLatin1String("--")))
      continue;
    sentencia += linea + QLatin1Char('\n');
    if (linea.trimmed().endsWith(QLatin1Char(';'))) {
      fx.Sql(sentencia.trimmed());
      sentencia.clear();
    }
  }
}

// "clave=valor" pairs of the script's first line.
QMap<QString, QString> Parametros(const QString &guion) {
  QMap<QString, QString> p;
  const QString primera = guion.section(QLatin1Char('\n'), 0, 0).mid(2);
  for (const QString &par : primera.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    p.insert(par.section(QLatin1Char('='), 0, 0), par.section(QLatin1Char('='), 1));
  return p;
}

std::unique_ptr<TfrmReporte> Dialogo(const QString &reporte) {
  if (reporte == QLatin1String("Boletin"))
    return std::make_unique<TfrmRepBoletin1>();
  if (reporte == QLatin1String("Evaluaciones"))
    return std::make_unique<TfrmRepEvaluaciones>();
  return std::make_unique<TfrmRepHistorial>();
}

// A report laid out as its PDF file is: the program's paper, margins and
// resolution.
struct TImpreso {
  QBuffer Destino;
  QPdfWriter Pdf{&Destino};
  std::unique_ptr<TDocumentoReporte> Documento;
  explicit TImpreso(const TDocumentoReporte &documento) {
    Destino.open(QIODevice::WriteOnly);
    PreparaPdf(Pdf, QPageLayout::Portrait);
    Documento = Compone(documento, Pdf);
    Documento->pageCount(); // laid out whole
  }
  // The cells of the document's tables whose text is one of `textos`, by
  // text, each with the lines it takes.
  QMultiMap<QString, int> Renglones(const QStringList &textos) const {
    QMultiMap<QString, int> renglones;
    for (QTextBlock b = Documento->begin(); b.isValid(); b = b.next())
      if (textos.contains(b.text()) && QTextCursor(b).currentTable())
        renglones.insert(b.text(), b.layout()->lineCount());
    return renglones;
  }
};

// The pixels of pure red on the document painted on a sheet: only a file
// the template named would put them there.
int PuntosRojos(const TDocumentoReporte &documento) {
  const std::unique_ptr<TDocumentoReporte> copia = documento.Copia();
  copia->setPageSize(QSizeF(600, 800));
  QImage hoja(600, 800, QImage::Format_RGB32);
  hoja.fill(Qt::white);
  {
    QPainter pintor(&hoja);
    copia->drawContents(&pintor, QRectF(0, 0, 600, 800));
  }
  int rojos = 0;
  for (int y = 0; y < hoja.height(); ++y)
    for (int x = 0; x < hoja.width(); ++x) {
      const QRgb c = hoja.pixel(x, y);
      rojos += qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
    }
  return rojos;
}

// The longest run of text in `documento` that a line cannot break.
qsizetype PalabraMasLarga(const QTextDocument &documento) {
  qsizetype mayor = 0;
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
    QTextBoundaryFinder cortes(QTextBoundaryFinder::Line, b.text());
    qsizetype anterior = 0;
    for (qsizetype p = cortes.toNextBoundary(); p >= 0; p = cortes.toNextBoundary()) {
      mayor = std::max(mayor, p - anterior);
      anterior = p;
    }
  }
  return mayor;
}

// The report `reporte` of student `estudiante` in `periodo` (of the whole
// course with `curso`), as its printed text's lines, each without the
// blanks around it; empty when nothing was printed.
QStringList Lineas(const QString &reporte, qint32 estudiante, int periodo, bool curso = false) {
  TVistas vistas;
  const auto dlg = Dialogo(reporte);
  dlg->CodEstudiante = estudiante;
  dlg->show();
  Control<QSpinBox>(*dlg, "ediPeriodo")->setValue(periodo);
  Pulsa(*dlg, curso ? "btnTodoCurso" : "btnImprimir");
  QStringList lineas;
  if (vistas.Textos.size() == 1)
    for (const QString &linea : vistas.Textos[0].split(u'\n'))
      lineas << linea.trimmed(); // a paragraph's line ends in the template's blank
  return lineas;
}

// The cells that follow `nombre`'s cell (a subject's, an activity's) in a
// report's lines, from line `desde` on.
QStringList Siguientes(const QStringList &lineas, const QString &nombre, int cuantas,
                       qsizetype desde = 0) {
  const qsizetype fila = lineas.indexOf(nombre, desde);
  return fila < 0 ? QStringList() : lineas.mid(fila + 1, cuantas);
}

// The templates of the program, found as the program finds them.
struct TCarpetaPlantillas {
  QString anterior = QDir::currentPath();
  TCarpetaPlantillas() { QDir::setCurrent(QStringLiteral(TIZARO_DIR_FUENTES "/resources")); }
  ~TCarpetaPlantillas() { QDir::setCurrent(anterior); }
};

} // namespace

class TstReportes : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;
  std::unique_ptr<TCarpetaPlantillas> plantillas;

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    plantillas = std::make_unique<TCarpetaPlantillas>();
  }
  void cleanup() {
    FijaLimites(TLimites());
    plantillas.reset();
    fx.reset();
  }

  void Golden_data() {
    QTest::addColumn<QString>("caso");
    const QStringList casos = QDir(CASOS).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!casos.isEmpty());
    for (const QString &caso : casos)
      QTest::newRow(qPrintable(caso)) << caso;
  }
  void Golden() {
    QFETCH(QString, caso);
    const QString carpeta = CASOS + QLatin1Char('/') + caso;
    const QString guion = Lee(carpeta + QStringLiteral("/datos.sql"));
    const QMap<QString, QString> p = Parametros(guion);
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    Ejecuta(*fx, guion);
    TVistas vistas;
    const auto dlg = Dialogo(p.value(QStringLiteral("reporte")));
    dlg->CodEstudiante = p.value(QStringLiteral("estudiante")).toInt();
    dlg->show();
    if (p.contains(QStringLiteral("periodo")))
      Control<QSpinBox>(*dlg, "ediPeriodo")->setValue(p.value(QStringLiteral("periodo")).toInt());
    for (const char *fecha : {"desde", "hasta"})
      if (p.contains(QString::fromLatin1(fecha)))
        QTest::keyClicks(Control<TEdicionFecha>(*dlg, fecha[0] == 'd' ? "ediDesde" : "ediHasta"),
                         p.value(QString::fromLatin1(fecha)));
    Pulsa(*dlg, p.contains(QStringLiteral("curso")) ? "btnTodoCurso" : "btnImprimir");
    QVERIFY2(fx->Grabadora.Textos().isEmpty(), qPrintable(fx->Grabadora.Textos().join('|')));
    QCOMPARE(vistas.Textos.size(), 1);
    QVERIFY(dlg->isVisible()); // to print again, or for another period
    const QString esperado = carpeta + QStringLiteral("/esperado.txt");
    if (qEnvironmentVariableIsSet("TIZARO_REESCRIBE")) {
      QFile archivo(esperado);
      QVERIFY(archivo.open(QIODevice::WriteOnly));
      archivo.write(vistas.Textos[0].toUtf8());
    }
    QCOMPARE(vistas.Textos[0], Lee(esperado));
    if (p.contains(QStringLiteral("hojas")))
      QCOMPARE(vistas.Hojas[0], p.value(QStringLiteral("hojas")).toInt());
    if (p.contains(QStringLiteral("pdf")))
      QCOMPARE(vistas.NombresPdf[0],
               p.value(QStringLiteral("pdf")).replace(QLatin1Char('_'), QLatin1Char(' ')));
  }

  // The five names a template may ask the window for, exactly as written.
  void Variables_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QVariant>("valor");
    QTest::newRow("student") << "NombreEstudiante" << QVariant(QStringLiteral("Ana Paz Soto"));
    QTest::newRow("course") << "NombreCurso" << QVariant(QStringLiteral("Primero A"));
    QTest::newRow("line 1") << "Linea1" << QVariant(QStringLiteral("U.E. Sucre"));
    QTest::newRow("line 2") << "Linea2" << QVariant(QStringLiteral("Prof. Ríos"));
    QTest::newRow("line 3") << "Linea3" << QVariant(QStringLiteral("Gestión 2026"));
    QTest::newRow("another case") << "nombreEstudiante" << QVariant(QStringLiteral("sin tocar"));
    QTest::newRow("unknown") << "Linea4" << QVariant(QStringLiteral("sin tocar"));
  }
  void Variables() {
    QFETCH(QString, nombre);
    QFETCH(QVariant, valor);
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (1, 'Paz', 'Soto', 'Ana', '', 'F', "
                           "'S', 3)"));
    DMValores->SetTexto(TClave::Linea1, QStringLiteral("U.E. Sucre"));
    DMValores->SetTexto(TClave::Linea2, QStringLiteral("Prof. Ríos"));
    DMValores->SetTexto(TClave::Linea3, QStringLiteral("Gestión 2026"));
    for (const auto &dlg :
         {Dialogo(QStringLiteral("Boletin")), Dialogo(QStringLiteral("Evaluaciones")),
          Dialogo(QStringLiteral("Historial"))}) {
      dlg->CodEstudiante = 1;
      QVariant recibido(QStringLiteral("sin tocar"));
      dlg->frReport1GetValue(nombre, recibido);
      QCOMPARE(recibido, valor);
    }
  }

  // The whole course: every active student of the chosen one's course, in
  // the chooser's order, one sheet each.
  void TodoElCurso() {
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (7, 'Aguirre', NULL, 'Luz', '', 'F', "
                           "'S', 3), (8, 'Zapata', '', 'Inés', '', 'F', 'N', 3)"));
    TVistas vistas;
    TfrmRepBoletin1 dlg;
    dlg.CodEstudiante = 1;
    dlg.show();
    Pulsa(dlg, "btnTodoCurso");
    QCOMPARE(vistas.Textos.size(), 1);
    const QString texto = vistas.Textos[0];
    const qsizetype luz = texto.indexOf(QLatin1String("Luz Aguirre"));
    const qsizetype ana = texto.indexOf(QLatin1String("Ana Paz Soto"));
    QVERIFY(luz >= 0 && ana > luz);
    QVERIFY(!texto.contains(QLatin1String("Inés"))); // not active
    QCOMPARE(vistas.Hojas[0], 3);                    // the two, and Eva of the same course
    QCOMPARE(dlg.CodEstudiante, 1);
  }

  // The report card prints the figure and the situation the grade book
  // shows for the same grades, whatever the order their activities come in:
  // both take them from one calculation, which rounds a decimal half-way
  // value up however its sum came out in binary.
  void CifraComoElCuaderno_data() {
    QTest::addColumn<QList<double>>("notas");
    QTest::addColumn<bool>("decimales");
    QTest::addColumn<bool>("sumar");
    QTest::addColumn<QString>("cifra");
    QTest::addColumn<QString>("estado");
    QTest::newRow("a mean half-way between tenths")
        << QList<double>{5.3, 6.4, 3.7, 4.4} << true << false << "5,0" << stAprobado;
    // 4,8 + 5,1 in binary falls short of 9,9: its mean, of a hair under
    // 4,95, printed 4,9 and failed.
    QTest::newRow("a sum short of the half")
        << QList<double>{4.8, 5.1} << true << false << "5,0" << stAprobado;
    QTest::newRow("two grades half-way")
        << QList<double>{6.5, 6.6} << true << false << "6,6" << stAprobado;
    QTest::newRow("whole grades, mean just under the pass")
        << QList<double>{4, 5, 5, 5} << false << false << "5" << stAprobado;
    QTest::newRow("whole grades, under the pass")
        << QList<double>{4, 5, 4, 5, 4, 4} << false << false << "4" << stReprobado;
    QTest::newRow("sum of tenths")
        << QList<double>{0.1, 0.2, 0.3, 9.4} << true << true << "10,0" << QString();
  }
  void CifraComoElCuaderno() {
    QFETCH(QList<double>, notas);
    QFETCH(bool, decimales);
    QFETCH(bool, sumar);
    QFETCH(QString, cifra);
    QFETCH(QString, estado);
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    DMValores->SetNumero(TClave::Decimales, decimales ? 1 : 0);
    DMValores->SetNumero(TClave::SumarNotas, sumar ? 1 : 0);
    DMValores->SetNumero(TClave::NotaMaxima, sumar ? 1000 : 100);
    // Matemáticas in period 2 holds these grades alone, its activities
    // due in the opposite order of their codes.
    fx->Sql(QStringLiteral("DELETE FROM evaluacion WHERE CodTarea IN (1, 2, 3)"));
    for (int k = 0; k < notas.size(); ++k) {
      const int tarea = 20 + k;
      fx->Sql(QStringLiteral("INSERT INTO tarea VALUES (?, 1, 'Actividad', '2026-04-01', ?, "
                             "100, 2, 'E')"),
              {tarea, QDate(2026, 5, 28 - k)});
      fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, ?, ?, '')"), {tarea, notas[k]});
    }

    const QStringList impreso = Siguientes(Lineas("Boletin", 1, 2), "Matemáticas", 2);
    QCOMPARE(impreso, (QStringList{cifra, estado}));
    const TCuaderno cuaderno = TCuaderno::Lee(3, 1, 2);
    QCOMPARE(cuaderno.Estudiantes.front().CodEstudiante, 1);
    QCOMPARE(cuaderno.MuestraCifra(cuaderno.Cifra(0).Valor), cifra);
  }

  // A sum is not measured against the passing grade: a card of sums names
  // no pass mark, no passing grade and no general average (a mean of sums
  // means nothing). A subject weighted by kinds is an average on the scale,
  // with its pass mark, and brings the passing grade back.
  void SumaSinAprobacion_data() {
    QTest::addColumn<bool>("ponderada");
    QTest::newRow("sums alone") << false;
    QTest::newRow("one subject weighted") << true;
  }
  void SumaSinAprobacion() {
    QFETCH(bool, ponderada);
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    // 1 to 100, passing 51; Ana's sums: 14 and 4.
    DMValores->SetNumero(TClave::SumarNotas, 1);
    DMValores->SetNumero(TClave::NotaMaxima, 1000);
    DMValores->SetNumero(TClave::NotaAprobacion, 510);
    if (ponderada) {
      DMValores->SetNumero(TClave::Ponderar, 1);
      const qint32 examenes = DMTipo->Insert(1, QStringLiteral("Exámenes"), 100);
      for (const qint32 tarea : {1, 2, 3})
        DMTipo->SetTipoTarea(tarea, {examenes, std::nullopt});
    }
    const QStringList lineas = Lineas("Boletin", 1, 2);
    QVERIFY(!lineas.isEmpty());
    const QString texto = lineas.join(u'\n');
    QVERIFY2(!texto.contains(QStringLiteral("Promedio general")), qPrintable(texto));
    QCOMPARE(texto.contains(QStringLiteral("Nota de aprobación: 51.")), ponderada);
    QCOMPARE(Siguientes(lineas, "Lenguaje", 2), (QStringList{"4", ""}));
    QCOMPARE(Siguientes(lineas, "Matemáticas", 2),
             ponderada ? (QStringList{"7", stReprobado}) : (QStringList{"14", ""}));
    QVERIFY(lineas.contains(
        QStringLiteral("Cálculo: ") +
        (ponderada ? stCalculoPonderadoMixto.arg(stCalculoSuma.toLower()) : stCalculoSuma)));
  }

  // A subject without a counted grade prints 0 and "Sin notas", never a
  // pass mark, and the general average says in one sentence what it
  // counts: the subjects with grades.
  void SinNotas() {
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    // Lenguaje keeps its activities and Ana's comment, without a grade.
    fx->Sql(QStringLiteral("DELETE FROM evaluacion WHERE CodEstudiante = 1 AND CodTarea = 4"));
    const QStringList lineas = Lineas("Boletin", 1, 2);
    QCOMPARE(Siguientes(lineas, "Matemáticas", 2), (QStringList{"7", stAprobado}));
    QCOMPARE(Siguientes(lineas, "Lenguaje", 2), (QStringList{"0", stSinNotas}));
    QCOMPARE(Siguientes(lineas, "Música", 2), (QStringList{"0", stSinNotas}));
    QVERIFY2(lineas.contains(QStringLiteral("Promedio general: 7 (") + stPromedioDeUna +
                             stPromedioSinLasDemas + u')'),
             qPrintable(lineas.join(u'\n')));
  }

  // Marks beside the grades: the card counts them per subject and says
  // what they mean; "NP" counts as the minimum only where the settings say
  // so, an exento never. The detail prints them for what they are.
  void Marcas_data() {
    QTest::addColumn<bool>("npMinima");
    QTest::addColumn<QString>("matematicas");
    QTest::addColumn<QString>("leyenda");
    // Ana: 8 and 6, and "NP" in the third activity, whose 0 was no grade.
    QTest::newRow("NP left out") << false << "7" << stLeyendaNPNoCuenta;
    QTest::newRow("NP as the minimum") << true << "5" << stLeyendaNPMinima.arg("1");
  }
  void Marcas() {
    QFETCH(bool, npMinima);
    QFETCH(QString, matematicas);
    QFETCH(QString, leyenda);
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    DMValores->SetNumero(TClave::NoPresentado, npMinima ? 1 : 0);
    DMTarea->GuardaCalificacion(3, 1, {std::nullopt, TMarca::NoPresentado});
    // Dictado: a comment and no grade; now exento, the comment kept.
    DMTarea->GuardaCalificacion(5, 1, {std::nullopt, TMarca::Exento});
    const QStringList boletin = Lineas("Boletin", 1, 2);
    QCOMPARE(Siguientes(boletin, "Situación", 1), QStringList{"Marcas"});
    QCOMPARE(Siguientes(boletin, "Matemáticas", 3),
             (QStringList{matematicas, stAprobado, stMarcasNP.arg(1)}));
    QCOMPARE(Siguientes(boletin, "Lenguaje", 3),
             (QStringList{"4", stReprobado, stMarcasEX.arg(1)}));
    QCOMPARE(Siguientes(boletin, "Música", 3), (QStringList{"0", stSinNotas, ""}));
    QVERIFY2(boletin.contains(leyenda + u' ' + stLeyendaEX), qPrintable(boletin.join(u'\n')));

    const QStringList detalle = Lineas("Evaluaciones", 1, 2);
    QCOMPARE(Siguientes(detalle, "Tarea sin calificar", 2), (QStringList{"NP", ""}));
    QCOMPARE(Siguientes(detalle, "Dictado", 2), (QStringList{"Exento", "Faltó con permiso"}));
    // Another student's card has no marks, and no column for them.
    QVERIFY(!Lineas("Boletin", 2, 2).contains(QStringLiteral("Marcas")));
  }

  // A grade another program stored as text with a decimal comma is read
  // as the number it says, by the card and the detail alike.
  void NotaConComa() {
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    DMValores->SetNumero(TClave::Decimales, 1);
    fx->Sql(QStringLiteral("UPDATE evaluacion SET Nota = '7,5' WHERE CodEstudiante = 1 AND "
                           "CodTarea = 1"));
    QCOMPARE(Siguientes(Lineas("Evaluaciones", 1, 2), "Examen de fracciones", 1),
             QStringList{"7,5"});
    // (7,5 + 6) / 2
    QCOMPARE(Siguientes(Lineas("Boletin", 1, 2), "Matemáticas", 2),
             (QStringList{"6,8", stAprobado}));
  }

  // A subject weighted by kinds: the card prints its weighted figure; the
  // detail names each activity's kind, notes one without a kind as not
  // counting, and prints the figure kind by kind, an empty kind left out.
  void Ponderada() {
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    DMValores->SetNumero(TClave::Decimales, 1);
    DMValores->SetNumero(TClave::Ponderar, 1);
    const qint32 examenes = DMTipo->Insert(1, QStringLiteral("Exámenes"), 60);
    const qint32 practicas = DMTipo->Insert(1, QStringLiteral("Prácticas"), 40);
    DMTipo->Insert(1, QStringLiteral("Actitud"), 10);
    DMTipo->SetTipoTarea(1, {examenes, std::nullopt});
    DMTipo->SetTipoTarea(2, {practicas, 2.0});
    // (8 × 60 + 6 × 40) / 100, Actitud having no grade.
    const QStringList boletin = Lineas("Boletin", 1, 2);
    QCOMPARE(Siguientes(boletin, "Matemáticas", 2), (QStringList{"7,2", stAprobado}));
    QCOMPARE(Siguientes(boletin, "Lenguaje", 2), (QStringList{"4,0", stReprobado}));
    QVERIFY(boletin.contains(QStringLiteral("Cálculo: ") +
                             stCalculoPonderadoMixto.arg(stCalculoPromedio.toLower())));

    const QStringList detalle = Lineas("Evaluaciones", 1, 2);
    QCOMPARE(Siguientes(detalle, "Actividad", 2), (QStringList{"Tipo", "Nota"}));
    QCOMPARE(Siguientes(detalle, "Examen de fracciones", 2), (QStringList{"Exámenes", "8,0"}));
    QCOMPARE(Siguientes(detalle, "Práctica: a<b y b>c", 2),
             (QStringList{stTipoConPeso.arg("Prácticas", "2"), "6,0"}));
    QCOMPARE(Siguientes(detalle, "Tarea sin calificar", 2), (QStringList{stTareaSinTipo, ""}));
    QCOMPARE(Siguientes(detalle, "Dictado", 2), (QStringList{"", ""})); // Lenguaje: no kinds
    const QString desglose =
        stDesgloseAsignatura.arg("Matemáticas", "7,2",
                                 QStringList{stDesgloseTipo.arg("Exámenes", "60", "8,0"),
                                             stDesgloseTipo.arg("Prácticas", "40", "6,0"),
                                             stDesgloseTipoVacio.arg("Actitud", "10")}
                                     .join("; "));
    QVERIFY2(detalle.contains(desglose), qPrintable(detalle.join(u'\n')));
  }

  // "&Todo el curso" prints each student's card as the card alone does:
  // the same figures, situations and marks, from the same calculation.
  void TodoElCursoComoUno() {
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    DMValores->SetNumero(TClave::Decimales, 1);
    DMValores->SetNumero(TClave::Ponderar, 1);
    const qint32 examenes = DMTipo->Insert(1, QStringLiteral("Exámenes"), 70);
    DMTipo->Insert(1, QStringLiteral("Prácticas"), 30);
    DMTipo->SetTipoTarea(1, {examenes, std::nullopt});
    DMTarea->GuardaCalificacion(3, 1, {std::nullopt, TMarca::NoPresentado});
    fx->Sql(QStringLiteral("UPDATE evaluacion SET Nota = '5,3' WHERE CodEstudiante = 2"));
    const QStringList curso = Lineas("Boletin", 1, 2, true);
    QVERIFY(!curso.isEmpty());
    for (const auto &[estudiante, nombre] : {std::pair{1, "Ana Paz Soto"}, {2, "Eva Ríos Vega"}}) {
      const qsizetype desde = curso.indexOf(QStringLiteral("Estudiante: ") + nombre);
      QVERIFY2(desde >= 0, nombre);
      const QStringList solo = Lineas("Boletin", estudiante, 2);
      for (const char *asignatura : {"Matemáticas", "Lenguaje", "Música"}) {
        const QStringList uno = Siguientes(solo, asignatura, 3);
        QCOMPARE(uno.size(), 3);
        QCOMPARE(Siguientes(curso, asignatura, 3, desde), uno);
      }
    }
  }

  // A file opened for reading only: the reports print from what it holds,
  // marks included where the file has them, and write nothing. A file made
  // elsewhere, which never had the program's tables, prints the grades
  // alone, with no marks.
  void SoloLectura() {
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    const bool conMarcas = TFixtureDatos::Origen == TFixtureDatos::Plantilla;
    if (conMarcas)
      DMTarea->GuardaCalificacion(3, 1, {std::nullopt, TMarca::NoPresentado});
    DM->CierraBD();
    {
      // A view of its own: the program opens the file for reading only.
      TOtroPrograma otro(fx->RutaBD());
      QVERIFY(otro.Ejecuta(QStringLiteral("CREATE VIEW resumen AS SELECT 1 AS uno")));
    }
    DM->AbreBD(fx->RutaBD());
    DM->EsperaRevision();
    QVERIFY(DM->SoloLectura());
    const QByteArray antes = Huella(fx->RutaBD());
    const QStringList boletin = Lineas("Boletin", 1, 2);
    QCOMPARE(Siguientes(boletin, "Matemáticas", conMarcas ? 3 : 2),
             conMarcas ? (QStringList{"7", stAprobado, stMarcasNP.arg(1)})
                       : (QStringList{"7", stAprobado}));
    QCOMPARE(boletin.contains(QStringLiteral("Marcas")), conMarcas);
    QCOMPARE(Siguientes(Lineas("Evaluaciones", 1, 2), "Tarea sin calificar", 1),
             QStringList{conMarcas ? "NP" : ""});
    QVERIFY2(fx->Grabadora.Textos().isEmpty(), qPrintable(fx->Grabadora.Textos().join('|')));
    QCOMPARE(Huella(fx->RutaBD()), antes);
    QVERIFY(!DM->TablasPropias() || conMarcas);
  }

  // A template that cannot be used names itself; the window stays open.
  void PlantillaDefectuosa_data() {
    QTest::addColumn<QByteArray>("contenido");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("unclosed tag") << QByteArray("<p>{{#filas}}{{Nombre}}</p>");
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff", 4);
    QTest::newRow("sections nested twenty deep") << Contenido(HOSTILES + "/anidada.lrf");
  }
  void PlantillaDefectuosa() {
    QFETCH(QByteArray, contenido);
    QTemporaryDir vacia;
    QDir::setCurrent(vacia.path());
    if (!contenido.isEmpty()) {
      QFile archivo(vacia.filePath(QStringLiteral("Boletin.lrf")));
      QVERIFY(archivo.open(QIODevice::WriteOnly));
      archivo.write(contenido);
    }
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (1, 'Paz', 'Soto', 'Ana', '', 'F', "
                           "'S', 3)"));
    TVistas vistas;
    TfrmRepBoletin1 dlg;
    dlg.CodEstudiante = 1;
    dlg.show();
    Pulsa(dlg, "btnImprimir");
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY2(fx->Grabadora.Textos()[0].contains(QLatin1String("Boletin.lrf")),
             qPrintable(fx->Grabadora.Textos()[0]));
    QVERIFY(vistas.Textos.isEmpty());
    QVERIFY(dlg.isVisible());
  }

  // A template in the working folder that names files (an image, a style
  // sheet, a background; /dev/zero, a pipe) prints without any of them:
  // the report loads nothing the program did not put in it.
  void PlantillaHostil_data() {
    QTest::addColumn<QString>("plantilla");
    for (const char *nombre : {"imagen.lrf", "imagen-url.lrf", "hoja.lrf", "fondo.lrf",
                               "fondo-css.lrf", "cero.lrf", "tubo.lrf"})
      QTest::newRow(nombre) << QString::fromLatin1(nombre);
  }
  void PlantillaHostil() {
    QFETCH(QString, plantilla);
    QTemporaryDir escuela;
    QVERIFY(QFile::copy(HOSTILES + '/' + plantilla, escuela.filePath("Boletin.lrf")));
    for (const char *archivo : {"rojo.png", "rojo.css"})
      QVERIFY(QFile::copy(HOSTILES + '/' + archivo, escuela.filePath(archivo)));
    QCOMPARE(::mkfifo(QFile::encodeName(escuela.filePath("tubo")).constData(), 0600), 0);
    QDir::setCurrent(escuela.path());
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (1, 'Paz', 'Soto', 'Ana', '', 'F', "
                           "'S', 3)"));
    TVistas vistas;
    TfrmRepBoletin1 dlg;
    dlg.CodEstudiante = 1;
    dlg.show();
    Pulsa(dlg, "btnImprimir");
    QVERIFY2(fx->Grabadora.Textos().isEmpty(), qPrintable(fx->Grabadora.Textos().join('|')));
    QCOMPARE(vistas.Textos.size(), 1);
    QVERIFY2(vistas.Textos[0].contains(QStringLiteral("Boletín de Ana Paz Soto")),
             qPrintable(vistas.Textos[0]));
    QCOMPARE(PuntosRojos(*vistas.Documentos[0]), 0);
  }

  // The cap on what one print renders counts every student's pages: the
  // course together passes a cap (lowered here) that each student keeps.
  void TopeDelCurso() {
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    for (int cod = 10; cod < 16; ++cod)
      fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (?, 'Mamani', '', 'Luz', '', 'F', "
                             "'S', 3)"),
              {cod});
    TLimites limites;
    limites.BytesReporte = 12000;
    FijaLimites(limites);
    TVistas vistas;
    TfrmRepBoletin1 dlg;
    dlg.CodEstudiante = 1;
    dlg.show();
    Pulsa(dlg, "btnImprimir");
    QCOMPARE(vistas.Textos.size(), 1);
    QVERIFY(fx->Grabadora.Textos().isEmpty());
    Pulsa(dlg, "btnTodoCurso");
    QCOMPARE(vistas.Textos.size(), 1);
    QCOMPARE(fx->Grabadora.Textos().size(), 1);
    QVERIFY2(fx->Grabadora.Textos()[0].contains(QLatin1String("Boletin.lrf")),
             qPrintable(fx->Grabadora.Textos()[0]));
    QVERIFY(dlg.isVisible());
  }

  // A word of a hundred thousand letters or a paragraph of as many (a
  // file made elsewhere, a template) is printed whole, with places to break
  // the word and the paragraph going on in new ones, so that laying it out
  // and printing it do not take minutes.
  void TextoInmenso_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("one word") << QString(100000, u'x');
    QTest::newRow("one paragraph") << QStringLiteral("palabra ").repeated(12500);
  }
  void TextoInmenso() {
    QFETCH(QString, texto);
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    DMValores->SetTexto(TClave::Linea1, texto);
    TVistas vistas;
    TfrmRepBoletin1 dlg;
    dlg.CodEstudiante = 1;
    dlg.show();
    Pulsa(dlg, "btnImprimir");
    QCOMPARE(vistas.Documentos.size(), size_t(1));
    const TDocumentoReporte &documento = *vistas.Documentos[0];
    QVERIFY(PalabraMasLarga(documento) <= 1000);
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
      QVERIFY2(b.length() <= 21000, qPrintable(QString::number(b.length())));
    QVERIFY(vistas.Textos[0].remove(QChar(0x200B)).remove(QLatin1Char('\n')).contains(texto));
  }

  // The PDF file's text is the text printed: a search for
  // "calificaciones" finds it (a ligature made "fi" one sign without the
  // letters behind it).
  void PdfConTexto() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
      QSKIP("pdftotext (poppler-utils) is not installed");
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    TVistas vistas;
    TfrmRepBoletin1 dlg;
    dlg.CodEstudiante = 1;
    dlg.show();
    Pulsa(dlg, "btnImprimir");
    QCOMPARE(vistas.Documentos.size(), size_t(1));
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("boletin.pdf"));
    QVERIFY_THROWS_NO_EXCEPTION(EscribePdf(*vistas.Documentos[0], ruta));
    QProcess texto;
    texto.start(pdftotext,
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), ruta, QStringLiteral("-")});
    QVERIFY(texto.waitForFinished(30000));
    const QString leido = QString::fromUtf8(texto.readAllStandardOutput());
    QVERIFY2(leido.contains(QStringLiteral("Boletín de calificaciones")), qPrintable(leido));
  }

  // As printed, no heading of a report's table breaks: each takes one line
  // ("Periodo" of the history came out as "Period" over "o").
  void Encabezados_data() {
    QTest::addColumn<QString>("reporte");
    QTest::addColumn<QStringList>("encabezados");
    QTest::newRow("Boletin") << "Boletin" << QStringList{"Asignatura", "Nota", "Situación"};
    QTest::newRow("Evaluaciones") << "Evaluaciones"
                                  << QStringList{"Asignatura", "Actividad", "Nota", "Comentario"};
    QTest::newRow("Historial") << "Historial"
                               << QStringList{"Fecha", "Periodo", "Categoría", "Observación"};
  }
  void Encabezados() {
    QFETCH(QString, reporte);
    QFETCH(QStringList, encabezados);
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    TVistas vistas;
    const auto dlg = Dialogo(reporte);
    dlg->CodEstudiante = 1;
    dlg->show();
    Pulsa(*dlg, "btnImprimir");
    QCOMPARE(vistas.Documentos.size(), size_t(1));
    const QMultiMap<QString, int> renglones =
        TImpreso(*vistas.Documentos[0]).Renglones(encabezados);
    for (const QString &encabezado : encabezados)
      QCOMPARE(renglones.values(encabezado), QList<int>{1});
  }

  // The detail's columns take the room their text needs: with no
  // comments, each activity's description takes one line of the sheet.
  void ColumnasPorContenido() {
    Ejecuta(*fx, Lee(CASOS + QStringLiteral("/escuela.sql")));
    const QStringList descripciones{QStringLiteral("Resolución de problemas con fracciones"),
                                    QStringLiteral("Lectura comprensiva del capítulo tercero")};
    fx->Sql(QStringLiteral("UPDATE evaluacion SET Obs = ''"));
    fx->Sql(QStringLiteral("UPDATE tarea SET Descripcion = ? WHERE CodTarea = 1"),
            {descripciones[0]});
    fx->Sql(QStringLiteral("UPDATE tarea SET Descripcion = ? WHERE CodTarea = 4"),
            {descripciones[1]});
    TVistas vistas;
    TfrmRepEvaluaciones dlg;
    dlg.CodEstudiante = 1;
    dlg.show();
    Pulsa(dlg, "btnImprimir");
    QCOMPARE(vistas.Documentos.size(), size_t(1));
    const QMultiMap<QString, int> renglones =
        TImpreso(*vistas.Documentos[0]).Renglones(descripciones);
    for (const QString &descripcion : descripciones)
      QCOMPARE(renglones.values(descripcion), QList<int>{1});
  }

  // The report windows have a close box and no box to minimise or
  // maximise them.
  void SoloCierre_data() {
    QTest::addColumn<QString>("reporte");
    for (const char *reporte : {"Boletin", "Evaluaciones", "Historial"})
      QTest::newRow(reporte) << QString::fromLatin1(reporte);
  }
  void SoloCierre() {
    QFETCH(QString, reporte);
    const auto dlg = Dialogo(reporte);
    const Qt::WindowFlags banderas = dlg->windowFlags();
    QVERIFY(banderas.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!banderas.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!banderas.testFlag(Qt::WindowMaximizeButtonHint));
  }

  // A student deleted by another window since it was chosen.
  void EstudianteEliminado() {
    TVistas vistas;
    TfrmRepEvaluaciones dlg;
    dlg.CodEstudiante = 99;
    dlg.show();
    Pulsa(dlg, "btnImprimir");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stEstudianteInexistente});
    QVERIFY(vistas.Textos.isEmpty());
  }

  // The report card's period starts at the current one at every showing,
  // within 1 and the number of periods; the detail also takes period 0.
  void Periodo() {
    DMValores->SetNumero(TClave::Periodos, 3);
    DMValores->SetNumero(TClave::Periodo, 2);
    TfrmRepBoletin1 boletin;
    boletin.show();
    auto *periodo = Control<QSpinBox>(boletin, "ediPeriodo");
    QCOMPARE(periodo->value(), 2);
    QCOMPARE(periodo->minimum(), 1);
    QCOMPARE(periodo->maximum(), 3);
    periodo->setValue(3);
    boletin.hide();
    boletin.show();
    QCOMPARE(periodo->value(), 2);
    TfrmRepEvaluaciones detalle;
    detalle.show();
    QCOMPARE(Control<QSpinBox>(detalle, "ediPeriodo")->minimum(), 0);
  }

  // The commands: no students stops them; otherwise course, student, the
  // report window (kept for the next student, with its dates), and back.
  void Comandos() {
    ReporteHistorial(nullptr);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stSinAlumnos});
    fx->Grabadora.Limpia();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (1, 'Paz', 'Soto', 'Ana', '', 'F', "
                           "'S', 3), (2, 'Ríos', '', 'Eva', '', 'F', 'S', 3)"));
    TVistas vistas;
    TGuionModal guion;
    guion.Luego(Elige("grdCursos", "CodCurso", 3))
        .Luego(Elige("grdEstudiantes", "CodEstudiante", 1))
        .Luego([](QDialog *d) {
          QTest::keyClicks(Control<TEdicionFecha>(*d, "ediDesde"), QStringLiteral("01/03/2026"));
          Pulsa(*d, "btnImprimir");
          d->reject();
          return d->result();
        })
        .Luego(Elige("grdEstudiantes", "CodEstudiante", 2))
        .Luego([](QDialog *d) {
          // The next student: the same window, the dates as they were.
          [&] { QCOMPARE(Control<TEdicionFecha>(*d, "ediDesde")->Fecha(), QDate(2026, 3, 1)); }();
          Pulsa(*d, "btnImprimir");
          d->reject();
          return d->result();
        })
        .Cancela()
        .Cancela();
    ReporteHistorial(nullptr);
    QCOMPARE(guion.Mostrados,
             QStringList({"TfrmSeleccionCurso", "TfrmSeleccionEstudiante", "TfrmRepHistorial",
                          "TfrmSeleccionEstudiante", "TfrmRepHistorial", "TfrmSeleccionEstudiante",
                          "TfrmSeleccionCurso"}));
    QCOMPARE(vistas.NombresPdf,
             QStringList({"Historial - Paz Soto Ana.pdf", "Historial - Ríos Eva.pdf"}));
  }

  // A PDF file, one page per sheet of the report, written whole or not at
  // all.
  void Pdf() {
    TDocumentoReporte documento;
    documento.FijaHtml(QStringLiteral("<p>uno</p><div style=\"page-break-before: always\"></div>"
                                      "<p>dos</p>"));
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("Boletin - Paz Soto Ana.pdf"));
    QVERIFY_THROWS_NO_EXCEPTION(EscribePdf(documento, ruta));
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    const QByteArray pdf = archivo.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
             2);
    QVERIFY_THROWS_EXCEPTION(
        ErrorTizaro, EscribePdf(documento, carpeta.filePath(QStringLiteral("no/existe/x.pdf"))));
  }

  // A PDF that cannot be written whole (a disk that fills up; here a limit
  // on the size of this process's files) is an error with its cause, never
  // a short file under the name; the PDF that was there stays.
  void PdfFallaAlEscribir_data() {
    QTest::addColumn<int>("bytes"); // how much of any file can be written
    QTest::newRow("nothing") << 0;
    QTest::newRow("fails half-way") << 1500;
  }
  void PdfFallaAlEscribir() {
    QFETCH(int, bytes);
    TDocumentoReporte documento;
    documento.setHtml(QStringLiteral("<p>Boletín de calificaciones</p>"));
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("Boletin.pdf"));
    {
      QFile anterior(ruta);
      QVERIFY(anterior.open(QIODevice::WriteOnly));
      anterior.write("el de ayer");
    }
    try {
      const TLimiteArchivos limite{rlim_t(bytes)};
      QVERIFY(limite.Puesto());
      EscribePdf(documento, ruta);
      QFAIL("a PDF cut short took the name");
    } catch (const ErrorTizaro &e) {
      QCOMPARE(QString::fromUtf8(e.what()),
               stPdfNoGuardado.arg(ruta) + QStringLiteral("\n\n") + stArchivoGrandeParaDisco);
      QVERIFY(!e.Detalle().isEmpty());
    }
    QFile anterior(ruta);
    QVERIFY(anterior.open(QIODevice::ReadOnly));
    QCOMPARE(anterior.readAll(), QByteArray("el de ayer"));
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Boletin.pdf")});
  }

  // The PDF is never written over the open database, by whatever name (a
  // link that ends in .pdf), nor over its side files.
  void PdfRehusaLaBaseAbierta() {
    TDocumentoReporte documento;
    documento.setHtml(QStringLiteral("<p>uno</p>"));
    QTemporaryDir carpeta;
    const QString enlace = carpeta.filePath(QStringLiteral("Boletin.pdf"));
    QVERIFY(QFile::link(fx->RutaBD(), enlace));
    QVERIFY_THROWS_EXCEPTION(ErrorBD, EscribePdf(documento, enlace));
    QVERIFY_THROWS_EXCEPTION(ErrorBD,
                             EscribePdf(documento, fx->RutaBD() + QStringLiteral("-journal")));
    QVERIFY_THROWS_EXCEPTION(ErrorTizaro, EscribePdf(documento, enlace));
    QVERIFY(QFileInfo(enlace).isSymLink());
    QVERIFY(!QFileInfo::exists(fx->RutaBD() + QStringLiteral("-journal")));
    QCOMPARE(fx->Dato(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
  }

  // Pages are numbered within each student's report: the second student's
  // long report counts its own pages from 1.
  void PiesDePagina() {
    QString largo;
    for (int i = 0; i < 80; ++i)
      largo += QStringLiteral("<p>renglón %1</p>").arg(i);
    TDocumentoReporte documento;
    documento.FijaHtml(QStringLiteral("<p>uno</p><div style=\"page-break-before: always\"></div>") +
                       largo);
    documento.setPageSize(QSizeF(400, 600));
    const int segundo = documento.pageCount() - 1;
    QVERIFY(segundo >= 2);
    QStringList esperados{stPaginaDe.arg(1).arg(1)};
    for (int i = 1; i <= segundo; ++i)
      esperados << stPaginaDe.arg(i).arg(segundo);
    QCOMPARE(::PiesDePagina(documento), esperados);
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstReportes)
#include "tst_reportes.moc"
