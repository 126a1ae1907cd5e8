// Fuzzing target: the .xls path (an OLE file read by FreeXL) through
// AbreLibro, the input as the file. FreeXL is the system's library and not
// instrumented: only our side of it guides the mutations, but a crash or a
// memory error inside it is caught all the same.
#include "comun.h"
#include "recorrelibro.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  PreparaTemporales();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam) {
  RecorreLibro(EscribeEntrada(QStringLiteral("entrada.xls"), Bytes(datos, tam)));
  return 0;
}
