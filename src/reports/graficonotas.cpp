/*
 * Counts the grades of one task into bars, paints them as a histogram and shows the picture in a
 * dialog. BarrasHistograma does the counting, HistogramaNotas turns its result into an image, and
 * TfrmGraficoNotas::Muestra puts that image in the dialog's label. The two functions keep nothing
 * between calls, so a changed gradebook shows only after another call to Muestra. `tarea` has to
 * be a valid index both in the tasks and in each student's grades.
 */
#include "reports/graficonotas.h"

#include "base/recursos.h"
#include "data/cuaderno.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

std::vector<TBarraHistograma> BarrasHistograma(const TCuaderno &cuaderno, int tarea) {
  const TEscala &escala = cuaderno.Escala;
  const double rango = escala.Maxima - escala.Minima;
  // A short whole-number scale (1 to 7, 0 to 10, 0 to 20) gets a bar per
  // grade; a long one (0 to 100) a bar per tenth of it.
  const bool porNota = rango <= 20 && std::floor(escala.Minima) == escala.Minima;
  // From 1 to 7 the range is 6, which gives 7 bars of width 1; from 0 to 100 it gives 10 bars of
  // width 10. An empty or inverted scale gets a single bar, which also keeps the width from being
  // zero.
  const int cuantas = rango <= 0 ? 1 : porNota ? int(std::floor(rango)) + 1 : 10;
  const double ancho = porNota || rango <= 0 ? 1 : rango / cuantas;
  std::vector<TBarraHistograma> barras(std::size_t(std::max(cuantas, 1)));
  for (int i = 0; i < cuantas; ++i) {
    barras[i].Desde = escala.Minima + i * ancho;
    barras[i].Etiqueta = porNota
                             ? escala.Muestra(barras[i].Desde)
                             : QStringLiteral("%1–%2").arg(escala.Muestra(barras[i].Desde),
                                                           escala.Muestra(barras[i].Desde + ancho));
  }
  for (const TEstudianteCuaderno &estudiante : cuaderno.Estudiantes) {
    const std::optional<double> nota = estudiante.Notas.at(tarea);
    // A student without a grade counts in no bar, not even the lowest.
    if (!nota)
      continue;
    // A grade stored outside the scale counts in the bar at its end.
    const int i = int(std::floor((*nota - escala.Minima) / ancho + 1e-9));
    // The small addition above keeps a grade that the division leaves a hair under a boundary from
    // dropping a bar. On 0 to 100, a grade of 100 gives index 10 and is brought back to 9, the
    // last bar.
    ++barras[std::clamp(i, 0, cuantas - 1)].Cantidad;
  }
  return barras;
}

