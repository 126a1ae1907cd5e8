#pragma once

#include "shell/aplicacion.h"
#include "shell/ensamblado.h"
#include "support/fixture.h"
#include "support/principal_datos.h"

#include <QLocale>
#include <QTest>

// main() of a test program: the real application object, so that errors
// escaping a handler reach the program's general error report, the program
// put together as main() puts it, and the Spanish locale as the default, so
// that a decimal comma can break a test.
#define TIZARO_PRUEBA_INICIO                                                                       \
  TAplicacion app(argc, argv);                                                                     \
  app.setAttribute(Qt::AA_Use96Dpi, true);                                                         \
  EnsamblaPrograma();                                                                              \
  TIZARO_PRUEBA_LECTOR_XLS;                                                                        \
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));                                  \
  QTEST_SET_MAIN_SOURCE_PATH

#define TIZARO_PRUEBA_MAIN(Clase)                                                                  \
  int main(int argc, char *argv[]) {                                                               \
    TIZARO_PRUEBA_INICIO                                                                           \
    Clase prueba;                                                                                  \
    return QTest::qExec(&prueba, argc, argv);                                                      \
  }

// The same, run twice: on a database made from the program's template and
// on one made the way another program would make it.
#define TIZARO_PRUEBA_DATOS_MAIN(Clase)                                                            \
  int main(int argc, char *argv[]) {                                                               \
    TIZARO_PRUEBA_INICIO                                                                           \
    TIZARO_PRUEBA_DOS_ORIGENES(Clase)                                                              \
  }
