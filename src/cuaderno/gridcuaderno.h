#pragma once

#include "data/escala.h"
#include "grading/gridcalificaciones.h"

struct TCuaderno;

// The grid of a grade book: a row per student (the name, a cell per
// activity, the student's figure and, when the subject is weighted, each
// kind's mean) and, below, a row per statistic of each activity. Only the
// cells of the activities are editable. A grade under the passing grade is
// shaded and carries a sign, so that the mark survives black-and-white
// print and colour blindness alike; "NP" and "EX" are marks, never shaded.
class TGridCuaderno : public TGridCalificaciones {
  Q_OBJECT

public:
  static constexpr int colNombre = 0;
  // Mean, median, lowest, highest, passing, not graded, "NP", exento.
  static constexpr int FilasPie = 8;

  explicit TGridCuaderno(QWidget *padre = nullptr);

  // Shows the grade book anew; no cell is marked.
  void Llena(const TCuaderno &cuaderno);
  // Shows again what depends on one cell: the student's figure and kinds'
  // means, the activity's statistics and the cell's own shading.
  void Actualiza(const TCuaderno &cuaderno, int estudiante, int tarea);

  // Between grid positions and the grade book's own: -1 outside it.
  static int Columna(int tarea) { return tarea + 1; }
  int Tarea(int columna) const;
  int Estudiante(int fila) const;
  // The figure's column, and the first kind's (the kinds follow it).
  int ColumnaCifra() const { return FTareas + 1; }
  int ColumnaTipo(int tipo) const { return FTareas + 2 + tipo; }

  // The grid's height that shows every row, the statistics included.
  int AltoCompleto() const;

protected:
  void Marca(int fila, int columna, bool modificada) override;
  void resizeEvent(QResizeEvent *evento) override;

private:
  // The activities' columns share the width the grid has: each as wide as
  // its title when they fit, the longest ones cut to an equal share when
  // they do not, none narrower than ANCHO_TAREA (the grid then scrolls).
  void ReparteAncho();
  void MuestraCifra(const TCuaderno &cuaderno, int estudiante);
  void MuestraEstadistica(const TCuaderno &cuaderno, int tarea);
  // The shading of a cell from what it shows now, typed or loaded.
  void Sombrea(int fila, int columna);

  int FEstudiantes = 0;
  int FTareas = 0;
  int FTipos = 0; // kinds' columns: the subject's kinds when weighted
  TEscala FEscala;
  QStringList FTitulos;     // each activity's whole title
  QStringList FTiposTareas; // each activity's kind, when weighted
};
