#pragma once

#include "shell/aplicacion.h"

#include <QTest>

// main() of a test program: the real application object, so that errors
// escaping a handler reach the program's general error report.
#define TIZARO_PRUEBA_MAIN(Clase)                                                                  \
  int main(int argc, char *argv[]) {                                                               \
    TAplicacion app(argc, argv);                                                                   \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
    Clase prueba;                                                                                  \
    QTEST_SET_MAIN_SOURCE_PATH                                                                     \
    return QTest::qExec(&prueba, argc, argv);                                                      \
  }
