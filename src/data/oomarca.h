#pragma once

#include "data/datamodule.h"
#include "data/escala.h"

#include <QHash>
#include <QPair>

// Marks set beside grades ("NP", "EX"), table `marca` of the program's own.
// A cell with a mark holds no grade in `evaluacion`; a grade written there
// later wins (see Combina). On a file without the table every cell reads
// no mark.
class TDMMarca {
public:
  TMarca GetMarca(qint32 CodTarea, qint32 CodEstudiante);
  // Sets or (with TMarca::Ninguna) removes the mark of a cell; makes the
  // program's tables first in a file that lacks them.
  void SetMarca(qint32 CodTarea, qint32 CodEstudiante, TMarca Marca);
  // The marks of a task, by student.
  QHash<qint32, TMarca> MarcasTarea(qint32 CodTarea);
  // The marks in a subject's tasks of a period, by (student, task).
  QHash<QPair<qint32, qint32>, TMarca> MarcasAsignatura(qint32 CodAsignatura, int Periodo);
  // A student's marks in the tasks of a period, by task.
  QHash<qint32, TMarca> MarcasEstudiante(qint32 CodEstudiante, int Periodo);
  // Called where a task or a student goes, with its grades.
  void DeleteTarea(qint32 CodTarea);
  void DeleteEstudiante(qint32 CodEstudiante);
};

extern TDMMarca *DMMarca;
