/*
 * Sets the application's names and Qt's translation, and runs event delivery inside Protegido.
 */
#include "shell/aplicacion.h"

#include "widgets/errores.h"

#include <QLibraryInfo>
#include <exception>

TAplicacion::TAplicacion(int &argc, char **argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("tizaro"));
  setDesktopFileName(QStringLiteral("tizaro"));
  // Spanish texts in the toolkit's own dialogs, when installed.
  if (FTraduccionQt.load(QStringLiteral("qtbase_es"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(&FTraduccionQt);
}

// When a handler throws, the assignment is skipped and resultado stays false, so the event counts
// as not handled.
bool TAplicacion::notify(QObject *receptor, QEvent *evento) {
  bool resultado = false;
  Protegido([&] { resultado = QApplication::notify(receptor, evento); });
  return resultado;
}
