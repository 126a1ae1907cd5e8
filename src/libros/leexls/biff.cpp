#include "libros/leexls/biff.h"

#include <QVector>
#include <QtEndian>

#include <iconv.h>

#include <cstring>

namespace {

constexpr quint16 BOF = 0x0809, FIN = 0x000A, FILEPASS = 0x002F, CODEPAGE = 0x0042,
                  BOUNDSHEET = 0x0085, CONTINUE = 0x003C, FORMULA = 0x0006, STRING = 0x0207,
                  SHRFMLA = 0x04BC, ARRAY = 0x0221, TABLE = 0x0236;

// One record of a stream: where its header lies, its kind, its data.
struct TRegistro {
  qsizetype Pos = 0;
  quint16 Tipo = 0;
  QByteArrayView Datos;
};

quint16 L16(const char *p) { return qFromLittleEndian<quint16>(p); }
quint32 L32(const char *p) { return qFromLittleEndian<quint32>(p); }

// The records of the stream from `pos`, one by one, up to one cut short by
// the stream's end or until `ve` answers false.
template <class Visita> void Recorre(const QByteArray &flujo, qsizetype pos, Visita &&ve) {
  while (pos >= 0 && pos + 4 <= flujo.size()) {
    const quint16 largo = L16(flujo.constData() + pos + 2);
    if (pos + 4 + largo > flujo.size())
      return;
    if (!ve(TRegistro{pos, L16(flujo.constData() + pos),
                      QByteArrayView(flujo.constData() + pos + 4, largo)}))
      return;
    pos += 4 + largo;
  }
}

// A text of a BIFF5 workbook in its code page, with iconv; a code page
// iconv does not know reads as Windows-1252.
QString DeCodigo(QByteArrayView bytes, quint16 pagina) {
  const QByteArray nombre =
      pagina == 0x8000 ? QByteArray("MACINTOSH") : "CP" + QByteArray::number(pagina);
  iconv_t conversor = iconv_open("UTF-8", nombre.constData());
  if (conversor == iconv_t(-1))
    conversor = iconv_open("UTF-8", "CP1252");
  if (conversor == iconv_t(-1))
    return QString::fromLatin1(bytes);
  QByteArray entrada = bytes.toByteArray(), salida(bytes.size() * 4 + 4, '\0');
  char *de = entrada.data(), *a = salida.data();
  size_t quedan = size_t(entrada.size()), libres = size_t(salida.size());
  while (quedan > 0 && iconv(conversor, &de, &quedan, &a, &libres) == size_t(-1)) {
    // A byte the code page does not have is left out.
    ++de;
    --quedan;
  }
  iconv_close(conversor);
  return QString::fromUtf8(salida.constData(), a - salida.data());
}

// One piece of a BIFF8 text: a flag (characters of one byte or of two),
// then up to `faltan` characters, added to `texto`.
void Caracteres(QByteArrayView pieza, qint32 &faltan, QString &texto) {
  if (pieza.isEmpty())
    return;
  const qsizetype ancho = pieza.at(0) & 1 ? 2 : 1;
  for (qsizetype p = 1; faltan > 0 && p + ancho <= pieza.size(); p += ancho, --faltan)
    texto += ancho == 2 ? QChar(L16(pieza.data() + p)) : QChar(quint8(pieza.at(p)));
}

QString NombreError(quint8 codigo) {
  switch (codigo) {
  case 0x00:
    return QStringLiteral("#NULL!");
  case 0x07:
    return QStringLiteral("#DIV/0!");
  case 0x0F:
    return QStringLiteral("#VALUE!");
  case 0x17:
    return QStringLiteral("#REF!");
  case 0x1D:
    return QStringLiteral("#NAME?");
  case 0x24:
    return QStringLiteral("#NUM!");
  default:
    return QStringLiteral("#N/A");
  }
}

// The formula cells of the sheet whose BOF is at `pos`, with their last
// results. A text result lies in the STRING record after the formula (and
// after the shared or array formula it belongs to, if any): in BIFF8 its
// characters take one or two bytes, and it may go on in CONTINUE records,
// each starting with its own flag; in BIFF5 they are bytes of the code page.
void LeeFormulas(const QByteArray &flujo, qsizetype pos, bool biff8, quint16 pagina,
                 QHash<quint32, TResultadoFormula> &formulas) {
  bool primero = true;
  qint64 esperaTexto = -1; // the cell whose text comes next
  qint32 faltan = 0;       // characters of that text still to come
  Recorre(flujo, pos, [&](const TRegistro &r) {
    if (primero) {
      primero = false;
      return r.Tipo == BOF;
    }
    if (r.Tipo == FIN)
      return false;
    const char *d = r.Datos.data();
    if (r.Tipo == STRING && esperaTexto >= 0 && r.Datos.size() >= 2) {
      TResultadoFormula &resultado = formulas[quint32(esperaTexto)];
      faltan = L16(d);
      if (!biff8) {
        resultado.Texto =
            DeCodigo(r.Datos.sliced(2, std::min<qsizetype>(faltan, r.Datos.size() - 2)), pagina);
        esperaTexto = -1;
        return true;
      }
      Caracteres(r.Datos.sliced(2), faltan, resultado.Texto);
      if (faltan == 0)
        esperaTexto = -1;
      return true;
    }
    if (r.Tipo == CONTINUE && esperaTexto >= 0 && faltan > 0) {
      Caracteres(r.Datos, faltan, formulas[quint32(esperaTexto)].Texto);
      return true;
    }
    if (r.Tipo == SHRFMLA || r.Tipo == ARRAY || r.Tipo == TABLE)
      return true;
    esperaTexto = -1;
    if (r.Tipo != FORMULA || r.Datos.size() < 14)
      return true;
    const quint32 celda = quint32(L16(d)) << 16 | L16(d + 2);
    const char *valor = d + 6;
    TResultadoFormula resultado;
    if (L16(valor + 6) != 0xFFFF) {
      resultado.Valor = qFromLittleEndian<double>(valor);
    } else if (valor[0] == 1) { // a boolean
      resultado.Valor = valor[2] ? 1 : 0;
    } else if (valor[0] == 2) { // an error value
      resultado.EsTexto = true;
      resultado.Texto = NombreError(quint8(valor[2]));
    } else { // a text, maybe empty (3)
      resultado.EsTexto = true;
      if (valor[0] == 0)
        esperaTexto = celda;
    }
    formulas.insert(celda, resultado);
    return true;
  });
}

} // namespace

