#pragma once

#include "data/datamodule.h"

// One dated observation about a student.
struct THistorial {
  qint32 CodEstudiante = 0;
  QDate Fecha;
  int Periodo = 0;
  qint32 CodCategoria = 0;
  QString Obs;
  bool operator==(const THistorial &o) const {
    return CodEstudiante == o.CodEstudiante && Fecha == o.Fecha && Periodo == o.Periodo &&
           CodCategoria == o.CodCategoria && Obs == o.Obs;
  }
};

// The students' observation history, table `historial`.
class TDMHistorial {
public:
  void Insert(const THistorial &Historial);
  void Update(qint32 CodHistorial, const THistorial &Historial);
  void Delete(qint32 CodHistorial);
  // Empty values when the observation does not exist.
  THistorial GetDatos(qint32 CodHistorial);
  qint32 Cantidad();
};

extern TDMHistorial *DMHistorial;
