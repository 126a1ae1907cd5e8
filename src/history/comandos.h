#pragma once

#include <QtGlobal>

class QWidget;

// The history commands of the "&Registros" menu and of the student form.

// "Anotación en historial": course, student, then observations of that
// student one after another.
void AnotacionEnHistorial(QWidget *padre);
// "Modificacion de anotacion": a search, then the observation found, and
// the search again until it is cancelled.
void ModificacionAnotacion(QWidget *padre);
// The student form's "Historial": new observations of that student.
void HistorialEstudiante(QWidget *padre, qint32 CodEstudiante);
