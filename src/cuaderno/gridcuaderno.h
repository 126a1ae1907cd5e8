#pragma once

#include "data/escala.h"
#include "grading/gridcalificaciones.h"

struct TCuaderno;

// The grid of a grade book: a row per student (the name, a grade per
// activity, the student's figure) and, below, a row per statistic of each
// activity. Only the grades are editable. A grade under the passing grade
// is shaded and carries a sign, so that the mark survives black-and-white
// print and colour blindness alike.
class TGridCuaderno : public TGridCalificaciones {
  Q_OBJECT

public:
  static constexpr int colNombre = 0;
  static constexpr int FilasPie = 6; // mean, median, lowest, highest, passing, not graded

  explicit TGridCuaderno(QWidget *padre = nullptr);

  // Shows the grade book anew; no cell is marked.
  void Llena(const TCuaderno &cuaderno);
  // Shows again what depends on one grade: the student's figure, the
  // activity's statistics and the grade's own shading.
  void Actualiza(const TCuaderno &cuaderno, int estudiante, int tarea);

  // Between grid positions and the grade book's own: -1 outside it.
  static int Columna(int tarea) { return tarea + 1; }
  int Tarea(int columna) const;
  int Estudiante(int fila) const;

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
  void Sombrea(int fila, int columna);

  int FEstudiantes = 0;
  int FTareas = 0;
  TEscala FEscala;
  QStringList FTitulos; // each activity's whole title
};
