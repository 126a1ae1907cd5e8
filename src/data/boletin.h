#pragma once

#include "data/calculo.h"

#include <QString>

#include <vector>

// One subject of a report card: the student's cells in its activities of
// the period, and the figure they make.
struct TAsignaturaBoletin {
  qint32 CodAsignatura = 0;
  QString Nombre;
  std::vector<TTipoActividad> Tipos; // the subject's kinds, in order
  int Tareas = 0;                    // its activities in the period
  TCifra Cifra;
};

// A student's report card for a period: every subject of the student's
// course, in the subjects' order.
struct TBoletin {
  TReglasCifra Reglas;
  std::vector<TAsignaturaBoletin> Asignaturas;
  int Tareas = 0; // activities of the course in the period

  static TBoletin Lee(qint32 CodEstudiante, int Periodo);

  // Over the subjects that have a figure; nothing for sums or when none has.
  std::optional<double> Promedio() const;
  int ConCifra() const; // subjects with a figure
};
