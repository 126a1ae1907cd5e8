#pragma once

#include "data/datamodule.h"

// Courses, table `curso`.
class TDMCurso {
public:
  qint32 Cantidad();
  // All courses, active or not, by Orden then name.
  TLista GetTabla();
  void Insert(const QString &Nombre, qint16 Orden);
  void Update(qint32 CodCurso, const QString &Nombre, qint16 Orden);
  void Delete(qint32 CodCurso);
  // Students enrolled, active or not.
  qint16 CantidadInscritos(qint32 CodCurso);
  QString GetNombre(qint32 CodCurso);
  QString GetCursoEstudiante(qint32 CodEstudiante);
  // All courses, active or not, by Orden then code: what the course
  // drop-down lists show.
  TLista ListaCombo();
  // The active courses (Nombre, CodCurso) by Orden then code: the course
  // chooser's list.
  TSentencia SQLSeleccion() const;
};

extern TDMCurso *DMCurso;
