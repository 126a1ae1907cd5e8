#pragma once

#include "data/escala.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// One activity of the grade book: a column.
struct TTareaCuaderno {
  qint32 CodTarea = 0;
  QString Descripcion;
  QDate FechaAsignacion; // invalid: no date
  QDate FechaEntrega;
};

// One active student of the grade book: a row, with a grade per column.
struct TEstudianteCuaderno {
  qint32 CodEstudiante = 0;
  QString Nombre; // surnames first, as lists show it
  // Nothing where the student is not graded: no grade row, a NULL grade,
  // or a stored 0 while the scale's minimum is above 0.
  std::vector<std::optional<double>> Notas;
};

// What a column's grades add up to. Only real grades count; without any,
// the figures are empty.
struct TEstadisticaTarea {
  std::optional<double> Media;
  std::optional<double> Mediana;
  std::optional<double> Minima;
  std::optional<double> Maxima;
  int Aprobados = 0;    // grades at or above the passing grade
  int SinCalificar = 0; // students not graded
};

// The grades of one subject in one period for the active students of its
// course, as the scale and the settings read them when it was loaded.
struct TCuaderno {
  qint32 CodCurso = 0;
  qint32 CodAsignatura = 0;
  int Periodo = 0;
  TEscala Escala;
  bool Sumar = false;                 // TClave::SumarNotas: the figure is the sum, else the average
  std::vector<TTareaCuaderno> Tareas; // by due date, then code
  std::vector<TEstudianteCuaderno> Estudiantes; // in the student chooser's order

  // Reads the subject's tasks in the period, the course's active students
  // and their grades.
  static TCuaderno Lee(qint32 CodCurso, qint32 CodAsignatura, int Periodo);

  // The student's figure for the period as the report card computes it:
  // the sum or the average of the real grades, rounded to the scale.
  // Nothing when the student has no real grade in the period.
  std::optional<double> Cifra(int estudiante) const;
  TEstadisticaTarea Estadistica(int tarea) const;
  // The figure as the report card prints it (the scale's decimals, a
  // decimal comma); empty when there is none.
  QString MuestraCifra(std::optional<double> cifra) const;
};
