#pragma once

class QWidget;

// "Cuaderno de notas": course after course, the grade book of its
// subjects, to grade and print.
void CuadernoNotas(QWidget *padre);
// "Año escolar de una asignatura": course after course, the year of its
// subjects, with the final grades and the teacher's last word.
void CuadernoAnual(QWidget *padre);
