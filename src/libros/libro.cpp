// The workbook behind every format: what each reader fills, and how the
// format of a file is told.
#include "libros/libro.h"

#include "base/limites.h"
#include "base/recursos.h"
#include "base/utiles.h"
#include "libros/lectoreslibro.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <utility>

ErrorLibro HojaGrande(const QString &nombre) {
  const TLimites &limites = Limites();
  // Each arg fills the lowest-numbered marker left, so the order here is the order of the markers:
  // name, rows, columns, cells.
  return ErrorLibro(stLibroGrande.arg(nombre)
                        .arg(limites.FilasLibro)
                        .arg(limites.ColumnasLibro)
                        .arg(limites.CeldasLibro));
}

// An empty text makes an empty cell, which Pon drops. A text of blanks alone stays a text and
// takes room, though ComoTexto gives it back empty.
TCelda TCelda::DeTexto(const QString &texto) {
  TCelda c;
  c.Tipo = texto.isEmpty() ? Vacia : Texto;
  c.Cadena = texto;
  return c;
}

TCelda TCelda::DeNumero(double valor) {
  TCelda c;
  c.Tipo = Numero;
  c.Valor = valor;
  return c;
}

QString TCelda::ComoTexto() const {
  switch (Tipo) {
  case Vacia:
    return QString();
  case Texto:
    return Cadena.trimmed();
  case Numero:
    break;
  }
  // The shortest digits that give the number back, never an exponent: an
  // identity number 12345678 stays 12345678.
  return QLocale::c().toString(Valor, 'f', QLocale::FloatingPointShortest);
}

// `valor` is left untouched when the answer is false. A single comma without a point is taken as
// the decimal one: "3,9" gives 3.9, and "1,234" gives 1.234, not 1234.
bool TCelda::ComoNumero(double &valor) const {
  if (Tipo == Numero) {
    valor = Valor;
    return true;
  }
  QString texto = ComoTexto();
  if (texto.isEmpty())
    return false;
  // A decimal comma, as a Spanish sheet writes it, reads too.
  if (!texto.contains(QLatin1Char('.')) && texto.count(QLatin1Char(',')) == 1)
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double leido = QLocale::c().toDouble(texto, &ok);
  // Texts such as "inf" or "nan" may convert, but they are not numbers for a sheet.
  if (!ok || !std::isfinite(leido))
    return false;
  valor = leido;
  return true;
}

TLibro::TLibro(QString nombre) : FNombre(std::move(nombre)) {}

TCelda TLibro::Celda(qint32 fila, qint32 columna) const {
  // find, unlike operator[], adds no row for a mere question. A row is only as long as its last
  // placed column, so a column past its end is empty too.
  const auto f = FCeldas.find(fila);
  if (f == FCeldas.end() || columna < 0 || columna >= f->second.size())
    return TCelda();
  return f->second.at(columna);
}

void TLibro::Pon(qint32 fila, qint32 columna, TCelda celda) {
  // Ignored means that it does not erase either: a cell placed before at this position stays.
  if (celda.Tipo == TCelda::Vacia)
    return;
  // Checked before the row is touched, so a refused cell leaves the sheet as it was and no huge
  // column reaches resize.
  const TLimites &limites = Limites();
  if (fila < 0 || columna < 0 || fila >= limites.FilasLibro || columna >= limites.ColumnasLibro ||
      FOcupadas >= limites.CeldasLibro)
    throw HojaGrande(FNombre);
  QVector<TCelda> &celdas = FCeldas[fila];
  if (celdas.isEmpty())
    celdas.reserve(std::max(columna + 1, 8));
  if (columna >= celdas.size())
    celdas.resize(columna + 1);
  // Has to look at the old cell before it is overwritten: a cell placed twice counts once.
  if (celdas[columna].Tipo == TCelda::Vacia)
    ++FOcupadas;
  celdas[columna] = std::move(celda);
  // Cells may come in any order, so the extent only grows: one at row 4, column 2 makes it at
  // least 5 by 3.
  FFilas = std::max(FFilas, fila + 1);
  FColumnas = std::max(FColumnas, columna + 1);
}

