// Fuzzing target: Descomprimir and EntradasZip, the extraction behind the
// restore, the template archive and the workbook packages. Besides crashes
// it checks two promises: an archive that EntradasZip refuses is never
// extracted, and a refused extraction leaves nothing behind.
#include "base/utiles.h"
#include "comun.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  PreparaTemporales();
  return 0;
}

namespace {

[[noreturn]] void Falla(const char *que, const QString &detalle = {}) {
  std::fprintf(stderr, "%s %s\n", que, qPrintable(detalle));
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam) {
  const QString zip = EscribeEntrada(QStringLiteral("entrada.zip"), Bytes(datos, tam));
  // A folder yet to be made: the extraction makes it, and must take it
  // away again when it fails.
  const QString salida = Carpeta() + QStringLiteral("/salida/dentro");

  bool revisado = true;
  try {
    EntradasZip(zip);
  } catch (const ErrorArchivo &e) {
    revisado = false;
    if (*e.what() == '\0')
      Falla("ErrorArchivo without a message");
  }
  bool extraido = true;
  try {
    Descomprimir(zip, salida);
  } catch (const ErrorArchivo &e) {
    extraido = false;
    if (*e.what() == '\0')
      Falla("ErrorArchivo without a message");
  }
  if (extraido && !revisado)
    Falla("extracted an archive that EntradasZip refuses");
  if (!extraido && QFileInfo::exists(Carpeta() + QStringLiteral("/salida")))
    Falla("a refused extraction left", Carpeta() + QStringLiteral("/salida"));
  QDir(Carpeta() + QStringLiteral("/salida")).removeRecursively();
  return 0;
}
