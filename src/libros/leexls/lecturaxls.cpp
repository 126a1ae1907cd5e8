/*
 * Turns an .xls file into a stream of cell records. The workbook stream is taken out of its
 * container and analysed, and what that analysis leaves for FreeXL is wrapped in a new container
 * in memory, which FreeXL opens by path. The cells FreeXL gives go out first and the formulas'
 * results follow, all through one buffer handed on in pieces. The result code goes out last, in
 * the end record, so cells already sent may still be followed by a failure.
 */
#include "libros/leexls/lecturaxls.h"

#include "libros/leexls/biff.h"
#include "libros/leexls/contenedorole.h"
#include "libros/salidaxls.h"

#include <QFile>
#include <QtEndian>

#include <freexl.h>

#include <sys/mman.h>
#include <unistd.h>

#include <new>

using namespace SalidaXls;

namespace {

// The output, handed on in pieces of about 64 KiB.
class TSalida {
public:
  // Only a reference to `escribe` is kept, so the function must outlive this object. The signature
  // waits in the buffer and leaves with the first piece.
  explicit TSalida(const std::function<void(const QByteArray &)> &escribe) : FEscribe(escribe) {
    FBuffer.append(FIRMA, TAM_FIRMA);
  }
  void Numero(quint32 fila, quint16 columna, double valor) {
    Celda(NUMERO, fila, columna);
    Pon<double>(valor);
    Vacia();
  }
  void Texto(quint32 fila, quint16 columna, const QByteArray &utf8) {
    if (utf8.isEmpty())
      return;
    Celda(TEXTO, fila, columna);
    // The count is in bytes of UTF-8 and is cut at MAX_TEXTO just as the bytes are, so that the
    // next record starts where the count says.
    Pon<quint32>(quint32(std::min<qsizetype>(utf8.size(), MAX_TEXTO)));
    FBuffer.append(utf8.constData(), std::min<qsizetype>(utf8.size(), MAX_TEXTO));
    Vacia();
  }
  void Fin(TResultado resultado) {
    FBuffer.append(FIN).append(char(resultado));
    FEscribe(FBuffer);
    FBuffer.clear();
  }

private:
  // Little-endian on any machine and without padding: a number record takes 1 + 4 + 2 + 8 = 15
  // bytes.
  template <class T> void Pon(T valor) {
    char b[sizeof(T)];
    qToLittleEndian(valor, b);
    FBuffer.append(b, sizeof(T));
  }
  void Celda(char tipo, quint32 fila, quint16 columna) {
    FBuffer.append(tipo);
    Pon<quint32>(fila);
    Pon<quint16>(columna);
  }
  // Runs only after a whole record, so a piece never ends inside one; a piece can pass 65,536
  // bytes by part of its last record.
  void Vacia() {
    if (FBuffer.size() < 65536)
      return;
    FEscribe(FBuffer);
    FBuffer.clear();
  }
  const std::function<void(const QByteArray &)> &FEscribe;
  QByteArray FBuffer;
};

// A file FreeXL has open, closed on every way out.
struct TManejador {
  ~TManejador() {
    if (Manejador)
      freexl_close(Manejador);
  }
  const void *Manejador = nullptr;
};

// A file in memory, with a path FreeXL can open; gone when closed.
struct TArchivoMemoria {
  ~TArchivoMemoria() {
    if (Descriptor >= 0)
      close(Descriptor);
  }
  bool Escribe(const QByteArray &datos) {
    Descriptor = memfd_create("tizaro-leexls", MFD_CLOEXEC);
    if (Descriptor < 0)
      return false;
    // write may take fewer bytes than it is offered, so the loop goes on from what is done.
    for (qsizetype hecho = 0; hecho < datos.size();) {
      const ssize_t n = write(Descriptor, datos.constData() + hecho, size_t(datos.size() - hecho));
      if (n <= 0)
        return false;
      hecho += n;
    }
    return true;
  }
  // Good only while Descriptor is open. Opening this path starts reading at byte 0, wherever the
  // writing left off.
  QByteArray Ruta() const { return "/proc/self/fd/" + QByteArray::number(Descriptor); }
  int Descriptor = -1;
};

TResultado Lee(const QByteArray &ruta, TSalida &salida) {
  QFile archivo(QFile::decodeName(ruta));
  if (!archivo.open(QIODevice::ReadOnly))
    return Danado;
  TContenedorOle ole;
  if (!ole.Abre(archivo.readAll()))
    return Danado;
  // An encrypted .xlsx is a container too, holding this stream where an
  // .xls holds its workbook.
  if (ole.Tiene(QStringLiteral("EncryptedPackage")))
    return Protegido;
  QByteArray flujo;
  // "Workbook" wins when both streams are there; "Book" is the name Excel 5 and 95 give it.
  if (!ole.Lee(QStringLiteral("Workbook"), flujo) && !ole.Lee(QStringLiteral("Book"), flujo))
    return Danado;
  TLibroBiff biff;
  if (!AnalizaBiff(flujo, biff))
    return Danado;
  if (biff.Cifrado)
    return Protegido;
  flujo.clear();

  TArchivoMemoria copia;
  if (!copia.Escribe(ContenedorOle(biff.ParaFreeXL)))
    return SinMemoria;
  biff.ParaFreeXL.clear();
  // Declared after `copia` and so destroyed before it: FreeXL lets go of the file before its
  // descriptor is closed.
  TManejador xls;
  const int abierto = freexl_open(copia.Ruta().constData(), &xls.Manejador);
  if (abierto == FREEXL_INSUFFICIENT_MEMORY)
    return SinMemoria;
  // FreeXL may answer OK without a workbook for some malformed files.
  if (abierto != FREEXL_OK || !xls.Manejador)
    return Danado;
  unsigned int info = 0;
  if (freexl_get_info(xls.Manejador, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
      info == FREEXL_BIFF_OBFUSCATED)
    return Protegido;
  if (freexl_get_info(xls.Manejador, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
    return SinHojas;
  // Sheet 0 is the first in the workbook's own order.
  unsigned int filas = 0;
  unsigned short columnas = 0;
  // The dimensions are counts taken from the file; checking them here bounds the loops below and
  // keeps row and column within the record's fields.
  if (freexl_select_active_worksheet(xls.Manejador, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(xls.Manejador, &filas, &columnas) != FREEXL_OK || filas > FILAS ||
      columnas > COLUMNAS)
    return Danado;

  for (unsigned int f = 0; f < filas; ++f)
    for (unsigned short c = 0; c < columnas; ++c) {
      FreeXL_CellValue celda;
      if (freexl_get_cell_value(xls.Manejador, f, c, &celda) != FREEXL_OK)
        return Danado;
      switch (celda.type) {
      case FREEXL_CELL_INT:
        salida.Numero(f, c, celda.value.int_value);
        break;
      case FREEXL_CELL_DOUBLE:
        salida.Numero(f, c, celda.value.double_value);
        break;
      // FreeXL hands dates and times over as text already, so they share the path of the strings.
      case FREEXL_CELL_TEXT:
      case FREEXL_CELL_SST_TEXT:
      case FREEXL_CELL_DATE:
      case FREEXL_CELL_DATETIME:
      case FREEXL_CELL_TIME:
        salida.Texto(f, c, QByteArray(celda.value.text_value));
        break;
      default:
        break;
      }
    }
  // FreeXL leaves a formula's cell empty: its last result, from the
  // records.
  for (auto it = biff.Formulas.cbegin(); it != biff.Formulas.cend(); ++it) {
    // The key packs the row above the low 16 bits, which hold the column: 131075 is 2 * 65536 + 3,
    // row 2 and column 3.
    const quint32 fila = it.key() >> 16;
    const quint16 columna = it.key() & 0xFFFF;
    if (it->EsTexto)
      salida.Texto(fila, columna, it->Texto.toUtf8());
    else
      salida.Numero(fila, columna, it->Valor);
  }
  return Leido;
}

} // namespace

void LeeHojaXls(const QByteArray &ruta, const std::function<void(const QByteArray &)> &escribe) {
  TSalida salida(escribe);
  TResultado resultado = Danado;
  try {
    // Running out of memory at any step lands in the handler below, and the end record is still
    // written after it.
    resultado = Lee(ruta, salida);
  } catch (const std::bad_alloc &) {
    resultado = SinMemoria;
  }
  salida.Fin(resultado);
}
