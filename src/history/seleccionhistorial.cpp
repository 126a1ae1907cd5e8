/*
 * Lists the observations a search found; the column names set here, and CodHistorial, must match
 * those its SQL statement returns, or the list cannot find its data.
 */
#include "history/seleccionhistorial.h"

TfrmSeleccionHistorial::TfrmSeleccionHistorial(QWidget *padre)
    : TfrmSeleccion("grdHistorial", QStringLiteral("Selección de anotación en historial"), padre) {
  Columnas = {
      {QStringLiteral("FechaTexto"), QStringLiteral("Fecha"), 75},
      {QStringLiteral("NombreCompleto"), QStringLiteral("Nombre del estudiante"), 250},
      {QStringLiteral("NombreCategoria"), QStringLiteral("Categoría de la observación"), 185}};
  CampoCodigo = QStringLiteral("CodHistorial");
  SinFila = TSinFila::SigueAbierta;
  resize(600, 420);
}
