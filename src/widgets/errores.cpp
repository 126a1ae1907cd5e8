#include "widgets/errores.h"

#include "widgets/cuadrodlg.h"

void ReportaError(const QString &mensaje) { CuadroDlg(mensaje, mtError, mbOK, 0); }
