// Hostile input through the paths a teacher takes: workbooks to import,
// archives to restore or to make a database from, database files to open,
// settings files read at start-up, and text typed into every record dialog.
// Whatever comes in, the database open stays whole (the same bytes when
// nothing was to be stored), the teacher reads a clear message, nothing is
// left behind in the folders involved, and the program goes on working.
#include "base/appsettings.h"
#include "base/recursos.h"
#include "base/utilesex.h"
#include "catalogs/asignaturas.h"
#include "catalogs/categorias.h"
#include "catalogs/cursos.h"
#include "config/configuracion.h"
#include "data/claves.h"
#include "data/datamodule.h"
#include "data/oocurso.h"
#include "data/oovalores.h"
#include "files/comandos.h"
#include "files/importarexcel.h"
#include "grading/buscatarea.h"
#include "grading/gridnotas.h"
#include "grading/revisiontarea.h"
#include "grading/tarea.h"
#include "history/buscahistorial.h"
#include "history/historial.h"
#include "rutas_prueba.h"
#include "shell/principal.h"
#include "students/estudiante.h"
#include "support/archivos.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/frenorevision.h"
#include "support/libros_prueba.h"
#include "support/otroprograma.h"
#include "support/principal_prueba.h"
#include "support/zipcrudo.h"

#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>

namespace {

// Bytes that no settings file holds: control characters, NULs, broken
// UTF-8, brackets and equals signs, always the same.
QByteArray Basura(int tam) {
  QByteArray b(tam, '\0');
  quint32 x = 2463534242u;
  for (char &c : b) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = char(x);
  }
  return b;
}

// The same garbage without its NUL bytes: the settings files are read up
// to their first NUL, so a key after one is not read.
QByteArray SinNulos(QByteArray datos) { return datos.replace('\0', '\x01'); }

// A small memory file system mounted at a folder, to be made read-only once
// filled: the superuser the tests run as writes through any permission,
// but not into a read-only mount. Unmounted when it goes.
class TMontaje {
public:
  explicit TMontaje(const QString &carpeta) : FCarpeta(carpeta) {
    FMontado = mount("tizaro", QFile::encodeName(carpeta).constData(), "tmpfs", 0, "size=8m") == 0;
  }
  ~TMontaje() {
    if (!FArchivo.isEmpty())
      umount2(QFile::encodeName(FArchivo).constData(), MNT_DETACH);
    if (FMontado)
      umount2(QFile::encodeName(FCarpeta).constData(), MNT_DETACH);
  }
  TMontaje(const TMontaje &) = delete;
  TMontaje &operator=(const TMontaje &) = delete;

  bool Montado() const { return FMontado; }
  bool SoloLectura() {
    return mount(nullptr, QFile::encodeName(FCarpeta).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                 nullptr) == 0;
  }
  // Puts the writable file `origen` in the place of `destino`, a file of
  // the read-only folder.
  bool Enlaza(const QString &origen, const QString &destino) {
    if (mount(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData(),
              nullptr, MS_BIND, nullptr) != 0)
      return false;
    FArchivo = destino;
    return true;
  }

private:
  QString FCarpeta;
  QString FArchivo;
  bool FMontado = false;
};

// Notes the first paint of the widget it watches.
class TPintado : public QObject {
public:
  bool Visto = false;
  bool eventFilter(QObject *objeto, QEvent *evento) override {
    if (evento->type() == QEvent::Paint)
      Visto = true;
    return QObject::eventFilter(objeto, evento);
  }
};

// The teacher types `texto` into the edit and presses "&Aceptar"; a dialog
// that stays open after it is then closed.
TGuionModal::Paso EscribeYAcepta(const char *edicion, const QString &texto) {
  return [=](QDialog *d) {
    Escribe(*d, edicion, texto);
    Pulsa(*d, "btnAceptar");
    if (d->isVisible())
      d->reject();
    return d->result();
  };
}

// ---- Hostile workbooks ----------------------------------------------------

QByteArray TextoXml(const QByteArray &ref, const QByteArray &texto) {
  return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + texto + "</t></is></c>";
}

// A cell with a value of type `tipo` (none: a number).
QByteArray ValorXml(const QByteArray &ref, const QByteArray &valor, const char *tipo = nullptr) {
  const QByteArray t = tipo ? " t=\"" + QByteArray(tipo) + "\"" : QByteArray();
  return "<c r=\"" + ref + "\"" + t + "><v>" + valor + "</v></c>";
}

// A good student in course 4, in sheet row `fila`, below the rows under
// test.
QByteArray Paz(int fila = 3) {
  const QByteArray n = QByteArray::number(fila);
  return "<row r=\"" + n + "\">" + TextoXml("A" + n, "Paz") + TextoXml("B" + n, "Soto") +
         TextoXml("C" + n, "Ana") + ValorXml("F" + n, "4") + "</row>";
}

// A first sheet with the headings in row 1 and then `filas`; `antes` goes
// before the cells (where a <dimension> lies).
QList<QPair<QString, QByteArray>> HojaXml(const QByteArray &filas, const QByteArray &antes = {},
                                          const QByteArray &textos = "<sst/>") {
  return PaqueteXlsx("<worksheet>" + antes + "<sheetData><row r=\"1\">" +
                         TextoXml("A1", "Paterno") + TextoXml("B1", "Materno") +
                         TextoXml("C1", "Nombres") + TextoXml("D1", "Id") +
                         TextoXml("E1", "Género") + TextoXml("F1", "Curso") + "</row>" + filas +
                         "</sheetData></worksheet>",
                     textos);
}

