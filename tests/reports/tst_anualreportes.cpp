// The year's printed outputs: the annual report card ("Boletín anual") and
// the course's record ("Acta de evaluación") as PDF and .xlsx, and their
// commands. The figures expected are worked out by hand from the grades
// each test inserts. The golden cases print from the sample database
// (resources/ejemplo.sql): a folder per case under anual/ holds what the
// case adds (datos.sql, whose first line says which output and whose) and
// the expected text (esperado.txt); TIZARO_REESCRIBE=1 rewrites them.
#include "base/recursos.h"
#include "data/acta.h"
#include "data/claves.h"
#include "data/ooestudiante.h"
#include "data/oonotafinal.h"
#include "data/oorecuperacion.h"
#include "data/ootipo.h"
#include "data/oovalores.h"
#include "libros/libro.h"
#include "reports/comandos.h"
#include "reports/motorreporte.h"
#include "reports/repacta.h"
#include "reports/repboletinanual.h"
#include "rutas_prueba.h"
#include "support/controles.h"
#include "support/entradaszip.h"
#include "support/fixture.h"
#include "support/limitearchivos.h"
#include "support/principal_prueba.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPdfWriter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QXmlStreamReader>

#include <clocale>

namespace {

const QString CASOS = QStringLiteral(TIZARO_DIR_FUENTES "/tests/reports/anual");

// Receives the reports instead of the preview window.
struct TVistas {
  QStringList Textos;
  QStringList NombresPdf;
  QList<QPageLayout::Orientation> Orientaciones;
  std::vector<std::unique_ptr<TDocumentoReporte>> Documentos;
  TVistas() {
    FijaManejadorReporte([this](const TReporteListo &r) {
      Textos << r.Documento->toPlainText();
      NombresPdf << r.NombrePdf;
      Orientaciones << r.Orientacion;
      Documentos.push_back(r.Documento->Copia());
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

// The lines of `texto` that follow the line `desde`, `cuantas` of them.
QStringList Siguientes(const QString &texto, const QString &desde, int cuantas) {
  const QStringList lineas = texto.split(u'\n');
  const qsizetype i = lineas.indexOf(desde);
  if (i < 0)
    return {QStringLiteral("(no line \"%1\")").arg(desde)};
  return lineas.mid(i + 1, cuantas);
}

// The pages of a PDF file as written.
int PaginasPdf(const QString &ruta) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray pdf = archivo.readAll();
  return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

// How a cell of the first sheet of an .xlsx shows, as its XML says: the
// number format, bold, shaded.
struct TAspecto {
  QString Formato;
  bool Negrita = false;
  bool Sombreada = false;
};

QString Referencia(int fila, int columna) {
  QString letras;
  for (int c = columna + 1; c > 0; c = (c - 1) / 26)
    letras.prepend(QChar(u'A' + (c - 1) % 26));
  return letras + QString::number(fila + 1);
}

TAspecto Aspecto(const QString &libro, int fila, int columna) {
  QMap<QString, QString> formatos{{QStringLiteral("0"), QStringLiteral("General")}};
  QList<bool> negritas, sombreadas;
  QList<TAspecto> estilos;
  QXmlStreamReader estilo(ParteZip(libro, QStringLiteral("xl/styles.xml")));
  QString seccion;
  while (!estilo.atEnd()) {
    if (estilo.readNext() != QXmlStreamReader::StartElement)
      continue;
    const QStringView n = estilo.name();
    const auto atributo = [&](const char *nombre) {
      return estilo.attributes().value(QLatin1String(nombre)).toString();
    };
    if (n == u"fonts" || n == u"fills" || n == u"cellXfs" || n == u"cellStyleXfs")
      seccion = n.toString();
    else if (n == u"numFmt")
      formatos[atributo("numFmtId")] = atributo("formatCode");
    else if (n == u"font" && seccion == u"fonts")
      negritas << false;
    else if (n == u"b" && seccion == u"fonts")
      negritas.last() = true;
    else if (n == u"patternFill" && seccion == u"fills")
      sombreadas << (atributo("patternType") == u"solid");
    else if (n == u"xf" && seccion == u"cellXfs")
      estilos << TAspecto{formatos.value(atributo("numFmtId"), atributo("numFmtId")),
                          negritas.value(atributo("fontId").toInt()),
                          sombreadas.value(atributo("fillId").toInt())};
  }
  QXmlStreamReader xml(ParteZip(libro, QStringLiteral("xl/worksheets/sheet1.xml")));
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"c" &&
        xml.attributes().value(QLatin1String("r")) == Referencia(fila, columna))
      return estilos.value(xml.attributes().value(QLatin1String("s")).toInt());
  return {};
}

} // namespace

class TstAnualReportes : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;
  std::unique_ptr<QTemporaryDir> carpeta;
  QString anterior;

  // An activity of the subject in the period, and the students' grades in
  // it; its code.
  qint32 Actividad(qint32 asignatura, int periodo, const QMap<qint32, double> &notas) {
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion, FechaAsignacion, "
                           "FechaEntrega, Nota, Periodo, Estado) VALUES (?, 'Actividad', "
                           "'2026-03-02', '2026-03-09', 100, ?, 'E')"),
            {asignatura, periodo});
    const qint32 tarea = fx->Dato(QStringLiteral("SELECT max(CodTarea) FROM tarea")).toInt();
    for (auto n = notas.cbegin(); n != notas.cend(); ++n)
      fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (?, ?, ?, '')"),
              {n.key(), tarea, n.value()});
    return tarea;
  }
  void Asignatura(qint32 codigo, const QString &nombre, int orden) {
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (?, 3, ?, ?, 'S')"),
            {codigo, nombre, orden});
  }
  // Ana's grades in the subject: periods split by "|", grades by blanks.
  void NotasDeAna(qint32 asignatura, const QString &periodos) {
    const QStringList partes = periodos.split(u'|');
    for (int p = 0; p < partes.size(); ++p)
      for (const QString &nota : partes.at(p).split(u' ', Qt::SkipEmptyParts))
        Actividad(asignatura, p + 1, {{1, nota.toDouble()}});
  }

  // Ana's card, as printed; the document in Impreso.
  std::unique_ptr<TDocumentoReporte> Impreso;
  QString ImprimeBoletin() {
    TVistas v;
    TfrmRepBoletinAnual dlg;
    dlg.CodEstudiante = 1;
    dlg.show();
    Pulsa(dlg, "btnImprimir");
    if (!fx->Grabadora.Textos().isEmpty() || v.Textos.size() != 1)
      return QStringLiteral("(no card: %1)").arg(fx->Grabadora.Textos().join(u'|'));
    Impreso = std::move(v.Documentos[0]);
    return v.Textos[0];
  }

  // The record of course 3 for the tests below: Ana and Juan, three
  // subjects of three periods.
  //                 Ana            Juan
  //   Matemáticas   6, 8, 7 -> 7   3, 4, 4 -> 3,67 -> 4 (fails)
  //   Física        9, 9, 10 -> 9  5, 6, 6 -> 5,67 -> 6; set by hand to 4
  //   Química       2 -> 2 (fails) 8 -> 8
  void CursoDelActa() {
    Asignatura(10, QStringLiteral("Matemáticas"), 0);
    Asignatura(11, QStringLiteral("Física"), 1);
    Asignatura(12, QStringLiteral("Química"), 2);
    const QList<QMap<qint32, double>> matematicas{
        {{1, 6}, {2, 3}}, {{1, 8}, {2, 4}}, {{1, 7}, {2, 4}}};
    const QList<QMap<qint32, double>> fisica{{{1, 9}, {2, 5}}, {{1, 9}, {2, 6}}, {{1, 10}, {2, 6}}};
    for (int p = 0; p < 3; ++p) {
      Actividad(10, p + 1, matematicas[p]);
      Actividad(11, p + 1, fisica[p]);
    }
    Actividad(12, 1, {{1, 2}, {2, 8}});
    DMNotaFinal->SetNotaFinal(2, 11, 4, QStringLiteral("No se presentó al examen final"));
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    // The program's templates, found as the program finds them.
    anterior = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(TIZARO_DIR_FUENTES "/resources"));
    carpeta = std::make_unique<QTemporaryDir>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (1, 'Paz', 'Soto', 'Ana', '', 'F', "
                           "'S', 3)"));
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (2, 'Vargas', NULL, 'Juan', NULL, 'M', "
                           "'S', 3)"));
    DMValores->SetNumero(TClave::Periodos, 3);
  }
  void cleanup() {
    QDir::setCurrent(anterior);
    carpeta.reset();
    fx.reset();
  }

  // One subject on Ana's card, on the scale 1 to 10 passing at 5, whole
  // grades, the year the mean of the periods rounded half up: each
  // period's figure with the recuperación that counted, the final grade,
  // whether it passes.
  void Boletin_data() {
    QTest::addColumn<QString>("periodos");
    QTest::addColumn<int>("recupera");        // the period a recuperación recovers (0: the year)
    QTest::addColumn<double>("recuperacion"); // its grade; -1: none
    QTest::addColumn<double>("manual");       // the teacher's final grade; -1: none
    QTest::addColumn<bool>("cualitativa");
    QTest::addColumn<QStringList>(
        "celdas"); // periods 1 to 3, [the year's recuperación,] final, situation
    QTest::newRow("three periods") << "6 8|4|9" << -1 << -1.0 << -1.0 << false
                                   << QStringList{"7", "4", "9", "7", stAprobado}; // 20/3 = 6,67
    QTest::newRow("a recuperación higher than its period")
        << "6 8|4|9" << 2 << 7.0 << -1.0 << false
        << QStringList{"7", "4\nRec.: 7", "9", "8", stAprobado}; // (7 + 7 + 9)/3 = 7,67
    QTest::newRow("a recuperación lower than its period")
        << "6 8|4|9" << 1 << 5.0 << -1.0 << false
        << QStringList{"7\nRec.: 5", "4", "9", "7", stAprobado}; // the higher of the two stays
    QTest::newRow("a hand-set grade") << "3|4|5" << -1 << -1.0 << 6.0 << false
                                      << QStringList{"3", "4", "5", "6*", stAprobado}; // 4 by rule
    QTest::newRow("a failing subject")
        << "3|4|2" << -1 << -1.0 << -1.0 << false << QStringList{"3", "4", "2", "3", stReprobado};
    QTest::newRow("a recuperación of the year")
        << "3|4|2" << 0 << 6.0 << -1.0 << false
        << QStringList{"3", "4", "2", "6", "6", stAprobado}; // the higher of 3 and 6
    QTest::newRow("no grades") << "||" << -1 << -1.0 << -1.0 << false
                               << QStringList{"", "", "", "", stSinNotas};
    QTest::newRow("the qualitative word") << "6 8|4|9" << -1 << -1.0 << -1.0 << true
                                          << QStringList{"7", "4", "9", "Notable (7)", stAprobado};
    QTest::newRow("a hand-set failing grade, in words")
        << "6 8|4|9" << -1 << -1.0 << 4.0 << true
        << QStringList{"7", "4", "9", "Insuficiente (4)*", stReprobado};
  }
  void Boletin() {
    QFETCH(QString, periodos);
    QFETCH(int, recupera);
    QFETCH(double, recuperacion);
    QFETCH(double, manual);
    QFETCH(bool, cualitativa);
    QFETCH(QStringList, celdas);
    DMValores->SetNumero(TClave::Cualitativa, cualitativa ? 1 : 0);
    Asignatura(10, QStringLiteral("Matemáticas"), 0);
    // A subject Ana passes, printed after it.
    Asignatura(11, QStringLiteral("Música"), 1);
    NotasDeAna(10, periodos);
    NotasDeAna(11, QStringLiteral("8|8|8"));
    if (recuperacion >= 0) {
      const qint32 tarea = Actividad(10, std::max(recupera, 1), {{1, recuperacion}});
      DMRecuperacion->SetRecuperacion(tarea, TRecuperacion{recupera, 0});
    }
    if (manual >= 0)
      DMNotaFinal->SetNotaFinal(1, 10, manual, QStringLiteral("Revisión del examen"));

    const QString texto = ImprimeBoletin();
    // A cell of two lines reads as two.
    const QStringList lineas = celdas.join(u'\n').split(u'\n');
    QCOMPARE(Siguientes(texto, QStringLiteral("Matemáticas"), int(lineas.size())), lineas);
    QVERIFY2(texto.contains(QStringLiteral("Ana Paz Soto")), qPrintable(texto));
    const bool reprueba = celdas.last() == stReprobado;
    QVERIFY2(texto.contains(QStringLiteral("Asignaturas reprobadas: %1").arg(reprueba ? 1 : 0)),
             qPrintable(texto));
    QCOMPARE(texto.contains(stLeyendaNotaManual), manual >= 0);
    // The year's recuperación has its column only when some subject has one.
    QCOMPARE(texto.contains(QStringLiteral("Rec. final")), recupera == 0);
    QCOMPARE(Siguientes(texto, QStringLiteral("Situación"), 1), QStringList{"Matemáticas"});
  }

  // A recuperación of one kind of activity (the exams): the period's
  // figure is made again with it, and the card says what it left.
  //   Exámenes 60 %: 3; Trabajos 40 %: 9 -> 1,8 + 3,6 = 5,4 -> 5
  //   recuperación of the exams 6 -> 3,6 + 3,6 = 7,2 -> 7
  void RecuperacionDeUnTipo() {
    DMValores->SetNumero(TClave::Ponderar, 1);
    Asignatura(10, QStringLiteral("Matemáticas"), 0);
    const qint32 examenes = DMTipo->Insert(10, QStringLiteral("Exámenes"), 60);
    const qint32 trabajos = DMTipo->Insert(10, QStringLiteral("Trabajos"), 40);
    DMTipo->SetTipoTarea(Actividad(10, 1, {{1, 3}}), {examenes, {}});
    DMTipo->SetTipoTarea(Actividad(10, 1, {{1, 9}}), {trabajos, {}});
    const qint32 recuperacion = Actividad(10, 1, {{1, 6}});
    DMRecuperacion->SetRecuperacion(recuperacion, TRecuperacion{1, examenes});
    QCOMPARE(Siguientes(ImprimeBoletin(), QStringLiteral("Matemáticas"), 6),
             QStringList({"5", "Rec.: 6 → 7", "", "", "7", stAprobado}));
  }

  // The year has the periods the settings give, each a column, and the
  // card still fits across the sheet.
  void ColumnasDePeriodos_data() {
    QTest::addColumn<int>("periodos");
    for (int p : {1, 2, 3, 4, 5, 6})
      QTest::newRow(qPrintable(QStringLiteral("%1 periods").arg(p))) << p;
  }
  void ColumnasDePeriodos() {
    QFETCH(int, periodos);
    DMValores->SetNumero(TClave::Periodos, periodos);
    // The widest final grades, and the year's recuperación's column.
    DMValores->SetNumero(TClave::Cualitativa, 1);
    Asignatura(10, QStringLiteral("Matemáticas"), 0);
    QString notas;
    for (int p = 1; p <= periodos; ++p)
      notas += (p > 1 ? QStringLiteral("|") : QString()) + QString::number(p + 3);
    NotasDeAna(10, notas);
    const qint32 recuperacion = Actividad(10, 1, {{1, 10}});
    DMRecuperacion->SetRecuperacion(recuperacion, TRecuperacion{0, 0});
    const QString texto = ImprimeBoletin();
    // Five periods and more named in full would not fit across the sheet.
    QStringList encabezados, celdas;
    for (int p = 1; p <= periodos; ++p) {
      encabezados
          << (periodos <= 4 ? QStringLiteral("Periodo %1") : QStringLiteral("P. %1")).arg(p);
      celdas << QString::number(p + 3);
    }
    QCOMPARE(Siguientes(texto, QStringLiteral("Asignatura"), periodos + 3),
             encabezados + QStringList({"Rec. final", "Final", "Situación"}));
    QCOMPARE(Siguientes(texto, QStringLiteral("Matemáticas"), periodos), celdas);
    // Laid out on the PDF's paper, the table ends within the sheet (a
    // table as wide as the sheet takes its borders a hair beyond it; a
    // column pushed off the sheet takes a good part of an inch).
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&destino);
    PreparaPdf(pdf, QPageLayout::Portrait);
    const std::unique_ptr<TDocumentoReporte> compuesto = Compone(*Impreso, pdf);
    compuesto->pageCount();
    QTextTable *tabla = nullptr;
    for (QTextBlock b = compuesto->begin(); b.isValid() && !tabla; b = b.next())
      if (QTextTable *t = QTextCursor(b).currentTable(); t && t->columns() > 2)
        tabla = t;
    QVERIFY(tabla);
    const qreal derecha = compuesto->documentLayout()->frameBoundingRect(tabla).right();
    const qreal hoja = compuesto->pageSize().width();
    QVERIFY2(derecha <= hoja * 1.01, qPrintable(QStringLiteral("%1 > %2").arg(derecha).arg(hoja)));
  }

  // The whole course in one document: a sheet per active student, in list
  // order, each a page of its own in the PDF.
  void TodoElCurso() {
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (7, 'Aguirre', NULL, 'Luz', '', 'F', "
                           "'S', 3), (8, 'Zapata', '', 'Inés', '', 'F', 'N', 3)"));
    Asignatura(10, QStringLiteral("Matemáticas"), 0);
    Actividad(10, 1, {{1, 6}, {2, 4}, {7, 9}});
    TVistas v;
    TfrmRepBoletinAnual dlg;
    dlg.CodEstudiante = 1;
    dlg.show();
    Pulsa(dlg, "btnTodoCurso");
    QCOMPARE(v.Documentos.size(), std::size_t(1));
    const QString texto = v.Textos[0];
    const qsizetype luz = texto.indexOf(QLatin1String("Luz Aguirre"));
    const qsizetype ana = texto.indexOf(QLatin1String("Ana Paz Soto"));
    const qsizetype juan = texto.indexOf(QLatin1String("Juan Vargas"));
    QVERIFY2(luz >= 0 && ana > luz && juan > ana, qPrintable(texto));
    QVERIFY(!texto.contains(QLatin1String("Inés"))); // not active
    QCOMPARE(texto.count(QStringLiteral("Boletín anual de calificaciones")), 3);
    // Each student's own figures: Luz 9, Ana 6, Juan 4.
    QCOMPARE(texto.mid(luz).section(QStringLiteral("Matemáticas\n"), 1).left(2),
             QStringLiteral("9\n"));
    QCOMPARE(texto.mid(ana).section(QStringLiteral("Matemáticas\n"), 1).left(2),
             QStringLiteral("6\n"));
    QCOMPARE(texto.mid(juan).section(QStringLiteral("Matemáticas\n"), 1).left(2),
             QStringLiteral("4\n"));
    QCOMPARE(v.NombresPdf, QStringList{QStringLiteral("Boletin anual - Primero A.pdf")});
    const QString pdf = carpeta->filePath(QStringLiteral("curso.pdf"));
    QVERIFY_THROWS_NO_EXCEPTION(EscribePdf(*v.Documentos[0], pdf));
    QCOMPARE(PaginasPdf(pdf), 3);
    QCOMPARE(dlg.CodEstudiante, 1);
    // Printed again, the course is read again.
    fx->Sql(QStringLiteral("UPDATE evaluacion SET Nota = 8 WHERE CodEstudiante = 2"));
    Pulsa(dlg, "btnTodoCurso");
    QCOMPARE(v.Textos.size(), 2);
    QCOMPARE(v.Textos[1]
                 .mid(v.Textos[1].indexOf(QLatin1String("Juan Vargas")))
                 .section(QStringLiteral("Matemáticas\n"), 1)
                 .left(2),
             QStringLiteral("8\n"));
  }

  // The record printed: a row per active student with the final grade of
  // each subject as printed, the teacher's marked, and the subjects
  // failed.
  void Acta() {
    CursoDelActa();
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (8, 'Zapata', '', 'Inés', '', 'F', 'N', "
                           "3)"));
    TVistas v;
    TfrmRepActa dlg;
    dlg.CodCurso = 3;
    dlg.show();
    QVERIFY(Control<QRadioButton>(dlg, "rbtPdf")->isChecked());
    Pulsa(dlg, "btnAceptar");
    QVERIFY2(fx->Grabadora.Textos().isEmpty(), qPrintable(fx->Grabadora.Textos().join('|')));
    QCOMPARE(v.Textos.size(), 1);
    const QString texto = v.Textos[0];
    QCOMPARE(Siguientes(texto, QStringLiteral("Estudiante"), 4),
             QStringList({"Matemáticas", "Física", "Química", "Reprobadas"}));
    QCOMPARE(Siguientes(texto, QStringLiteral("Reprobadas"), 12),
             QStringList({"1", DMEstudiante->GetNombreLista(1), "7", "9", "2", "1", "2",
                          DMEstudiante->GetNombreLista(2), "4", "4*", "8", "2"}));
    QVERIFY(!texto.contains(QLatin1String("Inés"))); // not active
    QVERIFY2(texto.contains(stLeyendaNotaManual), qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("Curso: Primero A")));
    QVERIFY(texto.contains(QStringLiteral("Firma del docente")));
    QCOMPARE(v.NombresPdf, QStringList{QStringLiteral("Acta de evaluacion - Primero A.pdf")});
    QCOMPARE(v.Orientaciones, QList<QPageLayout::Orientation>{QPageLayout::Portrait});
    QVERIFY(dlg.isVisible()); // to print again, or save the workbook
  }

  // Many subjects print across the sheet; more than a sheet holds go on
  // in another, the students again on it.
  void ActaDeMuchasAsignaturas_data() {
    QTest::addColumn<int>("asignaturas");
    QTest::addColumn<QPageLayout::Orientation>("orientacion");
    QTest::addColumn<int>("hojas");
    QTest::newRow("five") << 5 << QPageLayout::Portrait << 1;
    QTest::newRow("six") << 6 << QPageLayout::Landscape << 1;
    QTest::newRow("twelve") << 12 << QPageLayout::Landscape << 1;
    QTest::newRow("thirteen") << 13 << QPageLayout::Landscape << 2;
  }
  void ActaDeMuchasAsignaturas() {
    QFETCH(int, asignaturas);
    QFETCH(QPageLayout::Orientation, orientacion);
    QFETCH(int, hojas);
    for (int a = 0; a < asignaturas; ++a) {
      Asignatura(20 + a, QStringLiteral("Asignatura %1").arg(a + 1), a);
      // Ana passes every subject but the last, with a 6.
      Actividad(20 + a, 1, {{1, a + 1 == asignaturas ? 3 : 6}, {2, 5}});
    }
    TVistas v;
    TfrmRepActa dlg;
    dlg.CodCurso = 3;
    dlg.show();
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(v.Textos.size(), 1);
    QCOMPARE(v.Orientaciones, QList<QPageLayout::Orientation>{orientacion});
    const QString texto = v.Textos[0];
    QCOMPARE(texto.count(QStringLiteral("Acta de evaluación")), hojas);
    QCOMPARE(texto.contains(QStringLiteral("Hoja 1 de 2")), hojas == 2);
    // The last sheet: the subjects left, then Ana's row, her grades and
    // the one subject she fails (the last) of all of them.
    const QString ultima = texto.mid(texto.lastIndexOf(QStringLiteral("Acta de evaluación")));
    const int enHoja = asignaturas - (hojas - 1) * TfrmRepActa::ASIGNATURAS_POR_HOJA;
    QStringList encabezados, fila{QStringLiteral("1"), DMEstudiante->GetNombreLista(1)};
    for (int a = asignaturas - enHoja + 1; a <= asignaturas; ++a) {
      encabezados << QStringLiteral("Asignatura %1").arg(a);
      fila << (a == asignaturas ? QStringLiteral("3") : QStringLiteral("6"));
    }
    encabezados << stColumnaReprobadas;
    fila << QStringLiteral("1");
    QCOMPARE(Siguientes(ultima, stColumnaEstudiante, enHoja + 1), encabezados);
    QCOMPARE(Siguientes(ultima, stColumnaReprobadas, enHoja + 3), fila);
  }

  // The record as an .xlsx workbook, read back with the program's own
  // reader: the grades as numbers (in words where the rules print the
  // word), the teacher's with its sign after it, failing ones shaded.
  void ActaXlsx_data() {
    QTest::addColumn<bool>("cualitativa");
    QTest::newRow("numbers") << false;
    QTest::newRow("in words") << true;
  }
  void ActaXlsx() {
    QFETCH(bool, cualitativa);
    CursoDelActa();
    DMValores->SetNumero(TClave::Cualitativa, cualitativa ? 1 : 0);
    DMValores->SetTexto(TClave::Linea1, QStringLiteral("Unidad Educativa Sucre"));
    const QString ruta = carpeta->filePath(QStringLiteral("acta.xlsx"));
    fx->Grabadora.RespondeArchivo(ruta);
    TfrmRepActa dlg;
    dlg.CodCurso = 3;
    dlg.show();
    Control<QRadioButton>(dlg, "rbtXlsx")->setChecked(true);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList{stActaGuardada.arg(QDir::toNativeSeparators(ruta))});
    QCOMPARE(fx->Grabadora.Pedidos.size(), 1);
    QCOMPARE(fx->Grabadora.Pedidos[0].Filtro, stFiltroXlsx);
    QVERIFY(fx->Grabadora.Pedidos[0].Ruta.endsWith(
        QStringLiteral("Acta de evaluacion - Primero A.xlsx")));
    QCOMPARE(dlg.Archivo, ruta);

    const auto libro = AbreLibro(ruta);
    QCOMPARE(libro->Celda(0, 0).ComoTexto(), QStringLiteral("Unidad Educativa Sucre"));
    int encabezado = 0;
    while (encabezado < libro->Filas() &&
           libro->Celda(encabezado, 1).ComoTexto() != stColumnaEstudiante)
      ++encabezado;
    QVERIFY(encabezado < libro->Filas());
    QCOMPARE(libro->Celda(encabezado, 0).ComoTexto(), stColumnaNumero);
    QCOMPARE(libro->Celda(encabezado, 2).ComoTexto(), QStringLiteral("Matemáticas"));
    QCOMPARE(libro->Celda(encabezado, 4).ComoTexto(), QStringLiteral("Química"));
    QCOMPARE(libro->Celda(encabezado, 5).ComoTexto(), stColumnaReprobadas);
    const QList<QStringList> filas{{"1", DMEstudiante->GetNombreLista(1), "7", "9", "2", "1"},
                                   {"2", DMEstudiante->GetNombreLista(2), "4", "4", "8", "2"}};
    // Records print the levels' abbreviations.
    const QList<QStringList> palabras{
        {"1", DMEstudiante->GetNombreLista(1), "NT (7)", "SB (9)", "IN (2)", "1"},
        {"2", DMEstudiante->GetNombreLista(2), "IN (4)", "IN (4)*", "NT (8)", "2"}};
    for (int e = 0; e < 2; ++e)
      for (int c = 0; c < 6; ++c)
        QCOMPARE(libro->Celda(encabezado + 1 + e, c).ComoTexto(),
                 (cualitativa ? palabras : filas)[e][c]);
    QCOMPARE(libro->Celda(encabezado + 1, 2).Tipo, cualitativa ? TCelda::Texto : TCelda::Numero);
    // Juan's Física was set by hand (4, failing); his Química passes.
    const TAspecto manual = Aspecto(ruta, encabezado + 2, 3);
    QCOMPARE(manual.Formato, cualitativa ? QStringLiteral("General") : QStringLiteral("0\"*\""));
    QVERIFY(manual.Negrita && manual.Sombreada);
    const TAspecto aprobada = Aspecto(ruta, encabezado + 2, 4);
    QVERIFY(!aprobada.Negrita && !aprobada.Sombreada);
    QStringList leyenda;
    for (int f = encabezado + 3; f < libro->Filas(); ++f)
      leyenda << libro->Celda(f, 0).ComoTexto();
    QCOMPARE(leyenda.contains(QStringLiteral(
                 "IN Insuficiente, SU Suficiente, BI Bien, NT Notable, SB Sobresaliente")),
             cualitativa);
    QVERIFY(leyenda.contains(stLeyendaNotaManual));
    QCOMPARE(leyenda.last(), stFirmaDireccion);
  }

  // The workbook is never written over the open database; a folder that
  // is gone is said so. The window stays open either way.
  void ActaXlsxRehusada() {
    CursoDelActa();
    TActa acta = TActa::Lee(3);
    QVERIFY_THROWS_EXCEPTION(ErrorBD, GuardaActaXlsx(acta, fx->RutaBD()));
    QCOMPARE(fx->Dato(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    QVERIFY_THROWS_EXCEPTION(
        ErrorBD, GuardaActaXlsx(acta, carpeta->filePath(QStringLiteral("no/acta.xlsx"))));
  }

  // A workbook that cannot be written whole (a disk that fills up; here a
  // limit on the size of this process's files) is an error with its cause,
  // never a short file under the name: the one there stays, and nothing
  // is left beside it.
  void ActaXlsxFallaAlEscribir_data() {
    QTest::addColumn<int>("bytes"); // how much of any file can be written
    QTest::newRow("nothing") << 0;
    QTest::newRow("fails half-way") << 1500;
  }
  void ActaXlsxFallaAlEscribir() {
    QFETCH(int, bytes);
    CursoDelActa();
    const TActa acta = TActa::Lee(3);
    const QString ruta = carpeta->filePath(QStringLiteral("acta.xlsx"));
    {
      QFile anterior(ruta);
      QVERIFY(anterior.open(QIODevice::WriteOnly));
      anterior.write("el acta de ayer");
    }
    try {
      const TLimiteArchivos limite{rlim_t(bytes)};
      QVERIFY(limite.Puesto());
      GuardaActaXlsx(acta, ruta);
      QFAIL("a workbook cut short took the name");
    } catch (const ErrorBD &e) {
      QCOMPARE(QString::fromUtf8(e.what()),
               stActaNoGuardada.arg(ruta) + QStringLiteral("\n\n") + stArchivoGrandeParaDisco);
      QVERIFY(!e.Detalle().isEmpty());
    }
    QFile anterior(ruta);
    QVERIFY(anterior.open(QIODevice::ReadOnly));
    QCOMPARE(anterior.readAll(), QByteArray("el acta de ayer"));
    QCOMPARE(QDir(carpeta->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("acta.xlsx")});
  }

  // In the teacher's locale numbers are written with a decimal comma; the
  // workbook holds a grade rounded to halves as spreadsheets read it.
  void ActaXlsxConComaDecimal() {
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    QTemporaryDir locales;
    if (localedef.isEmpty() ||
        QProcess::execute(localedef, {QStringLiteral("-i"), QStringLiteral("es_ES"),
                                      QStringLiteral("-f"), QStringLiteral("UTF-8"),
                                      locales.filePath(QStringLiteral("es_ES.UTF-8"))}) > 1)
      QSKIP("no Spanish locale can be made here (localedef)");
    // Ana's 7 and 8: 7,5, rounded to halves.
    Asignatura(10, QStringLiteral("Matemáticas"), 0);
    Actividad(10, 1, {{1, 7}});
    Actividad(10, 1, {{1, 8}});
    DMValores->SetNumero(TClave::RedondeoAnio, int(TModoRedondeo::Medios));
    const TActa acta = TActa::Lee(3);
    QCOMPARE(acta.Estudiantes.front().Notas.front().Texto, QStringLiteral("7,5"));
    const QByteArray locpath = qgetenv("LOCPATH");
    qputenv("LOCPATH", QFile::encodeName(locales.path()));
    const QByteArray numerico = std::setlocale(LC_NUMERIC, nullptr);
    const bool puesto = std::setlocale(LC_NUMERIC, "es_ES.UTF-8") != nullptr &&
                        QByteArray(std::localeconv()->decimal_point) == ",";
    const QString ruta = carpeta->filePath(QStringLiteral("coma.xlsx"));
    if (puesto)
      GuardaActaXlsx(acta, ruta);
    std::setlocale(LC_NUMERIC, numerico.constData());
    qputenv("LOCPATH", locpath);
    if (!puesto)
      QSKIP("the Spanish locale made here does not load");
    const QByteArray hoja = ParteZip(ruta, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY2(hoja.contains("<v>7.5</v>"), hoja.constData());
    QVERIFY2(!QRegularExpression(QStringLiteral("<v>[0-9]+,[0-9]"))
                  .match(QString::fromUtf8(hoja))
                  .hasMatch(),
             hoja.constData());
  }

  // A course with nothing to record says so and prints nothing.
  void ActaVacia_data() {
    QTest::addColumn<bool>("conAsignaturas");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("no subjects") << false << stActaSinAsignaturas.arg("Primero A");
    QTest::newRow("no active students") << true << stActaSinEstudiantes.arg("Primero A");
  }
  void ActaVacia() {
    QFETCH(bool, conAsignaturas);
    QFETCH(QString, mensaje);
    if (conAsignaturas) {
      Asignatura(10, QStringLiteral("Matemáticas"), 0);
      fx->Sql(QStringLiteral("UPDATE estudiante SET Activo = 'N'"));
    }
    TVistas v;
    TfrmRepActa dlg;
    dlg.CodCurso = 3;
    dlg.show();
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QVERIFY(v.Textos.isEmpty());
  }

  // The commands: no students stops them; otherwise the annual card walks
  // course and student as the other reports do, and the record walks the
  // courses, one window for all.
  void Comandos() {
    fx->Sql(QStringLiteral("DELETE FROM estudiante"));
    BoletinAnual(nullptr);
    ActaEvaluacion(nullptr);
    QCOMPARE(fx->Grabadora.Textos(), QStringList({stSinAlumnos, stSinAlumnos}));
    fx->Grabadora.Limpia();
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (1, 'Paz', 'Soto', 'Ana', '', 'F', "
                           "'S', 3)"));
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (4, 'Segundo B', 1, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO estudiante VALUES (5, 'Ortiz', NULL, 'Ramiro', '', 'M', "
                           "'S', 4)"));
    Asignatura(10, QStringLiteral("Matemáticas"), 0);
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (40, 4, 'Física', 0, 'S')"));
    TVistas v;
    // Prints, and closes the window.
    const auto imprime = [](const char *boton) {
      return [boton](QDialog *d) {
        Pulsa(*d, boton);
        d->reject();
        return d->result();
      };
    };
    {
      TGuionModal guion;
      guion.Luego(Elige("grdCursos", "CodCurso", 3))
          .Luego(Elige("grdEstudiantes", "CodEstudiante", 1))
          .Luego(imprime("btnImprimir"))
          .Cancela()
          .Cancela();
      BoletinAnual(nullptr);
      QCOMPARE(guion.Mostrados,
               QStringList({"TfrmSeleccionCurso", "TfrmSeleccionEstudiante", "TfrmRepBoletinAnual",
                            "TfrmSeleccionEstudiante", "TfrmSeleccionCurso"}));
    }
    {
      TGuionModal guion;
      guion.Luego(Elige("grdCursos", "CodCurso", 3))
          .Luego(imprime("btnAceptar"))
          .Luego(Elige("grdCursos", "CodCurso", 4))
          .Luego(imprime("btnAceptar"))
          .Cancela();
      ActaEvaluacion(nullptr);
      QCOMPARE(guion.Mostrados,
               QStringList({"TfrmSeleccionCurso", "TfrmRepActa", "TfrmSeleccionCurso",
                            "TfrmRepActa", "TfrmSeleccionCurso"}));
    }
    QCOMPARE(v.NombresPdf,
             QStringList({"Boletin anual - Paz Soto Ana.pdf", "Acta de evaluacion - Primero A.pdf",
                          "Acta de evaluacion - Segundo B.pdf"}));
    QVERIFY(v.Textos[2].contains(QStringLiteral("Física")));
    QVERIFY(!v.Textos[2].contains(QStringLiteral("Matemáticas")));
  }

  // The annual card and the record of the sample database, against their
  // golden files.
  void Golden_data() {
    QTest::addColumn<QString>("caso");
    const QStringList casos = QDir(CASOS).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!casos.isEmpty());
    for (const QString &caso : casos)
      QTest::newRow(qPrintable(caso)) << caso;
  }
  void Golden() {
    QFETCH(QString, caso);
    // The sample database in place of the fixture's few rows.
    for (const char *tabla : {"evaluacion", "tarea", "asignatura", "estudiante", "curso"})
      fx->Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
    for (const TClave clave :
         {TClave::Periodos, TClave::Periodo, TClave::Gestion, TClave::SoloNota, TClave::SumarNotas})
      fx->Sql(QStringLiteral("DELETE FROM valores WHERE Clave=?"), {NombreClave(clave)});
    for (const QString &sentencia : Lee(QStringLiteral(TIZARO_DIR_FUENTES "/resources/ejemplo.sql"))
                                        .split(QStringLiteral(";;")))
      if (!sentencia.trimmed().isEmpty() &&
          !QString(sentencia)
               .remove(QRegularExpression(QStringLiteral("--[^\n]*")))
               .trimmed()
               .isEmpty())
        fx->Sql(sentencia.trimmed());
    QCOMPARE(DMValores->Periodos(), 3);
    const QString carpetaCaso = CASOS + u'/' + caso;
    const QString guion = Lee(carpetaCaso + QStringLiteral("/datos.sql"));
    QMap<QString, QString> p;
    for (const QString &par : guion.section(u'\n', 0, 0).mid(2).split(u' ', Qt::SkipEmptyParts))
      p.insert(par.section(u'=', 0, 0), par.section(u'=', 1));
    // A file made elsewhere has the program's own tables once the program
    // has opened it for writing.
    DM->CreaTablasPropias();
    QString sentencia;
    for (const QString &linea : guion.split(u'\n')) {
      if (linea.startsWith(QLatin1String("--")))
        continue;
      sentencia += linea + u'\n';
      if (linea.trimmed().endsWith(u';')) {
        fx->Sql(sentencia.trimmed());
        sentencia.clear();
      }
    }
    TVistas v;
    std::unique_ptr<QDialog> dlg;
    if (p.value(QStringLiteral("reporte")) == QLatin1String("Acta")) {
      auto acta = std::make_unique<TfrmRepActa>();
      acta->CodCurso = p.value(QStringLiteral("curso")).toInt();
      acta->show();
      Pulsa(*acta, "btnAceptar");
      dlg = std::move(acta);
    } else {
      auto boletin = std::make_unique<TfrmRepBoletinAnual>();
      boletin->CodEstudiante = p.value(QStringLiteral("estudiante")).toInt();
      boletin->show();
      Pulsa(*boletin, "btnImprimir");
      dlg = std::move(boletin);
    }
    QVERIFY2(fx->Grabadora.Textos().isEmpty(), qPrintable(fx->Grabadora.Textos().join('|')));
    QCOMPARE(v.Textos.size(), 1);
    const QString esperado = carpetaCaso + QStringLiteral("/esperado.txt");
    if (qEnvironmentVariableIsSet("TIZARO_REESCRIBE")) {
      QFile archivo(esperado);
      QVERIFY(archivo.open(QIODevice::WriteOnly));
      archivo.write(v.Textos[0].toUtf8());
    }
    QCOMPARE(v.Textos[0], Lee(esperado));
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstAnualReportes)
#include "tst_anualreportes.moc"
