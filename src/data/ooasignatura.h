#pragma once

#include "data/datamodule.h"

// Subjects of each course, table `asignatura`.
class TDMAsignatura {
public:
  // The course's subjects, active or not, by Orden then name.
  TLista GetTabla(qint32 CodCurso);
  void Insert(qint32 CodCurso, const QString &Nombre, qint16 Orden);
  void Update(qint32 CodAsignatura, const QString &Nombre, qint16 Orden);
  void Delete(qint32 CodAsignatura);
  // True when students have grades in the subject.
  bool ExistenNotas(qint32 CodAsignatura);
  // The course's active subjects by Orden then code, for a drop-down list.
  TLista ListaCombo(qint32 CodCurso);
  QString GetNombre(qint32 CodAsignatura);
};

extern TDMAsignatura *DMAsignatura;