void EscribeLibroHostil(const QString &caso, const QString &ruta) {
  const QVariantList encabezado = {QStringLiteral("Paterno"), QStringLiteral("Materno"),
                                   QStringLiteral("Nombres"), QStringLiteral("Id"),
                                   QStringLiteral("Género"),  QStringLiteral("Curso")};
  const QVariantList paz = {QStringLiteral("Paz"),
                            QStringLiteral("Soto"),
                            QStringLiteral("Ana"),
                            QVariant(),
                            QVariant(),
                            4.0};
  const QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"Eva\">]>";
  if (caso == u"truncated") {
    EscribeXlsx(ruta, {{encabezado, paz}});
    QFile f(ruta);
    QVERIFY(f.resize(f.size() / 2));
  } else if (caso == u"text") {
    Escribe(ruta, "Paterno;Materno;Nombres\nPaz;Soto;Ana\n");
  } else if (caso == u"zip") {
    EscribeZip(ruta, {{QStringLiteral("foto.jpg"), "no es una hoja"}});
  } else if (caso == u"bomb") {
    EscribeBombaXlsx(ruta);
  } else if (caso == u"doctype") {
    auto partes = HojaXml(Paz());
    partes[3].second.prepend(dtd);
    EscribeZip(ruta, partes);
  } else if (caso == u"laughs") {
    QByteArray risas = "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY l0 \"ja\">";
    for (int i = 1; i < 10; ++i)
      risas += "<!ENTITY l" + QByteArray::number(i) + " \"" +
               QByteArray("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
    risas += "]><sst><si><t>&l9;</t></si></sst>";
    EscribeZip(ruta, HojaXml("<row r=\"2\">" + TextoXml("A2", "Gil") + ValorXml("C2", "0", "s") +
                                 ValorXml("F2", "4") + "</row>" + Paz(),
                             {}, risas));
  } else if (caso == u"dimension") {
    EscribeZip(ruta, HojaXml(Paz(2), "<dimension ref=\"A1:XFD1048576\"/>"));
  } else if (caso == u"far cell") {
    EscribeZip(ruta, HojaXml(Paz(2) + "<row r=\"1048576\">" + ValorXml("F1048576", "3") +
                             ValorXml("XFD1048576", "1") + "</row>"));
  } else if (caso == u"xls dimension" || caso == u"xls huge dimension") {
    EscribeXls(ruta, {encabezado, paz});
    QByteArray xls = Contenido(ruta);
    // The sheet's DIMENSION record: first row, one past the last (32 bits),
    // first column, one past the last (16 bits).
    const qsizetype dimension = xls.indexOf(QByteArray("\x00\x02\x0E\x00", 4));
    QVERIFY(dimension > 0);
    const bool enorme = caso == u"xls huge dimension";
    qToLittleEndian<quint32>(enorme ? 0xFFFFFFFF : 65536, xls.data() + dimension + 8);
    qToLittleEndian<quint16>(enorme ? 0xFFFF : 256, xls.data() + dimension + 14);
    Escribe(ruta, xls);
  } else if (caso == u"past the sheet") {
    EscribeZip(ruta, HojaXml(Paz() + "<row r=\"4\">" + ValorXml("XFE4", "1") + "</row>"));
  } else if (caso == u"rows") {
    THoja hoja = {encabezado};
    for (int i = 0; i < 32768; ++i)
      hoja << QVariantList{QStringLiteral("Gil"),
                           QStringLiteral("Paz"),
                           QStringLiteral("Nombre %1").arg(i),
                           QVariant(),
                           QVariant(),
                           4.0};
    EscribeXlsx(ruta, {hoja});
  } else if (caso == u"numbers") {
    EscribeZip(ruta, HojaXml("<row r=\"2\">" + ValorXml("A2", "12345") + ValorXml("B2", "0.5") +
                             ValorXml("C2", "42") + ValorXml("D2", "1E+300") + ValorXml("F2", "3") +
                             "</row>" + Paz()));
  } else if (caso == u"course text") {
    EscribeZip(ruta, HojaXml("<row r=\"2\">" + TextoXml("A2", "Gil") + TextoXml("C2", "Leo") +
                             TextoXml("F2", "tercero") + "</row>"));
  } else if (caso == u"booleans") {
    EscribeZip(ruta, HojaXml("<row r=\"2\">" + ValorXml("A2", "1", "b") + ValorXml("C2", "0", "b") +
                             ValorXml("F2", "1", "b") + "</row>" + Paz()));
  } else if (caso == u"errors") {
    EscribeZip(ruta, HojaXml("<row r=\"2\">" + TextoXml("A2", "Gil") + TextoXml("C2", "Leo") +
                             ValorXml("F2", "#N/A", "e") + "</row>" + Paz()));
  } else if (caso == u"dates") {
    EscribeZip(ruta, HojaXml("<row r=\"2\">" + TextoXml("A2", "Gil") + ValorXml("C2", "46000") +
                             ValorXml("F2", "46000") + "</row>" + "<row r=\"3\">" +
                             TextoXml("A3", "Ríos") + TextoXml("C3", "Eva") +
                             ValorXml("F3", "2026-03-02T00:00:00", "d") + "</row>" + Paz(4)));
  } else if (caso == u"password xlsx") {
    Escribe(ruta, Ole(QStringLiteral("EncryptedPackage"), QByteArray(5000, '\x5A')));
  } else if (caso == u"password xls") {
    EscribeXls(ruta, {encabezado, paz}, true);
  } else if (caso.startsWith(u"muestra:")) {
    QFile::remove(ruta);
    QVERIFY(QFile::copy(Muestra(caso.mid(8)), ruta));
  } else {
    QFAIL(qPrintable(QStringLiteral("no workbook for ") + caso));
  }
}

// ---- Hostile archives ----------------------------------------------------

// An archive made to hold the database `bd` under `nombre`, broken the way
// `caso` says; `fuera` is an absolute path an entry may point at.
QByteArray ArchivoHostil(const QString &caso, const QByteArray &nombre, const QByteArray &bd,
                         const QString &fuera) {
  if (caso == u"slip")
    return ArmaZip({Guardada("../" + nombre, bd)}).Bytes;
  if (caso == u"absolute")
    return ArmaZip({Guardada(fuera.toUtf8(), bd)}).Bytes;
  if (caso == u"link") {
    EntradaCruda enlace = Guardada(nombre, fuera.toUtf8());
    enlace.Atributos = quint32(0120777) << 16;
    return ArmaZip({enlace}).Bytes;
  }
  if (caso == u"two")
    return ArmaZip({Guardada(nombre, bd), Guardada("Leeme.txt", "Copia del 3.º B")}).Bytes;
  if (caso == u"empty")
    return ArmaZip({}).Bytes;
  if (caso == u"not zip")
    return "Lista de alumnos\nPaz;Soto;Ana\n";
  ZipCrudo z = ArmaZip({Guardada(nombre, bd)}); // a byte of the data changed: bad CRC
  z.Bytes[z.PosDatos.at(0) + bd.size() / 2] ^= 0x55;
  return z.Bytes;
}

void FilasArchivos() {
  QTest::addColumn<QString>("caso");
  QTest::newRow("zip slip (../)") << "slip";
  QTest::newRow("absolute path") << "absolute";
  QTest::newRow("symbolic link") << "link";
  QTest::newRow("two entries") << "two";
  QTest::newRow("empty archive") << "empty";
  QTest::newRow("not a ZIP") << "not zip";
  QTest::newRow("bad CRC") << "crc";
}

// ---- Typed text ----------------------------------------------------------

// Where a text is typed: the dialog and its field, and the length the
// field keeps (0: no limit).
struct TCampo {
  const char *Nombre;
  int Limite;
};
const TCampo CAMPOS[] = {
    {"course", 40},          {"subject", 40},       {"category", 40},   {"course renamed", 40},
    {"first surname", 0},    {"second surname", 0}, {"given names", 0}, {"identification", 0},
    {"task description", 0}, {"observation", 100},  {"line 1", 50},     {"line 2", 50},
    {"line 3", 50},
};

// Long enough to pass every limit, with every kind of character that could
// be taken for something else.
QString TextoLargo() {
  QString texto;
  while (texto.size() < 10000)
    texto += QStringLiteral("Ñandú 'O'Higgins' \"50%\" a_b <b>x</b> &amp; ; -- ");
  return texto.left(10000);
}

// Types `texto` into `control`, key by key, over what it selects; a long
// text is pasted, as a teacher would bring it.
void TecleaTexto(QWidget *control, const QString &texto) {
  if (texto.size() > 200) {
    QGuiApplication::clipboard()->setText(texto);
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
  } else {
    Teclea(control, texto);
  }
}

template <class T> T *Campo(QWidget &ventana, const char *nombre) {
  auto *c = Control<T>(ventana, nombre);
  c->setFocus();
  return c;
}

// The control a field is typed into, the text selected so that typing
// replaces it.
QWidget *Edicion(QWidget &ventana, const char *nombre) {
  if (auto *linea = ventana.findChild<QLineEdit *>(QString::fromLatin1(nombre))) {
    linea->selectAll();
    return linea;
  }
  auto *memo = Control<QPlainTextEdit>(ventana, nombre);
  memo->selectAll();
  return memo;
}

QString Mostrado(QWidget &ventana, const char *nombre) {
  if (auto *linea = ventana.findChild<QLineEdit *>(QString::fromLatin1(nombre)))
    return linea->text();
  return Control<QPlainTextEdit>(ventana, nombre)->toPlainText();
}

// ---- Hostile database files ---------------------------------------------

// A script of tests/support/hostil: a teacher's data (datos.sql) and what
// a file from elsewhere adds to its schema.
QString GuionHostil(const QString &nombre) {
  return QStringLiteral(TIZARO_DIR_FUENTES "/tests/support/hostil/") + nombre;
}

// What the teacher is told when such a file opens: why, then how.
QString AvisoReparos(const QString &ruta, const QStringList &reparos) {
  return stBDConReparos.arg(ruta, reparos.join(QLatin1Char('\n'))) + QStringLiteral("\n\n") +
         stAbiertaSoloLectura;
}

// Overwrites the page header of the table `tabla` (its root page) in the
// file `ruta`, as a bad sector or a bad copy would.
void DanaPagina(const QString &ruta, const QString &tabla) {
  const QString conexion = QStringLiteral("dana");
  qint64 raiz = 0, tamano = 0;
  {
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
    bd.setDatabaseName(ruta);
    QVERIFY(bd.open());
    QSqlQuery q(bd);
    QVERIFY(q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?")));
    q.addBindValue(tabla);
    QVERIFY(q.exec() && q.next());
    raiz = q.value(0).toLongLong();
    QVERIFY(q.exec(QStringLiteral("PRAGMA page_size")) && q.next());
    tamano = q.value(0).toLongLong();
    q.finish();
    bd.close();
  }
  QSqlDatabase::removeDatabase(conexion);
  QFile f(ruta);
  QVERIFY(f.open(QIODevice::ReadWrite));
  QVERIFY(f.seek((raiz - 1) * tamano));
  f.write(QByteArray(12, '\xA5'));
}
} // namespace

class TstHostil : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;
  std::unique_ptr<QTemporaryDir> dir; // what the teacher brings
  QString temporal;                   // the system's folder for temporary files
  QByteArray huellaBD;
  QMap<QString, QStringList> arboles;

  QStringList Cursos() {
    QStringList nombres;
    for (const TItemLista &c : DMCurso->GetTabla())
      nombres << c.Nombre;
    return nombres;
  }

  void Integra() {
    QCOMPARE(fx->Dato(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
  }

  // Notes the database's bytes and what lies in the folders involved.
  void Observa(const QStringList &carpetas) {
    huellaBD = Huella(fx->RutaBD());
    arboles.clear();
    for (const QString &c : carpetas)
      arboles.insert(c, Arbol(c));
  }

  // Nothing was left in the folders observed.
  void NadaQueda() {
    for (auto it = arboles.cbegin(); it != arboles.cend(); ++it)
      QCOMPARE(Arbol(it.key()), it.value());
  }

  // The input was refused and changed nothing: the same file open with the
  // same bytes, whole, nothing left behind, and the program still reads it.
  void SinCambios() {
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    QVERIFY(DM->Abierta());
    QCOMPARE(Huella(fx->RutaBD()), huellaBD);
    Integra();
    NadaQueda();
    QCOMPARE(Cursos(), QStringList({"Primero A", "Segundo B"}));
  }

  // Each message shown, in order, holds its expected text.
  void Mensajes(const QStringList &textos) {
    const QStringList vistos = fx->Grabadora.Textos();
    QVERIFY2(vistos.size() == textos.size(), qPrintable(vistos.join(QStringLiteral("\n---\n"))));
    for (int i = 0; i < textos.size(); ++i)
      QVERIFY2(vistos[i].contains(textos[i]),
               qPrintable(vistos[i] + QStringLiteral(" lacks ") + textos[i]));
  }

  // The session settings file the program reads at start-up.
  void Sesion(const QByteArray &contenido) {
    Escribe(fx->Carpeta() + QStringLiteral("tizaro.cdr"), contenido);
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    dir = std::make_unique<QTemporaryDir>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S'), "
                           "(4, 'Segundo B', 1, 'S')"));
    // The workbook reader unpacks into the system's temporary folder: one
    // of our own, to see what it leaves there.
    temporal = dir->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temporal));
    qputenv("TMPDIR", temporal.toUtf8());
    vConfigurations = new TConfigurations;
    vConfigurations->ConfigFilePath = fx->Carpeta() + QStringLiteral("tizaro.ini");
    vConfigurations->ResourcesPath = fx->Carpeta();
  }
  void cleanup() {
    delete vConfigurations;
    vConfigurations = nullptr;
    FijaRutaPlantilla(QString());
    qunsetenv("TMPDIR");
    dir.reset();
    fx.reset();
  }

  // "Importar de MS Excel", the workbook typed and "&Aceptar" pressed:
  // every workbook is refused with its reason and nothing stored, or its
  // students are stored whole, all of them or none.
  void ImportaLibro_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("alumnos"); // stored afterwards: Paterno|Nombres|CodCurso
    QTest::addColumn<QStringList>("textos");  // what each message shown holds
    const auto n = [](const char *archivo) { return QStringLiteral("«%1»").arg(archivo); };
    const QStringList paz{QStringLiteral("Paz|Ana|4")};
    const auto importa = [](int cuantos, const QString &aviso = QString()) {
      return QStringList{stImportarNuevos.arg(cuantos) + QLatin1Char('\n'),
                         stImportados.arg(cuantos) + (aviso.isEmpty() ? QString() : aviso)};
    };
    // Refused with this message, nothing stored.
    const auto rechazado = [&](const char *fila, const char *archivo, const char *caso,
                               const QString &mensaje) {
      QTest::newRow(fila) << archivo << caso << QStringList() << QStringList{mensaje};
    };
    rechazado("truncated .xlsx", "corto.xlsx", "truncated",
              stLibroIlegible.arg(n("corto.xlsx"), QString()));
    rechazado("text renamed .xlsx", "lista.xlsx", "text", stLibroNoReconocido.arg(n("lista.xlsx")));
    rechazado("ZIP that is no workbook", "fotos.xlsx", "zip", stLibroZipAjeno.arg(n("fotos.xlsx")));
    rechazado("zip bomb", "bomba.xlsx", "bomb", stLibroIlegible.arg(n("bomba.xlsx"), QString()));
    rechazado("DOCTYPE in the sheet", "dtd.xlsx", "doctype", stLibroConDTD.arg(n("dtd.xlsx")));
    rechazado("billion laughs in the strings", "risas.xlsx", "laughs",
              stLibroConDTD.arg(n("risas.xlsx")));
    // The sheet's own claim of its size is not believed: its cells are read.
    QTest::newRow("dimension claiming the whole sheet") << "dimension.xlsx"
                                                        << "dimension" << paz << importa(1);
    // A value in the last row is said, one beyond the six columns is no
    // student's.
    QTest::newRow("cells at F1048576 and XFD1048576")
        << "lejos.xlsx"
        << "far cell" << paz
        << importa(1, QStringLiteral("\n\n") +
                          stImportarTrasFin.arg(3).arg(QStringLiteral("1048576")));
    QTest::newRow("dimension of the whole sheet .xls") << "dimension.xls"
                                                       << "xls dimension" << paz << importa(1);
    rechazado("dimension past any sheet .xls", "enorme.xls", "xls huge dimension",
              stLibroDanado.arg(n("enorme.xls")));
    rechazado("cell past the last column", "fuera.xlsx", "past the sheet",
              stLibroDanadoPorque.arg(n("fuera.xlsx"), stLibroSinReferencia));
    // Past the 32,767 rows a 16-bit row counter would stop at: every row.
    QTest::newRow("32,768 students") << "muchos.xlsx"
                                     << "rows" << QStringList() << importa(32768);
    // Numbers where texts go are their digits.
    QTest::newRow("numbers where names go")
        << "numeros.xlsx"
        << "numbers" << QStringList({"12345|42|3", "Paz|Ana|4"}) << importa(2);
    rechazado("text where the course code goes", "curso.xlsx", "course text",
              stImportarNadaNuevo + QStringLiteral("\n\n") + stImportarRechazadas +
                  QStringLiteral("\n") +
                  stImportarFila.arg(2).arg(stMotivoCursoNoEntero.arg("tercero")));
    // The row with the odd cell is left out and said; the good one is stored.
    const auto omitida = [&](const char *fila, const char *archivo, const char *caso,
                             const QString &motivos) {
      QTest::newRow(fila) << archivo << caso << paz << QStringList{motivos, stImportados.arg(1)};
    };
    omitida("booleans", "logicos.xlsx", "booleans",
            stImportarFila.arg(2).arg(stMotivoCursoInexistente.arg(1)));
    omitida("error values", "errores.xlsx", "errors",
            stImportarFila.arg(2).arg(stMotivoCursoNoEntero.arg("#N/A")));
    omitida("dates", "fechas.xlsx", "dates",
            stImportarFila.arg(2).arg(stMotivoCursoInexistente.arg(46000)) + QLatin1Char('\n') +
                stImportarFila.arg(3).arg(stMotivoCursoNoEntero.arg("2026-03-02T00:00:00")));
    rechazado("password .xlsx", "clave.xlsx", "password xlsx",
              stLibroProtegido.arg(n("clave.xlsx")));
    rechazado("password .xls", "clave.xls", "password xls", stLibroProtegido.arg(n("clave.xls")));
    rechazado("password .xls, LibreOffice", "clave.xls", "muestra:libreoffice97_clave_rc4.xls",
              stLibroProtegido.arg(n("clave.xls")));
    rechazado("password .ods, LibreOffice", "clave.ods", "muestra:libreoffice_clave.ods",
              stLibroProtegido.arg(n("clave.ods")));
    // Inputs on which FreeXL crashes: the program that reads them ends, and
    // this one says the workbook is damaged and goes on.
    for (const QString &fallo :
         QDir(Muestra(QStringLiteral("fallos"))).entryList({QStringLiteral("*.xls")}, QDir::Files))
      QTest::newRow(qPrintable(QStringLiteral("FreeXL crashes: ") + fallo))
          << "fallo.xls" << QStringLiteral("muestra:fallos/") + fallo << QStringList()
          << QStringList{stLibroDanado.arg(n("fallo.xls"))};
  }
  void ImportaLibro() {
    QFETCH(QString, archivo);
    QFETCH(QString, caso);
    QFETCH(QStringList, alumnos);
    QFETCH(QStringList, textos);
    const QString ruta = dir->filePath(archivo);
    EscribeLibroHostil(caso, ruta);
    if (QTest::currentTestFailed())
      return;
    Observa({fx->Carpeta(), dir->path()});
    const bool pregunta = textos.size() == 2;
    if (pregunta)
      fx->Grabadora.Responde(mrYes);

    TGuionModal guion;
    guion.Luego([&](QDialog *d) {
      Escribe(*d, "ediLibro", ruta);
      Pulsa(*d, "btnAceptar");
      [&] { QVERIFY(d->isVisible()); }();
      Pulsa(*d, "btnSalir");
      return d->result();
    });
    ImportarDeExcel(nullptr);

    Mensajes(textos);
    QCOMPARE(fx->Grabadora.Mensajes.constLast().Tipo,
             pregunta || caso == u"course text" ? mtInformation : mtError);
    const QStringList guardados = fx->Filas(
        QStringLiteral("SELECT Paterno, Nombres, CodCurso FROM estudiante ORDER BY CodEstudiante"));
    if (caso == u"rows") {
      QCOMPARE(guardados.size(), 32768);
      QCOMPARE(guardados.last(), QStringLiteral("Gil|Nombre 32767|4"));
    } else {
      QCOMPARE(guardados, alumnos);
    }
    if (guardados.isEmpty()) {
      SinCambios();
    } else {
      Integra();
      NadaQueda();
      QCOMPARE(Cursos(), QStringList({"Primero A", "Segundo B"}));
    }
  }

  // "&Nuevo" unpacks the template archive beside the new file: a hostile
  // one is refused, the teacher's open file stays open and as it was, and
  // nothing is left at the chosen path or beside it. An extra entry is no
  // harm: the database is made, and only the database stays.
  void PlantillaHostil_data() { FilasArchivos(); }
  void PlantillaHostil() {
    QFETCH(QString, caso);
    QTemporaryDir programa; // the folder of the executable
    const QString plantilla = programa.filePath(QStringLiteral("Bd.bd"));
    CreaBDDesdePlantilla(plantilla);
    const QString paquete = programa.filePath(QStringLiteral("datos.paq"));
    Escribe(paquete, ArchivoHostil(caso, "Bd.bd", Contenido(plantilla), fx->RutaBD()));
    QVERIFY(QFile::remove(plantilla));
    FijaRutaPlantilla(paquete);
    const QString ruta = fx->Carpeta() + QStringLiteral("nueva.db3");
    Observa({fx->Carpeta(), programa.path(), temporal});

    TGuionModal guion;
    guion.Luego(EscribeYAcepta("ediArchivo", ruta));
    const bool creada = NuevaBD(nullptr);

    if (caso == u"two") {
      QVERIFY(creada);
      Mensajes({stBDAbierta});
      QCOMPARE(DM->RutaBD(), ruta);
      Integra();
      QVERIFY(DMCurso->GetTabla().isEmpty());
      QCOMPARE(Huella(fx->RutaBD()), huellaBD);
      QStringList nombres = arboles.value(fx->Carpeta());
      nombres << QStringLiteral("nueva.db3");
      nombres.sort();
      QCOMPARE(Arbol(fx->Carpeta()), nombres);
      return;
    }
    QVERIFY(!creada);
    Mensajes({stPlantillaBDIlegible.arg(paquete)});
    QCOMPARE(fx->Grabadora.Mensajes.constFirst().Tipo, mtError);
    QVERIFY(!QFileInfo::exists(ruta));
    SinCambios();
  }

  // "&Restaura de copia" with a hostile archive: refused before the open
  // file is touched, and nothing written beside it.
  void RestauraHostil_data() { FilasArchivos(); }
  void RestauraHostil() {
    QFETCH(QString, caso);
    QTemporaryDir otra;
    const QString copia = otra.filePath(QStringLiteral("prueba.db3"));
    QVERIFY(QFile::copy(fx->RutaBD(), copia));
    const QString zip = dir->filePath(QStringLiteral("Tizaro151226.bak"));
    Escribe(zip, ArchivoHostil(caso, "prueba.db3", Contenido(copia), fx->RutaBD()));
    Observa({fx->Carpeta(), dir->path()});

    TGuionModal guion;
    guion.Luego(EscribeYAcepta("ediArchivo", zip));
    QVERIFY(!RestauraCopia(nullptr));
    Mensajes({caso == u"two"     ? stCopiaNoEsDeTizaro.arg(zip, stCopiaVariasEntradas.arg(2))
              : caso == u"empty" ? stCopiaNoEsDeTizaro.arg(zip, stCopiaSinBD)
                                 : stRestauraFallo});
    QCOMPARE(fx->Grabadora.Mensajes.constFirst().Tipo, mtError);
    SinCambios();
  }

  // A database file opened with "&Abrir", then named in the session
  // settings at start-up: what cannot be a grade book is refused with the
  // reason, a read-only file is opened and said to be read-only, and no
  // file is changed or left behind.
  void ArchivoDeBaseHostil_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("abre");
    QTest::addColumn<QString>("mensaje"); // when it is refused
    QTest::newRow("zero bytes") << "empty" << false << stNoEsBDTizaro;
    QTest::newRow("text") << "text" << false << stNoEsBDTizaro;
    QTest::newRow("another program's database") << "foreign" << false << stNoEsBDTizaro;
    QTest::newRow("locked by another program") << "locked" << false << stBDOcupada;
    QTest::newRow("read-only file") << "read-only file" << true << QString();
    QTest::newRow("read-only folder") << "read-only folder" << true << QString();
  }
  void ArchivoDeBaseHostil() {
    QFETCH(QString, caso);
    QFETCH(bool, abre);
    QFETCH(QString, mensaje);
    const QString carpeta = dir->filePath(QStringLiteral("notas"));
    QVERIFY(QDir().mkpath(carpeta));
    const QString ruta = carpeta + QStringLiteral("/3B.db3");
    std::unique_ptr<TMontaje> montaje;
    std::unique_ptr<TOtroPrograma> otro;
    if (caso == u"empty") {
      Escribe(ruta, {});
    } else if (caso == u"text") {
      Escribe(ruta, "Pérez, Ana; 3A\n");
    } else if (caso == u"foreign") {
      TOtroPrograma ajeno(ruta);
      QVERIFY(ajeno.Ejecuta(QStringLiteral("CREATE TABLE clientes (id INTEGER)")));
    } else if (caso == u"locked") {
      QVERIFY(QFile::copy(fx->RutaBD(), ruta));
      otro = std::make_unique<TOtroPrograma>(ruta);
      QVERIFY(otro->Retiene());
    } else {
      montaje = std::make_unique<TMontaje>(carpeta);
      if (!montaje->Montado())
        QSKIP("a file system cannot be mounted here (the tests are not run as the superuser)");
      const bool soloArchivo = caso == u"read-only file";
      const QString escribible = dir->filePath(QStringLiteral("escribible.db3"));
      QVERIFY(QFile::copy(fx->RutaBD(), soloArchivo ? ruta : escribible));
      if (!soloArchivo)
        Escribe(ruta, {});
      QVERIFY(montaje->SoloLectura());
      if (!soloArchivo)
        QVERIFY(montaje->Enlaza(escribible, ruta));
    }
    const QByteArray antes = Huella(ruta);
    Observa({fx->Carpeta(), carpeta, temporal});

    const auto compruebaAbierta = [&](TfrmPrincipal &principal) {
      QCOMPARE(DM->RutaBD(), ruta);
      QVERIFY(DM->SoloLectura());
      QCOMPARE(principal.findChild<QLabel *>(QStringLiteral("lblEstado"))->text(),
               QStringLiteral("Base de datos: ") + ruta + stSoloLectura);
      QCOMPARE(Cursos(), QStringList({"Primero A", "Segundo B"}));
      Integra();
      // Saving says why it cannot, and the dialog stays open as it was.
      fx->Grabadora.Limpia();
      TfrmCursos cursos;
      cursos.show();
      Escribe(cursos, "ediNombre", QStringLiteral("Tercero C"));
      Pulsa(cursos, "btnAdicionar");
      Pulsa(cursos, "btnAceptar");
      QVERIFY(cursos.isVisible());
      QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
      QVERIFY2(fx->Grabadora.Textos().constFirst().startsWith(stBDSoloLectura),
               qPrintable(fx->Grabadora.Textos().constFirst()));
      QCOMPARE(Cursos(), QStringList({"Primero A", "Segundo B"}));
    };
    {
      TfrmPrincipal principal;
      frmPrincipal = &principal;
      TGuionModal guion;
      guion.Luego(EscribeYAcepta("ediArchivo", ruta));
      const bool abierta = AbrirBD(nullptr);
      frmPrincipal = nullptr;
      QCOMPARE(abierta, abre);
      if (abre) {
        Mensajes({stBDAbierta});
        compruebaAbierta(principal);
        QCOMPARE(Huella(fx->RutaBD()), huellaBD);
        NadaQueda();
      } else {
        Mensajes({stErrorAlAbrir});
        QVERIFY(fx->Grabadora.Textos().constFirst().contains(mensaje));
        QVERIFY(fx->Grabadora.Textos().constFirst().contains(ruta));
        QCOMPARE(fx->Grabadora.Mensajes.constFirst().Tipo, mtError);
        SinCambios();
      }
    }
    QCOMPARE(Huella(ruta), antes);

    // The same file named in the session settings when the program starts.
    DM->CierraBD();
    fx->Grabadora.Limpia();
    Sesion("[Sesion]\nBD=" + ruta.toUtf8() + "\n");
    Observa({carpeta, temporal});
    TfrmPrincipal principal;
    QCOMPARE(principal.Inicia(), abre);
    if (abre) {
      QVERIFY(fx->Grabadora.Mensajes.isEmpty());
      compruebaAbierta(principal);
    } else {
      Mensajes({mensaje});
      QVERIFY(fx->Grabadora.Textos().constFirst().contains(ruta));
      QVERIFY(!DM->Abierta());
    }
    QCOMPARE(Huella(ruta), antes);
    NadaQueda();
  }

  // A teacher's file from elsewhere whose schema holds what the program
  // never makes, and that would run on its statements: nothing of it runs.
  // Start-up, a grid save, an import and a restore of a backup holding it
  // each leave the file byte for byte as it was; it opens read-only with a
  // message naming what it holds, and every save says why it cannot.
  void EsquemaHostil_data() {
    QTest::addColumn<QString>("guion");
    QTest::addColumn<QStringList>("reparos");
    const auto disparador = [](const char *nombre, const char *tabla) {
      return stReparoDisparador.arg(QLatin1String(nombre), QLatin1String(tabla));
    };
    QTest::newRow("trigger on evaluacion")
        << "disparador_evaluacion.sql" << QStringList{disparador("borra_historial", "evaluacion")};
    QTest::newRow("trigger on estudiante")
        << "disparador_estudiante.sql" << QStringList{disparador("reescribe", "estudiante")};
    QTest::newRow("trigger that undoes every grade")
        << "disparador_deshace.sql" << QStringList{disparador("deshace", "evaluacion")};
    QTest::newRow("triggers on valores")
        << "disparador_valores.sql"
        << QStringList{disparador("vacia", "valores"), disparador("vacia_al_cambiar", "valores")};
    QTest::newRow("triggers without end")
        << "disparador_recursivo.sql"
        << QStringList{disparador("sin_fin", "valores"), disparador("sin_fin_nota", "evaluacion")};
    QTest::newRow("virtual table")
        << "tabla_virtual.sql" << QStringList{stReparoTablaVirtual.arg("buscador")};
    QTest::newRow("view of its own") << "vista.sql" << QStringList{stReparoVista.arg("resumen")};
    QTest::newRow("default of a column of its own")
        << "columna_por_omision.sql" << QStringList{stReparoColumna.arg("Foto", "estudiante")};
    QTest::newRow("message of its own")
        << "mensaje_propio.sql" << QStringList{disparador("aviso", "estudiante")};
  }
  void EsquemaHostil() {
    QFETCH(QString, guion);
    QFETCH(QStringList, reparos);
    const QString ruta = dir->filePath(QStringLiteral("colega.db3"));
    CreaBDDesdePlantilla(ruta, {GuionHostil(QStringLiteral("datos.sql")), GuionHostil(guion)});
    const QByteArray huella = Huella(ruta);
    const auto intacto = [&] {
      QCOMPARE(Huella(ruta), huella);
      QCOMPARE(Nombres(dir->path()), QStringList({"colega.db3", "tmp"}));
    };

    // Start-up, on the file the session settings name.
    DM->CierraBD();
    Sesion("[Sesion]\nBD=" + ruta.toUtf8() + "\n");
    TfrmPrincipal principal;
    QVERIFY(principal.Inicia());
    Mensajes({AvisoReparos(ruta, reparos)});
    QCOMPARE(fx->Grabadora.Mensajes.constFirst().Tipo, mtWarning);
    QVERIFY(DM->SoloLectura());
    QCOMPARE(principal.findChild<QLabel *>(QStringLiteral("lblEstado"))->text(),
             QStringLiteral("Base de datos: ") + ruta + stSoloLectura);
    intacto();

    // The grade grid: a new grade and a changed one, then "&Aceptar".
    fx->Grabadora.Limpia();
    {
      TfrmRevisionTarea dlg;
      dlg.CodTarea = 1;
      dlg.show();
      auto *grid = dlg.findChild<TGridNotas *>(QStringLiteral("grdNotas"));
      QCOMPARE(grid->rowCount(), 3);
      for (int fila : {0, 2}) {
        grid->setCurrentCell(fila, TGridNotas::colNota);
        QTest::keyClicks(grid, QStringLiteral("9"));
        QWidget *editor = grid->indexWidget(grid->currentIndex());
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
      }
      Pulsa(dlg, "btnAceptar");
      QVERIFY(dlg.isVisible());
      Mensajes({stBDSoloLecturaReparos});
    }
    intacto();

    // An import of one student.
    fx->Grabadora.Limpia();
    const QString libro = dir->filePath(QStringLiteral("tmp/alumnos.xlsx"));
    EscribeXlsx(libro,
                {{{QStringLiteral("Paterno"), QStringLiteral("Materno"), QStringLiteral("Nombres"),
                   QStringLiteral("Id"), QStringLiteral("Género"), QStringLiteral("Curso")},
                  {QStringLiteral("Gil"), QStringLiteral("Mora"), QStringLiteral("Rosa"),
                   QVariant(), QStringLiteral("F"), 4.0}}});
    fx->Grabadora.Responde(mrYes);
    {
      TGuionModal modal;
      modal.Luego([&](QDialog *d) {
        Escribe(*d, "ediLibro", libro);
        Pulsa(*d, "btnAceptar");
        Pulsa(*d, "btnSalir");
        return d->result();
      });
      ImportarDeExcel(nullptr);
    }
    QVERIFY(QFile::remove(libro));
    QCOMPARE(fx->Grabadora.Mensajes.constLast().Tipo, mtError);
    QVERIFY2(fx->Grabadora.Textos().constLast().contains(stBDSoloLecturaReparos),
             qPrintable(fx->Grabadora.Textos().constLast()));
    intacto();

    // A backup holding it, restored in place of the teacher's open file: it
    // is the teacher's own, so it is restored, and opened read-only.
    DM->AbreBD(fx->RutaBD());
    fx->Grabadora.Limpia();
    const QString zip = dir->filePath(QStringLiteral("tmp/Tizaro151226.bak"));
    EscribeZip(zip, {{QStringLiteral("prueba.db3"), Contenido(ruta)}});
    {
      TGuionModal modal;
      modal.Luego(EscribeYAcepta("ediArchivo", zip));
      QVERIFY(RestauraCopia(nullptr));
    }
    QCOMPARE(fx->Grabadora.Mensajes.size(), 2);
    QCOMPARE(fx->Grabadora.Textos().constLast(), AvisoReparos(fx->RutaBD(), reparos));
    QCOMPARE(fx->Grabadora.Mensajes.constLast().Tipo, mtWarning);
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    QVERIFY(DM->SoloLectura());
    QCOMPARE(Huella(fx->RutaBD()), huella);
  }

  // A rule of the file's own (a CHECK, which runs nothing by itself) leaves
  // the file writable; when it refuses a save, the teacher reads the
  // program's sentence, and the file's own words only under the details.
  void ReglaPropia() {
    const QString ruta = dir->filePath(QStringLiteral("colega.db3"));
    CreaBDDesdePlantilla(ruta, {GuionHostil(QStringLiteral("datos.sql")),
                                GuionHostil(QStringLiteral("regla_propia.sql"))});
    DM->AbreBD(ruta);
    QVERIFY(!DM->SoloLectura());
    const QString libro = dir->filePath(QStringLiteral("tmp/alumnos.xlsx"));
    EscribeXlsx(libro,
                {{{QStringLiteral("Paterno"), QStringLiteral("Materno"), QStringLiteral("Nombres"),
                   QStringLiteral("Id"), QStringLiteral("Género"), QStringLiteral("Curso")},
                  {QStringLiteral("Rojas"), QStringLiteral("Mora"), QStringLiteral("Rosa"),
                   QVariant(), QStringLiteral("F"), 4.0}}});
    const QByteArray huella = Huella(ruta);
    fx->Grabadora.Responde(mrYes);
    {
      TGuionModal modal;
      modal.Luego([&](QDialog *d) {
        Escribe(*d, "ediLibro", libro);
        Pulsa(*d, "btnAceptar");
        Pulsa(*d, "btnSalir");
        return d->result();
      });
      ImportarDeExcel(nullptr);
    }
    QVERIFY(QFile::remove(libro));
    const TMensaje &error = fx->Grabadora.Mensajes.constLast();
    QCOMPARE(error.Tipo, mtError);
    QVERIFY2(error.Texto.contains(stBDRechazaCambio), qPrintable(error.Texto));
    QVERIFY2(!error.Texto.contains(QLatin1String("Contacte")), qPrintable(error.Texto));
    QVERIFY2(error.Detalle.contains(QLatin1String("Contacte a soporte")),
             qPrintable(error.Detalle));
    QCOMPARE(Huella(ruta), huella);
  }

  // A file whose pages are damaged opens read-only at start-up and through
  // "&Abrir" once the check of its pages has answered, says so with the
  // way out, and is never written to.
  void BaseDanada() {
    const QString ruta = dir->filePath(QStringLiteral("colega.db3"));
    CreaBDDesdePlantilla(ruta, {GuionHostil(QStringLiteral("datos.sql"))});
    DanaPagina(ruta, QStringLiteral("historial"));
    if (QTest::currentTestFailed())
      return;
    const QByteArray huella = Huella(ruta);
    const QString aviso =
        stBDDanada + QStringLiteral("\n\n") + ruta + QStringLiteral("\n\n") + stAbiertaSoloLectura;

    DM->CierraBD();
    Sesion("[Sesion]\nBD=" + ruta.toUtf8() + "\n");
    {
      TfrmPrincipal principal;
      QVERIFY(principal.Inicia());
      DM->EsperaRevision();
      QCoreApplication::processEvents(); // the teacher is told from the event loop
      Mensajes({aviso});
      QVERIFY(DM->SoloLectura());
      QCOMPARE(Cursos(), QStringList({"Primero A", "Segundo B"}));
      fx->Grabadora.Limpia();
      TfrmCursos cursos;
      cursos.show();
      Escribe(cursos, "ediNombre", QStringLiteral("Tercero C"));
      Pulsa(cursos, "btnAdicionar");
      Pulsa(cursos, "btnAceptar");
      QVERIFY(cursos.isVisible());
      Mensajes({stBDDanada});
    }
    QCOMPARE(Huella(ruta), huella);

    DM->AbreBD(fx->RutaBD());
    fx->Grabadora.Limpia();
    TfrmPrincipal principal;
    frmPrincipal = &principal;
    TGuionModal modal;
    modal.Luego(EscribeYAcepta("ediArchivo", ruta));
    QVERIFY(AbrirBD(nullptr));
    DM->EsperaRevision();
    QCoreApplication::processEvents();
    frmPrincipal = nullptr;
    Mensajes({stBDAbierta, aviso});
    QVERIFY(DM->SoloLectura());
    QCOMPARE(Huella(ruta), huella);
  }

  // At start-up the pages of a damaged file are checked while the main
  // window paints: the window shows the file first; a save tried before
  // the answer waits for it and is refused; and once the check answers the
  // teacher is told, with the way out, and the status line says the file
  // is read-only. Nothing is written to it.
  void BaseDanadaAlArrancar_data() {
    QTest::addColumn<bool>("guarda"); // a save is tried before the answer
    QTest::newRow("the answer comes by itself") << false;
    QTest::newRow("a save before the answer") << true;
  }
  void BaseDanadaAlArrancar() {
    QFETCH(bool, guarda);
    const QString ruta = dir->filePath(QStringLiteral("colega.db3"));
    CreaBDDesdePlantilla(ruta, {GuionHostil(QStringLiteral("datos.sql"))});
    // The program started on it before: start-up has nothing to write.
    DM->AbreBD(ruta);
    for (const TDefClave &d : DefinicionesClaves())
      if (d.Origen == TOrigenClave::Arranque)
        DMValores->SetNumero(d.Clave, ValorInicial(d.Clave));
    DM->CierraBD();
    DanaPagina(ruta, QStringLiteral("historial"));
    if (QTest::currentTestFailed())
      return;
    const QByteArray huella = Huella(ruta);
    const QString aviso =
        stBDDanada + QStringLiteral("\n\n") + ruta + QStringLiteral("\n\n") + stAbiertaSoloLectura;
    DM->CierraBD();
    Sesion("[Sesion]\nBD=" + ruta.toUtf8() + "\n");

    TFrenoRevision freno(*DM);
    TfrmPrincipal principal;
    TPintado pintado;
    principal.installEventFilter(&pintado);
    principal.show(); // starts as the program does
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    QTRY_VERIFY(pintado.Visto);
    auto *estado = principal.findChild<QLabel *>(QStringLiteral("lblEstado"));
    // Painted, with the file shown, while its pages are still being read.
    QVERIFY(freno.Pasos() > 0);
    QVERIFY(!freno.Suelto());
    QCOMPARE(estado->text(), QStringLiteral("Base de datos: ") + ruta);
    QCOMPARE(Cursos(), QStringList({"Primero A", "Segundo B"}));
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());

    QStringList textos{aviso};
    if (guarda) {
      TfrmCursos cursos;
      cursos.show();
      Escribe(cursos, "ediNombre", QStringLiteral("Tercero C"));
      Pulsa(cursos, "btnAdicionar");
      freno.SueltaTras(200);
      Pulsa(cursos, "btnAceptar");
      QVERIFY(freno.Suelto()); // the save waited for the check
      QVERIFY(cursos.isVisible());
      Mensajes({stBDDanada});
      QVERIFY(DM->SoloLectura());
      textos.prepend(stBDDanada);
    } else {
      freno.Suelta();
    }
    QTRY_COMPARE(fx->Grabadora.Mensajes.size(), textos.size());
    Mensajes(textos);
    QCOMPARE(fx->Grabadora.Mensajes.constLast().Tipo, mtWarning);
    QVERIFY(DM->SoloLectura());
    QCOMPARE(estado->text(), QStringLiteral("Base de datos: ") + ruta + stSoloLectura);
    QCOMPARE(Cursos(), QStringList({"Primero A", "Segundo B"}));
    QCOMPARE(Huella(ruta), huella);
  }

  // A "-wal" left beside the teacher's file: its own (the changes of a
  // session that ended badly) is read; another database's, which would
  // rewrite the file, is moved aside under a name of its own and the file
  // opens without it, as it was.
  void RegistroAjeno_data() {
    QTest::addColumn<bool>("ajeno");
    QTest::newRow("its own log") << false;
    QTest::newRow("another database's log") << true;
  }
  void RegistroAjeno() {
    QFETCH(bool, ajeno);
    const QString ruta = dir->filePath(QStringLiteral("colega.db3"));
    const QString wal = ruta + QStringLiteral("-wal");
    CreaBDDesdePlantilla(ruta, {GuionHostil(QStringLiteral("datos.sql"))});
    // A log with changes not yet in its file, copied while its program
    // still had it open.
    const QString origen = ajeno ? dir->filePath(QStringLiteral("tmp/otra.db3")) : ruta;
    {
      TOtroPrograma otro(origen);
      QVERIFY(otro.Ejecuta(QStringLiteral("PRAGMA journal_mode = WAL")));
      QVERIFY(otro.Ejecuta(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
      if (ajeno) {
        QVERIFY(otro.Ejecuta(QStringLiteral("CREATE TABLE facturas (numero, total)")));
        QVERIFY(otro.Ejecuta(QStringLiteral("INSERT INTO facturas VALUES (1, 250)")));
      } else {
        QVERIFY(otro.Ejecuta(QStringLiteral("INSERT INTO curso VALUES (5, 'Tercero C', 2, 'S')")));
      }
      QVERIFY(QFile::copy(origen + QStringLiteral("-wal"), dir->filePath(QStringLiteral("w"))));
    }
    QFile::remove(wal);
    QFile::remove(ruta + QStringLiteral("-shm"));
    QVERIFY(QFile::rename(dir->filePath(QStringLiteral("w")), wal));
    const QByteArray huellaWal = Huella(wal);
    const qint64 tamano = QFileInfo(ruta).size();

    DM->CierraBD();
    Sesion("[Sesion]\nBD=" + ruta.toUtf8() + "\n");
    TfrmPrincipal principal;
    QVERIFY(principal.Inicia());
    QVERIFY(!DM->SoloLectura());
    Integra();
    if (!ajeno) {
      QVERIFY(fx->Grabadora.Mensajes.isEmpty());
      QCOMPARE(Cursos(), QStringList({"Primero A", "Segundo B", "Tercero C"}));
      return;
    }
    const QString apartado = wal + QStringLiteral(".apartado");
    Mensajes({stWalApartado.arg(ruta, apartado)});
    QCOMPARE(fx->Grabadora.Mensajes.constFirst().Tipo, mtWarning);
    QCOMPARE(Huella(apartado), huellaWal);
    QCOMPARE(Cursos(), QStringList({"Primero A", "Segundo B"}));
    QCOMPARE(fx->Filas(QStringLiteral("SELECT CodEstudiante, Nota, Obs FROM evaluacion")),
             QStringList({"1|8|", "2|6|entregó tarde"}));
    QCOMPARE(fx->Filas(QStringLiteral("SELECT Obs FROM historial ORDER BY 1")),
             QStringList({"Ayudó a un compañero", "Llegó tarde"}));
    // Its size as it was (the other database's pages would have cut it).
    DM->CierraBD();
    QCOMPARE(QFileInfo(ruta).size(), tamano);
  }

  // A pipe named as the database, in the session settings or through
  // "&Abrir", is refused at once with the reason, and nothing waits on it.
  void Tuberia() {
    const QString ruta = dir->filePath(QStringLiteral("colega.db3"));
    QCOMPARE(mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    QElapsedTimer reloj;
    reloj.start();
    {
      TfrmPrincipal principal;
      frmPrincipal = &principal;
      TGuionModal modal;
      modal.Luego(EscribeYAcepta("ediArchivo", ruta));
      QVERIFY(!AbrirBD(nullptr));
      frmPrincipal = nullptr;
      QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
      QVERIFY2(fx->Grabadora.Textos().constFirst().contains(stNoEsArchivoComun),
               qPrintable(fx->Grabadora.Textos().constFirst()));
      QCOMPARE(DM->RutaBD(), fx->RutaBD());
    }
    DM->CierraBD();
    fx->Grabadora.Limpia();
    Sesion("[Sesion]\nBD=" + ruta.toUtf8() + "\n");
    TfrmPrincipal principal;
    QVERIFY(!principal.Inicia());
    Mensajes({stNoEsArchivoComun});
    QVERIFY(fx->Grabadora.Textos().constFirst().contains(ruta));
    QVERIFY(!DM->Abierta());
    QVERIFY2(reloj.elapsed() < 20000, qPrintable(QString::number(reloj.elapsed())));
  }

  // The two settings files, read at start-up, made of anything: the
  // program starts, a value it cannot use takes its default, and a
  // database path that leads nowhere is said as any missing file is.
  void ConfiguracionHostil_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QByteArray>("contenido"); // %BD%: the database; %DIR%: its folder
    QTest::addColumn<QString>("abierta");      // "": start-up fails; "-": not started
    const QByteArray mb4(4 * 1024 * 1024, 'x');
    struct TArchivo {
      const char *Nombre;
      QByteArray Clave;     // the line that names where the data is
      QByteArray ClaveMb4;  // the same line, 4 MB long
      const char *ConClave; // the database opened by that line
      const char *SinClave; // and without it
    };
    const TArchivo archivos[] = {
        {"tizaro.cdr", "[Sesion]\nBD=%BD%\n", "[Sesion]\nBD=/" + mb4 + "\n", "prueba.db3",
         "ejemplo.db3"},
        {"tizaro.ini", "[UNIX]\nResourcesPath=%DIR%\n", "[UNIX]\nResourcesPath=/" + mb4 + "/\n",
         "ejemplo.db3", "-"},
    };
    for (const TArchivo &a : archivos) {
      QTest::addRow("%s: binary garbage", a.Nombre) << a.Nombre << Basura(65536) << a.SinClave;
      QTest::addRow("%s: the key between garbage", a.Nombre)
          << a.Nombre
          << SinNulos(Basura(65536)) + "\n" + a.Clave + SinNulos(Basura(4096)).replace('[', ' ')
          << a.ConClave;
      QTest::addRow("%s: a line of 4 MB", a.Nombre)
          << a.Nombre << mb4 + "\n[Otra]\nClave=" + mb4 + "\n" + a.Clave << a.ConClave;
      QTest::addRow("%s: a path of 4 MB", a.Nombre) << a.Nombre << a.ClaveMb4 << "";
    }
    QTest::newRow("tizaro.cdr: absurd values")
        << "tizaro.cdr"
        << QByteArray("[Sesion]\nBD=%BD%\nUsuario=\x01\x02\x7f\nHost=[x]=y\n[Imagenes]\n"
                      "AjustarLogo=-99999999999999999999\nLogo=/dev/zero\n[Otros]\n"
                      "Ejecuciones=99999999999999999999\n[Otros]\nEjecuciones=0x7fffffff\n")
        << "prueba.db3";
  }
  void ConfiguracionHostil() {
    QFETCH(QString, archivo);
    QFETCH(QByteArray, contenido);
    QFETCH(QString, abierta);
    QVERIFY(QFile::copy(fx->RutaBD(), fx->Carpeta() + QStringLiteral("ejemplo.db3")));
    contenido.replace("%BD%", fx->RutaBD().toUtf8()).replace("%DIR%", fx->Carpeta().toUtf8());
    const QString ruta = fx->Carpeta() + archivo;
    Escribe(ruta, contenido);
    DM->CierraBD(); // at start-up nothing is open yet
    const QStringList antes = Arbol(fx->Carpeta());

    QElapsedTimer reloj;
    reloj.start();
    if (archivo == u"tizaro.ini")
      vConfigurations->ReadFromFile();
    if (abierta == u"-") {
      QCOMPARE(vConfigurations->ResourcesPath, TConfigurations::GetResourcesPath());
    } else {
      TfrmPrincipal principal;
      const bool iniciada = principal.Inicia();
      QCOMPARE(iniciada, !abierta.isEmpty());
      if (iniciada) {
        QVERIFY(fx->Grabadora.Mensajes.isEmpty());
        QCOMPARE(DM->RutaBD(), fx->Carpeta() + abierta);
        QCOMPARE(Cursos(), QStringList({"Primero A", "Segundo B"}));
        QCOMPARE(Config->Ejecuciones(), 0);
        QVERIFY(!Config->AjustarLogo());
      } else {
        QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
        QVERIFY(fx->Grabadora.Textos().constFirst().startsWith(stErrorConexion));
        QVERIFY(fx->Grabadora.Textos().constFirst().endsWith(stArchivoInexistente));
        // The box the teacher reads fits the screen, the path cut short.
        const std::unique_ptr<QMessageBox> caja = CreaCuadro(fx->Grabadora.Mensajes.constFirst());
        caja->show();
        QVERIFY(QTest::qWaitForWindowExposed(caja.get()));
        QVERIFY2(caja->height() <= caja->screen()->availableGeometry().height(),
                 qPrintable(QString::number(caja->height())));
        QVERIFY(caja->text().startsWith(stErrorConexion));
        QVERIFY(caja->text().endsWith(stArchivoInexistente));
      }
    }
    QVERIFY2(reloj.elapsed() < 20000, qPrintable(QString::number(reloj.elapsed())));
    // Reading wrote nothing; the settings written at the end are read back
    // the same, with nothing left beside them.
    QCOMPARE(Contenido(ruta), contenido);
    const QString leida = vConfigurations->ResourcesPath;
    QVERIFY(vConfigurations->Save());
    vConfigurations->ReadFromFile();
    QCOMPARE(vConfigurations->ResourcesPath, leida);
    QStringList despues = antes;
    if (!despues.contains(QStringLiteral("tizaro.ini")))
      despues << QStringLiteral("tizaro.ini");
    despues.sort();
    QCOMPARE(Arbol(fx->Carpeta()), despues);
  }

  // Quotes, wildcards, markup and 10,000 characters typed into every text
  // field of the record dialogs: stored exactly as typed, cut at the
  // field's limit, and shown whole and as typed when the record is shown
  // again.
  void TextoTecleado_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("limite");
    QTest::addColumn<QString>("texto");
    const QList<QPair<const char *, QString>> textos = {
        {"quotes", QStringLiteral("O'Higgins dijo \"¡ya!\" y ''se fue''")},
        {"wildcards", QStringLiteral("100% de_la %_ tarea")},
        {"markup", QStringLiteral("<b>x</b> &amp; <i>y &lt;")},
        {"10,000 characters", TextoLargo()},
    };
    for (const TCampo &c : CAMPOS)
      for (const auto &[nombre, texto] : textos)
        QTest::addRow("%s, %s", c.Nombre, nombre)
            << QString::fromLatin1(c.Nombre) << c.Limite << texto;
  }
  void TextoTecleado() {
    QFETCH(QString, campo);
    QFETCH(int, limite);
    QFETCH(QString, texto);
    fx->Sql(QStringLiteral("INSERT INTO asignatura (CodAsignatura, CodCurso, Nombre, Orden, "
                           "Activo) VALUES (1, 3, 'Física', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO categoria VALUES (1, 'Conducta', 0)"));
    fx->Sql(
        QStringLiteral("INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, "
                       "Genero, Activo, CodCurso) VALUES (1, 'Paz', 'Soto', 'Ana', 'F', 'S', 3)"));
    const QString esperado = limite > 0 ? texto.left(limite) : texto;

    // Typed, then saved with "&Aceptar"; the value stored, read back; the
    // dialog shown again on the record.
    QString guardado, mostrado;
    // The code of the last record of `tabla`, and its `columna` as stored.
    const auto ultimo = [&](const QString &tabla, const QString &codigo, const QString &columna) {
      const QVariant nuevo = fx->Dato(QStringLiteral("SELECT max(%1) FROM %2").arg(codigo, tabla));
      guardado =
          fx->Dato(QStringLiteral("SELECT %3 FROM %2 WHERE %1 = ?").arg(codigo, tabla, columna),
                   {nuevo})
              .toString();
      return nuevo.toInt();
    };
    const auto lista = [&](TfrmListaOrdenada &dlg, const QString &tabla, const QString &codigo) {
      dlg.show();
      TecleaTexto(Edicion(dlg, "ediNombre"), texto);
      Pulsa(dlg, "btnAdicionar");
      Pulsa(dlg, "btnAceptar");
      return QString::number(ultimo(tabla, codigo, QStringLiteral("Nombre")));
    };
    const auto enLista = [](QTableWidget *grid, const QString &codigo) {
      for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 1) && grid->item(r, 1)->text() == codigo)
          return grid->item(r, 0)->text();
      return QStringLiteral("(not listed)");
    };
    if (campo == u"course") {
      TfrmCursos dlg;
      const QString codigo = lista(dlg, QStringLiteral("curso"), QStringLiteral("CodCurso"));
      TfrmCursos otra;
      otra.show();
      mostrado = enLista(otra.Grid(), codigo);
    } else if (campo == u"subject") {
      TfrmAsignaturas dlg;
      dlg.CodCurso = 3;
      const QString codigo =
          lista(dlg, QStringLiteral("asignatura"), QStringLiteral("CodAsignatura"));
      TfrmAsignaturas otra;
      otra.CodCurso = 3;
      otra.show();
      mostrado = enLista(otra.Grid(), codigo);
    } else if (campo == u"category") {
      TfrmCategorias dlg;
      const QString codigo =
          lista(dlg, QStringLiteral("categoria"), QStringLiteral("CodCategoria"));
      TfrmCategorias otra;
      otra.show();
      mostrado = enLista(otra.Grid(), codigo);
    } else if (campo == u"course renamed") {
      TfrmCursos dlg;
      dlg.show();
      dlg.Grid()->setCurrentCell(0, 0);
      TGuionModal guion;
      guion.Luego([&](QDialog *d) {
        TecleaTexto(Edicion(*d, "ediLinea"), texto);
        Pulsa(*d, "btnAceptar");
        return d->result();
      });
      Pulsa(dlg, "btnModificar");
      Pulsa(dlg, "btnAceptar");
      guardado = fx->Dato(QStringLiteral("SELECT Nombre FROM curso WHERE CodCurso=3")).toString();
      TfrmCursos otra;
      otra.show();
      mostrado = enLista(otra.Grid(), QStringLiteral("3"));
    } else if (campo.endsWith(u"surname") || campo == u"given names" ||
               campo == u"identification") {
      const char *nombre = campo == u"first surname"    ? "ediPaterno"
                           : campo == u"second surname" ? "ediMaterno"
                           : campo == u"given names"    ? "ediNombres"
                                                        : "ediIdentificacion";
      TfrmEstudiante dlg;
      dlg.show();
      Escribe(dlg, "ediPaterno", QStringLiteral("Gil"));
      Escribe(dlg, "ediNombres", QStringLiteral("Leo"));
      Control<QComboBox>(dlg, "cmbCursos")->setCurrentIndex(0);
      TecleaTexto(Edicion(dlg, nombre), texto);
      Pulsa(dlg, "btnAceptar");
      TfrmEstudiante otra;
      otra.Opcion = TModo::Edicion;
      otra.CodEstudiante = ultimo(QStringLiteral("estudiante"), QStringLiteral("CodEstudiante"),
                                  QString::fromLatin1(nombre + 3));
      otra.show();
      mostrado = Mostrado(otra, nombre);
    } else if (campo == u"task description") {
      TfrmTarea dlg;
      dlg.CodCurso = 3;
      dlg.show();
      Control<QComboBox>(dlg, "cmbAsignatura")->setCurrentIndex(0);
      Escribe(dlg, "ediFechaAsignacion", QStringLiteral("02/03/2026"));
      Escribe(dlg, "ediFechaEntrega", QStringLiteral("09/03/2026"));
      TecleaTexto(Edicion(dlg, "memDescripcion"), texto);
      Pulsa(dlg, "btnAceptar");
      TfrmTarea otra;
      otra.Opcion = TModo::Edicion;
      otra.CodTarea = ultimo(QStringLiteral("tarea"), QStringLiteral("CodTarea"),
                             QStringLiteral("Descripcion"));
      otra.show();
      mostrado = Mostrado(otra, "memDescripcion");
    } else if (campo == u"observation") {
      TfrmHistorial dlg;
      dlg.CodEstudiante = 1;
      dlg.show();
      Control<QComboBox>(dlg, "cmbCategoria")->setCurrentIndex(0);
      TecleaTexto(Edicion(dlg, "memObs"), texto);
      Pulsa(dlg, "btnAceptar");
      TfrmHistorial otra;
      otra.Opcion = TModo::Edicion;
      otra.CodHistorial = ultimo(QStringLiteral("historial"), QStringLiteral("CodHistorial"),
                                 QStringLiteral("Obs"));
      otra.show();
      mostrado = Mostrado(otra, "memObs");
    } else {
      const QByteArray nombre = "ediLinea" + campo.right(1).toLatin1();
      const TClave clave = campo.endsWith(u'1')   ? TClave::Linea1
                           : campo.endsWith(u'2') ? TClave::Linea2
                                                  : TClave::Linea3;
      TfrmConfiguracion dlg;
      dlg.show();
      TecleaTexto(Edicion(dlg, nombre.constData()), texto);
      Pulsa(dlg, "btnAceptar");
      guardado = DMValores->GetTexto(clave);
      TfrmConfiguracion otra;
      otra.show();
      mostrado = Mostrado(otra, nombre.constData());
    }
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(guardado.size(), esperado.size());
    QCOMPARE(guardado, esperado);
    QCOMPARE(mostrado, esperado);
    Integra();
  }

  // The searches take what is typed as it is: quotes and markup are plain
  // characters, found as typed, and the statement keeps its shape.
  void BusquedaLiteral_data() {
    QTest::addColumn<QString>("busqueda");
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<int>("hallado");
    QTest::addColumn<QStringList>("listados"); // what the chooser lists; none: one match
    QTest::newRow("task, quotes") << "task"
                                  << "\"O'Higgins\"" << 5 << QStringList();
    QTest::newRow("task, markup") << "task"
                                  << "<b>x</b> &amp;" << 6 << QStringList();
    QTest::newRow("observation, quotes") << "observation"
                                         << "\"Tito\" Gil O'N" << 5 << QStringList();
    // A "%" or "_" typed keeps its meaning in the search's pattern: any
    // text, any one character.
    QTest::newRow("task, %") << "task"
                             << "100%" << 1 << QStringList{"1", "2"};
    QTest::newRow("task, _") << "task"
                             << "Lectura_1" << 3 << QStringList{"3", "4"};
    QTest::newRow("observation, _") << "observation"
                                    << "Eva_L" << 3 << QStringList{"3", "4"};
  }
  void BusquedaLiteral() {
    QFETCH(QString, busqueda);
    QFETCH(QString, criterio);
    QFETCH(int, hallado);
    QFETCH(QStringList, listados);
    fx->Sql(QStringLiteral("INSERT INTO asignatura (CodAsignatura, CodCurso, Nombre, Orden, "
                           "Activo) VALUES (1, 3, 'Física', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO categoria VALUES (1, 'Conducta', 0)"));
    // Pairs that a wildcard would confuse: 1 and 2, 3 and 4.
    const QStringList descripciones = {QStringLiteral("Informe 100% final"),
                                       QStringLiteral("Informe 1000 final"),
                                       QStringLiteral("Lectura_1"),
                                       QStringLiteral("LecturaX1"),
                                       QStringLiteral("Ensayo \"O'Higgins\""),
                                       QStringLiteral("<b>x</b> &amp; y")};
    const QStringList nombres = {QStringLiteral("Ana 100%"), QStringLiteral("Ana 1000"),
                                 QStringLiteral("Eva_Luz"),  QStringLiteral("EvaXLuz"),
                                 QStringLiteral("\"Tito\""), QStringLiteral("Tito")};
    for (int i = 0; i < 6; ++i) {
      fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, "
                             "FechaAsignacion, FechaEntrega, Nota, Periodo, Estado) VALUES "
                             "(?, 1, ?, '2026-03-02', '2026-03-09', 10, 1, 'A')"),
              {i + 1, descripciones[i]});
      fx->Sql(QStringLiteral("INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, "
                             "Genero, Activo, CodCurso) VALUES (?, 'Gil', ?, ?, 'F', 'S', 3)"),
              {i + 1, i < 4 ? QStringLiteral("Paz") : QStringLiteral("O'Neil"), nombres[i]});
      fx->Sql(QStringLiteral("INSERT INTO historial (CodHistorial, CodEstudiante, Fecha, Periodo, "
                             "CodCategoria, Obs) VALUES (?, ?, '2026-04-01', 1, 1, 'Tarde')"),
              {i + 1, i + 1});
    }
    const QByteArray antes = Huella(fx->RutaBD());

    // One match closes the search with it; several open the chooser.
    TGuionModal guion;
    QStringList vistos;
    if (!listados.isEmpty())
      guion.Luego(busqueda == u"task" ? Elige("grdTareas", "CodTarea", hallado, &vistos)
                                      : Elige("grdHistorial", "CodHistorial", hallado, &vistos));
    qint32 codigo = 0;
    bool aceptada = false;
    if (busqueda == u"task") {
      TfrmBuscaTarea dlg;
      dlg.show();
      Teclea(Campo<QLineEdit>(dlg, "ediTexto"), criterio);
      Pulsa(dlg, "btnAceptar");
      aceptada = dlg.result() == QDialog::Accepted;
      codigo = dlg.CodTarea;
    } else {
      TfrmBuscaHistorial dlg;
      dlg.show();
      Teclea(Campo<QLineEdit>(dlg, "ediNombre"), criterio);
      Pulsa(dlg, "btnAceptar");
      aceptada = dlg.result() == QDialog::Accepted;
      codigo = dlg.CodHistorial;
    }
    QCOMPARE(guion.Pendientes(), 0);
    QStringList elegibles =
        vistos.join(QLatin1Char(',')).split(QLatin1Char(','), Qt::SkipEmptyParts);
    elegibles.sort();
    QCOMPARE(elegibles, listados);
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QVERIFY(aceptada);
    QCOMPARE(codigo, hallado);
    QCOMPARE(Huella(fx->RutaBD()), antes);
    Integra();
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstHostil)
#include "tst_hostil.moc"
