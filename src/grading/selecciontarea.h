#pragma once

#include "widgets/seleccion.h"

class QRadioButton;

// Chooses a task from the rows of CadenaSQL (a course's tasks, or what a
// search found), all of them or only the assigned or the evaluated ones.
class TfrmSeleccionTarea : public TfrmSeleccion {
  Q_OBJECT

public:
  explicit TfrmSeleccionTarea(QWidget *padre = nullptr);

  // Set by the caller: a statement whose rows have the columns CodTarea,
  // NombreCurso, NombreAsignatura and Descripcion, ending in its WHERE
  // clause or in one "order by" clause after it.
  TSentencia CadenaSQL;
  qint32 CodTarea = 0; // the task chosen, after OK

  // A state button was checked or unchecked: the list follows the filter.
  void radTodasChange(bool Marcado);
  // `Cadena` with `Condicion` (and its value) added to its WHERE clause:
  // before "order by" when there is one, else at the end.
  static TSentencia CompletaSQL(const TSentencia &Cadena, const QString &Condicion,
                                const QVariant &Valor);

protected:
  TSentencia Sentencia() override;
  void FijaCodigo(qint32 codigo) override { CodTarea = codigo; }

private:
  QRadioButton *radTodas;
  QRadioButton *radAsignadas;
  QRadioButton *radEvaluadas;
};

extern TfrmSeleccionTarea *frmSeleccionTarea;
