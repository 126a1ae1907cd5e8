/*
 * Turns a list of grades into one figure, rounding only once, at the end.
 */
#include "data/cifras.h"

#include <algorithm>

std::optional<double> CifraAsignatura(std::vector<double> notas, bool sumar,
                                      const TEscala &escala) {
  // Past this point the average cannot divide by zero.
  if (notas.empty())
    return std::nullopt;
  std::sort(notas.begin(), notas.end());
  double total = 0;
  for (const double nota : notas)
    total += nota;
  return escala.Redondea(sumar ? total : total / double(notas.size()));
}
