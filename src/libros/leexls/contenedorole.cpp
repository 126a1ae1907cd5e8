/*
 * Reads named streams out of an OLE compound file held in memory, and builds a small one around a
 * single workbook stream. Abre must succeed before Lee is used: it loads the sector table, the
 * entries at the root and the mini stream, and Lee then finds an entry with Busca and joins its
 * sectors with Cadena. ContenedorOle works apart from that state and lays out its file in
 * 4,096-byte sectors.
 */
#include "libros/leexls/contenedorole.h"

#include <QSet>
#include <QtEndian>

namespace {

constexpr quint32 FIN_CADENA = 0xFFFFFFFE;
constexpr quint32 LIBRE = 0xFFFFFFFF;
constexpr quint32 SECTOR_TABLA = 0xFFFFFFFD;
// The same value as LIBRE, but used for directory links, where it means no sibling or child.
constexpr quint32 SIN_ENTRADA = 0xFFFFFFFF;
const QByteArray FIRMA = QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");

// These helpers do not check bounds; the caller makes sure the bytes at `pos` exist.
quint16 L16(const QByteArray &b, qint64 pos) {
  return qFromLittleEndian<quint16>(b.constData() + pos);
}
quint32 L32(const QByteArray &b, qint64 pos) {
  return qFromLittleEndian<quint32>(b.constData() + pos);
}
void Pon16(QByteArray &b, qint64 pos, quint16 v) { qToLittleEndian(v, b.data() + pos); }
void Pon32(QByteArray &b, qint64 pos, quint32 v) { qToLittleEndian(v, b.data() + pos); }

} // namespace

// A chain of sectors of `tamSector` bytes of `origen`, the first at
// `base`, numbered by `tabla`: `tamano` bytes of it (all of it when
// negative). No chain visits more sectors than the table has.
bool TContenedorOle::Cadena(const QVector<quint32> &tabla, quint32 inicio, qint64 tamSector,
                            qint64 tamano, const QByteArray &origen, qint64 base,
                            QByteArray &datos) const {
  datos.clear();
  qint64 pasos = 0;
  for (quint32 s = inicio; s != FIN_CADENA && (tamano < 0 || datos.size() < tamano);) {
    // The step count stops a chain that loops back on itself, which would otherwise grow `datos`
    // without end when `tamano` is negative.
    if (s >= quint32(tabla.size()) || ++pasos > tabla.size())
      return false;
    const qint64 pos = base + qint64(s) * tamSector;
    if (pos < 0 || pos + tamSector > origen.size())
      return false;
    datos.append(origen.constData() + pos, tamSector);
    s = tabla.at(s);
  }
  // Whole sectors were appended, so the tail is cut: 1,000 bytes in 512-byte sectors read 1,024
  // and keep 1,000. A chain that ends early fails.
  if (tamano >= 0) {
    if (datos.size() < tamano)
      return false;
    datos.truncate(tamano);
  }
  return true;
}

