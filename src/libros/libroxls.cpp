// The .xls reader (BIFF in an OLE compound file), through FreeXL.
#include "libros/lectoreslibro.h"

#include <QFile>
#include <QList>
#include <QtEndian>

#include <freexl.h>

namespace {

// A file FreeXL has open, closed on every way out.
class TManejadorXls {
public:
  ~TManejadorXls() {
    if (FManejador)
      freexl_close(FManejador);
  }
  const void *FManejador = nullptr;
};

// An encrypted .xlsx is an OLE file too, holding one stream of that name
// where an .xls holds its workbook.
bool EsPaqueteCifrado(const QString &ruta) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly))
    return false;
  const QByteArray nombreUtf16 =
      QByteArrayLiteral("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0");
  return archivo.read(4 * 1024 * 1024).contains(nombreUtf16);
}

// FreeXL takes the length a directory entry of the OLE file gives its name
// as it stands and converts that many bytes from a field of 64, reading
// past its own memory. The directory is walked here first, as FreeXL finds
// it (the sectors of the allocation table, then the directory's chain), and
// a file whose directory cannot be walked or has a longer name is damaged.
bool DirectorioOleSano(const QString &ruta) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly))
    return false;
  const QByteArray cabecera = archivo.read(512);
  if (cabecera.size() != 512)
    return false;
  const auto l16 = [](const QByteArray &b, qsizetype pos) {
    return qFromLittleEndian<quint16>(b.constData() + pos);
  };
  const auto l32 = [](const QByteArray &b, qsizetype pos) {
    return qFromLittleEndian<quint32>(b.constData() + pos);
  };
  const quint16 potencia = l16(cabecera, 30);
  if (potencia != 9 && potencia != 12)
    return false;
  const qint64 tamSector = qint64(1) << potencia;
  const quint32 porSector = quint32(tamSector / 4);
  // No chain is longer than the sectors the file holds.
  const qint64 sectores = archivo.size() / tamSector;
  const auto sector = [&](quint32 numero, QByteArray &datos) {
    if (!archivo.seek((qint64(numero) + 1) * tamSector))
      return false;
    datos = archivo.read(tamSector);
    return datos.size() == tamSector;
  };

  constexpr quint32 FIN_CADENA = 0xFFFFFFFE, LIBRE = 0xFFFFFFFF;
  const quint32 sectoresTabla = l32(cabecera, 44);
  if (sectoresTabla > quint32(sectores))
    return false;
  QList<quint32> tabla; // the sectors of the allocation table, in order
  for (int i = 0; i < 109 && quint32(tabla.size()) < sectoresTabla; ++i)
    tabla << l32(cabecera, 76 + 4 * i);
  QByteArray datos;
  for (quint32 s = l32(cabecera, 68), vueltas = 0;
       quint32(tabla.size()) < sectoresTabla && s != FIN_CADENA && s != LIBRE; ++vueltas) {
    if (vueltas > quint32(sectores) || !sector(s, datos))
      return false;
    for (quint32 i = 0; i + 1 < porSector && quint32(tabla.size()) < sectoresTabla; ++i)
      tabla << l32(datos, 4 * i);
    s = l32(datos, tamSector - 4);
  }
  const auto siguiente = [&](quint32 s, quint32 &despues) {
    QByteArray parte;
    if (s / porSector >= quint32(tabla.size()) || !sector(tabla.at(s / porSector), parte))
      return false;
    despues = l32(parte, 4 * (s % porSector));
    return true;
  };

  for (quint32 s = l32(cabecera, 48), vueltas = 0; s != FIN_CADENA; ++vueltas) {
    if (vueltas > quint32(sectores) || !sector(s, datos))
      return false;
    for (qint64 entrada = 0; entrada + 128 <= tamSector; entrada += 128)
      if (l16(datos, entrada + 64) > 64)
        return false;
    if (!siguiente(s, s))
      return false;
  }
  return true;
}

} // namespace

void LeeLibroXls(const QString &ruta, const QString &nombre, TLibro &libro) {
  if (!DirectorioOleSano(ruta))
    throw ErrorLibro(stLibroDanado.arg(nombre));
  TManejadorXls xls;
  const int abierto = freexl_open(QFile::encodeName(ruta).constData(), &xls.FManejador);
  if (abierto == FREEXL_INSUFFICIENT_MEMORY)
    throw HojaGrande(nombre);
  // FreeXL may answer OK without a workbook for some malformed files.
  if (abierto != FREEXL_OK || !xls.FManejador) {
    if (abierto == FREEXL_BIFF_WORKBOOK_NOT_FOUND && EsPaqueteCifrado(ruta))
      throw ErrorLibro(stLibroProtegido.arg(nombre));
    throw ErrorLibro(stLibroDanado.arg(nombre));
  }

  unsigned int info = 0;
  if (freexl_get_info(xls.FManejador, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
      info == FREEXL_BIFF_OBFUSCATED)
    throw ErrorLibro(stLibroProtegido.arg(nombre));
  if (freexl_get_info(xls.FManejador, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
    throw ErrorLibro(stLibroSinHojas.arg(nombre));
  // Sheet 0 is the first in the workbook's own order.
  unsigned int filas = 0;
  unsigned short columnas = 0;
  if (freexl_select_active_worksheet(xls.FManejador, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(xls.FManejador, &filas, &columnas) != FREEXL_OK)
    throw ErrorLibro(stLibroDanado.arg(nombre));

  for (unsigned int f = 0; f < filas; ++f)
    for (unsigned short c = 0; c < columnas; ++c) {
      FreeXL_CellValue celda;
      if (freexl_get_cell_value(xls.FManejador, f, c, &celda) != FREEXL_OK)
        throw ErrorLibro(stLibroDanado.arg(nombre));
      switch (celda.type) {
      case FREEXL_CELL_INT:
        libro.Pon(qint32(f), c, TCelda::DeNumero(celda.value.int_value));
        break;
      case FREEXL_CELL_DOUBLE:
        libro.Pon(qint32(f), c, TCelda::DeNumero(celda.value.double_value));
        break;
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME:
        libro.Pon(qint32(f), c, TCelda::DeTexto(QString::fromUtf8(celda.value.text_value)));
        break;
      default:
        break;
      }
    }
}
