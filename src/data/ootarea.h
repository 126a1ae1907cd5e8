#pragma once

#include "data/datamodule.h"

#include <optional>

// One evaluative activity, as the task form shows it.
struct TTarea {
  qint32 CodAsignatura = 0;
  QString Descripcion;
  QDate FechaAsignacion; // invalid: no date
  QDate FechaEntrega;
  double Nota = 0; // the task's assigned grade
  quint8 Periodo = 0;
  QString Estado; // "P" pending, "A" assigned, "E" evaluated
  bool operator==(const TTarea &o) const {
    return CodAsignatura == o.CodAsignatura && Descripcion == o.Descripcion &&
           FechaAsignacion == o.FechaAsignacion && FechaEntrega == o.FechaEntrega &&
           Nota == o.Nota && Periodo == o.Periodo && Estado == o.Estado;
  }
};

// One student's grade in one task, with the teacher's comment.
struct TEvaluacion {
  double Nota = 0;
  QString Obs;
};

// Tasks, table `tarea`, and the grades obtained in them, table `evaluacion`.
class TDMTarea {
public:
  void Insert(const TTarea &Tarea);
  void Update(qint32 CodTarea, const TTarea &Tarea);
  // Deletes the task and its grades, together.
  void Delete(qint32 CodTarea);
  qint32 Cantidad();
  // Empty values (and period 0) when the task does not exist.
  TTarea GetDatos(qint32 CodTarea);
  // The task's course, through its subject; 0 when there is none.
  qint32 GetCursoCorrespondiente(qint32 CodTarea);
  qint32 GetCodCurso(qint32 CodTarea);
  bool TieneNotas(qint32 CodTarea);
  // A course's tasks for the task chooser (CodTarea, NombreCurso,
  // NombreAsignatura, FechaAsignacion, the first 30 characters of
  // Descripcion), oldest first. Ends in its "order by" clause.
  TSentencia SQLTareasCurso(qint32 CodCurso) const;

  // The student's grade; 0 when there is none (or it is NULL).
  double GetNota(qint32 CodTarea, qint32 CodEstudiante);
  // The student's stored grade, if a row exists.
  std::optional<double> NotaGuardada(qint32 CodTarea, qint32 CodEstudiante);
  // Stores grade and comment, replacing what was stored for the pair.
  void InsertEvaluacion(qint32 CodTarea, qint32 CodEstudiante, double Nota, const QString &Obs);
  // Stores the grade and keeps the comment stored for the pair, if any
  // (the course grid has no comment column).
  void GuardaNota(qint32 CodTarea, qint32 CodEstudiante, double Nota);
  // The stored grade and comment; nothing when the student has no grade.
  std::optional<TEvaluacion> GetEvaluacion(qint32 CodTarea, qint32 CodEstudiante);
  // How many stored grades a scale from Minima to Maxima would leave out
  // (0 means not graded and always fits).
  qint32 NotasFueraDeEscala(double Minima, double Maxima);
};

extern TDMTarea *DMTarea;
