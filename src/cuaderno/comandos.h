#pragma once

class QWidget;

// "Cuaderno de notas": course after course, the grade book of its
// subjects, to grade and print.
void CuadernoNotas(QWidget *padre);
