// The workbook readers: every format gives the same sheet, and every kind
// of bad file gets a clear message.
#include "base/limites.h"
#include "base/recursos.h"
#include "libros/lectorxls.h"
#include "libros/libro.h"
#include "libros/salidaxls.h"
#include "support/libros_prueba.h"
#include "support/principal_datos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <limits>

namespace {

const THoja HOJA = {
    {QStringLiteral("Paterno"), QStringLiteral("Materno"), QStringLiteral("Nombres"),
     QStringLiteral("Id"), QStringLiteral("Género"), QStringLiteral("Curso")},
    {QStringLiteral("Muñoz"), QStringLiteral("Pérez"), QStringLiteral("Ana María"), 12345678.0,
     QStringLiteral("F"), 3.0},
    {QStringLiteral("Ríos"), QVariant(), QStringLiteral("Luis; \"Lucho\""), QStringLiteral("A-12"),
     QStringLiteral("m"), 3.9},
    {},
    {QStringLiteral("Soto"), QString(), QStringLiteral("Eva"), QVariant(), QVariant(), 4.0},
};
const THoja OTRA = {{QStringLiteral("Otra hoja")}, {QStringLiteral("x"), 1.0}};

// What the program that reads .xls writes (libros/salidaxls.h).
QByteArray Salida(const QByteArray &registros) {
  return QByteArray(SalidaXls::FIRMA, SalidaXls::TAM_FIRMA) + registros;
}
QByteArray Celda(char tipo, quint32 fila, quint16 columna) {
  QByteArray b(1, tipo);
  char d[6];
  qToLittleEndian(fila, d);
  qToLittleEndian(columna, d + 4);
  return b.append(d, 6);
}
QByteArray Numero(quint32 fila, quint16 columna, double valor) {
  char d[8];
  qToLittleEndian(valor, d);
  return Celda('N', fila, columna).append(d, 8);
}
QByteArray Texto(quint32 fila, quint16 columna, const QByteArray &texto, qint64 largo = -1) {
  char d[4];
  qToLittleEndian(quint32(largo < 0 ? texto.size() : largo), d);
  return Celda('T', fila, columna).append(d, 4).append(texto);
}
QByteArray Fin(quint8 resultado) { return QByteArray("F") + char(resultado); }

// AddressSanitizer's builds of the reading program run without its memory
// limit (it reserves terabytes of address space).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool CON_ASAN = true;
#else
constexpr bool CON_ASAN = false;
#endif

} // namespace

class TstLibro : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QString Ruta(const QString &nombre) { return dir.filePath(nombre); }

