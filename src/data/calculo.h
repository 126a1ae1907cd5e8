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

// A weight as the screen and the paper show it: a decimal comma, up to two
// decimals, none where it is whole ("60", "12,5").
QString MuestraPeso(double peso);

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
  // A recuperación: it counts in no period's figure (its grade acts on the
  // year's final grade).
  bool Recuperacion = false;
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

// ---- The year's final grade (calculoanual.cpp) -------------------------------

// How the periods make the year's grade.
enum class TCombinacionAnual : quint8 {
  Media,         // the mean of the periods' figures
  Ponderada,     // the periods weighed (TReglasAnio::PesosPeriodos)
  Continua,      // every activity of the year in one figure, kinds and weights as a period's
  UltimoPeriodo, // the last period's figure
};

// What a recuperación's grade does to what it recovers.
enum class TReglaRecuperacion : quint8 {
  Mayor,          // the higher of the two
  Reemplaza,      // always takes its place
  MayorSiReprobo, // the higher, only where the period (or kind) was failed
};

enum class TModoRedondeo : quint8 {
  MitadArriba,   // to a whole number, from a half up
  Trunca,        // to a whole number, down
  DesdeFraccion, // to a whole number, up only from the school's fraction (".7")
  Medios,        // to halves
  Escala,        // as the scale shows grades (one decimal with decimals on)
};

struct TReglaRedondeo {
  TModoRedondeo Modo = TModoRedondeo::MitadArriba;
  double Fraccion = 0.5;      // DesdeFraccion
  bool SoloAprobados = false; // below the passing grade, cut instead of rounded
};

// A word of the qualitative scale, for the grades from Desde up.
struct TNivelCualitativo {
  QString Nombre;
  QString Abreviatura;
  double Desde = 0;
};

// The Spanish levels (Insuficiente, Suficiente, Bien, Notable,
// Sobresaliente) fitted to a scale: below the passing grade, then the same
// share of the way from the passing grade to the top as on the 1-10 scale.
std::vector<TNivelCualitativo> NivelesPorDefecto(const TEscala &escala);

// The school's rules for the year's final grade.
struct TReglasAnio {
  int Periodos = 3;
  TCombinacionAnual Combinacion = TCombinacionAnual::Media;
  std::vector<double>
      PesosPeriodos; // Ponderada: one per period from the first; missing ones weigh 1
  TReglaRecuperacion Recuperacion = TReglaRecuperacion::Mayor;
  bool RecuperacionTope = false;       // a recuperación gives at most the passing grade
  std::optional<double> MinimoPeriodo; // each period must reach it
  std::optional<int> MaxReprobados;    // at most this many periods failed
  TReglaRedondeo RedondeoPeriodo;
  TReglaRedondeo RedondeoAnio;
  bool ConCualitativa = false;
  std::vector<TNivelCualitativo> Niveles; // ascending by Desde

  // From the settings and the table of levels (the Spanish levels when it
  // holds none).
  static TReglasAnio Lee(const TEscala &escala);

  // A value rounded as the rule says; the passing grade from `escala`.
  double Redondea(double valor, const TReglaRedondeo &regla, const TEscala &escala) const;
  double RedondeaPeriodo(double v, const TEscala &e) const {
    return Redondea(v, RedondeoPeriodo, e);
  }
  double RedondeaAnio(double v, const TEscala &e) const { return Redondea(v, RedondeoAnio, e); }
  // The decimals a rounded value is shown with.
  int Decimales(const TReglaRedondeo &regla, const TEscala &escala) const;
  // The level of a rounded grade; null when there are none.
  const TNivelCualitativo *Nivel(double redondeado) const;
};

// A recuperación of one student: what it recovers, and the cell.
struct TRecuperacionAnual {
  qint32 CodTarea = 0;
  int Periodo = 0;    // 0: the whole year
  qint32 CodTipo = 0; // 0: the whole period
  TCalificacion Calificacion;
};

// The activities of one student in one subject over the year.
struct TEntradasAnio {
  std::vector<std::vector<TEntradaCifra>> PorPeriodo; // [0] is period 1
  std::vector<TTipoActividad> Tipos;
  std::vector<TRecuperacionAnual> Recuperaciones;
};

struct TPeriodoAnual {
  TCifra Cifra;                       // from its activities
  std::optional<double> Valor;        // after its recuperación, unrounded
  std::optional<double> Recuperacion; // the recuperación's grade, where one counted
  bool Recuperado = false;            // the recuperación changed the figure
  bool Reprobado = false;             // Valor, rounded for periods, below the passing grade
};

struct TFinalAnual {
  std::vector<TPeriodoAnual> Periodos; // [0] is period 1
  std::optional<double> Calculada;     // unrounded; nothing when no grade counts
  // A threshold (a period below the minimum, too many failed) kept the
  // grade below the passing grade.
  bool Limitada = false;
  std::optional<double> RecuperacionAnual; // the year's recuperación, where one counted
  std::optional<double> Manual;            // set by the teacher
  QString Motivo;
  // The periods' figures are sums: neither they nor the year's grade are
  // measured against the passing grade.
  bool Suma = false;

  std::optional<double> Final() const { return Manual ? Manual : Calculada; }
};

TFinalAnual CalculaAnual(const TEntradasAnio &entradas, const TReglasCifra &reglas,
                         const TReglasAnio &anio);

// The year's grade as printed: rounded by the year's rule, with its word
// when the rules print it ("Notable (7)"). Empty for nothing.
QString MuestraAnual(std::optional<double> valor, const TReglasCifra &reglas,
                     const TReglasAnio &anio);
QString MuestraPeriodo(std::optional<double> valor, const TReglasCifra &reglas,
                       const TReglasAnio &anio);
// Whether a year's grade passes, as printed.
bool ApruebaAnio(double valor, const TReglasCifra &reglas, const TReglasAnio &anio);
// Whether the year's grade that counts (the hand-set one where there is
// one) fails; never for sums.
bool ReprobadaAnio(const TFinalAnual &final, const TReglasCifra &reglas, const TReglasAnio &anio);

// What a student who fails the year needs in a recuperación of `periodo`
// (0: of the year) to pass it under the rules: the lowest grade of the
// scale that does; nothing when none would, or when the year passes.
std::optional<double> NecesitaEnRecuperacion(const TEntradasAnio &entradas, int periodo,
                                             const TReglasCifra &reglas, const TReglasAnio &anio);
