#pragma once

#include "data/datamodule.h"

#include <QHash>

#include <optional>

// A year's final grade the teacher set by hand.
struct TNotaFinal {
  double Nota = 0;
  QString Motivo;
  QDate Fecha;
  bool operator==(const TNotaFinal &o) const {
    return Nota == o.Nota && Motivo == o.Motivo && Fecha == o.Fecha;
  }
};

// Hand-set final grades (table `notafinal`, the program's own). The
// calculated grade is never stored; "Volver al cálculo" deletes the row.
class TDMNotaFinal {
public:
  std::optional<TNotaFinal> GetNotaFinal(qint32 CodEstudiante, qint32 CodAsignatura);
  // Sets the grade, dated today, in place of any set before.
  void SetNotaFinal(qint32 CodEstudiante, qint32 CodAsignatura, double Nota, const QString &Motivo);
  // Back to the calculated grade.
  void VuelveAlCalculo(qint32 CodEstudiante, qint32 CodAsignatura);
  // The hand-set grades of a subject, by student.
  QHash<qint32, TNotaFinal> NotasAsignatura(qint32 CodAsignatura);
  void DeleteEstudiante(qint32 CodEstudiante);
  void DeleteAsignatura(qint32 CodAsignatura);
};

extern TDMNotaFinal *DMNotaFinal;
