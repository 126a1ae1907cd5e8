// The .ods reader: the first table of content.xml, read as a stream.
// Rows and cells repeated by their attributes are placed as many times as
// they say, except empty ones, which only move the count on.
#include "libros/lectoreslibro.h"

#include "base/limites.h"

#include <QFile>
#include <QLocale>
#include <QVector>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString NS_TABLA = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString NS_TEXTO = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString NS_OFICINA = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");

// How many times a row or a cell stands. Any count that reaches past the
// largest sheet does what a larger one would (places nothing, or is
// refused), so it is cut there: positions added up from counts never
// overflow.
qint64 Repeticiones(const QXmlStreamReader &xml, QLatin1StringView atributo) {
  bool ok = false;
  const qint64 n = xml.attributes().value(NS_TABLA, atributo).toLongLong(&ok);
  return ok && n > 0 ? std::min<qint64>(n, qint64(Limites().FilasLibro) + 1) : 1;
}

// The text of the paragraphs inside the element the reader is on, up to
// its end: paragraphs one per line, with their spaces, tabs and breaks.
QString LeeTextoCelda(QXmlStreamReader &xml) {
  QString texto;
  bool primerParrafo = true;
  for (int nivel = 1; nivel > 0 && !xml.atEnd();) {
    switch (xml.readNext()) {
    case QXmlStreamReader::StartElement:
      if (xml.namespaceUri() == NS_OFICINA && xml.name() == "annotation"_L1) {
        xml.skipCurrentElement(); // a comment on the cell, not its value
        break;
      }
      ++nivel;
      if (xml.namespaceUri() != NS_TEXTO)
        break;
      if (xml.name() == "p"_L1 || xml.name() == "h"_L1) {
        if (!primerParrafo)
          texto += u'\n';
        primerParrafo = false;
      } else if (xml.name() == "s"_L1) {
        bool ok = false;
        const int c = xml.attributes().value(NS_TEXTO, "c"_L1).toInt(&ok);
        texto += QString(ok && c > 0 ? std::min(c, 1000) : 1, u' ');
      } else if (xml.name() == "tab"_L1) {
        texto += u'\t';
      } else if (xml.name() == "line-break"_L1) {
        texto += u'\n';
      }
      break;
    case QXmlStreamReader::EndElement:
      --nivel;
      break;
    case QXmlStreamReader::Characters:
      texto += xml.text();
      break;
    default:
      break;
    }
  }
  return texto;
}

// A table-cell or covered-table-cell, with the reader on its start.
TCelda LeeCelda(QXmlStreamReader &xml) {
  const QXmlStreamAttributes a = xml.attributes();
  const QStringView tipo = a.value(NS_OFICINA, "value-type"_L1);
  QString texto = LeeTextoCelda(xml);
  if (tipo == "float"_L1 || tipo == "percentage"_L1 || tipo == "currency"_L1) {
    bool ok = false;
    const double numero = QLocale::c().toDouble(a.value(NS_OFICINA, "value"_L1), &ok);
    if (ok)
      return TCelda::DeNumero(numero);
  } else if (tipo == "boolean"_L1) {
    return TCelda::DeNumero(a.value(NS_OFICINA, "boolean-value"_L1) == "true"_L1 ? 1 : 0);
  } else if (tipo == "date"_L1) {
    return TCelda::DeTexto(a.value(NS_OFICINA, "date-value"_L1).toString());
  } else if (tipo == "time"_L1) {
    return TCelda::DeTexto(a.value(NS_OFICINA, "time-value"_L1).toString());
  }
  if (texto.isEmpty())
    texto = a.value(NS_OFICINA, "string-value"_L1).toString();
  return TCelda::DeTexto(texto);
}

// One table-row, with the reader on its start: its cells by column.
QVector<std::pair<qint64, TCelda>> LeeFila(QXmlStreamReader &xml, const QString &nombre) {
  QVector<std::pair<qint64, TCelda>> celdas;
  qint64 columna = 0;
  while (xml.readNextStartElement()) {
    if (xml.namespaceUri() != NS_TABLA ||
        (xml.name() != "table-cell"_L1 && xml.name() != "covered-table-cell"_L1)) {
      xml.skipCurrentElement();
      continue;
    }
    const qint64 veces = Repeticiones(xml, "number-columns-repeated"_L1);
    TCelda celda = LeeCelda(xml);
    if (celda.Tipo != TCelda::Vacia)
      for (qint64 n = 0; n < veces; ++n) {
        if (columna + n >= Limites().ColumnasLibro)
          throw HojaGrande(nombre);
        celdas.append({columna + n, celda});
      }
    columna += veces;
  }
  return celdas;
}

// A document saved with a password: its manifest gives each encrypted
// part the data to decrypt it with. The manifest is only searched (an old
// one declares a DOCTYPE, which the XML readers refuse).
bool Cifrado(const TPaquete &paquete) {
  const QString ruta = paquete.Ruta(QStringLiteral("META-INF/manifest.xml"));
  QFile manifiesto(ruta);
  if (ruta.isEmpty() || !manifiesto.open(QIODevice::ReadOnly))
    return false;
  return manifiesto.read(4 * 1024 * 1024).contains("encryption-data");
}

} // namespace

void LeeLibroOds(const TPaquete &paquete, const QString &nombre, TLibro &libro, qint32 hoja) {
  if (Cifrado(paquete))
    throw ErrorLibro(stLibroProtegido.arg(nombre));
  bool hayTabla = false;
  qint32 anteriores = 0;
  LeeXml(paquete.Ruta(QStringLiteral("content.xml")), nombre, [&](QXmlStreamReader &xml) {
    // Down to the table at that position, then through its rows, in row
    // groups and header rows too; its end ends the reading.
    while (!hayTabla && !xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement || xml.namespaceUri() != NS_TABLA ||
          xml.name() != "table"_L1)
        continue;
      if (anteriores++ < hoja)
        xml.skipCurrentElement();
      else
        hayTabla = true;
    }
    qint64 fila = 0;
    for (int nivel = 1; hayTabla && nivel > 0 && !xml.atEnd();) {
      switch (xml.readNext()) {
      case QXmlStreamReader::StartElement:
        if (xml.namespaceUri() == NS_TABLA && xml.name() == "table-row"_L1) {
          const qint64 veces = Repeticiones(xml, "number-rows-repeated"_L1);
          const auto celdas = LeeFila(xml, nombre);
          // A row of data repeated past the end of a sheet is
          // refused before any of it is placed.
          if (!celdas.isEmpty() && fila + veces > Limites().FilasLibro)
            throw HojaGrande(nombre);
          for (qint64 n = 0; !celdas.isEmpty() && n < veces; ++n)
            for (const auto &[columna, celda] : celdas)
              libro.Pon(qint32(fila + n), qint32(columna), celda);
          fila += veces;
        } else if (xml.namespaceUri() == NS_TABLA && xml.name() == "table"_L1) {
          xml.skipCurrentElement(); // a table inside a cell
        } else {
          ++nivel;
        }
        break;
      case QXmlStreamReader::EndElement:
        --nivel;
        break;
      default:
        break;
      }
    }
  });
  if (!hayTabla)
    throw ErrorLibro(anteriores == 0 ? stLibroSinHojas.arg(nombre)
                                     : stLibroSinEsaHoja.arg(nombre).arg(hoja + 1));
}
