#include "cuaderno/graficonotas.h"

#include "base/recursos.h"
#include "data/cuaderno.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The step of the bars: a grade each on a short whole-number scale (1 to 7,
// 0 to 10, 0 to 20), else a round tenth or so of the scale (10 on 0 to 100).
double Paso(const TEscala &escala) {
  const double rango = escala.Maxima - escala.Minima;
  if (rango <= 20 && std::floor(escala.Minima) == escala.Minima)
    return 1;
  const double crudo = rango / 10;
  const double potencia = std::pow(10.0, std::floor(std::log10(crudo)));
  for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (crudo <= factor * potencia + 1e-9)
      return factor * potencia;
  return 10 * potencia;
}

} // namespace

std::vector<TBarraHistograma> BarrasHistograma(const TCuaderno &cuaderno, int tarea) {
  const TEscala &escala = cuaderno.Escala();
  const double paso = Paso(escala);
  // A bar per grade starts at the scale's minimum; ranges start at a
  // multiple of the step, so that they read "10 to 20", not "1 to 10.9".
  const double inicio = paso == 1 ? escala.Minima : std::floor(escala.Minima / paso) * paso;
  const int cuantas =
      std::max(1, int(std::floor((escala.Maxima - inicio) / paso + 1e-9)) + (paso == 1 ? 1 : 0));
  std::vector<TBarraHistograma> barras(std::size_t(cuantas), TBarraHistograma{});
  for (int i = 0; i < cuantas; ++i) {
    barras[i].Desde = inicio + i * paso;
    barras[i].Hasta = barras[i].Desde + paso;
  }
  // What the statistics count: the real grades, and "NP" at the minimum
  // where the settings count it so; never an exento or a cell not graded.
  for (int e = 0; e < int(cuaderno.Estudiantes.size()); ++e) {
    const std::optional<double> nota = cuaderno.Contada(e, tarea);
    if (!nota)
      continue;
    // A grade stored outside the scale counts in the bar at its end.
    const int i = std::clamp(int(std::floor((*nota - inicio) / paso + 1e-9)), 0, cuantas - 1);
    if (!escala.Aprueba(*nota))
      ++barras[i].Reprobados;
    else
      ++barras[i].Aprobados;
  }
  return barras;
}

