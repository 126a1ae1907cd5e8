// The .xlsx reader: the parts of the unpacked package that lead to the
// first sheet, each read as a stream of XML.
#include "libros/lectoreslibro.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

struct TRelacion {
  QString Tipo;
  QString Destino; // path inside the package, resolved
};

// A target of a relationship as a path inside the package: relative to the
// folder of the part that names it, or from the package root when it
// begins with "/". Empty when it would lead out of the package.
QString Resuelve(const QString &carpetaParte, const QString &destino) {
  QString ruta = destino.startsWith(QLatin1Char('/'))
                     ? destino.mid(1)
                     : (carpetaParte.isEmpty() ? destino : carpetaParte + u'/' + destino);
  ruta = QDir::cleanPath(ruta);
  if (ruta.isEmpty() || ruta == QStringLiteral("..") || ruta.startsWith(QStringLiteral("../")) ||
      ruta.startsWith(QLatin1Char('/')))
    return QString();
  return ruta;
}

QString CarpetaDe(const QString &parte) {
  const qsizetype barra = parte.lastIndexOf(QLatin1Char('/'));
  return barra < 0 ? QString() : parte.left(barra);
}

// The relationships of `parte` (in "_rels/NAME.rels" beside it), by id;
// none when the package has no such file.
QHash<QString, TRelacion> Relaciones(const TPaquete &paquete, const QString &parte,
                                     const QString &nombre) {
  const QString carpeta = CarpetaDe(parte);
  const QString archivo = (carpeta.isEmpty() ? QString() : carpeta + u'/') +
                          QStringLiteral("_rels/") + QFileInfo(parte).fileName() +
                          QStringLiteral(".rels");
  QHash<QString, TRelacion> relaciones;
  const QString ruta = paquete.Ruta(archivo);
  if (ruta.isEmpty())
    return relaciones;
  LeeXml(ruta, nombre, [&](QXmlStreamReader &xml) {
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != "Relationship"_L1)
        continue;
      const QXmlStreamAttributes a = xml.attributes();
      if (a.value("TargetMode"_L1) == "External"_L1)
        continue;
      relaciones.insert(
          a.value("Id"_L1).toString(),
          {a.value("Type"_L1).toString(), Resuelve(carpeta, a.value("Target"_L1).toString())});
    }
  });
  return relaciones;
}

// The first relationship whose type ends in `/tipo`.
QString BuscaTipo(const QHash<QString, TRelacion> &relaciones, const QString &tipo) {
  for (const TRelacion &r : relaciones)
    if (r.Tipo.endsWith(u'/' + tipo))
      return r.Destino;
  return QString();
}

// Reads the runs of text of the element the reader is on (a shared string
// or an inline one) up to its end; phonetic guides are left out.
QString LeeTextoRico(QXmlStreamReader &xml) {
  QString texto;
  for (int nivel = 1; nivel > 0 && !xml.atEnd();) {
    switch (xml.readNext()) {
    case QXmlStreamReader::StartElement:
      if (xml.name() == "t"_L1)
        texto += DecodificaEscapes(xml.readElementText(QXmlStreamReader::IncludeChildElements));
      else if (xml.name() == "rPh"_L1)
        xml.skipCurrentElement();
      else
        ++nivel;
      break;
    case QXmlStreamReader::EndElement:
      --nivel;
      break;
    default:
      break;
    }
  }
  return texto;
}

QStringList TextosCompartidos(const QString &ruta, const QString &nombre) {
  QStringList textos;
  LeeXml(ruta, nombre, [&](QXmlStreamReader &xml) {
    while (xml.readNextStartElement()) {
      if (xml.name() == "si"_L1)
        textos << LeeTextoRico(xml);
      else
        xml.skipCurrentElement();
    }
  });
  return textos;
}

// One <c> element of type `tipo`, with the reader on its start: the cell
// it gives.
TCelda LeeCelda(QXmlStreamReader &xml, QStringView tipo, const QStringList &compartidos,
                const QString &nombre) {
  QString valor, enLinea;
  bool hayEnLinea = false;
  while (xml.readNextStartElement()) {
    if (xml.name() == "v"_L1) {
      valor = xml.readElementText();
    } else if (xml.name() == "is"_L1) {
      enLinea = LeeTextoRico(xml);
      hayEnLinea = true;
    } else {
      xml.skipCurrentElement(); // a formula: its last result is in <v>
    }
  }
  if (tipo == "inlineStr"_L1 || (hayEnLinea && valor.isEmpty()))
    return TCelda::DeTexto(enLinea);
  if (tipo == "s"_L1) {
    bool ok = false;
    const int indice = valor.toInt(&ok);
    if (!ok || indice < 0 || indice >= compartidos.size())
      throw ErrorLibro(stLibroDanadoPorque.arg(nombre, stLibroTextoInexistente));
    return TCelda::DeTexto(compartidos.at(indice));
  }
  if (tipo == "str"_L1 || tipo == "e"_L1 || tipo == "d"_L1)
    return TCelda::DeTexto(valor);
  if (valor.isEmpty())
    return TCelda();
  bool ok = false;
  const double numero = QLocale::c().toDouble(valor, &ok);
  return ok ? TCelda::DeNumero(numero) : TCelda::DeTexto(valor);
}

