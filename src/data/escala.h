#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// A mark the teacher sets in a cell instead of a grade.
enum class TMarca : quint8 {
  Ninguna,
  NoPresentado, // "NP": the student did not hand it in
  Exento,       // "EX": the student is excused; never counted
};

// What a cell of a grading window holds: a real grade, a mark, or neither
// (not graded).
struct TCalificacion {
  std::optional<double> Nota; // a real grade; a cell with one has no mark
  TMarca Marca = TMarca::Ninguna;

  bool Vacia() const { return !Nota && Marca == TMarca::Ninguna; }
  bool operator==(const TCalificacion &o) const { return Nota == o.Nota && Marca == o.Marca; }
  bool operator!=(const TCalificacion &o) const { return !(*this == o); }
};

// How a mark is typed, shown and stored: "NP", "EX"; empty for none.
QString TextoMarca(TMarca marca);
// A stored or typed mark: "NP", "EX" in any letter case, "*" for exento.
std::optional<TMarca> LeeMarca(const QString &texto);

// The one reading of a grade stored in `evaluacion.Nota`: a number, or a
// text with a decimal point or comma (files made elsewhere keep '7,5').
// Nothing for NULL or a text that is no number.
std::optional<double> LeeNotaGuardada(const QVariant &valor);

// The grade scale, as the settings give it: the one place that says which
// grades are admitted, how a grade is shown and how a typed or pasted one
// is rounded. Every window that shows, checks or prints a grade reads it
// from here.
//
// "Not graded" is a student without a grade, or, while the minimum is
// above 0, a stored 0 (what older files hold for "no grade yet"). It shows
// empty and never counts. With a minimum of 0, a 0 is a real grade.
struct TEscala {
  double Minima = 0;
  double Maxima = 0;
  double Aprobacion = 0;
  bool Decimales = false; // one decimal place; otherwise whole grades

  // The scale stored in the settings (bounds kept in tenths).
  static TEscala Lee();

  int Precision() const { return Decimales ? 1 : 0; }
  // Within the bounds (a grade, not "not graded").
  bool Admitida(double nota) const;
  // At or above the passing grade as shown (rounded): the one test of "this
  // grade passes".
  bool Aprueba(double nota) const;
  bool NoCalificada(std::optional<double> nota) const;
  // The grade as the screen and the paper show it: a decimal comma and one
  // decimal with decimals on, a whole number without, rounded half up.
  // Empty when not graded.
  QString Muestra(std::optional<double> nota) const;
  // A cell's content as shown: the grade, or its mark ("NP", "EX").
  QString Muestra(const TCalificacion &calificacion) const;
  // A value rounded to the precision the scale shows, half up. A value a
  // hair's breadth from a half (4.95 read back as 4.94999...) rounds as the
  // decimal value it stands for, whatever the order of the sum behind it.
  double Redondea(double nota) const;

  // Reads what the teacher typed or pasted, with a point or a comma.
  // Empty text reads as "not graded"; false when the text is no number.
  bool Interpreta(const QString &texto, std::optional<double> &nota) const;
  // What a grade grid takes from a typed or pasted cell: false when it is
  // no number or lies outside the scale; `nota` empty when it leaves the
  // student not graded (empty, or 0 while the minimum is above 0).
  bool Acepta(const QString &texto, std::optional<double> &nota) const;
  // The same, for a cell that also takes a mark ("NP", "EX", "*").
  bool Acepta(const QString &texto, TCalificacion &calificacion) const;
};
