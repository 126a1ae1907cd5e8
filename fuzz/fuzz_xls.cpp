// Fuzzing target: the .xls path through AbreLibro, the input as the file.
// The program reads .xls in a process of its own (tizaro-leexls); here the
// same reading runs in this process, so that a crash or a memory error in
// it, or in FreeXL, stops the run and is kept, and its output goes through
// the same checks the program makes. FreeXL is the system's library and
// not instrumented: only our side of it guides the mutations, but a fault
// inside it is caught all the same.
#include "comun.h"
#include "recorrelibro.h"

#include "libros/lectorxls.h"
#include "libros/leexls/lecturaxls.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  PreparaTemporales();
  FijaLecturaXls([](const QString &ruta) {
    QByteArray salida;
    LeeHojaXls(QFile::encodeName(ruta), [&](const QByteArray &pieza) { salida += pieza; });
    return salida;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam) {
  RecorreLibro(EscribeEntrada(QStringLiteral("entrada.xls"), Bytes(datos, tam)));
  return 0;
}
