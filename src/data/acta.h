#pragma once

#include "data/anual.h"
#include "data/escrituraxlsx.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// How the school's rules make the year's grade, in words for the paper
// ("Media de los periodos").
QString TextoCalculoAnual(const TReglasAnio &anio);

// The levels' abbreviations and their words ("IN Insuficiente, SU
// Suficiente…") where the rules print the levels; empty where not.
QString LeyendaNiveles(const TReglasAnio &anio);

// A subject's final grade in the record, as printed.
struct TNotaActa {
  QString Texto;               // "7", "NT (7)"; a hand-set one with its sign; empty for none
  std::optional<double> Valor; // rounded by the year's rule
  bool Manual = false;         // set by the teacher
  bool Reprobada = false;
};

struct TEstudianteActa {
  qint32 CodEstudiante = 0;
  QString Nombre;
  std::vector<TNotaActa> Notas; // in the subjects' order
  int Reprobadas = 0;           // subjects failed for the year
};

// The course's record of the year ("Acta de evaluación"): a row per active
// student, a column per subject with the final grade, the subjects failed.
struct TActa {
  qint32 CodCurso = 0;
  QString Curso;
  TReglasCifra Reglas;
  TReglasAnio Anio;
  QStringList Lineas; // the school's identification lines, as the settings hold them
  QStringList Asignaturas;
  std::vector<TEstudianteActa> Estudiantes;

  static TActa De(const TAnioCurso &curso);
  static TActa Lee(qint32 CodCurso) { return De(TAnioCurso::Lee(CodCurso)); }

  // Some grade was set by hand: the record explains the sign.
  bool ConManual() const;
  // The decimals the grades are printed with.
  int Decimales() const;
  // The passing grade, as the paper shows it.
  QString NotaAprobacion() const;
};

// The record's workbook: one sheet laid out for paper (title lines, the
// header row, a row per student, the legend and the place to sign). A grade
// is a number (a hand-set one shows its sign after it; one under the passing
// grade is shaded and bold), or, where the rules print the qualitative
// level, its text as printed.
QList<THojaLibro> LibroActa(const TActa &acta);

// Writes the record's workbook to `destino`, replacing what is there only
// once the whole file is written. Throws ErrorBD with a message for the
// teacher and the cause under its details.
void GuardaActaXlsx(const TActa &acta, const QString &destino);