QImage HistogramaNotas(const TCuaderno &cuaderno, int tarea, QSize tamano) {
  QImage imagen(tamano, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so it is filled before anything is drawn.
  imagen.fill(Qt::white);
  QPainter pintor(&imagen);
  pintor.setRenderHint(QPainter::Antialiasing);
  QFont letra = pintor.font();
  letra.setPixelSize(std::max(10, tamano.height() / 22));
  pintor.setFont(letra);
  const QFontMetrics medidas(letra);
  const int alto = medidas.height();

  const TTareaCuaderno &t = cuaderno.Tareas.at(tarea);
  const QRect titulo(0, 4, tamano.width(), alto);
  // Line breaks in the description become spaces, because the title has room for one line only.
  pintor.drawText(titulo, Qt::AlignHCenter,
                  medidas.elidedText(t.Descripcion.simplified(), Qt::ElideRight, tamano.width()));

  const std::vector<TBarraHistograma> barras = BarrasHistograma(cuaderno, tarea);
  int mayor = 0;
  for (const TBarraHistograma &b : barras)
    mayor = std::max(mayor, b.Cantidad);
  // Room on the left for the axis name, turned on its side, and for counts of three digits.
  const int izquierda = medidas.horizontalAdvance(QStringLiteral("000")) + alto + 8;
  // One line stays free above for the count over the tallest bar, and about three below for the
  // grades and the axis name.
  const QRect area(izquierda, titulo.bottom() + alto, tamano.width() - izquierda - 12,
                   tamano.height() - titulo.bottom() - 4 * alto - 8);

  // Axes, the count's marks and the axes' names.
  pintor.setPen(Qt::black);
  pintor.drawLine(area.bottomLeft(), area.bottomRight());
  pintor.drawLine(area.bottomLeft(), area.topLeft());
  const int paso = std::max(1, int(std::ceil(mayor / 5.0)));
  // The top is the largest count rounded up to a whole step, with at most five steps. A largest
  // count of 13 gives steps of 3 and a top of 15. With no grades the top is 1, so the divisions by
  // it still work.
  const int tope = std::max(1, (mayor + paso - 1) / paso * paso);
  for (int v = 0; v <= tope; v += paso) {
    const int y = area.bottom() - int(double(v) / tope * area.height());
    pintor.drawLine(area.left() - 4, y, area.left(), y);
    pintor.drawText(QRect(alto, y - alto / 2, izquierda - alto - 6, alto),
                    Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
  }
  pintor.save();
  // After the turn, x runs up the page, so the text's width is the height of the area, centred on
  // its middle.
  pintor.translate(2, area.center().y());
  pintor.rotate(-90);
  pintor.drawText(QRect(-area.height() / 2, 0, area.height(), alto), Qt::AlignCenter,
                  stGraficoEjeEstudiantes);
  pintor.restore();
  pintor.drawText(QRect(area.left(), area.bottom() + alto + 4, area.width(), alto),
                  Qt::AlignHCenter, stGraficoEjeNotas);

  // The bars: under the passing grade hatched as well as coloured, so that
  // a black-and-white sheet still tells them apart.
  const TEscala &escala = cuaderno.Escala;
  const double ancho = double(area.width()) / barras.size();
  for (std::size_t i = 0; i < barras.size(); ++i) {
    const QRectF columna(area.left() + i * ancho, area.top(), ancho, area.height());
    // The same scale as the marks of the axis, so a bar's top lines up with its count.
    const double altura = double(barras[i].Cantidad) / tope * area.height();
    const QRectF barra(columna.left() + ancho * 0.15, area.bottom() - altura, ancho * 0.7, altura);
    // The bar's lower end decides for the whole bar: with a passing grade of 55 on 0 to 100, the
    // bar from 50 to 60 is hatched.
    const bool reprobado = barras[i].Desde < escala.Aprobacion - 1e-9;
    pintor.setPen(QPen(Qt::black, 1));
    pintor.setBrush(reprobado ? QColor(235, 120, 110) : QColor(110, 160, 220));
    if (altura > 0)
      pintor.drawRect(barra);
    if (reprobado && altura > 0) {
      // The pattern paints only its lines, so the colour drawn before shows between them.
      pintor.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
      pintor.drawRect(barra);
    }
    pintor.setBrush(Qt::NoBrush);
    if (barras[i].Cantidad > 0)
      pintor.drawText(QRectF(columna.left(), barra.top() - alto, ancho, alto), Qt::AlignCenter,
                      QString::number(barras[i].Cantidad));
    pintor.drawText(QRectF(columna.left(), area.bottom() + 2, ancho, alto), Qt::AlignCenter,
                    medidas.elidedText(barras[i].Etiqueta, Qt::ElideRight, int(ancho)));
  }
  if (mayor == 0)
    pintor.drawText(area, Qt::AlignCenter, stGraficoSinNotas);

  // The passing grade, where it falls on the scale.
  const double rango = escala.Maxima - escala.Minima;
  // The width in grades comes from the first two bars, hence the need for two. On 1 to 7 with a
  // passing grade of 4, the position is 3 bars, the left edge of the bar for 4.
  if (rango > 0 && barras.size() > 1) {
    const double anchoBarra = barras[1].Desde - barras[0].Desde;
    const double posicion = (escala.Aprobacion - escala.Minima) / anchoBarra;
    const int x = area.left() + int(posicion * ancho);
    pintor.setPen(QPen(Qt::black, 2, Qt::DashLine));
    pintor.drawLine(x, area.top(), x, area.bottom());
    pintor.drawText(QRect(x + 4, area.top(), area.right() - x, alto), Qt::AlignLeft,
                    stGraficoAprobacion.arg(escala.Muestra(escala.Aprobacion)));
  }
  return imagen;
}

TfrmGraficoNotas::TfrmGraficoNotas(QWidget *padre) : TDialogo(padre) {
  setObjectName(QStringLiteral("frmGraficoNotas"));
  setWindowTitle(stGraficoTitulo);
  lblGrafico = new QLabel(this);
  lblGrafico->setObjectName(QStringLiteral("lblGrafico"));
  auto *cerrar = CreaBoton("btnCerrar", QStringLiteral("&Cerrar"));
  cerrar->setDefault(true);
  auto *botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(cerrar);
  auto *capa = new QVBoxLayout(this);
  capa->addWidget(lblGrafico);
  capa->addLayout(botones);
  connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
  TamanoFijo();
}

// Paints the histogram anew and replaces the one shown before. The accessible name carries the
// task's description, since the text inside the picture is only pixels to a screen reader.
void TfrmGraficoNotas::Muestra(const TCuaderno &cuaderno, int tarea) {
  const QImage imagen = HistogramaNotas(cuaderno, tarea, QSize(560, 360));
  lblGrafico->setPixmap(QPixmap::fromImage(imagen));
  lblGrafico->setAccessibleName(stGraficoTitulo + QStringLiteral(": ") +
                                cuaderno.Tareas.at(tarea).Descripcion.simplified());
}
