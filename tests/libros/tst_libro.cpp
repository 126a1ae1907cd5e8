// The workbook readers: every format gives the same sheet, and every kind
// of bad file gets a clear message.
#include "base/limites.h"
#include "base/recursos.h"
#include "libros/libro.h"
#include "support/libros_prueba.h"
#include "support/principal_datos.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <functional>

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