bool TContenedorOle::Abre(const QByteArray &archivo) {
  FArchivo = archivo;
  if (archivo.size() < 512 || !archivo.startsWith(FIRMA))
    return false;
  // Sector sizes are stored as powers of two: 9 gives 512 bytes and 12 gives 4,096. The mini
  // sector's must be 6, because Lee reads mini sectors of 64 bytes.
  const quint16 potencia = L16(archivo, 30);
  if ((potencia != 9 && potencia != 12) || L16(archivo, 32) != 6)
    return false;
  FTamSector = qint64(1) << potencia;
  FCorte = L32(archivo, 56);
  const qint64 sectores = archivo.size() / FTamSector; // no chain is longer
  const auto sector = [&](quint32 numero, QByteArray &datos) {
    // The header takes the place of one sector, so sector 0 starts at FTamSector.
    const qint64 pos = (qint64(numero) + 1) * FTamSector;
    if (numero >= FIN_CADENA || pos + FTamSector > archivo.size())
      return false;
    datos = archivo.mid(pos, FTamSector);
    return true;
  };

  // The sectors of the allocation table: 109 in the header, the rest in a
  // chain of sectors that each end with the number of the next.
  const quint32 sectoresTabla = L32(archivo, 44);
  // Checked before the lists grow, so a false count cannot make them larger than the file could
  // fill.
  if (sectoresTabla > quint32(sectores))
    return false;
  QVector<quint32> deTabla;
  for (int i = 0; i < 109 && quint32(deTabla.size()) < sectoresTabla; ++i)
    deTabla << L32(archivo, 76 + 4 * i);
  QByteArray datos;
  const qint64 porSector = FTamSector / 4;
  for (quint32 s = L32(archivo, 68), vueltas = 0;
       quint32(deTabla.size()) < sectoresTabla && s != FIN_CADENA && s != LIBRE;) {
    if (++vueltas > quint32(sectores) || !sector(s, datos))
      return false;
    // The last number of the sector is the link, not a table sector: with 512 bytes, 127 of the
    // 128 are taken.
    for (qint64 i = 0; i + 1 < porSector && quint32(deTabla.size()) < sectoresTabla; ++i)
      deTabla << L32(datos, 4 * i);
    s = L32(datos, FTamSector - 4);
  }
  if (quint32(deTabla.size()) < sectoresTabla)
    return false;
  FTabla.clear();
  for (const quint32 s : std::as_const(deTabla)) {
    if (!sector(s, datos))
      return false;
    // The position in FTabla is a sector's number and the value is the next sector of its chain.
    for (qint64 i = 0; i < porSector; ++i)
      FTabla << L32(datos, 4 * i);
  }

  // The directory, and the entries at the root: the tree of siblings below
  // the root entry's child, walked once each.
  QByteArray directorio;
  if (!Cadena(FTabla, L32(archivo, 48), FTamSector, -1, archivo, FTamSector, directorio))
    return false;
  const qint64 entradas = directorio.size() / 128;
  if (entradas == 0 || quint8(directorio.at(66)) != 5)
    return false;
  const auto entrada = [&](qint64 i) {
    const qint64 pos = i * 128;
    TEntrada e;
    // The stored length is in bytes and counts the closing null: "Workbook" has 18, so `largo` is
    // 9 and 8 characters are read. The cap keeps the read inside the 64-byte name field.
    const int largo = std::min<int>(L16(directorio, pos + 64), 64) / 2;
    for (int c = 0; c + 1 < largo; ++c)
      e.Nombre += QChar(L16(directorio, pos + 2 * c));
    e.Tipo = quint8(directorio.at(pos + 66));
    e.Inicio = L32(directorio, pos + 116);
    e.Tamano = L32(directorio, pos + 120);
    return e;
  };
  FRaiz.clear();
  QVector<quint32> pendientes{L32(directorio, 76)};
  QSet<quint32> vistas;
  while (!pendientes.isEmpty()) {
    const quint32 i = pendientes.takeLast();
    if (i == SIN_ENTRADA)
      continue;
    // An entry reached twice means the links form a loop or cross, and the file is refused.
    if (i >= quint32(entradas) || vistas.contains(i))
      return false;
    vistas.insert(i);
    FRaiz << entrada(i);
    // The left and right siblings are followed but not the child, so what lies inside nested
    // storages is not listed.
    pendientes << L32(directorio, qint64(i) * 128 + 68) << L32(directorio, qint64(i) * 128 + 72);
  }

  // The mini stream, where streams shorter than the cut-off live: the root
  // entry's own stream, in 64-byte sectors numbered by the mini table.
  FTablaMini.clear();
  FMini.clear();
  const TEntrada raiz = entrada(0);
  if (raiz.Tamano > 0) {
    QByteArray tablaMini;
    // The mini stream itself lies in ordinary sectors, so both chains here go through FTabla.
    if (raiz.Tamano > quint64(archivo.size()) ||
        !Cadena(FTabla, L32(archivo, 60), FTamSector, -1, archivo, FTamSector, tablaMini) ||
        !Cadena(FTabla, raiz.Inicio, FTamSector, raiz.Tamano, archivo, FTamSector, FMini))
      return false;
    for (qint64 i = 0; i + 4 <= tablaMini.size(); i += 4)
      FTablaMini << L32(tablaMini, i);
  }
  return true;
}

