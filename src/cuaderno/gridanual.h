#pragma once

#include "data/oonotafinal.h"

#include <QHash>
#include <QTableWidget>

struct TAnioAsignatura;

// The grid of a subject's year: a row per student with each period's
// figure, each recuperación's grade, the calculated and the hand-set final
// grade, the qualitative word, what a student who fails needs in a
// recuperación to pass, and notes (a threshold that held the grade, the
// reason of a hand-set one). No cell is edited in place: Enter or a double
// click on a row asks the window for the hand-set grade's dialog. A final
// grade under the passing grade is shaded and carries a sign, as in the
// grade book.
class TGridAnual : public QTableWidget {
  Q_OBJECT

public:
  static constexpr int colNombre = 0;

  explicit TGridAnual(QWidget *padre = nullptr);

  // Shows the year anew; `manuales` gives the hand-set grades' dates.
  void Llena(const TAnioAsignatura &anio, const QHash<qint32, TNotaFinal> &manuales);

  // Between grid positions and the year's own: -1 outside it.
  int Estudiante(int fila) const;
  int ColumnaPeriodo(int periodo) const { return periodo; } // from 1
  int ColumnaRecuperacion(int k) const { return FPeriodos + 1 + k; }
  int ColumnaCalculada() const { return FPeriodos + FRecuperaciones + 1; }
  int ColumnaFijada() const { return ColumnaCalculada() + 1; }
  int ColumnaCalificacion() const { return ColumnaCalculada() + 2; }
  int ColumnaParaAprobar() const { return ColumnaCalculada() + 3; }
  int ColumnaObservaciones() const { return ColumnaCalculada() + 4; }

signals:
  // Enter, or a double click, on a student's row.
  void FijacionPedida();

protected:
  void keyPressEvent(QKeyEvent *evento) override;
  void mouseDoubleClickEvent(QMouseEvent *evento) override;

private:
  int FEstudiantes = 0;
  int FPeriodos = 0;
  int FRecuperaciones = 0;
};
