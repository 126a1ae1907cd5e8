#pragma once

class QWidget;

// The three report commands of the main window. Each walks course, then
// student, and shows its report window for every student chosen; with no
// students registered it says so and stops.
void BoletinCalificaciones(QWidget *padre);
void DetalleEvaluaciones(QWidget *padre);
void ReporteHistorial(QWidget *padre);
// The year's report card, walked in the same way.
void BoletinAnual(QWidget *padre);
// The course's record of the year: the course chooser, and the record's
// window for every course chosen, until the chooser is cancelled.
void ActaEvaluacion(QWidget *padre);
