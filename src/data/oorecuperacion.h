#pragma once

#include "data/datamodule.h"

#include <QHash>

#include <optional>

// What an activity recovers: a period of its subject (0: the whole year),
// or only one kind of activity in it.
struct TRecuperacion {
  int Periodo = 0;
  qint32 CodTipo = 0; // 0: the whole period
  bool operator==(const TRecuperacion &o) const {
    return Periodo == o.Periodo && CodTipo == o.CodTipo;
  }
};

// Activities that are recuperaciones (table `recuperacion`, the program's
// own). On a file without it no activity is one.
class TDMRecuperacion {
public:
  std::optional<TRecuperacion> GetRecuperacion(qint32 CodTarea);
  // Marks the task as a recuperación, or (nothing) as an ordinary activity.
  void SetRecuperacion(qint32 CodTarea, const std::optional<TRecuperacion> &Recuperacion);
  // The recuperaciones among a subject's tasks, by task.
  QHash<qint32, TRecuperacion> RecuperacionesAsignatura(qint32 CodAsignatura);
  // The tasks of a course's subjects in a period that are recuperaciones:
  // they count in no period's figure.
  QSet<qint32> TareasRecuperacionCurso(qint32 CodCurso, int Periodo);
  void DeleteTarea(qint32 CodTarea);
};

extern TDMRecuperacion *DMRecuperacion;
