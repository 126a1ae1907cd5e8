#pragma once

// Workbooks written by the tests: .xlsx by libxlsxwriter, .ods and .csv as
// their programs write them, .xls as a real BIFF8 workbook in an OLE
// compound file, and hand-made ZIP packages (written by support/zipcrudo.h).

#include "rutas_prueba.h"
#include "support/zipcrudo.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QXmlStreamWriter>
#include <QtEndian>

#include <xlsxwriter.h>

#include <locale.h>

// A workbook of tests/libros/muestras: real files written by other programs
// (its README says how each was made).
inline QString Muestra(const QString &archivo) {
  return QStringLiteral(TIZARO_DIR_FUENTES "/tests/libros/muestras/") + archivo;
}

// A sheet: rows of cells, each a QString (text), a number, or nothing.
using THoja = QVector<QVariantList>;

inline bool EsNumero(const QVariant &v) {
  return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int;
}

// One unnamed sheet per THoja, in order (at least one). Numbers are
// written in the C locale: libxlsxwriter prints them with printf.
inline void EscribeXlsx(const QString &ruta, const QVector<THoja> &hojas) {
  const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
  const locale_t antes = uselocale(c);
  lxw_workbook *libro = workbook_new(QFile::encodeName(ruta).constData());
  if (!libro)
    qFatal("libxlsxwriter could not start %s", qPrintable(ruta));
  for (int h = 0; h < std::max<int>(1, hojas.size()); ++h) {
    lxw_worksheet *hoja = workbook_add_worksheet(libro, nullptr);
    if (!hoja)
      qFatal("libxlsxwriter could not add a sheet to %s", qPrintable(ruta));
    for (int f = 0; h < hojas.size() && f < hojas[h].size(); ++f)
      for (int col = 0; col < hojas[h][f].size(); ++col) {
        const QVariant &v = hojas[h][f][col];
        const lxw_error error =
            EsNumero(v)
                ? worksheet_write_number(hoja, lxw_row_t(f), lxw_col_t(col), v.toDouble(), nullptr)
            : v.isValid() ? worksheet_write_string(hoja, lxw_row_t(f), lxw_col_t(col),
                                                   v.toString().toUtf8().constData(), nullptr)
                          : LXW_NO_ERROR;
        if (error != LXW_NO_ERROR)
          qFatal("libxlsxwriter could not write a cell of %s: %s", qPrintable(ruta),
                 lxw_strerror(error));
      }
  }
  const lxw_error cierre = workbook_close(libro);
  uselocale(antes);
  freelocale(c);
  if (cierre != LXW_NO_ERROR)
    qFatal("libxlsxwriter could not write %s: %s", qPrintable(ruta), lxw_strerror(cierre));
}

// An .xlsx package with the sheets in the workbook's order B, then A: the
// part "sheet1.xml" is the second sheet, `hojaB` the first.
inline QList<QPair<QString, QByteArray>> PaqueteXlsx(const QByteArray &hojaB,
                                                     const QByteArray &textos = "<sst/>") {
  return {
      {QStringLiteral("xl/workbook.xml"),
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
       "<sheets><sheet name=\"B\" sheetId=\"2\" r:id=\"rId2\"/>"
       "<sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {QStringLiteral("xl/_rels/workbook.xml.rels"),
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
       "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
       "relationships/worksheet\" Target=\"/xl/worksheets/hoja_b.xml\"/>"
       "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
       "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
       "</Relationships>"},
      {QStringLiteral("xl/worksheets/sheet1.xml"),
       "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Hoja A</t></is>"
       "</c></row></sheetData></worksheet>"},
      {QStringLiteral("xl/worksheets/hoja_b.xml"), hojaB},
      {QStringLiteral("xl/sharedStrings.xml"), textos},
  };
}

// A small .xlsx whose one sheet part unpacks to 80 MiB of blanks.
inline void EscribeBombaXlsx(const QString &ruta) {
  EscribeZip(ruta,
             {{QStringLiteral("xl/worksheets/sheet1.xml"), QByteArray(80 * 1024 * 1024, ' ')}});
}

