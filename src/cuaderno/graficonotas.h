#pragma once

#include "widgets/dialogo.h"

#include <QImage>

#include <vector>

struct TCuaderno;
class QLabel;

// A histogram of one activity's grades over the whole scale: a bar per
// grade (or per tenth of the scale when it is long), the bars under the
// passing grade hatched, and the passing grade marked by a dashed line.
// Drawn alike for the screen and for paper; on paper its title starts with
// the `numero` the sheet gives the activity, so that the number can never
// be parted from its picture.
QImage HistogramaNotas(const TCuaderno &cuaderno, int tarea, QSize tamano, int numero = 0);

// A bar of the histogram: the grades from Desde up to (not including)
// Hasta, the last bar's Hasta included; those under the passing grade and
// those that reach it, drawn one on the other. The grades are those the
// statistics count: real grades, and "NP" as the minimum when the settings
// count it so.
struct TBarraHistograma {
  double Desde = 0;
  double Hasta = 0;
  int Reprobados = 0;
  int Aprobados = 0;
  int Cantidad() const { return Reprobados + Aprobados; }
};
std::vector<TBarraHistograma> BarrasHistograma(const TCuaderno &cuaderno, int tarea);

// Shows the histogram of one activity of a grade book.
class TfrmGraficoNotas : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmGraficoNotas(QWidget *padre = nullptr);

  void Muestra(const TCuaderno &cuaderno, int tarea);

private:
  QLabel *lblGrafico;
};