// Reads a reference such as "B12" into row 11 and column 1, from 0. Lower case, "$" and ranges are
// refused, and the outputs are set only on success.
bool LeeReferencia(QStringView referencia, qint32 &fila, qint32 &columna) {
  qsizetype i = 0;
  qint64 c = 0, f = 0;
  for (; i < referencia.size() && referencia[i] >= u'A' && referencia[i] <= u'Z'; ++i) {
    // Base 26 with digits from 1 to 26, there being no zero: "AA" is 1 * 26 + 1 = 27, column 26
    // from 0. The limit is checked at each letter, so a long run cannot overflow.
    c = c * 26 + (referencia[i].unicode() - u'A' + 1);
    if (c > COLUMNAS_FORMATO)
      return false;
  }
  const qsizetype letras = i;
  for (; i < referencia.size() && referencia[i] >= u'0' && referencia[i] <= u'9'; ++i) {
    f = f * 10 + (referencia[i].unicode() - u'0');
    if (f > FILAS_FORMATO)
      return false;
  }
  // Refuses, in this order, no letters, no digits, something after the digits, and row 0, which
  // would become -1.
  if (letras == 0 || i == letras || i != referencia.size() || f == 0)
    return false;
  fila = qint32(f - 1);
  columna = qint32(c - 1);
  return true;
}

// Leaves the reader on the start of the root element. A DOCTYPE can only come before the root, so
// it is met here, before any content is read; false means that the document ended or broke first.
bool LeeHastaRaiz(QXmlStreamReader &xml, const QString &nombre) {
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
    case QXmlStreamReader::DTD:
      throw ErrorLibro(stLibroConDTD.arg(nombre));
    case QXmlStreamReader::StartElement:
      return true;
    default:
      break;
    }
  }
  return false;
}

