#pragma once

#include "data/datamodule.h"

// One student's record, as the form shows it and the import reads it.
struct TEstudiante {
  QString Paterno;
  QString Materno;
  QString Nombres;
  QString Identificacion;
  QString Genero; // "F" or "M"
  qint32 CodCurso = 0;
  bool operator==(const TEstudiante &o) const {
    return Paterno == o.Paterno && Materno == o.Materno && Nombres == o.Nombres &&
           Identificacion == o.Identificacion && Genero == o.Genero && CodCurso == o.CodCurso;
  }
};

// Students, table `estudiante`.
class TDMEstudiante {
public:
  void Insert(const TEstudiante &Estudiante);
  void Update(qint32 CodEstudiante, const TEstudiante &Estudiante);
  // Empty texts and course 0 when the student does not exist.
  TEstudiante GetDatos(qint32 CodEstudiante);
  qint32 Cantidad();
  bool TieneNotas(qint32 CodEstudiante);
  // Deletes the student and the student's grades, together; the history
  // stays.
  void Delete(qint32 CodEstudiante);
  // Given names first (NombreCompletoSQL).
  QString GetNombre(qint32 CodEstudiante);
  qint32 GetCodCurso(qint32 CodEstudiante);
  // Surnames first, as lists show it; empty when the student does not exist.
  QString GetNombreLista(qint32 CodEstudiante);
  // The course's active students, in the order of the student chooser.
  TLista GetActivos(qint32 CodCurso);
  // The course's students (full name with surnames first, and code), active
  // or not, in the order the settings ask for.
  TLista GetTabla(qint32 CodCurso);
};

// SQL for a student's name with surnames first, "Paterno Materno Nombres",
// for lists. A missing second surname or given name (NULL or empty) adds no
// blank; a missing first surname leaves the name beginning with one.
QString NombreApellidosSQL();
// SQL for a student's name with given names first, "Nombres Paterno
// Materno"; a missing part (NULL or empty) adds no blank.
QString NombreCompletoSQL();
// The ORDER BY line of student lists, in Spanish order, from the setting
// TClave::UnirApellidos: the three texts joined, or one after the other.
QString OrdenEstudiantes();

extern TDMEstudiante *DMEstudiante;
