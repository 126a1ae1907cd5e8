// Fuzzing target: the .xlsx reader through AbreLibro. The input is either a
// whole .xlsx or the parts of a package cut at NUL bytes (workbook, its
// relationships, first sheet, shared strings, package relationships,
// second sheet), which are stored into a package here.
#include "comun.h"
#include "recorrelibro.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  PreparaTemporales();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam) {
  static const QList<QByteArray> nombres = {"xl/workbook.xml",
                                            "xl/_rels/workbook.xml.rels",
                                            "xl/worksheets/sheet1.xml",
                                            "xl/sharedStrings.xml",
                                            "_rels/.rels",
                                            "xl/worksheets/sheet2.xml"};
  RecorreLibro(EscribeEntrada(QStringLiteral("entrada.xlsx"), Paquete(Bytes(datos, tam), nombres)));
  return 0;
}
