#pragma once

class QWidget;

// The student commands of the "&Registros" menu.

// "Nuevo alumno": the student form, registering one student after another.
void NuevoAlumno(QWidget *padre);
// "Modificacion/consulta datos de alumno": course, then student, then the
// student's record; cancelling a chooser goes back to the one before.
void ModificacionConsultaDatosAlumno(QWidget *padre);
