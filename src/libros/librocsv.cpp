// The .csv reader: fields separated by commas or semicolons, in UTF-8 or
// in Windows-1252 (what a spreadsheet program on Windows writes), with
// fields in double quotes that may hold the separator, quotes doubled and
// line breaks.
#include "libros/lectoreslibro.h"

#include "base/limites.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Far beyond a class list; keeps a wrong file from taking the memory.

// Windows-1252 where it differs from Latin-1 (0x80 to 0x9F); the five
// codes it leaves unassigned are kept as they are.
constexpr char16_t CP1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString Decodifica(const QByteArray &bytes) {
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString texto = utf8.decode(bytes);
  if (!utf8.hasError()) {
    if (texto.startsWith(QChar(0xFEFF)))
      texto.remove(0, 1);
    return texto;
  }
  texto.clear();
  texto.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = quint8(c);
    texto += b >= 0x80 && b < 0xA0 ? QChar(CP1252[b - 0x80]) : QChar(b);
  }
  return texto;
}

// The separator of the first line: whichever of ';' and ',' it has more of
// outside quotes (a Spanish sheet writes decimal commas and separates with
// semicolons).
QChar Separador(const QString &texto) {
  qsizetype comas = 0, puntosYComa = 0;
  bool entreComillas = false;
  for (const QChar c : texto) {
    if (c == u'"')
      entreComillas = !entreComillas;
    else if (!entreComillas && (c == u'\n' || c == u'\r'))
      break;
    else if (!entreComillas && c == u',')
      ++comas;
    else if (!entreComillas && c == u';')
      ++puntosYComa;
  }
  return puntosYComa > comas ? u';' : u',';
}

} // namespace

void LeeLibroCsv(const QString &ruta, const QString &nombre, TLibro &libro) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly))
    throw ErrorLibro(stLibroIlegible.arg(nombre, archivo.errorString()));
  if (archivo.size() > Limites().BytesCsv)
    throw HojaGrande(nombre);
  const QString texto = Decodifica(archivo.readAll());
  const QChar separador = Separador(texto);

  qint32 fila = 0, columna = 0;
  QString campo;
  bool entreComillas = false;
  const auto cierraCampo = [&] {
    libro.Pon(fila, columna, TCelda::DeTexto(campo));
    campo.clear();
    ++columna;
  };
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (entreComillas) {
      if (c != u'"')
        campo += c;
      else if (i + 1 < texto.size() && texto.at(i + 1) == u'"')
        campo += texto.at(++i);
      else
        entreComillas = false;
    } else if (c == u'"') {
      entreComillas = true;
    } else if (c == separador) {
      cierraCampo();
    } else if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')
        ++i;
      cierraCampo();
      ++fila;
      columna = 0;
    } else {
      campo += c;
    }
  }
  if (!campo.isEmpty() || columna > 0)
    cierraCampo();
}
