// Fuzzing target: the .csv reader through AbreLibro, the input as the file.
#include "comun.h"
#include "recorrelibro.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  PreparaTemporales();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam) {
  RecorreLibro(EscribeEntrada(QStringLiteral("entrada.csv"), Bytes(datos, tam)));
  return 0;
}
