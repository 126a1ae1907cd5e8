// Fuzzing target: the .ods reader through AbreLibro. The input is either a
// whole .ods or the text of its content.xml, stored into a package here.
#include "comun.h"
#include "recorrelibro.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  PreparaTemporales();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam) {
  static const QList<QByteArray> nombres = {"content.xml", "mimetype"};
  RecorreLibro(EscribeEntrada(QStringLiteral("entrada.ods"), Paquete(Bytes(datos, tam), nombres)));
  return 0;
}