QImage HistogramaNotas(const TCuaderno &cuaderno, int tarea, QSize tamano, int numero) {
  QImage imagen(tamano, QImage::Format_RGB32);
  imagen.fill(Qt::white);
  QPainter pintor(&imagen);
  pintor.setRenderHint(QPainter::Antialiasing);
  QFont letra = pintor.font();
  letra.setPixelSize(std::max(10, tamano.height() / 24));
  pintor.setFont(letra);
  const QFontMetrics medidas(letra);
  const int alto = medidas.height();
  const TEscala &escala = cuaderno.Escala();

  const TTareaCuaderno &t = cuaderno.Tareas.at(tarea);
  const QRect titulo(0, 4, tamano.width(), alto);
  const QString nombre =
      (numero > 0 ? QStringLiteral("%1. ").arg(numero) : QString()) + t.Descripcion.simplified();
  pintor.drawText(titulo, Qt::AlignHCenter,
                  medidas.elidedText(nombre, Qt::ElideRight, tamano.width()));

  const std::vector<TBarraHistograma> barras = BarrasHistograma(cuaderno, tarea);
  int mayor = 0;
  for (const TBarraHistograma &b : barras)
    mayor = std::max(mayor, b.Cantidad());
  // A bar per grade is named by its grade, under it; ranges by their
  // bounds, under the bars' edges, the last one under the axis' end, with
  // room for it to the right ("100,0", not "100,").
  const bool porNota =
      barras.front().Hasta - barras.front().Desde == 1 && barras.front().Desde == escala.Minima;
  const auto rotulo = [&](double valor) {
    return porNota ? QLocale(QLocale::Spanish).toString(valor, 'f', 0) : escala.Muestra(valor);
  };
  const int derecha =
      porNota ? 16 : std::max(16, medidas.horizontalAdvance(rotulo(barras.back().Hasta)) / 2 + 6);
  const int izquierda = medidas.horizontalAdvance(QStringLiteral("000")) + alto + 8;
  const QRect area(izquierda, titulo.bottom() + alto + 4, tamano.width() - izquierda - derecha,
                   tamano.height() - titulo.bottom() - 4 * alto - 12);

  // Axes, the count's marks and the axes' names.
  pintor.setPen(Qt::black);
  pintor.drawLine(area.bottomLeft(), area.bottomRight());
  pintor.drawLine(area.bottomLeft(), area.topLeft());
  const int paso = std::max(1, int(std::ceil(mayor / 5.0)));
  const int tope = std::max(1, (mayor + paso - 1) / paso * paso);
  for (int v = 0; v <= tope; v += paso) {
    const int y = area.bottom() - int(double(v) / tope * area.height());
    pintor.drawLine(area.left() - 4, y, area.left(), y);
    pintor.drawText(QRect(alto, y - alto / 2, izquierda - alto - 6, alto),
                    Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
  }
  pintor.save();
  pintor.translate(2, area.center().y());
  pintor.rotate(-90);
  pintor.drawText(QRect(-area.height() / 2, 0, area.height(), alto), Qt::AlignCenter,
                  stGraficoEjeEstudiantes);
  pintor.restore();
  const QRect pie(area.left(), area.bottom() + alto + 6, area.width(), alto);
  pintor.drawText(pie, Qt::AlignHCenter, stGraficoEjeNotas);

  // The bars: the part under the passing grade hatched as well as
  // coloured, so that a black-and-white sheet still tells them apart.
  const double ancho = double(area.width()) / barras.size();
  const double escalaY = double(area.height()) / tope;
  for (std::size_t i = 0; i < barras.size(); ++i) {
    const TBarraHistograma &b = barras[i];
    const double x = area.left() + i * ancho;
    const double bajo = b.Reprobados * escalaY;
    const double sobre = b.Aprobados * escalaY;
    const QRectF reprobados(x + ancho * 0.15, area.bottom() - bajo, ancho * 0.7, bajo);
    const QRectF aprobados(x + ancho * 0.15, reprobados.top() - sobre, ancho * 0.7, sobre);
    pintor.setPen(QPen(Qt::black, 1));
    if (b.Aprobados > 0) {
      pintor.setBrush(QColor(110, 160, 220));
      pintor.drawRect(aprobados);
    }
    if (b.Reprobados > 0) {
      pintor.setBrush(QColor(235, 120, 110));
      pintor.drawRect(reprobados);
      pintor.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
      pintor.drawRect(reprobados);
    }
    pintor.setBrush(Qt::NoBrush);
    if (b.Cantidad() > 0)
      pintor.drawText(QRectF(x, aprobados.top() - alto, ancho, alto), Qt::AlignCenter,
                      QString::number(b.Cantidad()));
    pintor.drawText(QRectF(porNota ? x : x - ancho / 2, area.bottom() + 2, ancho, alto),
                    Qt::AlignCenter, rotulo(b.Desde));
  }
  if (!porNota)
    pintor.drawText(QRectF(area.right() - ancho / 2, area.bottom() + 2, ancho, alto),
                    Qt::AlignCenter, rotulo(barras.back().Hasta));
  if (mayor == 0)
    pintor.drawText(area, Qt::AlignCenter, stGraficoSinNotas);

  // The passing grade, where it falls on the axis, and its name below.
  const double unidad = ancho / (barras.front().Hasta - barras.front().Desde);
  const int xAprobacion = area.left() + int((escala.Aprobacion - barras.front().Desde) * unidad);
  pintor.setPen(QPen(Qt::black, 2, Qt::DashLine));
  if (xAprobacion >= area.left() && xAprobacion <= area.right())
    pintor.drawLine(xAprobacion, area.top(), xAprobacion, area.bottom());
  const QString leyenda = stGraficoAprobacion.arg(escala.Muestra(escala.Aprobacion));
  const int anchoLeyenda = medidas.horizontalAdvance(leyenda);
  pintor.drawLine(pie.right() - anchoLeyenda - 34, pie.center().y(), pie.right() - anchoLeyenda - 8,
                  pie.center().y());
  pintor.setPen(Qt::black);
  pintor.drawText(pie, Qt::AlignRight, leyenda);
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

void TfrmGraficoNotas::Muestra(const TCuaderno &cuaderno, int tarea) {
  const QImage imagen = HistogramaNotas(cuaderno, tarea, QSize(560, 360));
  lblGrafico->setPixmap(QPixmap::fromImage(imagen));
  lblGrafico->setAccessibleName(stGraficoTitulo + QStringLiteral(": ") +
                                cuaderno.Tareas.at(tarea).Descripcion.simplified());
}