// The sheet's cells, each placed by its reference ("C7"); a row or cell
// without one follows the one before it.
void LeeHoja(const QString &ruta, const QStringList &compartidos, const QString &nombre,
             TLibro &libro) {
  const auto danado = [&] {
    return ErrorLibro(stLibroDanadoPorque.arg(nombre, stLibroSinReferencia));
  };
  LeeXml(ruta, nombre, [&](QXmlStreamReader &xml) {
    qint32 fila = -1, columna = -1;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement)
        continue;
      const QXmlStreamAttributes atributos = xml.attributes();
      const QStringView r = atributos.value("r"_L1);
      if (xml.name() == "row"_L1) {
        bool ok = true;
        const qint32 numero = r.isEmpty() ? fila + 2 : r.toInt(&ok);
        if (!ok || numero < 1 || numero > FILAS_FORMATO)
          throw danado();
        fila = numero - 1;
        columna = -1;
      } else if (xml.name() == "c"_L1) {
        if (r.isEmpty()) {
          ++columna;
          if (fila < 0)
            throw danado();
        } else if (!LeeReferencia(r, fila, columna)) {
          throw danado();
        }
        libro.Pon(fila, columna, LeeCelda(xml, atributos.value("t"_L1), compartidos, nombre));
      }
    }
  });
}

} // namespace

void LeeLibroXlsx(const TPaquete &paquete, const QString &nombre, TLibro &libro, qint32 hoja) {
  const auto falta = [&](const QString &parte) {
    return ErrorLibro(stLibroDanadoPorque.arg(nombre, stLibroFaltaParte.arg(parte)));
  };

  // Without the package's relationships, the workbook is where spreadsheet
  // programs put it, in xl/ or at the root.
  QString parteLibro =
      BuscaTipo(Relaciones(paquete, QString(), nombre), QStringLiteral("officeDocument"));
  if (parteLibro.isEmpty())
    parteLibro = paquete.Tiene(QStringLiteral("workbook.xml")) &&
                         !paquete.Tiene(QStringLiteral("xl/workbook.xml"))
                     ? QStringLiteral("workbook.xml")
                     : QStringLiteral("xl/workbook.xml");
  if (!paquete.Tiene(parteLibro))
    throw falta(parteLibro);

  // The sheet at that position in the workbook's own order, whatever its
  // name or the name of its part.
  QString idHoja;
  bool hayHoja = false;
  qint32 anteriores = 0;
  LeeXml(paquete.Ruta(parteLibro), nombre, [&](QXmlStreamReader &xml) {
    while (!hayHoja && !xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != "sheet"_L1)
        continue;
      if (anteriores++ < hoja)
        continue;
      hayHoja = true;
      for (const QXmlStreamAttribute &a : xml.attributes())
        if (a.name() == "id"_L1 && a.namespaceUri().contains("relationships"_L1))
          idHoja = a.value().toString();
    }
  });
  if (!hayHoja)
    throw ErrorLibro(anteriores == 0 ? stLibroSinHojas.arg(nombre)
                                     : stLibroSinEsaHoja.arg(nombre).arg(hoja + 1));

  const QHash<QString, TRelacion> relaciones = Relaciones(paquete, parteLibro, nombre);
  const QString parteHoja = relaciones.value(idHoja).Destino;
  if (parteHoja.isEmpty() || !paquete.Tiene(parteHoja))
    throw ErrorLibro(stLibroDanadoPorque.arg(nombre, stLibroFaltaHoja));

  QString parteTextos = BuscaTipo(relaciones, QStringLiteral("sharedStrings"));
  if (parteTextos.isEmpty() && relaciones.isEmpty())
    parteTextos = Resuelve(CarpetaDe(parteLibro), QStringLiteral("sharedStrings.xml"));
  QStringList compartidos;
  if (!parteTextos.isEmpty() && paquete.Tiene(parteTextos))
    compartidos = TextosCompartidos(paquete.Ruta(parteTextos), nombre);

  LeeHoja(paquete.Ruta(parteHoja), compartidos, nombre, libro);
}
