#pragma once

#include <QString>

// The size of a generated database: a teacher's whole file, `Anios` school
// years of `CursosPorAnio` courses each, with the same subjects, activities
// and grades in every course.
struct TTamano {
  QString Nombre;  // as the table shows it
  QString Archivo; // file name, without folder
  int Anios = 1;
  int CursosPorAnio = 1;
  int AlumnosPorCurso = 35;
  int AlumnosCursoMedido = 40; // the course the benchmark works on
  int AsignaturasPorCurso = 12;
  int TareasPorAsignatura = 40;
  int Anotaciones = 500;
  // Made the way another program would make it: no index, `notas` a
  // table nothing fills, NULL where a text is optional.
  bool Ajena = false;
};

// The records the benchmark opens in a generated file: the first course of
// the current year, its first subject, an evaluated task of it, its first
// student and one of that student's observations.
struct TObjetivo {
  qint32 CodCurso = 0;
  qint32 CodAsignatura = 0;
  qint32 CodTarea = 0;
  qint32 CodEstudiante = 0;
  qint32 CodHistorial = 0;
};

// Writes the file `ruta` (replacing it) from the program's template, filled
// with realistic Spanish names, activities, grades and observations. The
// same seed gives the same file.
void GeneraBD(const QString &ruta, const TTamano &escala, quint32 semilla);

// Finds the records the benchmark opens in the open file, made by GeneraBD.
TObjetivo BuscaObjetivo();