// Gives a position in FRaiz, not a directory number; type 2 is a stream, so a storage of the same
// name is passed over.
qsizetype TContenedorOle::Busca(const QString &nombre) const {
  for (qsizetype i = 0; i < FRaiz.size(); ++i)
    if (FRaiz.at(i).Tipo == 2 && FRaiz.at(i).Nombre.compare(nombre, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

bool TContenedorOle::Lee(const QString &nombre, QByteArray &datos) const {
  const qsizetype i = Busca(nombre);
  if (i < 0)
    return false;
  const TEntrada &e = FRaiz.at(i);
  if (e.Tamano > quint64(FArchivo.size()))
    return false;
  // Mini sectors count from the start of FMini, which has no header, hence base 0. A stream
  // exactly as long as the cut-off is read from ordinary sectors.
  if (e.Tamano < FCorte)
    return Cadena(FTablaMini, e.Inicio, 64, e.Tamano, FMini, 0, datos);
  return Cadena(FTabla, e.Inicio, FTamSector, e.Tamano, FArchivo, FTamSector, datos);
}

QByteArray ContenedorOle(const QByteArray &flujo) {
  constexpr qint64 TAM = 4096, POR_SECTOR = TAM / 4;
  // The stream fills whole sectors, never fewer than the cut-off of 4,096
  // bytes below which a stream would belong in a mini stream.
  const qint64 sectoresFlujo = std::max<qint64>(1, (flujo.size() + TAM - 1) / TAM);
  // A table sector numbers 1,024 sectors, one of them itself, so it covers 1,023 others. 1,022
  // stream sectors and the directory need one table sector; 1,023 need two.
  const qint64 sectoresTabla = (sectoresFlujo + 1 + POR_SECTOR - 2) / (POR_SECTOR - 1);
  // The header lists at most 109 table sectors and no further list is written, so a longer stream
  // gives an empty array.
  if (sectoresTabla > 109)
    return QByteArray();
  const qint64 directorio = sectoresTabla, primero = sectoresTabla + 1;
  const qint64 total = primero + sectoresFlujo;
  // One sector more for the header; the zeros also serve as padding after the stream.
  QByteArray b((total + 1) * TAM, '\0');

  b.replace(0, FIRMA.size(), FIRMA);
  Pon16(b, 24, 0x003E);
  Pon16(b, 26, 4);
  Pon16(b, 28, 0xFFFE);
  Pon16(b, 30, 12);
  Pon16(b, 32, 6);
  Pon32(b, 40, 1); // directory sectors
  Pon32(b, 44, quint32(sectoresTabla));
  Pon32(b, 48, quint32(directorio));
  Pon32(b, 56, 4096);
  Pon32(b, 60, FIN_CADENA); // no mini table
  Pon32(b, 68, FIN_CADENA); // no more of the table's sectors
  for (int i = 0; i < 109; ++i)
    Pon32(b, 76 + 4 * i, i < sectoresTabla ? quint32(i) : LIBRE);

  // The table sectors come first and in a row, so the table can be written as one array right
  // after the header.
  const auto tabla = [&](qint64 s, quint32 v) { Pon32(b, TAM + s * 4, v); };
  for (qint64 s = 0; s < sectoresTabla * POR_SECTOR; ++s)
    tabla(s, LIBRE);
  for (qint64 s = 0; s < sectoresTabla; ++s)
    tabla(s, SECTOR_TABLA);
  tabla(directorio, FIN_CADENA);
  // With one table sector the directory is sector 1 and the stream starts at 2, each sector
  // pointing to the next.
  for (qint64 s = primero; s < total; ++s)
    tabla(s, s + 1 < total ? quint32(s + 1) : FIN_CADENA);

  const auto entrada = [&](int i, const QString &nombre, quint8 tipo, quint32 hijo, quint32 inicio,
                           quint32 tamano) {
    const qint64 pos = (directorio + 1) * TAM + 128 * i;
    for (int c = 0; c < nombre.size(); ++c)
      Pon16(b, pos + 2 * c, nombre.at(c).unicode());
    Pon16(b, pos + 64, quint16((nombre.size() + 1) * 2));
    b[pos + 66] = char(tipo);
    b[pos + 67] = char(1); // black
    Pon32(b, pos + 68, SIN_ENTRADA);
    Pon32(b, pos + 72, SIN_ENTRADA);
    Pon32(b, pos + 76, hijo);
    Pon32(b, pos + 116, inicio);
    Pon32(b, pos + 120, tamano);
  };
  entrada(0, QStringLiteral("Root Entry"), 5, 1, FIN_CADENA, 0);
  // The size recorded is the padded one: 5,000 bytes become 8,192, and a reader gets the trailing
  // zeros too.
  entrada(1, QStringLiteral("Workbook"), 2, SIN_ENTRADA, quint32(primero),
          quint32(sectoresFlujo * TAM));
  // Unused entries need their links set, since a zero left there would point to the root entry.
  for (int i = 2; i < int(TAM / 128); ++i) {
    const qint64 pos = (directorio + 1) * TAM + 128 * i;
    Pon32(b, pos + 68, SIN_ENTRADA);
    Pon32(b, pos + 72, SIN_ENTRADA);
    Pon32(b, pos + 76, SIN_ENTRADA);
  }
  b.replace((primero + 1) * TAM, flujo.size(), flujo);
  return b;
}