bool AnalizaBiff(const QByteArray &flujo, TLibroBiff &libro) {
  if (flujo.size() < 6 || L16(flujo.constData()) != BOF)
    return false;
  const quint16 version = L16(flujo.constData() + 4);
  if (version != 0x0500 && version != 0x0600)
    return false;
  const bool biff8 = version == 0x0600;

  // The global records, up to the first EOF.
  quint16 pagina = 1252;
  bool hayPagina = false;
  qsizetype primeraHoja = -1, finGlobales = flujo.size();
  Recorre(flujo, 0, [&](const TRegistro &r) {
    if (r.Tipo == FIN) {
      finGlobales = r.Pos;
      return false;
    }
    if (r.Tipo == FILEPASS)
      libro.Cifrado = true;
    if (r.Tipo == CODEPAGE && r.Datos.size() >= 2) {
      hayPagina = true;
      pagina = L16(r.Datos.data());
    }
    // The first sheet that is a worksheet (not a chart, a macro sheet or a
    // module) is the one FreeXL reads first.
    if (r.Tipo == BOUNDSHEET && r.Datos.size() >= 6 && primeraHoja < 0 && r.Datos.at(5) == 0)
      primeraHoja = L32(r.Datos.data());
    return true;
  });
  if (libro.Cifrado)
    return true;

  // The stream for FreeXL, and where each record of the old one went, so
  // that the sheets' positions can go with them.
  QByteArray nuevo;
  nuevo.reserve(flujo.size() + 6);
  QHash<qsizetype, qsizetype> posiciones;
  QVector<qsizetype> hojas; // where each BOUNDSHEET's position lies in the new stream
  qsizetype ultimo = 0;     // the end of the last whole record
  const auto copia = [&](quint16 tipo, QByteArrayView datos) {
    char cabecera[4];
    qToLittleEndian<quint16>(tipo, cabecera);
    qToLittleEndian<quint16>(quint16(datos.size()), cabecera + 2);
    nuevo.append(cabecera, 4).append(datos);
  };
  Recorre(flujo, 0, [&](const TRegistro &r) {
    ultimo = r.Pos + 4 + r.Datos.size();
    if (r.Pos <= finGlobales || r.Tipo == BOF)
      posiciones.insert(r.Pos, nuevo.size());
    if (r.Tipo == CONTINUE && r.Datos.isEmpty())
      return true;
    if (r.Pos < finGlobales && r.Tipo == BOUNDSHEET && r.Datos.size() >= 4)
      hojas << nuevo.size() + 4;
    copia(r.Tipo, r.Datos);
    if (r.Pos == 0 && !biff8 && !hayPagina) {
      char codigo[2];
      qToLittleEndian<quint16>(1252, codigo);
      copia(CODEPAGE, QByteArrayView(codigo, 2));
    }
    return true;
  });
  nuevo.append(QByteArrayView(flujo).sliced(ultimo)); // what follows the last whole record
  for (const qsizetype h : std::as_const(hojas)) {
    const qsizetype antes = L32(nuevo.constData() + h);
    if (posiciones.contains(antes))
      qToLittleEndian<quint32>(quint32(posiciones.value(antes)), nuevo.data() + h);
  }
  libro.ParaFreeXL = std::move(nuevo);

  if (primeraHoja >= 0)
    LeeFormulas(flujo, primeraHoja, biff8, pagina, libro.Formulas);
  return true;
}
