/*
 * Fills a message record as an error, with OK, and shows it.
 */
#include "widgets/errores.h"

#include "widgets/cuadrodlg.h"

void ReportaError(const QString &mensaje, const QString &detalle) {
  TMensaje m;
  m.Texto = mensaje;
  m.Tipo = mtError;
  m.Botones = mbOK;
  m.Detalle = detalle;
  MuestraMensaje(m);
}
