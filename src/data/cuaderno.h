#pragma once

#include "data/calculo.h"
#include "data/ootipo.h"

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
  TTipoTarea Tipo; // its kind; none on a file without kinds
  // A recuperación: its grades count in no period's figure, only in the
  // year's final grade.
  bool Recuperacion = false;
};

// One active student of the grade book: a row, with a grade per column.
struct TEstudianteCuaderno {
  qint32 CodEstudiante = 0;
  QString Nombre; // surnames first, as lists show it
  // A cell per column: a real grade, a mark, or neither (no grade row, a
  // NULL grade, or a stored 0 while the scale's minimum is above 0).
  std::vector<TCalificacion> Notas;
};

// The grades of one subject in one period for the active students of its
// course, as the scale and the settings read them when it was loaded.
struct TCuaderno {
  qint32 CodCurso = 0;
  qint32 CodAsignatura = 0;
  int Periodo = 0;
  TReglasCifra Reglas;
  std::vector<TTipoActividad> Tipos;            // the subject's kinds, in order
  std::vector<TTareaCuaderno> Tareas;           // by due date, then code
  std::vector<TEstudianteCuaderno> Estudiantes; // in the student chooser's order

  // Reads the subject's tasks in the period, the course's active students
  // and their grades.
  static TCuaderno Lee(qint32 CodCurso, qint32 CodAsignatura, int Periodo);

  const TEscala &Escala() const { return Reglas.Escala; }
  // The figures are weighted by the subject's kinds, which the grade book
  // shows each in a column of its own.
  bool Ponderada() const { return Reglas.Ponderar && !Tipos.empty(); }
  // The figures are sums, not measured against the passing grade.
  bool EsSuma() const { return Reglas.EsSuma(Ponderada()); }
  // The student's figure for the period, as the report card computes it.
  TCifra Cifra(int estudiante) const;
  TEstadistica Estadistica(int tarea) const;
  // Whether the figure passes, fails, is a sum or has no grade.
  TEstadoCifra EstadoCifra(const TCifra &cifra) const { return Estado(cifra, Reglas); }
  // The figure as the report card prints it (the scale's decimals, a
  // decimal comma); empty when there is none.
  QString MuestraCifra(std::optional<double> cifra) const { return Reglas.Muestra(cifra); }
  // A mean or a median of the statistics: one decimal always, whatever the
  // scale's, rounded as the figures are; as a number, and as it shows.
  std::optional<double> Estadistico(std::optional<double> valor) const;
  QString MuestraEstadistico(std::optional<double> valor) const;
  // The subject's kind that task `tarea` weighs in; none when its kind is
  // not one of them or it weighs nothing (it does not count in a weighted
  // figure).
  const TTipoActividad *TipoDe(int tarea) const;
  // What a cell adds to the figures and the statistics: a real grade, or
  // "NP" as the minimum when the settings count it so; nothing otherwise.
  std::optional<double> Contada(int estudiante, int tarea) const;
};
