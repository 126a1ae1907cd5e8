#pragma once

#include <QString>

#include <optional>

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
  // At or above the passing grade: the one test of "this grade passes".
  bool Aprueba(double nota) const;
  bool NoCalificada(std::optional<double> nota) const;
  // The grade as the screen and the paper show it: a decimal comma and one
  // decimal with decimals on; the whole part, cut toward zero, without.
  // Empty when not graded.
  QString Muestra(std::optional<double> nota) const;
  // A typed or pasted grade stored with the precision the scale shows.
  double Redondea(double nota) const;

  // Reads what the teacher typed or pasted, with a point or a comma.
  // Empty text reads as "not graded"; false when the text is no number.
  bool Interpreta(const QString &texto, std::optional<double> &nota) const;
  // What a grade grid takes from a typed or pasted cell: false when it is
  // no number or lies outside the scale; `nota` empty when it leaves the
  // student not graded (empty, or 0 while the minimum is above 0).
  bool Acepta(const QString &texto, std::optional<double> &nota) const;
};
