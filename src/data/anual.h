#pragma once

#include "data/calculo.h"
#include "data/datamodule.h"
#include "data/oorecuperacion.h"

#include <QString>

#include <vector>

// A recuperación activity of a subject.
struct TTareaRecuperacion {
  qint32 CodTarea = 0;
  QString Descripcion;
  TRecuperacion Recupera;
};

// One student's year in a subject: the activities of every period, the
// recuperaciones, and the final grade they make (the hand-set one beside).
struct TAnioEstudiante {
  qint32 CodEstudiante = 0;
  QString Nombre;
  TEntradasAnio Entradas;
  TFinalAnual Final;
};

// A subject's year for some of its course's students, as the rules and the
// settings read it when it was loaded.
struct TAnioAsignatura {
  qint32 CodAsignatura = 0;
  QString Nombre;
  TReglasCifra Reglas;
  TReglasAnio Anio;
  std::vector<TTareaRecuperacion> Recuperaciones;
  std::vector<TAnioEstudiante> Estudiantes; // in the order given

  // Reads the subject's activities of every period, their kinds, the
  // students' cells and hand-set grades, and computes each final grade.
  static TAnioAsignatura Lee(qint32 CodAsignatura, const TLista &estudiantes,
                             const TReglasCifra &reglas, const TReglasAnio &anio);
  // The same for the active students of the subject's course.
  static TAnioAsignatura Lee(qint32 CodCurso, qint32 CodAsignatura);
};

// A course's year: every subject, in the subjects' order, for the same
// students (the active ones, or one student for the year's report card).
struct TAnioCurso {
  qint32 CodCurso = 0;
  QString Curso;
  TReglasCifra Reglas;
  TReglasAnio Anio;
  TLista Estudiantes;
  std::vector<TAnioAsignatura> Asignaturas;

  static TAnioCurso Lee(qint32 CodCurso);
  static TAnioCurso LeeEstudiante(qint32 CodEstudiante);
  // The subjects the student at `estudiante` fails for the year, as printed.
  int Reprobadas(int estudiante) const;
};
