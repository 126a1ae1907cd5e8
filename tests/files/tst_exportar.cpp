#include "base/recursos.h"
#include "data/claves.h"
#include "data/cuaderno.h"
#include "data/datamodule.h"
#include "data/exportacion.h"
#include "data/ootarea.h"
#include "data/ootipo.h"
#include "data/oovalores.h"
#include "files/comandos.h"
#include "files/exportar.h"
#include "libros/libro.h"
#include "support/archivos.h"
#include "support/controles.h"
#include "support/entradaszip.h"
#include "support/fixture.h"
#include "support/libros_prueba.h"
#include "support/limitearchivos.h"
#include "support/principal_prueba.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <clocale>
#include <tuple>
#include <unistd.h>

namespace {

using Cifras = std::vector<std::optional<double>>;

// A cell as a grade: nothing when empty.
std::optional<double> Nota(const TLibro &libro, int fila, int columna) {
  // Three outcomes are kept apart: an empty cell gives no value, a number gives itself, and text
  // that is no number gives -1e9. Without that last value, stray text where a blank is expected
  // would pass for "not graded".
  const TCelda celda = libro.Celda(fila, columna);
  if (celda.Tipo == TCelda::Vacia)
    return std::nullopt;
  double valor = 0;
  if (!celda.ComoNumero(valor))
    return -1e9; // never equal to a grade
  return valor;
}

// One part of the workbook's package, as written.
QByteArray Parte(const QString &libro, const QString &parte) { return ParteZip(libro, parte); }

// How a cell shows, as the package's XML says: its number format, bold,
// shaded. A cell without a style shows "General", plain.
struct TAspecto {
  QString Formato = QStringLiteral("General");
  bool Negrita = false;
  bool Sombreada = false;
  bool operator==(const TAspecto &otro) const {
    return Formato == otro.Formato && Negrita == otro.Negrita && Sombreada == otro.Sombreada;
  }
};

QString Describe(const TAspecto &a) {
  return a.Formato + (a.Negrita ? QStringLiteral(", bold") : QString()) +
         (a.Sombreada ? QStringLiteral(", shaded") : QString());
}
char *toString(const TAspecto &a) { return qstrdup(qPrintable(Describe(a))); }

// "B7" for row 6, column 1 (from 0).
QString Referencia(int fila, int columna) {
  QString letras;
  for (int c = columna + 1; c > 0; c = (c - 1) / 26)
    letras.prepend(QChar(u'A' + (c - 1) % 26));
  return letras + QString::number(fila + 1);
}

// The aspect of every cell that sheet `hoja` (from 0) holds, by reference.
QMap<QString, TAspecto> Aspectos(const QString &libro, int hoja) {
  QMap<QString, QString> formatos{{QStringLiteral("0"), QStringLiteral("General")},
                                  {QStringLiteral("1"), QStringLiteral("0")},
                                  {QStringLiteral("2"), QStringLiteral("0.00")}};
  QList<bool> negritas, sombreadas;
  QList<TAspecto> estilos;
  QXmlStreamReader estilo(Parte(libro, QStringLiteral("xl/styles.xml")));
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
  QMap<QString, TAspecto> celdas;
  QXmlStreamReader xml(Parte(libro, QStringLiteral("xl/worksheets/sheet%1.xml").arg(hoja + 1)));
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"c")
      celdas[xml.attributes().value(QLatin1String("r")).toString()] =
          estilos.value(xml.attributes().value(QLatin1String("s")).toInt());
  return celdas;
}

// What the workbook's own XML says of its sheets: their names, and for each
// the cell that begins the frozen part and the columns' widths (whole
// characters).
QStringList NombresEnLibro(const QString &libro) {
  QStringList nombres;
  QXmlStreamReader xml(Parte(libro, QStringLiteral("xl/workbook.xml")));
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet")
      nombres << xml.attributes().value(QLatin1String("name")).toString();
  return nombres;
}
QString Fija(const QString &libro, int hoja) {
  QXmlStreamReader xml(Parte(libro, QStringLiteral("xl/worksheets/sheet%1.xml").arg(hoja + 1)));
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"pane" &&
        xml.attributes().value(QLatin1String("state")) == u"frozen")
      return xml.attributes().value(QLatin1String("topLeftCell")).toString();
  return QString();
}
QList<int> Anchos(const QString &libro, int hoja) {
  QList<int> anchos;
  QXmlStreamReader xml(Parte(libro, QStringLiteral("xl/worksheets/sheet%1.xml").arg(hoja + 1)));
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"col") {
      const QXmlStreamAttributes a = xml.attributes();
      // Neighbours of one width share an element.
      for (int c = a.value(QLatin1String("min")).toInt();
           c <= a.value(QLatin1String("max")).toInt(); ++c)
        anchos << int(a.value(QLatin1String("width")).toDouble());
    }
  return anchos;
}

// With 17 significant digits two different doubles never print alike, so comparing the texts is an
// exact comparison and a failure shows readable values. The dash for no value cannot match any
// number, 0 included.
QString Muestra(std::optional<double> v) {
  return v ? QString::number(*v, 'g', 17) : QStringLiteral("—");
}

// Equal grades, as the writer's text of a double gives them back.
#define COMPARA_NOTA(real, esperada) QCOMPARE(Muestra(real), Muestra(esperada))

// A grade or a figure as the workbook holds it: rounded as the scale shows it.
std::optional<double> Redondeada(std::optional<double> valor, const TEscala &escala) {
  return valor ? std::optional<double>(escala.Redondea(*valor)) : std::nullopt;
}

} // namespace

