#pragma once

#include "libros/lectorxls.h"
#include "rutas_prueba.h"
#include "support/fixturedatos.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

// The program that reads .xls workbooks, as the build made it (a test
// program does not lie beside it).
#define TIZARO_PRUEBA_LECTOR_XLS FijaProgramaXls(QStringLiteral(TIZARO_DIR_BUILD "/tizaro-leexls"))

// main() of a test program without windows, with the Spanish locale as the
// default, so that a decimal comma can break a test.
#define TIZARO_PRUEBA_SIN_VENTANAS_INICIO                                                          \
  QCoreApplication app(argc, argv);                                                                \
  TIZARO_PRUEBA_LECTOR_XLS;                                                                        \
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));                                  \
  QTEST_SET_MAIN_SOURCE_PATH

// Runs the test class twice: on a database made from the program's template
// and on one made the way another program would make it.
#define TIZARO_PRUEBA_DOS_ORIGENES(Clase)                                                          \
  Clase prueba;                                                                                    \
  TFixtureDatos::Origen = TFixtureDatos::Plantilla;                                                \
  const int plantilla = QTest::qExec(&prueba, argc, argv);                                         \
  TFixtureDatos::Origen = TFixtureDatos::Ajena;                                                    \
  const int ajena = QTest::qExec(&prueba, argc, argv);                                             \
  return plantilla != 0 ? plantilla : ajena;

#define TIZARO_PRUEBA_SIN_VENTANAS_MAIN(Clase)                                                     \
  int main(int argc, char *argv[]) {                                                               \
    TIZARO_PRUEBA_SIN_VENTANAS_INICIO                                                              \
    Clase prueba;                                                                                  \
    return QTest::qExec(&prueba, argc, argv);                                                      \
  }

#define TIZARO_PRUEBA_DATOS_SIN_VENTANAS_MAIN(Clase)                                               \
  int main(int argc, char *argv[]) {                                                               \
    TIZARO_PRUEBA_SIN_VENTANAS_INICIO                                                              \
    TIZARO_PRUEBA_DOS_ORIGENES(Clase)                                                              \
  }
