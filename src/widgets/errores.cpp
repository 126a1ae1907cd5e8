#include "widgets/errores.h"

#include "widgets/cuadrodlg.h"

#include <exception>

void ReportaError(const QString &mensaje) { CuadroDlg(mensaje, mtError, mbOK, 0); }

bool Protegido(const std::function<void()> &accion) {
  try {
    accion();
    return true;
  } catch (const std::exception &e) {
    ReportaError(QString::fromUtf8(e.what()));
  } catch (...) {
    ReportaError(QStringLiteral("Se produjo un error inesperado."));
  }
  return false;
}
