#pragma once

#include <QtGlobal>

class QWidget;

// The task and grading commands of the "&Registros" menu.

// "Nueva actividad evaluativa": the task form for one course after another.
void NuevaActividad(QWidget *padre);
// "Modificacion/consulta actividad": a search, then the task found.
void ModificacionConsultaActividad(QWidget *padre);
// "Evaluación de actividades": a whole course in a grid, or one student at
// a time with a comment, as the setting TClave::SoloNota says.
void RevisionTareas(QWidget *padre);
// Course, task, then the grid of the course's grades.
void NotasPorCurso(QWidget *padre);
// Course, task, student, then the student's grade and comment.
void NotasPorEstudiante(QWidget *padre);
// The student form's "Evaluación": the tasks of the student's course, then
// the student's grade in each task chosen.
void EvaluacionEstudiante(QWidget *padre, qint32 CodEstudiante);