// content.xml of an .ods with these sheets, as LibreOffice writes it:
// runs of empty cells and the empty rows to the end of the sheet given as
// repeated ones.
inline QByteArray ContenidoOds(const QVector<THoja> &hojas) {
  QByteArray xml;
  QXmlStreamWriter w(&xml);
  const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
  const QString table = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
  const QString text = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
  w.writeNamespace(office, QStringLiteral("office"));
  w.writeNamespace(table, QStringLiteral("table"));
  w.writeNamespace(text, QStringLiteral("text"));
  w.writeStartDocument();
  w.writeStartElement(office, QStringLiteral("document-content"));
  w.writeStartElement(office, QStringLiteral("body"));
  w.writeStartElement(office, QStringLiteral("spreadsheet"));
  for (const THoja &hoja : hojas) {
    w.writeStartElement(table, QStringLiteral("table"));
    w.writeAttribute(table, QStringLiteral("name"), QStringLiteral("Hoja"));
    w.writeEmptyElement(table, QStringLiteral("table-column"));
    w.writeAttribute(table, QStringLiteral("number-columns-repeated"), QStringLiteral("1024"));
    for (const QVariantList &fila : hoja) {
      w.writeStartElement(table, QStringLiteral("table-row"));
      int vacias = 0;
      const auto cierraVacias = [&] {
        if (vacias == 0)
          return;
        w.writeEmptyElement(table, QStringLiteral("table-cell"));
        if (vacias > 1)
          w.writeAttribute(table, QStringLiteral("number-columns-repeated"),
                           QString::number(vacias));
        vacias = 0;
      };
      for (const QVariant &v : fila) {
        if (!v.isValid()) {
          ++vacias;
          continue;
        }
        cierraVacias();
        w.writeStartElement(table, QStringLiteral("table-cell"));
        if (EsNumero(v)) {
          w.writeAttribute(office, QStringLiteral("value-type"), QStringLiteral("float"));
          w.writeAttribute(office, QStringLiteral("value"), QString::number(v.toDouble(), 'g', 17));
          w.writeTextElement(text, QStringLiteral("p"), QLocale().toString(v.toDouble()));
        } else {
          w.writeAttribute(office, QStringLiteral("value-type"), QStringLiteral("string"));
          w.writeTextElement(text, QStringLiteral("p"), v.toString());
        }
        w.writeEndElement();
      }
      vacias += 1024 - int(fila.size());
      cierraVacias();
      w.writeEndElement();
    }
    w.writeStartElement(table, QStringLiteral("table-row"));
    w.writeAttribute(table, QStringLiteral("number-rows-repeated"),
                     QString::number(1048576 - hoja.size()));
    w.writeEmptyElement(table, QStringLiteral("table-cell"));
    w.writeAttribute(table, QStringLiteral("number-columns-repeated"), QStringLiteral("1024"));
    w.writeEndElement();
    w.writeEndElement();
  }
  w.writeEndDocument();
  return xml;
}

