#include "shell/aplicacion.h"

#include "shell/utiles.h"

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

bool TAplicacion::notify(QObject *receptor, QEvent *evento) {
  try {
    return QApplication::notify(receptor, evento);
  } catch (const std::exception &e) {
    ReportaError(QString::fromUtf8(e.what()));
  } catch (...) {
    ReportaError(QStringLiteral("Se produjo un error inesperado."));
  }
  return false;
}

void TAplicacion::ReportaError(const QString &mensaje) { CuadroDlg(mensaje, mtError, mbOK, 0); }
