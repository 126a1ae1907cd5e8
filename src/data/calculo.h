#pragma once

// The one calculation of the figures a teacher sees and prints: a student's
// figure in a subject and period (sum, average, or weighted by kinds of
// activity), whether it passes, a column's statistics, the general average
// of a report card. Every output takes its figures from here; none adds,
// averages, rounds or compares with the passing grade by itself.
//
// Inside, everything is kept in full precision; a value is rounded once,
// by the scale, when it is shown or compared with the passing grade.

#include "data/escala.h"

#include <QString>

#include <optional>
#include <vector>

// A kind of activity ("Exámenes", "Trabajos") and its weight, a percentage,
// in the figure of a subject.
struct TTipoActividad {
  qint32 CodTipo = 0;
  QString Nombre;
  double Peso = 0;
};

// How figures are made, as the settings say.
struct TReglasCifra {
  TEscala Escala;
  bool Sumar = false;        // TClave::SumarNotas: the sum of the grades, else their average
  bool Ponderar = false;     // TClave::Ponderar: weighted by kinds where the subject has kinds
  bool NPComoMinima = false; // TClave::NoPresentado: "NP" counts as the minimum, else left out

  static TReglasCifra Lee();

  // Whether a subject's figure is a sum (not measured against the passing
  // grade): summing, and not weighted.
  bool EsSuma(bool ponderada) const { return Sumar && !ponderada; }
  // A value at or above the passing grade, as shown (rounded by the scale).
  bool Aprueba(double valor) const { return Escala.Aprueba(valor); }
  // A figure as the screen and the paper show it: the scale's decimals, a
  // decimal comma, rounded once. Empty for nothing. Unlike a grade, a
  // figure of 0 is shown.
  QString Muestra(std::optional<double> valor) const;
};

// A cell as it is stored: the grade read from `evaluacion` (nothing when
// there is none) and the mark set beside it. A real grade wins over the
// mark; a stored 0 while the minimum is above 0 is no grade.
TCalificacion Combina(std::optional<double> guardada, TMarca marca, const TEscala &escala);

// One activity of a student, as the figure reads it.
struct TEntradaCifra {
  TCalificacion Calificacion;
  qint32 CodTipo = 0; // its kind; 0 for none
  double Peso = 1;    // its weight inside its kind
};

// A kind's part of a weighted figure.
struct TParcialTipo {
  TTipoActividad Tipo;
  std::optional<double> Media; // the weighted mean of its counted grades; nothing when none
  int Contadas = 0;
};

enum class TEstadoCifra : quint8 {
  Aprobado,
  Reprobado,
  SinNotas, // no counted grade: the figure reads 0
  Suma,     // a sum, not measured against the passing grade
};

struct TCifra {
  // Nothing when no grade counts.
  std::optional<double> Valor;
  // Weighted by the subject's kinds (which Tipos lists, in their order).
  bool Ponderada = false;
  std::vector<TParcialTipo> Tipos;
  int Contadas = 0;      // grades in the figure ("NP" as the minimum included)
  int NoPresentadas = 0; // "NP", counted or not
  int Exentas = 0;
  int SinCalificar = 0;
  // Weighted: real grades of activities without a kind, which do not count.
  int SinTipo = 0;
};

// A student's figure from the entries of one subject and period. `tipos`
// are the subject's kinds (none: the sum or the average). Weighted: per
// kind, the mean of its counted grades weighed by each activity's weight;
// then the mean of the kinds that hold counted grades, each by its weight
// (an empty kind does not pull the figure down; an exento is in neither
// part).
TCifra CalculaCifra(const std::vector<TEntradaCifra> &entradas,
                    const std::vector<TTipoActividad> &tipos, const TReglasCifra &reglas);
TEstadoCifra Estado(const TCifra &cifra, const TReglasCifra &reglas);
// "Aprobado", "Reprobado", "Sin notas"; empty for a sum.
QString TextoEstado(TEstadoCifra estado);

// What a column of grades adds up to: what counts as in a figure (real
// grades, and "NP" as the minimum when it counts), the rest counted apart.
struct TEstadistica {
  std::optional<double> Media;
  std::optional<double> Mediana;
  std::optional<double> Minima;
  std::optional<double> Maxima;
  int Contadas = 0;
  int Aprobados = 0; // counted values that pass, as shown
  int NoPresentadas = 0;
  int Exentas = 0;
  int SinCalificar = 0;
};

TEstadistica CalculaEstadistica(const std::vector<TCalificacion> &columna,
                                const TReglasCifra &reglas);

// The general average of a report card: the mean of the figures of the
// subjects that have one, each as it is printed (rounded). Nothing for sums
// and when no subject has a figure.
std::optional<double> PromedioGeneral(const std::vector<TCifra> &asignaturas,
                                      const TReglasCifra &reglas);
