// Reader of the central directory of ZIP archives. Unpacking takes every
// name, size and offset from here rather than from minizip, which does not
// expose where each entry's data lies.
#include "base/archivozip.h"
#include "base/utiles.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <utility>

namespace {

constexpr quint32 FIRMA_LOCAL = 0x04034b50;
constexpr quint32 FIRMA_CENTRAL = 0x02014b50;
constexpr quint32 FIRMA_FIN = 0x06054b50;
constexpr quint32 FIRMA_FIN64 = 0x06064b50;
constexpr quint32 FIRMA_LOCALIZADOR64 = 0x07064b50;
constexpr qint64 TAM_LOCAL = 30;
constexpr qint64 TAM_CENTRAL = 46;
constexpr qint64 TAM_FIN = 22;
constexpr qint64 TAM_FIN64 = 56;
constexpr qint64 TAM_LOCALIZADOR64 = 20;
constexpr qint64 MAX_COMENTARIO = 0xffff;
constexpr quint16 EXTRA_ZIP64 = 0x0001;
// Far beyond any archive of ours; keeps a forged directory from taking
// the memory.
constexpr quint64 MAX_DIRECTORIO = 16 * 1024 * 1024;

// Little-endian fields; callers have checked that the record holds them.
quint16 L16(const QByteArray &b, qint64 pos) {
  return qFromLittleEndian<quint16>(b.constData() + pos);
}
quint32 L32(const QByteArray &b, qint64 pos) {
  return qFromLittleEndian<quint32>(b.constData() + pos);
}
quint64 L64(const QByteArray &b, qint64 pos) {
  return qFromLittleEndian<quint64>(b.constData() + pos);
}

[[noreturn]] void Danado(const QString &nombre) {
  throw ErrorArchivo(
      QStringLiteral("No se pudo leer el archivo comprimido «%1»: está incompleto o dañado.")
          .arg(nombre));
}

[[noreturn]] void EnPartes(const QString &nombre) {
  throw ErrorArchivo(
      QStringLiteral("No se pudo leer el archivo comprimido «%1»: está dividido en varias partes.")
          .arg(nombre));
}

QByteArray LeeEn(QIODevice &archivo, quint64 pos, qint64 tam, const QString &nombre) {
  if (pos > quint64(archivo.size()) || !archivo.seek(qint64(pos)))
    Danado(nombre);
  QByteArray datos = archivo.read(tam);
  if (datos.size() != tam)
    Danado(nombre);
  return datos;
}

// The high half of code page 437, the names' encoding unless flagged UTF-8.
constexpr char16_t CP437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Unflagged names that are valid UTF-8 are taken as UTF-8: our own archives
// were written that way before the flag was set.
QString DecodificaNombre(const QByteArray &bruto, bool utf8) {
  if (utf8)
    return QString::fromUtf8(bruto);
  QStringDecoder decodificador(QStringConverter::Utf8);
  const QString nombre = decodificador.decode(bruto);
  if (!decodificador.hasError())
    return nombre;
  QString cp437;
  cp437.reserve(bruto.size());
  for (const char c : bruto) {
    const auto byte = quint8(c);
    cp437 += byte < 0x80 ? QChar(byte) : QChar(CP437[byte - 0x80]);
  }
  return cp437;
}

// Where the central directory lies and how many entries it lists.
struct TDirectorio {
  quint64 Pos = 0;
  quint64 Tam = 0;
  quint64 Entradas = 0;
  quint64 Limite = 0; // the directory ends before the record that follows it
};

TDirectorio LeeFin(QIODevice &archivo, const QString &nombre) {
  const qint64 tamArchivo = archivo.size();
  if (tamArchivo < TAM_FIN)
    Danado(nombre);
  const qint64 inicioCola = std::max<qint64>(0, tamArchivo - TAM_FIN - MAX_COMENTARIO);
  const QByteArray cola = LeeEn(archivo, quint64(inicioCola), tamArchivo - inicioCola, nombre);

  // The last record whose comment reaches exactly to the end of the file; a
  // comment may itself hold the signature.
  qint64 i = cola.size() - TAM_FIN;
  for (; i >= 0; --i)
    if (L32(cola, i) == FIRMA_FIN && L16(cola, i + 20) == cola.size() - i - TAM_FIN)
      break;
  if (i < 0)
    Danado(nombre);
  const quint64 posFin = quint64(inicioCola + i);

  TDirectorio dir;
  quint32 disco = L16(cola, i + 4), discoDir = L16(cola, i + 6);
  quint64 entradasDisco = L16(cola, i + 8);
  dir.Entradas = L16(cola, i + 10);
  dir.Tam = L32(cola, i + 12);
  dir.Pos = L32(cola, i + 16);
  dir.Limite = posFin;

  if (posFin >= quint64(TAM_LOCALIZADOR64)) {
    const QByteArray loc = LeeEn(archivo, posFin - TAM_LOCALIZADOR64, TAM_LOCALIZADOR64, nombre);
    if (L32(loc, 0) == FIRMA_LOCALIZADOR64) {
      const quint64 pos64 = L64(loc, 8);
      if (L32(loc, 4) != 0 || L32(loc, 16) > 1)
        EnPartes(nombre);
      if (pos64 > posFin - TAM_LOCALIZADOR64 || posFin - TAM_LOCALIZADOR64 - pos64 < TAM_FIN64)
        Danado(nombre);
      const QByteArray fin64 = LeeEn(archivo, pos64, TAM_FIN64, nombre);
      if (L32(fin64, 0) != FIRMA_FIN64)
        Danado(nombre);
      disco = L32(fin64, 16);
      discoDir = L32(fin64, 20);
      entradasDisco = L64(fin64, 24);
      dir.Entradas = L64(fin64, 32);
      dir.Tam = L64(fin64, 40);
      dir.Pos = L64(fin64, 48);
      dir.Limite = pos64;
    }
  }

  if (disco != 0 || discoDir != 0 || entradasDisco != dir.Entradas)
    EnPartes(nombre);
  if (dir.Pos > dir.Limite || dir.Tam > dir.Limite - dir.Pos || dir.Tam > MAX_DIRECTORIO ||
      dir.Entradas > dir.Tam / TAM_CENTRAL)
    Danado(nombre);
  return dir;
}

// Sizes and offset too large for their 32-bit fields are in the ZIP64 extra
// field, in this order and only those marked 0xFFFFFFFF.
void LeeExtraZip64(const QByteArray &extra, TEntradaZip &e, bool tamDesc, bool tamComp, bool pos,
                   const QString &nombre) {
  qint64 i = 0;
  while (i + 4 <= extra.size()) {
    const quint16 id = L16(extra, i), tam = L16(extra, i + 2);
    if (i + 4 + tam > extra.size())
      break;
    if (id == EXTRA_ZIP64) {
      qint64 j = i + 4;
      const qint64 fin = j + tam;
      for (auto [falta, campo] :
           {std::pair{tamDesc, &e.TamDescomprimido}, std::pair{tamComp, &e.TamComprimido},
            std::pair{pos, &e.PosCabecera}}) {
        if (!falta)
          continue;
        if (j + 8 > fin)
          Danado(nombre);
        *campo = L64(extra, j);
        j += 8;
      }
      return;
    }
    i += 4 + tam;
  }
  Danado(nombre);
}

} // namespace

