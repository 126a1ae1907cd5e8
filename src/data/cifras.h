#pragma once

// The figures computed from grades. Every output that shows a student's
// figure for a subject and period (the report card, the grade book, the
// export) takes it from here.

#include "data/escala.h"

#include <optional>
#include <vector>

// A student's figure in a subject for a period, from the grades that count
// there (real grades: "not graded" is left out by the caller): their sum,
// or their average, rounded to the scale. Nothing when none counts. The
// grades are added in ascending order, so that the figure does not depend
// on the order they were read in.
std::optional<double> CifraAsignatura(std::vector<double> notas, bool sumar, const TEscala &escala);