class TstExportar : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;
  // Key of the course under test, given by Monta() on each init(); the other course exists to show
  // that its rows stay out.
  qint32 CodCurso = 0;

  // Plain concatenation, so the folder's text has to end in a separator already.
  QString Destino(const QString &nombre) const { return fx->Carpeta() + nombre; }

  // last_insert_rowid() tells of the latest insert on the connection, so the two statements must
  // stay together: another insert between them would hand back the wrong key and tie later rows to
  // it.
  qint32 Inserta(const QString &sql, const QVariantList &valores) {
    fx->Sql(sql, valores);
    return fx->Dato(QStringLiteral("SELECT last_insert_rowid()")).toInt();
  }

  // Two subjects, out of alphabetical order, one with a name no sheet may
  // take; three active students (one with nothing in any subject), one
  // inactive and one of another course; a stored 0, a NULL grade, a grade
  // under the passing one, a task without grades, a task of another period.
  void Monta() {
    // The double quotes in the name matter to Dialogo(), which expects them as underscores in the
    // proposed file name.
    CodCurso = Inserta(QStringLiteral("INSERT INTO curso (Nombre, Orden, Activo) VALUES (?,1,'S')"),
                       {QStringLiteral("3º Básico \"A\"")});
    const qint32 otro = Inserta(
        QStringLiteral("INSERT INTO curso (Nombre, Orden, Activo) VALUES ('Otro',2,'S')"), {});
    const auto asignatura = [&](qint32 curso, const QString &nombre, int orden) {
      return Inserta(QStringLiteral("INSERT INTO asignatura (CodCurso, Nombre, Orden, Activo) "
                                    "VALUES (?,?,?,'S')"),
                     {curso, nombre, orden});
    };
    // Inserted first but with order 2, while the next one has order 1. Insertion order and
    // alphabetical order would both put Lenguaje first; only the Orden column gives the
    // Matemática, Lenguaje order the tests expect.
    const qint32 lenguaje = asignatura(CodCurso, QStringLiteral("Lenguaje y Comunicación"), 2);
    const qint32 matematica = asignatura(CodCurso, QStringLiteral("Matemática: ¿álgebra?"), 1);
    const qint32 ajena = asignatura(otro, QStringLiteral("Ajena"), 1);
    const auto estudiante = [&](qint32 curso, const QString &paterno, const QString &nombres,
                                const char *activo) {
      return Inserta(QStringLiteral("INSERT INTO estudiante (Paterno, Materno, Nombres, Activo, "
                                    "CodCurso) VALUES (?,NULL,?,?,?)"),
                     {paterno, nombres, QString::fromLatin1(activo), curso});
    };
    // Núñez goes in before Álvarez, yet the export lists Álvarez, Núñez, Zúñiga. The checks with
    // fixed rows rely on that: the first student row is Álvarez.
    const qint32 nunez =
        estudiante(CodCurso, QStringLiteral("Núñez"), QStringLiteral("Iñaki"), "S");
    const qint32 alvarez =
        estudiante(CodCurso, QStringLiteral("Álvarez"), QStringLiteral("María José"), "S");
    estudiante(CodCurso, QStringLiteral("Zúñiga"), QStringLiteral("Sin; Notas"), "S");
    const qint32 retirado =
        estudiante(CodCurso, QStringLiteral("Retirado"), QStringLiteral("Ana"), "N");
    const qint32 fuera = estudiante(otro, QStringLiteral("Fuera"), QStringLiteral("Luis"), "S");
    const auto tarea = [&](qint32 asig, const QString &descripcion, const char *entrega,
                           int periodo) {
      return Inserta(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion, "
                                    "FechaEntrega, Periodo, Estado) VALUES (?,?,?,?,'E')"),
                     {asig, descripcion, QString::fromLatin1(entrega), periodo});
    };
    // The delivery dates do not follow the insertion order. In period 2 the columns of Matemática
    // come out as Control (5 March), Prueba 1 (10 March) and Guía (20 March), which are columns 1,
    // 2 and 3 in the fixed checks of Xlsx().
    const qint32 prueba = tarea(matematica, QStringLiteral("Prueba 1"), "2026-03-10", 2);
    tarea(matematica, QStringLiteral("Guía\tsin notas"), "2026-03-20", 2);
    const qint32 control = tarea(matematica, QStringLiteral("Control"), "2026-03-05", 2);
    const qint32 anterior = tarea(matematica, QStringLiteral("Del periodo 1"), "2026-01-05", 1);
    const qint32 disertacion = tarea(lenguaje, QStringLiteral("Disertación"), "2026-04-01", 2);
    const qint32 deOtro = tarea(ajena, QStringLiteral("De otro curso"), "2026-04-01", 2);
    const auto nota = [&](qint32 est, qint32 tar, const QVariant &valor) {
      fx->Sql(QStringLiteral("INSERT INTO evaluacion (CodEstudiante, CodTarea, Nota) "
                             "VALUES (?,?,?)"),
              {est, tar, valor});
    };
    nota(nunez, prueba, 6.5);
    nota(nunez, control, 3.5);
    nota(alvarez, prueba, 0.0);
    nota(alvarez, control, 7.0);
    nota(nunez, disertacion, 4.0);
    // A null QVariant of type double is bound as NULL, so this evaluation row exists without a
    // grade. Zúñiga, in contrast, has no rows at all; both must come out as not graded.
    nota(alvarez, disertacion, QVariant(QMetaType(QMetaType::Double)));
    // The next three grades must not reach the export: another period, an inactive student,
    // another course. If the period leaked, for example, Núñez's Matemática average would drop
    // from (6.5 + 3.5) / 2 = 5.0 to 11 / 3, about 3.67.
    nota(nunez, anterior, 1.0);
    nota(retirado, prueba, 2.0);
    nota(fuera, deOtro, 3.0);
    DMValores->SetNumero(TClave::Periodos, 4);
    DMValores->SetNumero(TClave::Periodo, 2);
    // These settings hold grades in tenths: 70 stands for 7.0 and 40 for a passing grade of 4.0,
    // which is why Núñez's 4.0 counts as passing.
    DMValores->SetNumero(TClave::NotaMaxima, 70);
    DMValores->SetNumero(TClave::NotaAprobacion, 40);
    DMValores->SetNumero(TClave::Decimales, 1);
  }

  // The dialog, worked as the teacher does: the course, the period 2, the
  // format and a path typed; then Exportar. Notes whether it stayed open.
  static TGuionModal::Paso Exporta(qint32 curso, bool csv, const QString &ruta,
                                   bool *abierto = nullptr) {
    // The lambda runs later, when the dialog is open and this function has returned, so it copies
    // its arguments. Only the pointer in abierto is copied: the caller's bool must live until
    // ExportarCalificaciones comes back.
    return [=](QDialog *d) {
      auto *cbo = Control<QComboBox>(*d, "cboCurso");
      cbo->setCurrentIndex(cbo->findData(curso));
      Control<QSpinBox>(*d, "ediPeriodo")->setValue(2);
      Control<QRadioButton>(*d, csv ? "rbtCsv" : "rbtXlsx")->setChecked(true);
      // The path goes in last because a change of course, period or format rewrites this box: even
      // a typed path gets its extension changed with the format.
      Escribe(*d, "ediArchivo", ruta);
      Pulsa(*d, "btnAceptar");
      // An accepted dialog is hidden by now; one still visible after the button was pressed means
      // that the export was refused or failed.
      if (abierto)
        *abierto = d->isVisible();
      return d->result();
    };
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    Monta();
  }
  void cleanup() { fx.reset(); }

  // Every name, grade, figure and statistic of every subject, read back
  // from the workbook through the program's own reader, is what the grade
  // book gives; not graded is empty, and the subjects come in their order.
  void Xlsx_data() {
    QTest::addColumn<int>("minima");
    QTest::addColumn<int>("sumar");
    QTest::newRow("average, a stored 0 is no grade") << 10 << 0;
    QTest::newRow("sum, a 0 is a grade") << 0 << 1;
  }
  void Xlsx() {
    QFETCH(int, minima);
    QFETCH(int, sumar);
    DMValores->SetNumero(TClave::NotaMinima, minima);
    DMValores->SetNumero(TClave::SumarNotas, sumar);
    const QString ruta = Destino(QStringLiteral("Calificaciones 3º.xlsx"));
    TGuionModal guion;
    guion.Luego(Exporta(CodCurso, false, ruta));
    ExportarCalificaciones(nullptr);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stExportarHecho.arg(ruta)});

    const TExportacion datos = TExportacion::Lee(CodCurso, 2);
    QCOMPARE(datos.Asignaturas, (QStringList{QStringLiteral("Matemática: ¿álgebra?"),
                                             QStringLiteral("Lenguaje y Comunicación")}));
    const int encabezado = FILA_ENCABEZADO_EXPORTACION;
    const auto &estudiantes = datos.Estudiantes();
    QCOMPARE(int(estudiantes.size()), 3);

    const auto resumen = AbreLibro(ruta, 0);
    QCOMPARE(resumen->Celda(1, 0).ComoTexto(), stTituloCurso.arg(datos.Curso));
    QCOMPARE(resumen->Celda(encabezado, 0).ComoTexto(), stColumnaEstudiante);
    for (int a = 0; a < 2; ++a)
      QCOMPARE(resumen->Celda(encabezado, a + 1).ComoTexto(), datos.Asignaturas.at(a));
    QCOMPARE(resumen->Filas(), encabezado + 4);
    for (int e = 0; e < 3; ++e) {
      QCOMPARE(resumen->Celda(encabezado + 1 + e, 0).ComoTexto(), estudiantes[e].Nombre);
      for (int a = 0; a < 2; ++a)
        COMPARA_NOTA(Nota(*resumen, encabezado + 1 + e, a + 1),
                     Redondeada(datos.Cuadernos[a].Cifra(e).Valor, datos.Cuadernos[a].Escala()));
    }

    for (int a = 0; a < 2; ++a) {
      const TCuaderno &c = datos.Cuadernos[a];
      const auto hoja = AbreLibro(ruta, a + 1);
      const int tareas = int(c.Tareas.size());
      QCOMPARE(hoja->Celda(0, 0).ComoTexto(), datos.Asignaturas.at(a));
      QCOMPARE(hoja->Celda(2, 0).ComoTexto(), stTituloPeriodo.arg(2));
      QCOMPARE(hoja->Celda(encabezado, 0).ComoTexto(), stColumnaEstudiante);
      for (int t = 0; t < tareas; ++t)
        QCOMPARE(hoja->Celda(encabezado, t + 1).Cadena, c.Tareas[t].Descripcion);
      QCOMPARE(hoja->Celda(encabezado, tareas + 1).ComoTexto(),
               sumar ? stColumnaSuma : stColumnaPromedio);
      for (int e = 0; e < 3; ++e) {
        const int fila = encabezado + 1 + e;
        QCOMPARE(hoja->Celda(fila, 0).ComoTexto(), c.Estudiantes[e].Nombre);
        for (int t = 0; t < tareas; ++t)
          COMPARA_NOTA(Nota(*hoja, fila, t + 1),
                       Redondeada(c.Estudiantes[e].Notas[t].Nota, c.Escala()));
        COMPARA_NOTA(Nota(*hoja, fila, tareas + 1), Redondeada(c.Cifra(e).Valor, c.Escala()));
      }
      const QStringList pies{stFilaMedia,         stFilaMediana,   stFilaMinima,
                             stFilaMaxima,        stFilaAprobados, stFilaSinCalificar,
                             stFilaNoPresentadas, stFilaExentas};
      for (int p = 0; p < pies.size(); ++p)
        QCOMPARE(hoja->Celda(encabezado + 4 + p, 0).ComoTexto(), pies[p]);
      QCOMPARE(hoja->Filas(), encabezado + 4 + int(pies.size()));
      for (int t = 0; t < tareas; ++t) {
        const TEstadistica s = c.Estadistica(t);
        const int pie = encabezado + 4;
        COMPARA_NOTA(Nota(*hoja, pie, t + 1), c.Estadistico(s.Media));
        COMPARA_NOTA(Nota(*hoja, pie + 1, t + 1), c.Estadistico(s.Mediana));
        COMPARA_NOTA(Nota(*hoja, pie + 2, t + 1), Redondeada(s.Minima, c.Escala()));
        COMPARA_NOTA(Nota(*hoja, pie + 3, t + 1), Redondeada(s.Maxima, c.Escala()));
        COMPARA_NOTA(Nota(*hoja, pie + 4, t + 1), std::optional<double>(s.Aprobados));
        COMPARA_NOTA(Nota(*hoja, pie + 5, t + 1), std::optional<double>(s.SinCalificar));
        COMPARA_NOTA(Nota(*hoja, pie + 6, t + 1), std::optional<double>(s.NoPresentadas));
        COMPARA_NOTA(Nota(*hoja, pie + 7, t + 1), std::optional<double>(s.Exentas));
      }
    }
    // What the fixture holds, not only what the grade book says: the task
    // without grades is empty, the stored 0 counts only with a minimum of 0.
    const auto matematica = AbreLibro(ruta, 1);
    QCOMPARE(matematica->Celda(encabezado, 3).Cadena, QStringLiteral("Guía\tsin notas"));
    COMPARA_NOTA(Nota(*matematica, encabezado + 1, 1), std::optional<double>(7.0));
    for (int e = 0; e < 3; ++e)
      QCOMPARE(matematica->Celda(encabezado + 1 + e, 3).Tipo, TCelda::Vacia);
    COMPARA_NOTA(Nota(*matematica, encabezado + 9, 3), std::optional<double>(3));
    COMPARA_NOTA(Nota(*matematica, encabezado + 1, 2),
                 minima > 0 ? std::nullopt : std::optional<double>(0.0));
    // Last, the year's final grades: each student's in each subject as the
    // year's report card prints it, and the subjects failed.
    const auto anio = AbreLibro(ruta, 3);
    QCOMPARE(anio->Celda(0, 0).ComoTexto(), stTituloAnio);
    QCOMPARE(anio->Celda(encabezado, 1).ComoTexto(), datos.Asignaturas.at(0));
    QCOMPARE(anio->Celda(encabezado, 3).ComoTexto(), stColumnaReprobadas);
    for (int e = 0; e < int(datos.Anio.Estudiantes.size()); ++e)
      for (int a = 0; a < int(datos.Anio.Asignaturas.size()); ++a) {
        const TFinalAnual &f = datos.Anio.Asignaturas[a].Estudiantes[e].Final;
        const std::optional<double> nota = Nota(*anio, encabezado + 1 + e, a + 1);
        QCOMPARE(nota.has_value(), f.Final().has_value());
        if (nota)
          QCOMPARE(MuestraAnual(*nota, datos.Anio.Reglas, datos.Anio.Anio),
                   MuestraAnual(f.Final(), datos.Anio.Reglas, datos.Anio.Anio));
      }
    QVERIFY_THROWS_EXCEPTION(ErrorLibro, AbreLibro(ruta, 4)); // four sheets, no more

    // A grade under the passing one is marked, one at it is not, nor a sum;
    // the mark is a shade and an asterisk in the scale's number format, and
    // the header stays put.
    const TLibroXlsx libro = LibroXlsx(datos);
    const QList<TCeldaXlsx> &alvarez = libro.Hojas.at(1).Filas.at(encabezado + 1);
    QCOMPARE(alvarez.at(0).Cadena, QStringLiteral("Álvarez María José"));
    QCOMPARE(alvarez.size() > 3 && alvarez.at(1).Tipo == TCeldaXlsx::Nota &&
                 alvarez.at(1).Valor == 7 && alvarez.at(2).Tipo == TCeldaXlsx::Reprobada &&
                 alvarez.at(2).Valor == 0,
             minima == 0);
    const QList<TCeldaXlsx> &nunez = libro.Hojas.at(2).Filas.at(encabezado + 2);
    QCOMPARE(nunez.size(), 3);
    QCOMPARE(nunez.at(0).Cadena, QStringLiteral("Núñez Iñaki"));
    for (const TCeldaXlsx &c : {nunez.at(1), nunez.at(2)}) {
      QCOMPARE(c.Tipo, TCeldaXlsx::Nota);
      QCOMPARE(c.Valor, 4.0);
    }
    const TAspecto nota{QStringLiteral("0.0")};
    const TAspecto reprobada{QStringLiteral("0.0\"*\""), true, true};
    const auto enMatematica = Aspectos(ruta, 1), enLenguaje = Aspectos(ruta, 2);
    QCOMPARE(enMatematica.value(QStringLiteral("B7")), nota);
    QCOMPARE(enMatematica.contains(QStringLiteral("C7")), minima == 0);
    if (minima == 0)
      QCOMPARE(enMatematica.value(QStringLiteral("C7")), reprobada);
    QCOMPARE(enLenguaje.value(QStringLiteral("B8")), nota);
    QCOMPARE(enLenguaje.value(QStringLiteral("C8")), nota);
    QVERIFY(!enLenguaje.contains(QStringLiteral("D8")));
    const QByteArray estilos = Parte(ruta, QStringLiteral("xl/styles.xml"));
    QVERIFY(estilos.contains("formatCode=\"0.0&quot;*&quot;\""));
    QVERIFY(estilos.contains("patternType=\"solid\""));
    QVERIFY(Parte(ruta, QStringLiteral("xl/worksheets/sheet2.xml")).contains("state=\"frozen\""));

    // Every sheet of the file as laid out: its name, the cells it holds and
    // no other, each shown as its kind asks, the header row and the names
    // frozen, the columns as wide as laid out.
    QStringList hojas;
    for (const THojaXlsx &h : libro.Hojas)
      hojas << h.Nombre;
    QCOMPARE(hojas, QStringList{stHojaResumen} + ::NombresHojas(datos.Asignaturas) +
                        QStringList{stHojaAnio});
    QCOMPARE(NombresEnLibro(ruta), hojas);
    for (int h = 0; h < int(libro.Hojas.size()); ++h) {
      const THojaXlsx &hoja = libro.Hojas.at(h);
      const QMap<QString, TAspecto> aspectos = Aspectos(ruta, h);
      int celdas = 0;
      for (int f = 0; f < int(hoja.Filas.size()); ++f)
        for (int c = 0; c < int(hoja.Filas.at(f).size()); ++c) {
          const TCeldaXlsx &celda = hoja.Filas.at(f).at(c);
          const QString ref = Referencia(f, c);
          QCOMPARE(aspectos.contains(ref), celda.Tipo != TCeldaXlsx::Vacia);
          if (celda.Tipo == TCeldaXlsx::Vacia)
            continue;
          ++celdas;
          const TAspecto esperado = celda.Tipo == TCeldaXlsx::Negrita
                                        ? TAspecto{QStringLiteral("General"), true}
                                    : celda.Tipo == TCeldaXlsx::Nota        ? nota
                                    : celda.Tipo == TCeldaXlsx::Reprobada   ? reprobada
                                    : celda.Tipo == TCeldaXlsx::Estadistico ? TAspecto{"0.0"}
                                                                            : TAspecto{};
          QVERIFY2(aspectos.value(ref) == esperado,
                   qPrintable(hoja.Nombre + u' ' + ref + u' ' + Describe(aspectos.value(ref))));
        }
      QCOMPARE(int(aspectos.size()), celdas);
      QCOMPARE(Fija(ruta, h), QStringLiteral("B7"));
      QCOMPARE(Anchos(ruta, h), hoja.Anchos);
    }
    QCOMPARE(Nombres(fx->Carpeta()).filter(QStringLiteral("tizaro-exporta")), QStringList());
  }

  // The mean and the median of an activity keep one decimal in the
  // workbook whatever the scale's: on a scale of whole grades a mean of
  // 6,5 shows 6,5, not 7, while the grades show whole.
  void MediaConUnDecimal() {
    DMValores->SetNumero(TClave::Decimales, 0);
    const qint32 tarea = Inserta(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion, "
                                                "FechaEntrega, Periodo, Estado) SELECT "
                                                "CodAsignatura, 'Lectura', '2026-04-20', 2, 'E' "
                                                "FROM asignatura WHERE Nombre LIKE 'Lenguaje%'"),
                                 {});
    fx->Sql(QStringLiteral("INSERT INTO evaluacion (CodEstudiante, CodTarea, Nota) SELECT "
                           "CodEstudiante, ?, CASE Paterno WHEN 'Núñez' THEN 6 ELSE 7 END "
                           "FROM estudiante WHERE Paterno IN ('Núñez', 'Álvarez')"),
            {tarea});
    const QString ruta = Destino(QStringLiteral("media.xlsx"));
    ::Exporta(TExportacion::Lee(CodCurso, 2), TFormatoExportacion::Xlsx, ruta);
    // Lenguaje: Disertación, then Lectura; the mean and median rows under
    // the three students.
    const auto hoja = AbreLibro(ruta, 2);
    const int encabezado = FILA_ENCABEZADO_EXPORTACION;
    QCOMPARE(hoja->Celda(encabezado, 2).ComoTexto(), QStringLiteral("Lectura"));
    QCOMPARE(hoja->Celda(encabezado + 4, 0).ComoTexto(), stFilaMedia);
    COMPARA_NOTA(Nota(*hoja, encabezado + 4, 2), std::optional<double>(6.5));
    COMPARA_NOTA(Nota(*hoja, encabezado + 5, 2), std::optional<double>(6.5));
    const QMap<QString, TAspecto> aspectos = Aspectos(ruta, 2);
    QCOMPARE(aspectos.value(Referencia(encabezado + 4, 2)), TAspecto{QStringLiteral("0.0")});
    QCOMPARE(aspectos.value(Referencia(encabezado + 5, 2)), TAspecto{QStringLiteral("0.0")});
    QCOMPARE(aspectos.value(Referencia(encabezado + 1, 2)), TAspecto{QStringLiteral("0")});
  }

  // A sum is not measured against the passing grade: no figure of a sum
  // is marked, while a grade under it still is.
  void SumaSinMarca() {
    DMValores->SetNumero(TClave::SumarNotas, 1);
    DMValores->SetNumero(TClave::NotaAprobacion, 70); // every sum but Núñez's 10 is under it
    const TLibroXlsx libro = LibroXlsx(TExportacion::Lee(CodCurso, 2));
    const int encabezado = FILA_ENCABEZADO_EXPORTACION;
    int cifras = 0;
    for (int h = 0; h < int(libro.Hojas.size()); ++h)
      for (int e = 0; e < 3; ++e) {
        const QList<TCeldaXlsx> &fila = libro.Hojas.at(h).Filas.at(encabezado + 1 + e);
        // The summary's figures; a subject sheet's last column.
        for (int c = h == 0 ? 1 : int(fila.size()) - 1; c < fila.size(); ++c) {
          QVERIFY(fila.at(c).Tipo != TCeldaXlsx::Reprobada);
          cifras += fila.at(c).Tipo == TCeldaXlsx::Nota;
        }
      }
    QVERIFY(cifras >= 4);
    // Núñez's 6,5 in Matemática's Prueba 1 is a grade under 7.
    QCOMPARE(libro.Hojas.at(1).Filas.at(encabezado + 2).at(2).Tipo, TCeldaXlsx::Reprobada);
  }

  // Marks are texts in the subject's sheet and are counted apart below;
  // a weighted subject has a column per kind beside its figure, and its
  // figure leaves an empty kind and an exento out. "NP" counts as the
  // minimum only where the settings say so.
  void MarcasYTipos_data() {
    QTest::addColumn<bool>("npMinima");
    QTest::addColumn<Cifras>("cifras"); // Álvarez, Núñez, Zúñiga in Matemática
    QTest::addColumn<Cifras>("pruebas");
    QTest::addColumn<Cifras>("guias");
    QTest::newRow("NP left out") << false << Cifras{7.0, 5.0, std::nullopt}
                                 << Cifras{7.0, 5.0, std::nullopt}
                                 << Cifras{std::nullopt, std::nullopt, std::nullopt};
    // (5 × 70 + 1 × 30) / 100 = 3,8 for Núñez.
    QTest::newRow("NP as the minimum") << true << Cifras{7.0, 3.8, 1.0} << Cifras{7.0, 5.0, 1.0}
                                       << Cifras{std::nullopt, 1.0, std::nullopt};
  }
  void MarcasYTipos() {
    QFETCH(bool, npMinima);
    QFETCH(Cifras, cifras);
    QFETCH(Cifras, pruebas);
    QFETCH(Cifras, guias);
    DMValores->SetNumero(TClave::NotaMinima, 10);
    DMValores->SetNumero(TClave::Ponderar, 1);
    DMValores->SetNumero(TClave::NoPresentado, npMinima ? 1 : 0);
    const auto codigo = [&](const char *sql) { return fx->Dato(QString::fromUtf8(sql)).toInt(); };
    const qint32 matematica = codigo("SELECT CodAsignatura FROM asignatura WHERE Nombre LIKE "
                                     "'Matemática%'");
    const qint32 control = codigo("SELECT CodTarea FROM tarea WHERE Descripcion = 'Control'");
    const qint32 prueba = codigo("SELECT CodTarea FROM tarea WHERE Descripcion = 'Prueba 1'");
    const qint32 guia = codigo("SELECT CodTarea FROM tarea WHERE Descripcion LIKE 'Guía%'");
    const qint32 alvarez = codigo("SELECT CodEstudiante FROM estudiante WHERE Paterno = 'Álvarez'");
    const qint32 nunez = codigo("SELECT CodEstudiante FROM estudiante WHERE Paterno = 'Núñez'");
    const qint32 zuniga = codigo("SELECT CodEstudiante FROM estudiante WHERE Paterno = 'Zúñiga'");
    const qint32 pruebasTipo = DMTipo->Insert(matematica, QStringLiteral("Pruebas"), 70);
    const qint32 guiasTipo = DMTipo->Insert(matematica, QStringLiteral("Guías"), 30);
    DMTipo->SetTipoTarea(control, {pruebasTipo, std::nullopt});
    DMTipo->SetTipoTarea(prueba, {pruebasTipo, std::nullopt});
    DMTipo->SetTipoTarea(guia, {guiasTipo, std::nullopt});
    DMTarea->GuardaCalificacion(prueba, zuniga, {std::nullopt, TMarca::NoPresentado});
    DMTarea->GuardaCalificacion(guia, alvarez, {std::nullopt, TMarca::Exento});
    DMTarea->GuardaCalificacion(guia, nunez, {std::nullopt, TMarca::NoPresentado});

    const TExportacion datos = TExportacion::Lee(CodCurso, 2);
    const TCuaderno &c = datos.Cuadernos.at(0);
    const QString ruta = Destino(QStringLiteral("marcas.xlsx"));
    ::Exporta(datos, TFormatoExportacion::Xlsx, ruta);
    const auto hoja = AbreLibro(ruta, 1);
    const int encabezado = FILA_ENCABEZADO_EXPORTACION;
    // Control, Prueba 1, Guía, the figure, then the two kinds.
    QCOMPARE(hoja->Celda(encabezado, 4).ComoTexto(), stColumnaPromedio);
    QCOMPARE(hoja->Celda(encabezado, 5).ComoTexto(), QStringLiteral("Pruebas (70 %)"));
    QCOMPARE(hoja->Celda(encabezado, 6).ComoTexto(), QStringLiteral("Guías (30 %)"));
    QCOMPARE(hoja->Celda(encabezado + 3, 2).ComoTexto(), QStringLiteral("NP"));
    QCOMPARE(hoja->Celda(encabezado + 1, 3).ComoTexto(), QStringLiteral("EX"));
    QCOMPARE(hoja->Celda(encabezado + 2, 3).ComoTexto(), QStringLiteral("NP"));
    for (int e = 0; e < 3; ++e) {
      const int fila = encabezado + 1 + e;
      COMPARA_NOTA(Nota(*hoja, fila, 4), cifras[e]);
      COMPARA_NOTA(Nota(*hoja, fila, 5), pruebas[e]);
      COMPARA_NOTA(Nota(*hoja, fila, 6), guias[e]);
      COMPARA_NOTA(c.Cifra(e).Valor, cifras[e]); // the one calculation says the same
    }
    // A figure under the passing grade (4,0) is marked; none above it.
    const TLibroXlsx libro = LibroXlsx(datos);
    const QList<TCeldaXlsx> &nunezFila = libro.Hojas.at(1).Filas.at(encabezado + 2);
    QCOMPARE(nunezFila.at(4).Tipo, npMinima ? TCeldaXlsx::Reprobada : TCeldaXlsx::Nota);
    // Below: graded, NP and exento apart. Guía: Zúñiga not graded, Núñez
    // NP, Álvarez exento; Prueba 1: Álvarez's stored 0 is no grade,
    // Zúñiga NP.
    QCOMPARE(hoja->Celda(encabezado + 9, 0).ComoTexto(), stFilaSinCalificar);
    QCOMPARE(hoja->Celda(encabezado + 10, 0).ComoTexto(), stFilaNoPresentadas);
    QCOMPARE(hoja->Celda(encabezado + 11, 0).ComoTexto(), stFilaExentas);
    for (const auto &[columna, sin, np, ex] : {std::tuple{2, 1, 1, 0}, std::tuple{3, 1, 1, 1}}) {
      COMPARA_NOTA(Nota(*hoja, encabezado + 9, columna), std::optional<double>(sin));
      COMPARA_NOTA(Nota(*hoja, encabezado + 10, columna), std::optional<double>(np));
      COMPARA_NOTA(Nota(*hoja, encabezado + 11, columna), std::optional<double>(ex));
    }
    // The summary and the .csv carry the same figures.
    const auto resumen = AbreLibro(ruta, 0);
    const QByteArray csv = TextoCsv(datos);
    for (int e = 0; e < 3; ++e) {
      COMPARA_NOTA(Nota(*resumen, encabezado + 1 + e, 1), cifras[e]);
      const QString nombre = datos.Estudiantes()[e].Nombre;
      const QString campo = nombre.contains(u';') ? u'"' + nombre + u'"' : nombre;
      QVERIFY2(csv.contains(("\r\n" + campo + u';' + c.MuestraCifra(cifras[e]) + u';').toUtf8()),
               csv.constData());
    }
  }

  // The summary as a .csv: UTF-8 with a BOM, semicolons, decimal commas,
  // the accents and a name holding a semicolon intact when read back.
  void Csv() {
    DMValores->SetNumero(TClave::NotaMinima, 10);
    const QString ruta = Destino(QStringLiteral("resumen.csv"));
    TGuionModal guion;
    guion.Luego(Exporta(CodCurso, true, ruta));
    ExportarCalificaciones(nullptr);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stExportarHecho.arg(ruta)});

    const QByteArray bytes = Contenido(ruta);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                             "Estudiante;Matemática: ¿álgebra?;"));
    QVERIFY(bytes.contains("\"Zúñiga Sin; Notas\";;\r\n"));
    QVERIFY(bytes.contains(";4,0\r\n")); // Núñez's one grade in Lenguaje
    const TExportacion datos = TExportacion::Lee(CodCurso, 2);
    const auto libro = AbreLibro(ruta);
    QCOMPARE(libro->Filas(), 4);
    QCOMPARE(libro->Columnas(), 3);
    QCOMPARE(libro->Celda(0, 2).ComoTexto(), QStringLiteral("Lenguaje y Comunicación"));
    for (int e = 0; e < 3; ++e) {
      QCOMPARE(libro->Celda(e + 1, 0).ComoTexto(), datos.Estudiantes()[e].Nombre);
      for (int a = 0; a < 2; ++a)
        COMPARA_NOTA(Nota(*libro, e + 1, a + 1), datos.Cuadernos[a].Cifra(e).Valor);
    }
  }

  // The reader reads a sheet by its position where a format has several;
  // past the last, or in a format with one, it says so.
  void HojaPorPosicion_data() {
    QTest::addColumn<QString>("extension");
    QTest::newRow("xlsx") << "xlsx";
    QTest::newRow("ods") << "ods";
    QTest::newRow("csv") << "csv";
  }
  void HojaPorPosicion() {
    QFETCH(QString, extension);
    const QString ruta = Destino(QStringLiteral("hojas.") + extension);
    // The middle sheet is empty and must still count as a position, or "tercera" would be found at
    // 1. In its row the leading null leaves a blank cell, which keeps the text in column 1 and 3.5
    // in column 2.
    const QVector<THoja> hojas{
        {{QStringLiteral("primera")}}, {}, {{QVariant(), QStringLiteral("tercera"), 3.5}}};
    if (extension == QLatin1String("xlsx"))
      EscribeXlsx(ruta, hojas);
    else if (extension == QLatin1String("ods"))
      EscribeOds(ruta, hojas);
    else
      EscribeCsv(ruta, hojas.first(), u';', false);
    QCOMPARE(AbreLibro(ruta, 0)->Celda(0, 0).ComoTexto(), QStringLiteral("primera"));
    const QString nombre = QStringLiteral("«hojas.%1»").arg(extension);
    // One catch serves every format, but the throw comes from different calls: a .csv must fail at
    // once on sheet 2, while the others must read that sheet and the empty one, then fail on sheet
    // 3.
    try {
      const auto tercera = AbreLibro(ruta, 2);
      QVERIFY(extension != QLatin1String("csv"));
      QCOMPARE(tercera->Celda(0, 1).ComoTexto(), QStringLiteral("tercera"));
      COMPARA_NOTA(Nota(*tercera, 0, 2), std::optional<double>(3.5));
      QCOMPARE(AbreLibro(ruta, 1)->Filas(), 0);
      AbreLibro(ruta, 3);
      QFAIL("a sheet past the last one was read");
    } catch (const ErrorLibro &e) {
      // Positions count from 0 in the code and from 1 in the message, so asking for sheet 3 is
      // reported as sheet 4.
      QCOMPARE(QString::fromUtf8(e.what()), extension == QLatin1String("csv")
                                                ? stLibroSoloPrimeraHoja.arg(nombre)
                                                : stLibroSinEsaHoja.arg(nombre).arg(4));
    }
  }

  // Sheet names as a spreadsheet admits them, unique and never the
  // summary's.
  void NombresHojas_data() {
    QTest::addColumn<QStringList>("asignaturas");
    QTest::addColumn<QStringList>("hojas");
    QTest::newRow("forbidden characters") << QStringList{QStringLiteral("Ciencias [1]: ¿*/\\?")}
                                          << QStringList{QStringLiteral("Ciencias -1-- ¿----")};
    // The limit is 31 characters. The first name cut there ends in a space, which is dropped,
    // leaving 30. The second would then be the same, so it gives up four more characters to "
    // (2)": 27 + 4 = 31.
    QTest::newRow("long, then the same again")
        << QStringList{QStringLiteral("Historia, Geografía y Ciencias Sociales"),
                       QStringLiteral("Historia, Geografía y Ciencias Sociales II")}
        << QStringList{QStringLiteral("Historia, Geografía y Ciencias"),
                       QStringLiteral("Historia, Geografía y Cienc (2)")};
    // Names that differ only in case count as equal, though each keeps its own spelling. The
    // summary's name is taken beforehand, so even the first subject called "resumen" gets a
    // number.
    QTest::newRow("same but for case, and the summary's name")
        << QStringList{QStringLiteral("Arte"), QStringLiteral("ARTE"), QStringLiteral("resumen")}
        << QStringList{QStringLiteral("Arte"), QStringLiteral("ARTE (2)"),
                       QStringLiteral("resumen (2)")};
    // Apostrophes and blanks at the ends are stripped; when nothing is left the generic name is
    // used, and it is numbered like any other repeat.
    QTest::newRow("empty or only apostrophes")
        << QStringList{QString(), QStringLiteral("' '"), QStringLiteral("'Inglés'")}
        << QStringList{stHojaAsignatura, stHojaAsignatura + QStringLiteral(" (2)"),
                       QStringLiteral("Inglés")};
  }
  void NombresHojas() {
    QFETCH(QStringList, asignaturas);
    QFETCH(QStringList, hojas);
    // The :: is needed because this slot has the same name as the function under test and hides it
    // inside the class.
    QCOMPARE(::NombresHojas(asignaturas), hojas);
    for (const QString &h : hojas)
      QVERIFY(h.size() <= 31);
  }

  // Nothing to export: a clear message, nothing written, the dialog open.
  void SinDatos_data() {
    QTest::addColumn<bool>("sinAsignaturas");
    QTest::newRow("no subjects") << true;
    QTest::newRow("no active students") << false;
  }
  void SinDatos() {
    QFETCH(bool, sinAsignaturas);
    const qint32 vacio = Inserta(
        QStringLiteral("INSERT INTO curso (Nombre, Orden, Activo) VALUES ('Vacío',3,'S')"), {});
    // Without this subject the course lacks both subjects and students, so that row also shows
    // that the missing subjects are the ones reported.
    if (!sinAsignaturas)
      fx->Sql(QStringLiteral("INSERT INTO asignatura (CodCurso, Nombre, Orden, Activo) "
                             "VALUES (?,'Música',1,'S')"),
              {vacio});
    const QString ruta = Destino(QStringLiteral("vacio.xlsx"));
    bool abierto = false;
    TGuionModal guion;
    guion.Luego(Exporta(vacio, false, ruta, &abierto));
    ExportarCalificaciones(nullptr);
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList{(sinAsignaturas ? stExportarSinAsignaturas : stExportarSinEstudiantes)
                             .arg(QStringLiteral("Vacío"))});
    QVERIFY(!QFileInfo::exists(ruta));
  }

  // A typed path of an existing file is replaced only when the teacher
  // says so; one picked in the save chooser was asked about there.
  void Reemplaza_data() {
    QTest::addColumn<bool>("elegido");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("reemplazado");
    QTest::newRow("typed, no") << false << int(mrNo) << false;
    QTest::newRow("typed, yes") << false << int(mrYes) << true;
    QTest::newRow("picked") << true << int(mrNone) << true;
  }
  void Reemplaza() {
    QFETCH(bool, elegido);
    QFETCH(int, respuesta);
    QFETCH(bool, reemplazado);
    const QString ruta = Destino(QStringLiteral("resumen.csv"));
    Escribe(ruta, "anterior");
    // mrNone means that no question is expected, so no answer is queued for one.
    if (respuesta != mrNone)
      fx->Grabadora.Responde(quint16(respuesta));
    // The chooser answers with a name that has no extension; the box must then show it with .csv
    // added, which the comparison of enLaCaja with ruta checks.
    if (elegido)
      fx->Grabadora.RespondeArchivo(Destino(QStringLiteral("resumen")));
    QString enLaCaja;
    TGuionModal guion;
    // Capturing by reference works here because the script runs inside ExportarCalificaciones,
    // while these locals are alive. No course is picked, so the dialog exports the one it starts
    // on.
    guion.Luego([&](QDialog *d) {
      Control<QRadioButton>(*d, "rbtCsv")->setChecked(true);
      if (elegido)
        Pulsa(*d, "btnExaminar");
      else
        Escribe(*d, "ediArchivo", ruta);
      enLaCaja = Texto(*d, "ediArchivo");
      Pulsa(*d, "btnAceptar");
      // After a "no" the dialog stays open, so it is cancelled here.
      if (d->isVisible())
        d->reject();
      return d->result();
    });
    ExportarCalificaciones(nullptr);
    QCOMPARE(enLaCaja, ruta);
    QCOMPARE(Contenido(ruta) == "anterior", !reemplazado);
    QStringList esperados;
    if (!elegido)
      esperados << stExportarReemplazar.arg(ruta);
    if (reemplazado)
      esperados << stExportarHecho.arg(ruta);
    // The exact list shows both what was said and its order: a typed path gets the question and
    // then, if accepted, the notice; a picked one gets the notice alone.
    QCOMPARE(fx->Grabadora.Textos(), esperados);
    if (elegido)
      QCOMPARE(fx->Grabadora.Pedidos.first().Filtro, stFiltroCsv);
  }

  // The workbook or the .csv cannot be written whole (a disk that fills up,
  // a file the system will not let grow): a clear message with the cause,
  // and the system's words under its details, the dialog open, the file
  // that was there untouched and nothing left beside it.
  void FallaLaEscritura_data() {
    QTest::addColumn<bool>("csv");
    QTest::addColumn<int>("bytes"); // how much of any file can be written
    QTest::newRow("xlsx, nothing") << false << 0;
    QTest::newRow("xlsx, fails half-way") << false << 4096;
    QTest::newRow("csv, nothing") << true << 0;
    QTest::newRow("csv, fails half-way") << true << 40;
  }
  void FallaLaEscritura() {
    QFETCH(bool, csv);
    QFETCH(int, bytes);
    const QString ruta = Destino(csv ? QStringLiteral("libro.csv") : QStringLiteral("libro.xlsx"));
    Escribe(ruta, "el libro de ayer");
    const QStringList antes = Nombres(fx->Carpeta());
    bool abierto = false;
    fx->Grabadora.Responde(mrYes);
    TGuionModal pasos;
    pasos.Luego([&](QDialog *d) {
      const TLimiteArchivos limite{rlim_t(bytes)};
      if (!limite.Puesto())
        return int(QDialog::Rejected);
      return Exporta(CodCurso, csv, ruta, &abierto)(d);
    });
    ExportarCalificaciones(nullptr);
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Mensajes.last().Tipo, mtError);
    QCOMPARE(fx->Grabadora.Textos().last(),
             stExportarFallo.arg(ruta) + QStringLiteral("\n\n") + stArchivoGrandeParaDisco);
    QVERIFY(!fx->Grabadora.Mensajes.last().Detalle.isEmpty());
    QCOMPARE(Contenido(ruta), QByteArray("el libro de ayer"));
    QCOMPARE(Nombres(fx->Carpeta()), antes);
  }

  // The teacher's locale writes numbers with a decimal comma; the workbook
  // holds them as spreadsheets read them, with a point.
  void XlsxConComaDecimal() {
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    QTemporaryDir locales;
    if (localedef.isEmpty() ||
        QProcess::execute(localedef, {QStringLiteral("-i"), QStringLiteral("es_ES"),
                                      QStringLiteral("-f"), QStringLiteral("UTF-8"),
                                      locales.filePath(QStringLiteral("es_ES.UTF-8"))}) > 1)
      QSKIP("no Spanish locale can be made here (localedef)");
    const QByteArray locpath = qgetenv("LOCPATH");
    qputenv("LOCPATH", QFile::encodeName(locales.path()));
    const QByteArray numerico = std::setlocale(LC_NUMERIC, nullptr);
    const bool puesto = std::setlocale(LC_NUMERIC, "es_ES.UTF-8") != nullptr &&
                        QByteArray(std::localeconv()->decimal_point) == ",";
    const QString ruta = Destino(QStringLiteral("coma.xlsx"));
    if (puesto)
      ::Exporta(TExportacion::Lee(CodCurso, 2), TFormatoExportacion::Xlsx, ruta);
    std::setlocale(LC_NUMERIC, numerico.constData());
    qputenv("LOCPATH", locpath);
    if (!puesto)
      QSKIP("the Spanish locale made here does not load");
    const QByteArray hoja = Parte(ruta, QStringLiteral("xl/worksheets/sheet2.xml"));
    QVERIFY(hoja.contains("<v>6.5</v>"));
    QVERIFY2(!QRegularExpression(QStringLiteral("[0-9],[0-9]"))
                  .match(QString::fromUtf8(hoja))
                  .hasMatch(),
             hoja.constData());
    COMPARA_NOTA(Nota(*AbreLibro(ruta, 1), FILA_ENCABEZADO_EXPORTACION + 2, 2),
                 std::optional<double>(6.5));
  }

  void CarpetaSinEscritura_data() {
    QTest::addColumn<bool>("csv");
    QTest::newRow("xlsx") << false;
    QTest::newRow("csv") << true;
  }
  void CarpetaSinEscritura() {
    // Permission bits do not stop the superuser, so the export would succeed and the test would
    // fail for no fault of the program.
    if (geteuid() == 0)
      QSKIP("the superuser writes in any folder");
    QFETCH(bool, csv);
    const QString carpeta = Destino(QStringLiteral("solo lectura"));
    QVERIFY(QDir().mkpath(carpeta));
    const QString ruta = carpeta + (csv ? QStringLiteral("/r.csv") : QStringLiteral("/r.xlsx"));
    Escribe(ruta, "anterior");
    // The folder can be listed and entered, but nothing can be created in it. The old file itself
    // stays writable, so what is tested is a refusal because of the folder, not of the file.
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner);
    bool abierto = false;
    fx->Grabadora.Responde(mrYes);
    TGuionModal guion;
    guion.Luego(Exporta(CodCurso, csv, ruta, &abierto));
    ExportarCalificaciones(nullptr);
    // Permissions come back before the first check, because a failed QVERIFY or QCOMPARE leaves
    // the function at once and the folder could then not be emptied.
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos().last(), stCarpetaNoEscribible.arg(carpeta));
    QCOMPARE(Contenido(ruta), QByteArray("anterior"));
    QCOMPARE(Nombres(carpeta), QStringList{QFileInfo(ruta).fileName()});
  }

  // The open database, one of its side files or one of the program's own
  // files is never the export's file, typed or picked, by whatever path
  // names it: the dialog says why and stays open, before any question,
  // and the file is as it was.
  void RehusaLaBaseAbierta_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("elegido");
    QTest::newRow("typed") << "la base" << false;
    QTest::newRow("typed, through a link") << "enlace" << false;
    QTest::newRow("typed, its log") << "registro" << false;
    QTest::newRow("picked, a link to it") << "enlace" << true;
  }
  void RehusaLaBaseAbierta() {
    QFETCH(QString, caso);
    QFETCH(bool, elegido);
    QTemporaryDir fuera;
    QString ruta = fx->RutaBD();
    QString mensaje = stDestinoEsLaBD.arg(ruta);
    if (caso == QLatin1String("enlace")) {
      ruta = fuera.filePath(QStringLiteral("notas.csv"));
      QVERIFY(QFile::link(fx->RutaBD(), ruta));
      mensaje = stDestinoEsLaBD.arg(ruta);
    } else if (caso == QLatin1String("registro")) {
      ruta += QStringLiteral("-wal");
      mensaje = stDestinoEsDeLaBD.arg(ruta, fx->RutaBD());
    }
    DM->CierraBD(); // its log written in: the file's bytes say everything
    DM->AbreBD(fx->RutaBD());
    const QByteArray huella = Huella(fx->RutaBD());
    if (elegido)
      fx->Grabadora.RespondeArchivo(ruta);
    bool abierto = false;
    TGuionModal guion;
    guion.Luego([&](QDialog *d) {
      Control<QRadioButton>(*d, "rbtCsv")->setChecked(true);
      if (elegido)
        Pulsa(*d, "btnExaminar"); // refused, and the chooser, asked again, cancelled
      else
        Escribe(*d, "ediArchivo", ruta);
      Pulsa(*d, "btnAceptar");
      abierto = d->isVisible();
      d->reject();
      return d->result();
    });
    ExportarCalificaciones(nullptr);
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos().first(), mensaje);
    if (elegido)
      QCOMPARE(fx->Grabadora.Pedidos.size(), 2);
    else
      QCOMPARE(fx->Grabadora.Textos().size(), 1);
    QCOMPARE(Huella(fx->RutaBD()), huella);
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    QCOMPARE(fx->Dato(QStringLiteral("SELECT count(*) FROM curso")).toInt(), 2);
  }

  // A name picked in the chooser gets the format's extension unless it
  // ends with it, a name with a dot of its own too.
  void ExaminarAgregaLaExtension_data() {
    QTest::addColumn<bool>("csv");
    QTest::addColumn<QString>("elegido");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("no extension") << false << "resumen"
                                  << "resumen.xlsx";
    QTest::newRow("a dot in the name") << false << "1ro. A"
                                       << "1ro. A.xlsx";
    QTest::newRow("a dot in the name, csv") << true << "Notas 3ro.B"
                                            << "Notas 3ro.B.csv";
    QTest::newRow("its extension") << true << "resumen.CSV"
                                   << "resumen.CSV";
  }
  void ExaminarAgregaLaExtension() {
    QFETCH(bool, csv);
    QFETCH(QString, elegido);
    QFETCH(QString, esperado);
    fx->Grabadora.RespondeArchivo(Destino(elegido));
    TfrmExportar dlg;
    dlg.show();
    Control<QRadioButton>(dlg, csv ? "rbtCsv" : "rbtXlsx")->setChecked(true);
    Pulsa(dlg, "btnExaminar");
    QCOMPARE(Texto(dlg, "ediArchivo"), Destino(esperado));
  }

  // A name or a subject that a spreadsheet would run as a formula is
  // written as text, after an apostrophe; numbers stay numbers.
  void CsvSinFormulas_data() {
    QTest::addColumn<QString>("nombres");
    QTest::addColumn<QByteArray>("escrito");
    QTest::newRow("=") << "=HYPERLINK(\"http://x\")"
                       << QByteArray("\"'=HYPERLINK(\"\"http://x\"\")\"");
    QTest::newRow("+") << "+1+1" << QByteArray("'+1+1");
    QTest::newRow("-") << "-2+3" << QByteArray("'-2+3");
    QTest::newRow("@") << "@SUMA(A1)" << QByteArray("'@SUMA(A1)");
    QTest::newRow("tab") << "\tx" << QByteArray("'\tx");
    QTest::newRow("carriage return") << "\r=1" << QByteArray("\"'\r=1\"");
    QTest::newRow("a negative number") << "-3" << QByteArray("-3");
    QTest::newRow("a negative decimal") << "-2,5" << QByteArray("-2,5");
    QTest::newRow("a sign inside") << "Ana=Eva" << QByteArray("Ana=Eva");
  }
  void CsvSinFormulas() {
    QFETCH(QString, nombres);
    QFETCH(QByteArray, escrito);
    fx->Sql(QStringLiteral("UPDATE estudiante SET Paterno = ?, Materno = NULL, Nombres = NULL "
                           "WHERE Paterno = 'Núñez'"),
            {nombres});
    fx->Sql(QStringLiteral("UPDATE asignatura SET Nombre = ? WHERE Nombre = 'Lenguaje y "
                           "Comunicación'"),
            {nombres});
    const TExportacion datos = TExportacion::Lee(CodCurso, 2);
    const QByteArray texto = TextoCsv(datos);
    QVERIFY2(texto.contains(";" + escrito + "\r\n"), texto.constData()); // the subject, last
    QVERIFY2(texto.contains("\r\n" + escrito + ";"), texto.constData()); // the student, first
  }

  // The dialog starts on the current period and proposes a name that
  // follows the course, period and format, in the folder of the last
  // export; Tab visits it in visual order.
  void Dialogo() {
    {
      // A first export makes the test folder the last one used, which the proposed path below
      // depends on. The block ends this script's life before the second dialog is shown and
      // handled directly.
      TGuionModal guion;
      guion.Luego(Exporta(CodCurso, true, Destino(QStringLiteral("antes.csv"))));
      ExportarCalificaciones(nullptr);
    }
    TfrmExportar dlg;
    dlg.show();
    // Keyboard focus moves only in an active window, so the Tab checks at the end need this wait.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *periodo = Control<QSpinBox>(dlg, "ediPeriodo");
    QCOMPARE(periodo->value(), 2);
    QCOMPARE(periodo->maximum(), 4);
    auto *cbo = Control<QComboBox>(dlg, "cboCurso");
    cbo->setCurrentIndex(cbo->findData(CodCurso));
    periodo->setValue(3);
    // Quotes are not allowed in file names everywhere, so "A" is proposed as _A_.
    QCOMPARE(Texto(dlg, "ediArchivo"),
             QDir::toNativeSeparators(Destino(QStringLiteral("3º Básico _A_ - Periodo 3.xlsx"))));
    Control<QRadioButton>(dlg, "rbtCsv")->setChecked(true);
    QVERIFY(Texto(dlg, "ediArchivo").endsWith(QStringLiteral("Periodo 3.csv")));
    // From here the path is the teacher's own: changing the format may replace its extension but
    // not its folder or name.
    Escribe(dlg, "ediArchivo", QStringLiteral("/tmp/mío.csv"));
    Control<QRadioButton>(dlg, "rbtXlsx")->setChecked(true);
    QCOMPARE(Texto(dlg, "ediArchivo"), QStringLiteral("/tmp/mío.xlsx"));
    // Exclusive radio buttons share a single Tab stop, the checked one, so rbtXlsx appears and
    // rbtCsv does not. The walk starts at the course box, which is why that one is not listed.
    const QStringList orden{QStringLiteral("ediPeriodo"), QStringLiteral("rbtXlsx"),
                            QStringLiteral("ediArchivo"), QStringLiteral("btnExaminar"),
                            QStringLiteral("btnAceptar"), QStringLiteral("btnSalir")};
    QCOMPARE(RecorridoTab(cbo), orden);
    QCOMPARE(RecorridoTab(cbo, true), QStringList(orden.rbegin(), orden.rend()));
  }

  // Another spreadsheet program opens the workbook and finds the students
  // on its first sheet.
  void OtroPrograma() {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
      QSKIP("soffice is not installed");
    const QString ruta = Destino(QStringLiteral("curso.xlsx"));
    TGuionModal guion;
    guion.Luego(Exporta(CodCurso, false, ruta));
    ExportarCalificaciones(nullptr);
    QTemporaryDir salida, perfil;
    QProcess proceso;
    // A profile of its own keeps this run apart from the user's settings and from an instance
    // already open, which could otherwise take over the request.
    proceso.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + perfil.path(),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                            QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76"),
                            QStringLiteral("--outdir"), salida.path(), ruta});
    QVERIFY(proceso.waitForFinished(90000));
    // The converter names its output after the source, so curso.xlsx becomes curso.csv in the
    // output folder. If nothing was converted, the checks on the text fail.
    const QString texto =
        QString::fromUtf8(Contenido(salida.filePath(QStringLiteral("curso.csv"))));
    const TExportacion datos = TExportacion::Lee(CodCurso, 2);
    for (const TEstudianteCuaderno &e : datos.Estudiantes())
      QVERIFY2(texto.contains(e.Nombre), qPrintable(texto));
    // The conversion gives the first sheet, so finding this title shows that the summary is the
    // one that comes first.
    QVERIFY(texto.contains(stTituloResumen));
  }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated .moc has to be included after it,
// as the next line does.
TIZARO_PRUEBA_DATOS_MAIN(TstExportar)
#include "tst_exportar.moc"