private slots:
  // The same sheet saved in every format reads the same: texts with their
  // accents, numbers (an identity number in plain digits), empty cells, an
  // empty row, and nothing of the second sheet.
  void FormatosDanLaMismaHoja_data() {
    QTest::addColumn<QString>("formato");
    QTest::newRow("xlsx") << "xlsx";
    QTest::newRow("xls") << "xls";
    QTest::newRow("ods") << "ods";
    QTest::newRow("csv ; UTF-8") << "csv;";
    QTest::newRow("csv , Windows-1252") << "csv,";
  }
  void FormatosDanLaMismaHoja() {
    QFETCH(QString, formato);
    const QString ruta =
        Ruta(QStringLiteral("libro.") + formato.left(formato.startsWith(u'c') ? 3 : 4));
    if (formato == u"xlsx")
      EscribeXlsx(ruta, {HOJA, OTRA});
    else if (formato == u"xls")
      EscribeXls(ruta, HOJA);
    else if (formato == u"ods")
      EscribeOds(ruta, {HOJA, OTRA});
    else
      EscribeCsv(ruta, HOJA, formato.at(3), formato.at(3) == u',');

    const auto libro = AbreLibro(ruta);
    QCOMPARE(libro->Filas(), 5);
    QCOMPARE(libro->Columnas(), 6);
    QCOMPARE(libro->Celda(0, 4).ComoTexto(), QStringLiteral("Género"));
    QCOMPARE(libro->Celda(1, 0).ComoTexto(), QStringLiteral("Muñoz"));
    QCOMPARE(libro->Celda(1, 2).ComoTexto(), QStringLiteral("Ana María"));
    QCOMPARE(libro->Celda(1, 3).ComoTexto(), QStringLiteral("12345678"));
    QCOMPARE(libro->Celda(2, 2).ComoTexto(), QStringLiteral("Luis; \"Lucho\""));
    QCOMPARE(libro->Celda(2, 1).Tipo, TCelda::Vacia);
    double curso = 0;
    QVERIFY(libro->Celda(2, 5).ComoNumero(curso));
    QCOMPARE(curso, 3.9);
    for (int c = 0; c < 6; ++c)
      QCOMPARE(libro->Celda(3, c).ComoTexto(), QString());
    QCOMPARE(libro->Celda(4, 2).ComoTexto(), QStringLiteral("Eva"));
    QCOMPARE(libro->Celda(4, 6).Tipo, TCelda::Vacia);
    QCOMPARE(libro->Celda(99, 0).Tipo, TCelda::Vacia);
  }

  // What spreadsheet programs other than libxlsxwriter write: sheets whose
  // order differs from their parts' names, inline strings, rich text with
  // phonetic guides, cells and rows placed by their references with gaps,
  // and a cell without a reference after the one before it.
  void XlsxDeOtrosProgramas() {
    const QString ruta = Ruta(QStringLiteral("otros.xlsx"));
    EscribeZip(
        ruta, PaqueteXlsx("<worksheet><sheetData>"
                          "<row r=\"2\"><c r=\"C2\" t=\"inlineStr\"><is><t>Eva</t></is></c>"
                          "<c t=\"s\"><v>0</v></c><c r=\"F2\"><v>4</v></c></row>"
                          "<row r=\"7\"><c r=\"B7\" t=\"s\"><v>1</v></c>"
                          "<c r=\"E7\" t=\"str\"><f>A1</f><v>M</v></c></row>"
                          "</sheetData></worksheet>",
                          "<sst><si><t>12345678</t></si>"
                          "<si><r><rPr/><t>Ló</t></r><r><t>pez</t></r><rPh><t>ろぺす</t></rPh></si>"
                          "</sst>"));
    const auto libro = AbreLibro(ruta);
    QCOMPARE(libro->Filas(), 7);
    QCOMPARE(libro->Celda(0, 0).Tipo, TCelda::Vacia); // "Hoja A" is the second sheet
    QCOMPARE(libro->Celda(1, 2).ComoTexto(), QStringLiteral("Eva"));
    QCOMPARE(libro->Celda(1, 3).ComoTexto(), QStringLiteral("12345678"));
    QCOMPARE(libro->Celda(1, 3).Tipo, TCelda::Texto);
    QCOMPARE(libro->Celda(1, 5).Tipo, TCelda::Numero);
    QCOMPARE(libro->Celda(6, 1).ComoTexto(), QStringLiteral("López"));
    QCOMPARE(libro->Celda(6, 4).ComoTexto(), QStringLiteral("M"));
  }

  // Workbooks other programs wrote, each with a quirk, read as the sheet
  // they hold: an Excel 95 file that names no code page, a workbook stream
  // named in capitals, a BIFF8 stream under Excel 95's name, an empty
  // CONTINUE record after the strings; .xlsx parts named in another letter
  // case than their relationships say, or at the archive's root; and cells
  // that hold a formula, read as its last result (texts, numbers, the
  // course code).
  void LibrosDeOtrosProgramas_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<bool>("formulas");
    for (const char *archivo : {"gnumeric95.xls", "libreoffice97.xls", "gnumeric95_sin_codigo.xls",
                                "libreoffice97_flujo_mayusculas.xls",
                                "libreoffice97_flujo_book.xls", "libreoffice97_continue_vacio.xls",
                                "libreoffice_partes_mayusculas.xlsx", "openpyxl_en_la_raiz.xlsx"})
      QTest::newRow(archivo) << archivo << false;
    for (const char *archivo :
         {"libreoffice97_formulas.xls", "gnumeric95_formulas.xls", "gnumeric97_formulas.xls"})
      QTest::newRow(archivo) << archivo << true;
  }
  void LibrosDeOtrosProgramas() {
    QFETCH(QString, archivo);
    QFETCH(bool, formulas);
    const auto libro = AbreLibro(Muestra(archivo));
    QCOMPARE(libro->Filas(), formulas ? 5 : 3);
    QCOMPARE(libro->Columnas(), 6);
    QCOMPARE(libro->Celda(0, 4).ComoTexto(), QStringLiteral("Género"));
    QCOMPARE(libro->Celda(1, 0).ComoTexto(), QStringLiteral("Muñoz"));
    QCOMPARE(libro->Celda(1, 2).ComoTexto(), QStringLiteral("Ana María"));
    QCOMPARE(libro->Celda(1, 3).ComoTexto(), QStringLiteral("12345678"));
    QCOMPARE(libro->Celda(2, 1).Tipo, TCelda::Vacia);
    QCOMPARE(libro->Celda(2, 3).ComoTexto(), QStringLiteral("A-12"));
    QCOMPARE(libro->Celda(2, 5).Tipo, TCelda::Numero);
    QCOMPARE(libro->Celda(2, 5).Valor, 4.0);
    if (!formulas)
      return;
    const QStringList fila = {"GIL", "Muñozz", "Rosa", "12345679", "M", "4"};
    for (int c = 0; c < 6; ++c)
      QCOMPARE(libro->Celda(3, c).ComoTexto(), fila.at(c));
    QCOMPARE(libro->Celda(3, 5).Tipo, TCelda::Numero);
    QCOMPARE(libro->Celda(4, 2).ComoTexto(), QStringLiteral("Eva"));
    QCOMPARE(libro->Celda(4, 5).Tipo, TCelda::Numero);
    QCOMPARE(libro->Celda(4, 5).Valor, 3.0);
  }

  // An unused entry of the container's directory holds whatever its
  // writer left there, a name's length past its field too: no stream is
  // read from it, and the workbook reads.
  void EntradaLibreDelDirectorio() {
    const QString ruta = Ruta(QStringLiteral("libre.xls"));
    EscribeXls(ruta, HOJA);
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The third directory entry, unused: 128 bytes each, from 1024.
    QVERIFY(f.seek(1024 + 2 * 128 + 64));
    f.write("\x20\x20", 2);
    f.close();
    QCOMPARE(AbreLibro(ruta)->Filas(), 5);
  }

  // The _xHHHH_ escapes of OOXML, in shared strings and in inline ones,
  // are the characters they stand for; "_x005F_" is an underscore, so
  // "_x005F_x000D_" is the text "_x000D_".
  void EscapesXlsx_data() {
    QTest::addColumn<QString>("archivo");
    QTest::newRow("shared strings, LibreOffice") << "libreoffice_escapes.xlsx";
    QTest::newRow("inline strings, openpyxl") << "openpyxl_escapes.xlsx";
  }
  void EscapesXlsx() {
    QFETCH(QString, archivo);
    const auto libro = AbreLibro(Muestra(archivo));
    QCOMPARE(libro->Celda(1, 0).Cadena, QStringLiteral("Muñoz\r"));
    QCOMPARE(libro->Celda(1, 0).ComoTexto(), QStringLiteral("Muñoz"));
    QCOMPARE(libro->Celda(1, 2).Cadena, QStringLiteral("Ana María"));
    QCOMPARE(libro->Celda(2, 3).Cadena, QStringLiteral("A_x000D_B"));
  }
  // What only looks like an escape stays as it is.
  void EscapesIncompletos() {
    const QString ruta = Ruta(QStringLiteral("escapes.xlsx"));
    EscribeZip(ruta,
               PaqueteXlsx("<worksheet><sheetData><row r=\"1\">"
                           "<c r=\"A1\" t=\"inlineStr\"><is><t>_x00e9_ _x00zz_ _x0041 _X0041_ "
                           "_x005f_x0041_</t></is></c></row></sheetData></worksheet>"));
    QCOMPARE(AbreLibro(ruta)->Celda(0, 0).Cadena,
             QStringLiteral("é _x00zz_ _x0041 _X0041_ _x0041_"));
  }

  // Files that cannot be read, written by other programs or found by the
  // fuzzing target: encrypted workbooks say so, whatever their
  // encryption; inputs that crash FreeXL are damaged workbooks, and this
  // process goes on reading.
  void MuestrasQueNoSeLeen_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("mensaje");
    for (const char *archivo :
         {"libreoffice97_clave_rc4.xls", "libreoffice97_clave_cryptoapi.xls",
          "libreoffice97_clave_xor.xls", "gnumeric95_clave_xor.xls", "libreoffice_clave.ods"})
      QTest::newRow(archivo) << archivo << stLibroProtegido;
    const QDir fallos(Muestra(QStringLiteral("fallos")));
    for (const QString &archivo : fallos.entryList({QStringLiteral("*.xls")}, QDir::Files))
      QTest::newRow(qPrintable(archivo)) << QStringLiteral("fallos/") + archivo << stLibroDanado;
  }
  void MuestrasQueNoSeLeen() {
    QFETCH(QString, archivo);
    QFETCH(QString, mensaje);
    try {
      AbreLibro(Muestra(archivo));
      QFAIL("the file was read");
    } catch (const ErrorLibro &e) {
      QCOMPARE(QString::fromUtf8(e.what()),
               mensaje.arg(QStringLiteral("«%1»").arg(QFileInfo(archivo).fileName())));
    }
    QCOMPARE(AbreLibro(Muestra(QStringLiteral("libreoffice97.xls")))->Filas(), 3);
  }

  // What the program that reads .xls hands back is checked before a cell
  // of it is taken: anything cut short, malformed, outside the format's
  // sheet or followed by more is a damaged workbook; its end says how the
  // reading ended.
  void SalidaDelLector_data() {
    QTest::addColumn<QByteArray>("salida");
    QTest::addColumn<QString>("mensaje"); // empty: read
    const QByteArray eva = Texto(0, 0, "Eva") + Numero(1, 5, 3.5);
    const QString danado = stLibroDanado.arg("«x.xls»");
    QTest::newRow("whole") << Salida(eva + Fin(0)) << QString();
    QTest::newRow("nothing") << QByteArray() << danado;
    QTest::newRow("another format") << QByteArray("TZXLS2\r\nF\0", 10) << danado;
    QTest::newRow("no end") << Salida(eva) << danado;
    QTest::newRow("cut in a number") << Salida(eva + Numero(2, 0, 1).left(9)) << danado;
    QTest::newRow("cut in a text") << Salida(eva + Texto(2, 0, "Luis").chopped(1)) << danado;
    QTest::newRow("cut in the end") << Salida(eva + "F") << danado;
    QTest::newRow("after the end") << Salida(eva + Fin(0) + Numero(2, 0, 1)) << danado;
    QTest::newRow("unknown record") << Salida(eva + "X" + Fin(0)) << danado;
    QTest::newRow("text longer than the rest")
        << Salida(Texto(0, 0, "Eva", 100) + Fin(0)) << danado;
    QTest::newRow("text past any cell's")
        << Salida(Texto(0, 0, QByteArray(SalidaXls::MAX_TEXTO + 1, 'a')) + Fin(0)) << danado;
    QTest::newRow("row past the format") << Salida(Numero(65536, 0, 1) + Fin(0)) << danado;
    QTest::newRow("column past the format") << Salida(Numero(0, 256, 1) + Fin(0)) << danado;
    QTest::newRow("not a number") << Salida(Numero(0, 0, std::numeric_limits<double>::quiet_NaN()) +
                                            Fin(0))
                                  << danado;
    QTest::newRow("infinite") << Salida(Numero(0, 0, std::numeric_limits<double>::infinity()) +
                                        Fin(0))
                              << danado;
    QTest::newRow("unknown end") << Salida(eva + Fin(9)) << danado;
    QTest::newRow("damaged") << Salida(eva + Fin(1)) << danado;
    QTest::newRow("protected") << Salida(Fin(2)) << stLibroProtegido.arg("«x.xls»");
    QTest::newRow("no sheets") << Salida(Fin(3)) << stLibroSinHojas.arg("«x.xls»");
    QTest::newRow("out of memory") << Salida(Fin(4))
                                   << stLibroGrande.arg("«x.xls»")
                                          .arg(Limites().FilasLibro)
                                          .arg(Limites().ColumnasLibro)
                                          .arg(Limites().CeldasLibro);
  }
  void SalidaDelLector() {
    QFETCH(QByteArray, salida);
    QFETCH(QString, mensaje);
    TLibro libro(QStringLiteral("«x.xls»"));
    try {
      LeeSalidaXls(salida, QStringLiteral("«x.xls»"), libro);
      QVERIFY2(mensaje.isEmpty(), "the output was taken");
      QCOMPARE(libro.Celda(0, 0).ComoTexto(), QStringLiteral("Eva"));
      QCOMPARE(libro.Celda(1, 5).Valor, 3.5);
      QCOMPARE(libro.Filas(), 2);
    } catch (const ErrorLibro &e) {
      QCOMPARE(QString::fromUtf8(e.what()), mensaje);
    }
  }

  // Whatever becomes of the program that reads .xls, this process goes on
  // and the next workbook reads: a program that crashes, that runs past
  // its time, that ends with an error after a whole output, that writes
  // without end, or that is missing. `programa` is a shell script in its
  // place.
  void LectorQueFalla_data() {
    QTest::addColumn<QByteArray>("programa");
    QTest::addColumn<QString>("mensaje");
    const QString danado = stLibroDanado.arg("«libro.xls»");
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << danado;
    QTest::newRow("runs past its time") << QByteArray("exec sleep 60") << danado;
    QTest::newRow("status 3 after a whole output")
        << QByteArray("printf 'TZXLS1\\r\\nF\\000'; exit 3") << danado;
    QTest::newRow("writes without end") << QByteArray("exec head -c 3000000 /dev/zero")
                                        << stLibroGrande.arg("«libro.xls»")
                                               .arg(Limites().FilasLibro)
                                               .arg(Limites().ColumnasLibro)
                                               .arg(Limites().CeldasLibro);
    QTest::newRow("missing") << QByteArray()
                             << stLectorXlsFalta.arg("«libro.xls»", NOMBRE_LECTOR_XLS);
  }
  void LectorQueFalla() {
    QFETCH(QByteArray, programa);
    QFETCH(QString, mensaje);
    const QString ruta = Ruta(QStringLiteral("libro.xls"));
    EscribeXls(ruta, HOJA);
    const QString real = ProgramaXls();
    const QString falso = Ruta(QStringLiteral("lector.sh"));
    QFile guion(falso);
    QVERIFY(guion.open(QIODevice::WriteOnly));
    guion.write("#!/bin/sh\n" + programa + "\n");
    guion.close();
    QVERIFY(guion.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    FijaProgramaXls(programa.isEmpty() ? Ruta(QStringLiteral("no-hay")) : falso);
    TLimites limites;
    limites.MsLectorXls = 500;
    limites.BytesLectorXls = 1024 * 1024;
    FijaLimites(limites);
    const auto restaura = qScopeGuard([&] {
      FijaLimites(TLimites());
      FijaProgramaXls(real);
    });
    QElapsedTimer reloj;
    reloj.start();
    try {
      AbreLibro(ruta);
      QFAIL("the workbook was read");
    } catch (const ErrorLibro &e) {
      QCOMPARE(QString::fromUtf8(e.what()), mensaje);
    }
    QVERIFY(reloj.elapsed() < 10000); // the hanging one was ended
    FijaLimites(TLimites());
    FijaProgramaXls(real);
    QCOMPARE(AbreLibro(ruta)->Filas(), 5);
  }

  // The program that reads .xls takes no more memory than its limit: a
  // sheet whose dimension asks for all of the format's cells reads under
  // the default limit and is a damaged workbook under a lower one.
  void LectorConLimiteDeMemoria() {
    if (CON_ASAN)
      QSKIP("the reading program runs without its memory limit under AddressSanitizer");
    const QString ruta = Ruta(QStringLiteral("dimension.xls"));
    EscribeXls(ruta, HOJA);
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray xls = f.readAll();
    const qsizetype dimension = xls.indexOf(QByteArray("\x00\x02\x0E\x00", 4));
    QVERIFY(dimension > 0);
    qToLittleEndian<quint32>(65536, xls.data() + dimension + 8);
    qToLittleEndian<quint16>(256, xls.data() + dimension + 14);
    QVERIFY(f.seek(0));
    f.write(xls);
    f.close();
    QCOMPARE(AbreLibro(ruta)->Filas(), 5);
    TLimites limites;
    limites.MemoriaLectorXls = 200 * 1024 * 1024;
    FijaLimites(limites);
    const auto restaura = qScopeGuard([] { FijaLimites(TLimites()); });
    try {
      AbreLibro(ruta);
      QFAIL("the workbook was read past the memory limit");
    } catch (const ErrorLibro &e) {
      QCOMPARE(QString::fromUtf8(e.what()), stLibroDanado.arg("«dimension.xls»"));
    }
  }

  void NumerosComoTexto_data() {
    QTest::addColumn<double>("numero");
    QTest::addColumn<QString>("texto");
    QTest::newRow("identity number") << 12345678.0 << "12345678";
    QTest::newRow("twelve digits") << 123456789012.0 << "123456789012";
    QTest::newRow("fraction") << 3.9 << "3.9";
    QTest::newRow("negative") << -0.5 << "-0.5";
  }
  void NumerosComoTexto() {
    QFETCH(double, numero);
    QFETCH(QString, texto);
    QCOMPARE(TCelda::DeNumero(numero).ComoTexto(), texto);
  }

  void TextosComoNumero_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("esNumero");
    QTest::addColumn<double>("numero");
    QTest::newRow("blanks around") << " 3 " << true << 3.0;
    QTest::newRow("decimal comma") << "3,9" << true << 3.9;
    QTest::newRow("decimal point") << "0.5" << true << 0.5;
    QTest::newRow("a word") << "tres" << false << 0.0;
    QTest::newRow("blank") << "  " << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
  }
  void TextosComoNumero() {
    QFETCH(QString, texto);
    QFETCH(bool, esNumero);
    QFETCH(double, numero);
    double leido = 0;
    QCOMPARE(TCelda::DeTexto(texto).ComoNumero(leido), esNumero);
    if (esNumero)
      QCOMPARE(leido, numero);
  }

  void ArchivosQueNoSeLeen_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("mensaje");
    const auto n = [](const char *archivo) { return QStringLiteral("«%1»").arg(archivo); };
    QTest::newRow("missing") << "missing"
                             << "no.xlsx" << stArchivoNoEncontrado;
    QTest::newRow("empty") << "empty"
                           << "vacio.xlsx" << stLibroVacio.arg(n("vacio.xlsx"));
    QTest::newRow("renamed .txt") << "txt"
                                  << "lista.xlsx" << stLibroNoReconocido.arg(n("lista.xlsx"));
    QTest::newRow("renamed .zip") << "zip"
                                  << "fotos.xlsx" << stLibroZipAjeno.arg(n("fotos.xlsx"));
    QTest::newRow("truncated .xlsx")
        << "truncated"
        << "corto.xlsx"
        << stLibroIlegible.arg(n("corto.xlsx"), QStringLiteral("No se pudo leer el archivo "
                                                               "comprimido «%1»: está incompleto "
                                                               "o dañado."));
    QTest::newRow("zip bomb") << "bomb"
                              << "bomba.xlsx"
                              << stLibroIlegible.arg(n("bomba.xlsx"),
                                                     QStringLiteral("El archivo comprimido «%1» "
                                                                    "se expandiría de forma "
                                                                    "desmedida. No se extrajo "
                                                                    "nada."));
    QTest::newRow("DOCTYPE in the sheet") << "dtd sheet"
                                          << "dtd.xlsx" << stLibroConDTD.arg(n("dtd.xlsx"));
    QTest::newRow("entity in the strings") << "dtd strings"
                                           << "dtd.xlsx" << stLibroConDTD.arg(n("dtd.xlsx"));
    QTest::newRow("no sheets") << "no sheets"
                               << "sinhojas.xlsx" << stLibroSinHojas.arg(n("sinhojas.xlsx"));
    QTest::newRow("sheet part missing")
        << "no part"
        << "roto.xlsx" << stLibroDanadoPorque.arg(n("roto.xlsx"), stLibroFaltaHoja);
    // Repeat counts that overflowed when added up: the row after them was
    // placed near the top of the sheet.
    QTest::newRow("rows repeated past any count .ods") << "ods repeats"
                                                       << "repetido.ods"
                                                       << stLibroGrande.arg(n("repetido.ods"))
                                                              .arg(Limites().FilasLibro)
                                                              .arg(Limites().ColumnasLibro)
                                                              .arg(Limites().CeldasLibro);
    QTest::newRow("truncated .xls") << "xls truncated"
                                    << "viejo.xls" << stLibroDanado.arg(n("viejo.xls"));
    // FreeXL converted as many bytes of a directory entry's name as its
    // length said, past the 64 of the field (AddressSanitizer saw it).
    QTest::newRow("directory name past its field .xls")
        << "xls long name"
        << "nombre.xls" << stLibroDanado.arg(n("nombre.xls"));
    QTest::newRow("password .xls") << "xls password"
                                   << "clave.xls" << stLibroProtegido.arg(n("clave.xls"));
    QTest::newRow("password .xlsx") << "xlsx password"
                                    << "clave.xlsx" << stLibroProtegido.arg(n("clave.xlsx"));
    // Excel 2 to 4 saved the bare records, in no container.
    QTest::newRow("Excel 4.0") << "biff4"
                               << "viejo.xls"
                               << stLibroExcelAntiguo.arg(n("viejo.xls"), "Excel 4.0");
    QTest::newRow("Excel 3.0") << "biff3"
                               << "viejo.xls"
                               << stLibroExcelAntiguo.arg(n("viejo.xls"), "Excel 3.0");
    QTest::newRow("Excel 2") << "biff2"
                             << "viejo.xls" << stLibroExcelAntiguo.arg(n("viejo.xls"), "Excel 2");
  }
  void ArchivosQueNoSeLeen() {
    QFETCH(QString, caso);
    QFETCH(QString, archivo);
    QFETCH(QString, mensaje);
    const QString ruta = Ruta(archivo);
    QFile::remove(ruta);
    const auto escribe = [&](const QByteArray &datos) {
      QFile f(ruta);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(datos);
    };
    const QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"Eva\">]>";
    if (caso == u"empty") {
      escribe({});
    } else if (caso == u"txt") {
      escribe("Paterno;Materno;Nombres\nPaz;Soto;Ana\n");
    } else if (caso == u"zip") {
      EscribeZip(ruta, {{QStringLiteral("foto.jpg"), "no es una hoja"}});
    } else if (caso == u"truncated") {
      EscribeXlsx(ruta, {HOJA});
      QFile f(ruta);
      QVERIFY(f.resize(f.size() / 2));
    } else if (caso == u"bomb") {
      EscribeBombaXlsx(ruta);
      mensaje = mensaje.arg(ruta);
    } else if (caso == u"dtd sheet") {
      EscribeZip(ruta, PaqueteXlsx(dtd + "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&e;"
                                         "</t></is></c></row></sheetData></worksheet>"));
    } else if (caso == u"dtd strings") {
      EscribeZip(ruta, PaqueteXlsx("<worksheet/>", dtd + "<sst><si><t>&e;</t></si></sst>"));
    } else if (caso == u"no sheets") {
      auto partes = PaqueteXlsx("<worksheet/>");
      partes[0].second = "<workbook><sheets/></workbook>";
      EscribeZip(ruta, partes);
    } else if (caso == u"no part") {
      auto partes = PaqueteXlsx("<worksheet/>");
      partes.removeAt(3);
      EscribeZip(ruta, partes);
    } else if (caso == u"ods repeats") {
      const QByteArray vacias =
          "<table:table-row table:number-rows-repeated=\"9223372036854775807\">"
          "<table:table-cell/></table:table-row>";
      QByteArray contenido = ContenidoOds({{{QStringLiteral("Eva")}}});
      contenido.replace("<table:table-row>",
                        vacias + vacias +
                            "<table:table-row table:number-rows-repeated=\"3\">"
                            "<table:table-cell/></table:table-row><table:table-row>");
      EscribeZip(ruta, {{QStringLiteral("content.xml"), contenido}});
    } else if (caso == u"xls truncated") {
      EscribeXls(ruta, HOJA);
      QFile f(ruta);
      QVERIFY(f.resize(1536));
    } else if (caso == u"xls long name") {
      EscribeXls(ruta, HOJA);
      QFile f(ruta);
      QVERIFY(f.open(QIODevice::ReadWrite));
      // The second directory entry, "Workbook": 128 bytes each, from 1024.
      QVERIFY(f.seek(1024 + 128 + 64));
      f.write("\x20\x20", 2);
    } else if (caso == u"xls password") {
      EscribeXls(ruta, HOJA, true);
    } else if (caso == u"xlsx password") {
      escribe(Ole(QStringLiteral("EncryptedPackage"), QByteArray(5000, '\x5A')));
    } else if (caso.startsWith(u"biff")) {
      // BOF, a LABEL "Eva" in A1 and EOF, as Excel 2, 3 or 4 wrote them.
      const char version = caso == u"biff2" ? '\x00' : caso == u"biff3" ? '\x02' : '\x04';
      QByteArray bof("\x09", 1);
      bof += version;
      bof += caso == u"biff2" ? QByteArray("\x04\x00\x02\x00\x10\x00", 6)
                              : QByteArray("\x06\x00\x00\x00\x10\x00\x00\x00", 8);
      escribe(bof + QByteArray("\x04\x02\x0B\x00\x00\x00\x00\x00\x0F\x00\x03\x00Eva", 15) +
              QByteArray("\x0A\x00\x00\x00", 4));
    }
    if (caso == u"truncated")
      mensaje = mensaje.arg(ruta);
    try {
      AbreLibro(ruta);
      QFAIL("the file was read");
    } catch (const ErrorLibro &e) {
      QCOMPARE(QString::fromUtf8(e.what()), mensaje);
    }
  }

  // Each limit of a sheet, lowered, refuses the first workbook that goes
  // past it, in every format, and names the limits in force; the same
  // workbook reads whole under the defaults.
  void LimitesRebajados_data() {
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("limite");
    for (const char *formato : {"xlsx", "xls", "ods", "csv"})
      for (const char *limite : {"filas", "columnas", "celdas"})
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(formato, limite)))
            << formato << limite;
    QTest::newRow("csv, bytes") << "csv"
                                << "bytes";
  }
  void LimitesRebajados() {
    QFETCH(QString, formato);
    QFETCH(QString, limite);
    const QString ruta = Ruta(QStringLiteral("limite.") + formato);
    if (formato == u"xlsx")
      EscribeXlsx(ruta, {HOJA});
    else if (formato == u"xls")
      EscribeXls(ruta, HOJA);
    else if (formato == u"ods")
      EscribeOds(ruta, {HOJA});
    else
      EscribeCsv(ruta, HOJA, u';', false);
    QCOMPARE(AbreLibro(ruta)->Filas(), 5);

    TLimites limites;
    if (limite == u"filas")
      limites.FilasLibro = 4; // the sheet has 5
    else if (limite == u"columnas")
      limites.ColumnasLibro = 5; // and 6 columns
    else if (limite == u"celdas")
      limites.CeldasLibro = 10; // and some 20 cells with data
    else
      limites.BytesCsv = 40;
    FijaLimites(limites);
    const auto restaura = qScopeGuard([] { FijaLimites(TLimites()); });
    const QString nombre = QStringLiteral("«limite.%1»").arg(formato);
    try {
      AbreLibro(ruta);
      QFAIL("the workbook was read past the limit");
    } catch (const ErrorLibro &e) {
      QCOMPARE(QString::fromUtf8(e.what()), stLibroGrande.arg(nombre)
                                                .arg(limites.FilasLibro)
                                                .arg(limites.ColumnasLibro)
                                                .arg(limites.CeldasLibro));
    }
  }

  // A cell or a row beyond the largest sheet is refused, not allocated.
  void HojaDemasiadoGrande() {
    const QString ruta = Ruta(QStringLiteral("grande.ods"));
    THoja fila = {{QStringLiteral("x")}};
    QByteArray contenido = ContenidoOds({fila});
    contenido.replace("<table:table-row>",
                      "<table:table-row table:number-rows-repeated=\"5000000\">");
    EscribeZip(ruta, {{QStringLiteral("content.xml"), contenido}});
    QVERIFY_THROWS_EXCEPTION(ErrorLibro, AbreLibro(ruta));
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstLibro)
#include "tst_libro.moc"
