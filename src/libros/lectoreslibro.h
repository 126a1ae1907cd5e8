#pragma once

// The readers of each workbook format, behind AbreLibro. Each fills `libro`
// with the first sheet of the file at `ruta` or raises ErrorLibro; `nombre`
// is how messages name the file.

#include "libros/libro.h"

#include <QHash>

class QXmlStreamReader;

void LeeLibroXls(const QString &ruta, const QString &nombre, TLibro &libro);

// The files of an unpacked archive by their names inside it, found
// without regard to letter case, as a package's part names are compared
// (a relationship may name "worksheets/Sheet1.xml" a part stored as
// "worksheets/sheet1.xml").
class TPaquete {
public:
  explicit TPaquete(const QString &carpeta);
  // The file of the part, or an empty string when the package has none.
  QString Ruta(const QString &parte) const;
  bool Tiene(const QString &parte) const { return !Ruta(parte).isEmpty(); }

private:
  QHash<QString, QString> FArchivos; // by name in lower case
};

// The .xlsx and .ods readers take the unpacked archive, and read the sheet
// at position `hoja` (from 0).
void LeeLibroXlsx(const TPaquete &paquete, const QString &nombre, TLibro &libro, qint32 hoja = 0);
void LeeLibroOds(const TPaquete &paquete, const QString &nombre, TLibro &libro, qint32 hoja = 0);

// A text of an .xlsx with the escapes of characters that XML cannot hold
// decoded: "_x000D_" is a carriage return, "_x005F_" an underscore (so
// "_x005F_x000D_" is the text "_x000D_").
QString DecodificaEscapes(const QString &texto);
void LeeLibroCsv(const QString &ruta, const QString &nombre, TLibro &libro);

// Opens one part of an unpacked archive as XML and hands it to `lee`,
// positioned at its root element. A document that declares a DOCTYPE is
// refused before its root is read, so no entity of it is ever expanded;
// malformed XML is reported as a damaged workbook.
template <class Lector> void LeeXml(const QString &ruta, const QString &nombre, Lector &&lee);

// The largest sheet of the spreadsheet formats themselves: a reference
// past it is not one. What the program accepts is in base/limites.h.
constexpr qint32 FILAS_FORMATO = 1048576;
constexpr qint32 COLUMNAS_FORMATO = 16384;

// The row and column (from 0) of a reference like "C7"; false when it is
// not one.
bool LeeReferencia(QStringView referencia, qint32 &fila, qint32 &columna);

#include "base/recursos.h"

#include <QFile>
#include <QXmlStreamReader>

// Reads up to the root element; false when the document has none.
bool LeeHastaRaiz(QXmlStreamReader &xml, const QString &nombre);

template <class Lector> void LeeXml(const QString &ruta, const QString &nombre, Lector &&lee) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly))
    throw ErrorLibro(stLibroDanadoPorque.arg(nombre, archivo.errorString()));
  QXmlStreamReader xml(&archivo);
  if (LeeHastaRaiz(xml, nombre))
    lee(xml);
  if (xml.hasError())
    throw ErrorLibro(stLibroDanadoPorque.arg(nombre, xml.errorString()));
}