inline void EscribeOds(const QString &ruta, const QVector<THoja> &hojas) {
  EscribeZip(ruta, {{QStringLiteral("mimetype"),
                     QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet")},
                    {QStringLiteral("content.xml"), ContenidoOds(hojas)}});
}

// A .csv with `separador`; fields holding it, quotes or line breaks are
// quoted. Numbers are written as a spreadsheet with that separator writes
// them: with a decimal comma when the separator is ';'.
inline void EscribeCsv(const QString &ruta, const THoja &hoja, QChar separador, bool windows1252) {
  QString texto;
  for (const QVariantList &fila : hoja) {
    QStringList campos;
    for (const QVariant &v : fila) {
      QString campo = EsNumero(v) ? QString::number(v.toDouble(), 'g', 15) : v.toString();
      if (EsNumero(v) && separador == u';')
        campo.replace(u'.', u',');
      if (campo.contains(separador) || campo.contains(u'"') || campo.contains(u'\n'))
        campo = u'"' + campo.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
      campos << campo;
    }
    texto += campos.join(separador) + QStringLiteral("\r\n");
  }
  QFile archivo(ruta);
  archivo.open(QIODevice::WriteOnly);
  archivo.write(windows1252 ? texto.toLatin1()
                            : QByteArrayLiteral("\xEF\xBB\xBF") + texto.toUtf8());
}

// ---- .xls: BIFF8 records in the "Workbook" stream of an OLE file ---------

inline void Pon16(QByteArray &b, quint16 v) {
  char d[2];
  qToLittleEndian(v, d);
  b.append(d, 2);
}
inline void Pon32(QByteArray &b, quint32 v) {
  char d[4];
  qToLittleEndian(v, d);
  b.append(d, 4);
}

inline QByteArray Registro(quint16 tipo, const QByteArray &datos) {
  QByteArray r;
  Pon16(r, tipo);
  Pon16(r, quint16(datos.size()));
  return r + datos;
}

inline QByteArray Bof(quint16 tipoFlujo) {
  QByteArray d;
  Pon16(d, 0x0600);
  Pon16(d, tipoFlujo);
  Pon16(d, 0x0DBB);
  Pon16(d, 0x07CC);
  Pon32(d, 0);
  Pon32(d, 0x06);
  return Registro(0x0809, d);
}

// An OLE compound file (version 3, 512-byte sectors) holding one stream.
// The stream is padded to 4096 bytes so that it lives in normal sectors.
inline QByteArray Ole(const QString &nombreFlujo, QByteArray flujo) {
  const quint32 fin = 0xFFFFFFFE, libre = 0xFFFFFFFF;
  const quint32 tam = quint32(flujo.size());
  flujo.append(QByteArray((512 - flujo.size() % 512) % 512, '\0'));
  const quint32 sectores = quint32(flujo.size() / 512);
  if (sectores + 2 > 128)
    qFatal("stream too long for one FAT sector");

  QByteArray cabecera = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  cabecera.append(16, '\0');
  Pon16(cabecera, 0x003E);
  Pon16(cabecera, 0x0003);
  Pon16(cabecera, 0xFFFE);
  Pon16(cabecera, 9);
  Pon16(cabecera, 6);
  cabecera.append(6, '\0');
  Pon32(cabecera, 0);    // directory sectors (version 3)
  Pon32(cabecera, 1);    // FAT sectors
  Pon32(cabecera, 1);    // first directory sector
  Pon32(cabecera, 0);    // transaction
  Pon32(cabecera, 4096); // mini stream cutoff
  Pon32(cabecera, fin);  // mini FAT
  Pon32(cabecera, 0);
  Pon32(cabecera, fin); // DIFAT
  Pon32(cabecera, 0);
  Pon32(cabecera, 0); // the FAT is sector 0
  for (int i = 1; i < 109; ++i)
    Pon32(cabecera, libre);

  QByteArray fat;
  Pon32(fat, 0xFFFFFFFD); // sector 0: the FAT itself
  Pon32(fat, fin);        // sector 1: the directory
  for (quint32 s = 0; s < sectores; ++s)
    Pon32(fat, s + 1 < sectores ? s + 3 : fin);
  while (fat.size() < 512)
    Pon32(fat, libre);

  const auto entrada = [&](const QString &nombre, quint8 tipo, quint32 hijo, quint32 inicio,
                           quint32 tamano) {
    QByteArray e;
    for (const QChar c : nombre)
      Pon16(e, c.unicode());
    e.append(64 - e.size(), '\0');
    Pon16(e, quint16(nombre.isEmpty() ? 0 : (nombre.size() + 1) * 2));
    e.append(char(tipo));
    e.append(char(1)); // black
    Pon32(e, libre);
    Pon32(e, libre);
    Pon32(e, hijo);
    e.append(16 + 4 + 16, '\0');
    Pon32(e, inicio);
    Pon32(e, tamano);
    Pon32(e, 0);
    return e;
  };
  QByteArray directorio = entrada(QStringLiteral("Root Entry"), 5, 1, fin, 0) +
                          entrada(nombreFlujo, 2, libre, 2, tam) +
                          entrada(QString(), 0, libre, 0, 0) + entrada(QString(), 0, libre, 0, 0);
  return cabecera + fat + directorio + flujo;
}

// An .xls workbook whose first sheet holds `hoja` (texts through the
// shared string table, numbers as NUMBER records); `protegido` adds the
// record that marks a workbook encrypted with a password.
inline void EscribeXls(const QString &ruta, const THoja &hoja, bool protegido = false) {
  QStringList textos;
  QByteArray celdas;
  int columnas = 0;
  for (int f = 0; f < hoja.size(); ++f) {
    columnas = std::max(columnas, int(hoja[f].size()));
    for (int c = 0; c < hoja[f].size(); ++c) {
      const QVariant &v = hoja[f][c];
      QByteArray d;
      Pon16(d, quint16(f));
      Pon16(d, quint16(c));
      Pon16(d, 0x0F); // the first cell format
      if (EsNumero(v)) {
        char n[8];
        qToLittleEndian(v.toDouble(), n);
        d.append(n, 8);
        celdas += Registro(0x0203, d);
      } else if (!v.toString().isEmpty()) { // an empty text is a blank cell
        Pon32(d, quint32(textos.size()));
        textos << v.toString();
        celdas += Registro(0x00FD, d);
      }
    }
  }
  QByteArray sst;
  Pon32(sst, quint32(textos.size()));
  Pon32(sst, quint32(textos.size()));
  for (const QString &t : std::as_const(textos)) {
    Pon16(sst, quint16(t.size()));
    sst.append(char(1)); // UTF-16
    for (const QChar c : t)
      Pon16(sst, c.unicode());
  }
  QByteArray dimension;
  Pon32(dimension, 0);
  Pon32(dimension, quint32(hoja.size()));
  Pon16(dimension, 0);
  Pon16(dimension, quint16(columnas));
  Pon16(dimension, 0);
  const QByteArray hojaBiff =
      Bof(0x0010) + Registro(0x0200, dimension) + celdas + Registro(0x000A, {});

  QByteArray xfs;
  for (int i = 0; i < 16; ++i) {
    QByteArray xf(20, '\0');
    xf[4] = i < 15 ? char(0xF5) : char(0x01); // style formats first, then one for cells
    xf[5] = i < 15 ? char(0xFF) : char(0x00);
    xfs += Registro(0x00E0, xf);
  }
  QByteArray codigo;
  Pon16(codigo, 0x04B0);
  QByteArray globales = Bof(0x0005);
  if (protegido)
    globales += Registro(0x002F, QByteArray(54, '\x01'));
  globales += Registro(0x0042, codigo) + Registro(0x00E1, QByteArray(2, '\0')) +
              Registro(0x005C, QByteArray(4000, ' ')) + xfs;
  const QString nombreHoja = QStringLiteral("Hoja1");
  QByteArray hojaLimite;
  // Where the sheet begins: after this record, the strings and the end.
  const int tamHojaLimite = 4 + 8 + int(nombreHoja.size());
  Pon32(hojaLimite, quint32(globales.size() + tamHojaLimite + 4 + sst.size() + 4));
  hojaLimite.append('\0').append('\0');
  hojaLimite.append(char(nombreHoja.size())).append('\0').append(nombreHoja.toLatin1());
  const QByteArray libro = globales + Registro(0x0085, hojaLimite) + Registro(0x00FC, sst) +
                           Registro(0x000A, {}) + hojaBiff;

  QFile archivo(ruta);
  archivo.open(QIODevice::WriteOnly);
  archivo.write(Ole(QStringLiteral("Workbook"), libro));
}
