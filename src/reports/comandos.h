#pragma once

class QWidget;

// The three report commands of the main window. Each walks course, then
// student, and shows its report window for every student chosen; with no
// students registered it says so and stops.
void BoletinCalificaciones(QWidget *padre);
void DetalleEvaluaciones(QWidget *padre);
void ReporteHistorial(QWidget *padre);