TPaquete::TPaquete(const QString &carpeta) {
  const QDir raiz(carpeta);
  // Hidden files are needed: the "_rels/.rels" of an .xlsx starts with a dot.
  QDirIterator archivos(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (archivos.hasNext()) {
    const QString ruta = archivos.next();
    // Keys are relative paths in lower case, so Ruta finds a part whatever its letter case. Only
    // files found in the folder are in the map: a part name with ".." leads nowhere, and an
    // unknown one gives an empty path.
    FArchivos.insert(raiz.relativeFilePath(ruta).toLower(), ruta);
  }
}

QString TPaquete::Ruta(const QString &parte) const { return FArchivos.value(parte.toLower()); }

// Turns each _xHHHH_ into the UTF-16 unit it names: "_x0041_" becomes "A". An escaped underscore
// is not read again: "_x005F_x0041_" gives "_x0041_".
QString DecodificaEscapes(const QString &texto) {
  if (!texto.contains(QStringLiteral("_x")))
    return texto;
  QString decodificado;
  decodificado.reserve(texto.size());
  const auto hexadecimal = [](QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
  };
  for (qsizetype i = 0; i < texto.size(); ++i) {
    if (i + 7 <= texto.size() && texto.at(i) == u'_' && texto.at(i + 1) == u'x' &&
        texto.at(i + 6) == u'_' && hexadecimal(texto.at(i + 2)) && hexadecimal(texto.at(i + 3)) &&
        hexadecimal(texto.at(i + 4)) && hexadecimal(texto.at(i + 5))) {
      decodificado += QChar(texto.mid(i + 2, 4).toUShort(nullptr, 16));
      // Six here and one from the loop pass the seven characters of the escape.
      i += 6;
    } else {
      decodificado += texto.at(i);
    }
  }
  return decodificado;
}

namespace {

// The first bytes of an OLE compound file, the container of .xls.
const QByteArray FIRMA_OLE = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");

// The Excel of the BIFF2 to BIFF4 workbook these bytes begin with (a BOF
// record outside any container, as those versions saved their files);
// empty for any other file.
QString ExcelAntiguo(const QByteArray &cabeza) {
  // Byte 0 is the record type, byte 1 the version, and bytes 2 and 3 the length, low byte first:
  // 09 04 06 00 is Excel 4.0. A text that starts with a tab also has 09 first, but its next bytes
  // do not fit.
  if (cabeza.size() < 4 || cabeza.at(0) != '\x09' || cabeza.at(3) != '\0' ||
      quint8(cabeza.at(2)) < 4 || quint8(cabeza.at(2)) > 16)
    return QString();
  switch (cabeza.at(1)) {
  case '\x00':
    return QStringLiteral("Excel 2");
  case '\x02':
    return QStringLiteral("Excel 3.0");
  case '\x04':
    return QStringLiteral("Excel 4.0");
  default:
    return QString();
  }
}

// An .xlsx or an .ods: a ZIP archive, unpacked through the program's
// checked extraction (which refuses an archive that would expand beyond
// reason) into a folder of its own, and read from there.
void LeeArchivo(const QString &ruta, const QString &nombre, TLibro &libro, qint32 hoja) {
  // The folder is deleted on leaving, by return or by exception, so the readers must have
  // everything in `libro` by then; the paths in `paquete` do not outlive it.
  QTemporaryDir carpeta;
  if (!carpeta.isValid())
    throw ErrorLibro(stLibroIlegible.arg(nombre, carpeta.errorString()));
  try {
    Descomprimir(ruta, carpeta.path());
  } catch (const ErrorArchivo &e) {
    throw ErrorLibro(stLibroIlegible.arg(nombre, QString::fromUtf8(e.what())));
  }
  const TPaquete paquete(carpeta.path());
  if (paquete.Tiene(QStringLiteral("xl/workbook.xml")) ||
      paquete.Tiene(QStringLiteral("_rels/.rels")) ||
      paquete.Tiene(QStringLiteral("[Content_Types].xml")))
    LeeLibroXlsx(paquete, nombre, libro, hoja);
  else if (paquete.Tiene(QStringLiteral("content.xml")))
    LeeLibroOds(paquete, nombre, libro, hoja);
  else
    throw ErrorLibro(stLibroZipAjeno.arg(nombre));
}

} // namespace

std::unique_ptr<TLibro> AbreLibro(const QString &ruta) { return AbreLibro(ruta, 0); }

std::unique_ptr<TLibro> AbreLibro(const QString &ruta, qint32 hoja) {
  const QFileInfo info(ruta);
  const QString nombre = QStringLiteral("«%1»").arg(info.fileName());
  if (!info.exists())
    throw ErrorLibro(stArchivoNoEncontrado);
  if (info.isDir())
    throw ErrorLibro(stRutaEsCarpeta);
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly))
    throw ErrorLibro(stLibroIlegible.arg(nombre, archivo.errorString()));
  // Eight bytes are enough for every signature tested below; a shorter file gives fewer, and
  // ExcelAntiguo checks for that.
  const QByteArray cabeza = archivo.read(FIRMA_OLE.size());
  archivo.close();
  if (cabeza.isEmpty())
    throw ErrorLibro(stLibroVacio.arg(nombre));

  auto libro = std::make_unique<TLibro>(nombre);
  // Content decides before the name does: an .xlsx renamed to .csv is still read as an .xlsx, and
  // the suffix counts only when no signature fits. A sheet other than the first is refused after
  // the ZIP test, before any single-sheet reader runs. If a reader throws, the half-filled
  // workbook is freed and the caller gets none.
  if (cabeza.startsWith("PK"))
    LeeArchivo(ruta, nombre, *libro, hoja);
  else if (hoja != 0)
    throw ErrorLibro(stLibroSoloPrimeraHoja.arg(nombre));
  else if (cabeza == FIRMA_OLE)
    LeeLibroXls(ruta, nombre, *libro);
  else if (const QString excel = ExcelAntiguo(cabeza); !excel.isEmpty())
    throw ErrorLibro(stLibroExcelAntiguo.arg(nombre, excel));
  else if (info.suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0)
    LeeLibroCsv(ruta, nombre, *libro);
  else
    throw ErrorLibro(stLibroNoReconocido.arg(nombre));
  return libro;
}
