#pragma once

#include "data/datamodule.h"
#include "data/escala.h"

#include <QHash>

#include <optional>

// One evaluative activity, as the task form shows it.
struct TTarea {
  qint32 CodAsignatura = 0;
  QString Descripcion;
  QDate FechaAsignacion; // invalid: no date
  QDate FechaEntrega;
  std::optional<double> Nota; // the task's assigned grade; nothing when NULL
  int Periodo = 0;
  QString Estado; // "P" pending, "A" assigned, "E" evaluated
  bool operator==(const TTarea &o) const {
    return CodAsignatura == o.CodAsignatura && Descripcion == o.Descripcion &&
           FechaAsignacion == o.FechaAsignacion && FechaEntrega == o.FechaEntrega &&
           Nota == o.Nota && Periodo == o.Periodo && Estado == o.Estado;
  }
};

// One student's grade in one task, with the teacher's comment.
struct TEvaluacion {
  std::optional<double> Nota; // nothing: not graded, the comment kept
  QString Obs;
};

// What a new grade scale would leave outside it.
struct TFueraDeEscala {
  qint32 Notas = 0;  // students' grades (0 means not graded and always fits)
  qint32 Tareas = 0; // tasks' assigned grades
};

// Stored grades that hold a fraction (6.6, '7,5'): what a scale without
// decimals would show rounded.
struct TNotasConDecimales {
  qint32 Notas = 0;  // students' grades
  qint32 Tareas = 0; // tasks' assigned grades
};

// Tasks, table `tarea`, and the grades obtained in them, table `evaluacion`.
class TDMTarea {
public:
  // Returns the new task's code.
  qint32 Insert(const TTarea &Tarea);
  void Update(qint32 CodTarea, const TTarea &Tarea);
  // Deletes the task and its grades, together.
  void Delete(qint32 CodTarea);
  qint32 Cantidad();
  // Empty values (and period 0) when the task does not exist.
  TTarea GetDatos(qint32 CodTarea);
  // The task's course, through its subject; 0 when there is none. Both
  // names are used by the windows; they run the same statement.
  qint32 GetCursoCorrespondiente(qint32 CodTarea);
  qint32 GetCodCurso(qint32 CodTarea) { return GetCursoCorrespondiente(CodTarea); }
  bool TieneNotas(qint32 CodTarea);
  // A course's tasks for the task chooser (CodTarea, NombreCurso,
  // NombreAsignatura, FechaAsignacion, the first 30 characters of
  // Descripcion), oldest first. Ends in its "order by" clause.
  TSentencia SQLTareasCurso(qint32 CodCurso) const;

  // Every stored grade of a task by student of the course (nothing for a
  // NULL grade); a student without a row is missing.
  QHash<qint32, std::optional<double>> NotasTarea(qint32 CodTarea, qint32 CodCurso);
  // Stores grade and comment, replacing what was stored for the pair. No
  // grade and no comment removes the row: the student is not graded.
  void InsertEvaluacion(qint32 CodTarea, qint32 CodEstudiante, std::optional<double> Nota,
                        const QString &Obs);
  // Stores the grade and keeps the comment stored for the pair, if any
  // (the course grid has no comment column). No grade makes the student
  // not graded: the row goes, or only its grade when it has a comment.
  void GuardaNota(qint32 CodTarea, qint32 CodEstudiante, std::optional<double> Nota);
  // The stored grade and comment; nothing when the student has no grade.
  std::optional<TEvaluacion> GetEvaluacion(qint32 CodTarea, qint32 CodEstudiante);

  // Cells: a grade or a mark beside it (table `marca`), read through
  // Combina, so that a real grade wins over a mark.
  // The cells of a task for the students of a course; a student whose cell
  // holds neither grade nor mark is missing.
  QHash<qint32, TCalificacion> CalificacionesTarea(qint32 CodTarea, qint32 CodCurso,
                                                   const TEscala &Escala);
  TCalificacion GetCalificacion(qint32 CodTarea, qint32 CodEstudiante, const TEscala &Escala);
  // Stores a cell's grade as GuardaNota does, and its mark, together.
  void GuardaCalificacion(qint32 CodTarea, qint32 CodEstudiante, const TCalificacion &Calificacion);
  // Stores a cell's grade and comment as InsertEvaluacion does, and its
  // mark, together: a mark alone keeps the row's comment.
  void InsertEvaluacion(qint32 CodTarea, qint32 CodEstudiante, const TCalificacion &Calificacion,
                        const QString &Obs);
  // What a scale from Minima to Maxima would leave out. Grades are compared
  // as numbers, also where a file made elsewhere stores them as text.
  TFueraDeEscala NotasFueraDeEscala(double Minima, double Maxima);
  // The stored grades with a fraction, each read as every output reads it
  // (a text with a decimal comma too).
  TNotasConDecimales NotasConDecimales();
  // Rounds those grades to whole ones, half up as the scale rounds, and
  // stores them as numbers. Returns how many changed.
  TNotasConDecimales RedondeaNotas();
};

extern TDMTarea *DMTarea;