bool TEntradaZip::EsCarpeta() const {
  return Nombre.endsWith(QLatin1Char('/')) || Nombre.endsWith(QLatin1Char('\\'));
}

// The Unix file type in the high half of the external attributes. It is
// trusted whatever host the "version made by" names: a link is refused even
// from a writer that would not normally set it.
bool TEntradaZip::EsEnlace() const {
  constexpr quint32 TIPO = 0170000, ENLACE = 0120000;
  return ((AtributosExternos >> 16) & TIPO) == ENLACE;
}

QList<TEntradaZip> LeeDirectorioZip(QIODevice &archivo, const QString &nombre) {
  const TDirectorio dir = LeeFin(archivo, nombre);
  const QByteArray central = LeeEn(archivo, dir.Pos, qint64(dir.Tam), nombre);

  QList<TEntradaZip> entradas;
  entradas.reserve(qsizetype(dir.Entradas));
  qint64 p = 0;
  for (quint64 n = 0; n < dir.Entradas; ++n) {
    if (p + TAM_CENTRAL > central.size() || L32(central, p) != FIRMA_CENTRAL)
      Danado(nombre);
    const qint64 largoNombre = L16(central, p + 28), largoExtra = L16(central, p + 30),
                 largoComentario = L16(central, p + 32);
    if (p + TAM_CENTRAL + largoNombre + largoExtra + largoComentario > central.size())
      Danado(nombre);
    TEntradaZip e;
    e.VersionCreada = L16(central, p + 4);
    e.Banderas = L16(central, p + 8);
    e.Metodo = L16(central, p + 10);
    e.Crc = L32(central, p + 16);
    e.TamComprimido = L32(central, p + 20);
    e.TamDescomprimido = L32(central, p + 24);
    const quint16 discoInicio = L16(central, p + 34);
    e.AtributosExternos = L32(central, p + 38);
    e.PosCabecera = L32(central, p + 42);
    e.Nombre = DecodificaNombre(central.mid(p + TAM_CENTRAL, largoNombre), e.NombreUtf8());

    constexpr quint32 EN_ZIP64 = 0xffffffff;
    const bool tamDesc = e.TamDescomprimido == EN_ZIP64, tamComp = e.TamComprimido == EN_ZIP64,
               pos = e.PosCabecera == EN_ZIP64;
    if (tamDesc || tamComp || pos)
      LeeExtraZip64(central.mid(p + TAM_CENTRAL + largoNombre, largoExtra), e, tamDesc, tamComp,
                    pos, nombre);
    // An entry on another disk would carry its number in the extra field
    // too; either way the archive is in parts.
    if (discoInicio != 0)
      EnPartes(nombre);
    entradas << e;
    p += TAM_CENTRAL + largoNombre + largoExtra + largoComentario;
  }

  // The local header gives the lengths of its own name and extra field, and
  // so where the data starts; the data must end before the directory.
  for (TEntradaZip &e : entradas) {
    if (e.PosCabecera > dir.Pos || dir.Pos - e.PosCabecera < quint64(TAM_LOCAL))
      Danado(nombre);
    const QByteArray local = LeeEn(archivo, e.PosCabecera, TAM_LOCAL, nombre);
    if (L32(local, 0) != FIRMA_LOCAL)
      Danado(nombre);
    e.PosDatos = e.PosCabecera + TAM_LOCAL + L16(local, 26) + L16(local, 28);
    if (e.PosDatos > dir.Pos || e.TamComprimido > dir.Pos - e.PosDatos)
      Danado(nombre);
  }
  return entradas;
}
