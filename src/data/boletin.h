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
  // The student's cell in each of them, as the figure reads it, by task.
  std::vector<qint32> CodTareas;
  std::vector<TEntradaCifra> Entradas;
  TCifra Cifra;

  // The kind among the subject's that entry `e` weighs in; none when its
  // kind is not one of them or it weighs nothing (it does not count in a
  // weighted figure).
  const TTipoActividad *TipoDe(std::size_t e) const;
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
  // Some subject's figure is measured against the passing grade (not a
  // sum); with no subjects, as the settings say.
  bool MideAprobacion() const;
  // Some subject holds a mark ("NP", "EX") of the student.
  bool ConMarcas() const;
};

// How the figures of a card or a workbook are made, for the teacher: the
// sum, the average, weighted by kinds, or weighted where a subject has
// kinds; from how many of the `asignaturas` subjects are weighted.
QString TextoCalculo(const TReglasCifra &reglas, int asignaturas, int ponderadas);
