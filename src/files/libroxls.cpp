// The .xls reader (BIFF in an OLE compound file), through FreeXL.
#include "files/lectoreslibro.h"

#include <QFile>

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

} // namespace

void LeeLibroXls(const QString &ruta, const QString &nombre, TLibro &libro) {
  TManejadorXls xls;
  const int abierto = freexl_open(QFile::encodeName(ruta).constData(), &xls.FManejador);
  if (abierto == FREEXL_INSUFFICIENT_MEMORY)
    throw ErrorLibro(stLibroGrande.arg(nombre)
                         .arg(MAX_FILAS_LIBRO)
                         .arg(MAX_COLUMNAS_LIBRO)
                         .arg(MAX_CELDAS_LIBRO));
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
