#include "cuaderno/gridcuaderno.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "data/cuaderno.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QColor ROJO_CLARO(255, 214, 208);
const QColor GRIS_PIE(232, 232, 232);
constexpr int ROL_REPROBADO = Qt::UserRole + 1;
// An activity's column: never narrower than a grade needs, never wider than
// a title is worth beside its grades (the whole title is in its tip); the
// room around a title in its header.
constexpr int ANCHO_TAREA = 74;
constexpr int ANCHO_TAREA_MAXIMO = 260;
constexpr int MARGEN_TITULO = 14;

// The sign drawn beside a grade under the passing grade.
QIcon IconoReprobado() {
  static const QIcon icono = [] {
    QPixmap dibujo(12, 12);
    dibujo.fill(Qt::transparent);
    QPainter pintor(&dibujo);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(150, 20, 10));
    pintor.drawPolygon(QPolygonF{{1, 3}, {11, 3}, {6, 11}});
    return QIcon(dibujo);
  }();
  return icono;
}

QTableWidgetItem *CeldaFija(const QString &texto, const QColor &fondo = QColor()) {
  auto *celda = new QTableWidgetItem(texto);
  celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (fondo.isValid())
    celda->setBackground(fondo);
  return celda;
}

QString Estadistico(std::optional<double> valor) {
  return valor ? QLocale(QLocale::Spanish).toString(*valor, 'f', 1) : QString();
}

} // namespace

TGridCuaderno::TGridCuaderno(QWidget *padre) : TGridCalificaciones(0, padre) {
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  horizontalHeader()->setDefaultSectionSize(ANCHO_TAREA);
  horizontalHeader()->setHighlightSections(true);
}

int TGridCuaderno::Tarea(int columna) const {
  return columna >= 1 && columna <= FTareas ? columna - 1 : -1;
}

int TGridCuaderno::Estudiante(int fila) const {
  return fila >= 0 && fila < FEstudiantes ? fila : -1;
}

void TGridCuaderno::Llena(const TCuaderno &cuaderno) {
  FEstudiantes = int(cuaderno.Estudiantes.size());
  FTareas = int(cuaderno.Tareas.size());
  FEscala = cuaderno.Escala();
  FijaFilas(0);
  setColumnCount(FTareas + 2);
  FijaFilas(FEstudiantes + FilasPie);
  FijaFormato(cuaderno.Escala().Maxima >= 100 ? 3 : 2);

  auto *titulo = new QTableWidgetItem(stColumnaEstudiante);
  setHorizontalHeaderItem(colNombre, titulo);
  FTitulos.clear();
  for (int j = 0; j < FTareas; ++j) {
    const TTareaCuaderno &t = cuaderno.Tareas[j];
    const QString descripcion = t.Descripcion.simplified();
    FTitulos << descripcion;
    // The title cut to the column (ReparteAncho); the whole of it and the
    // dates in the tip.
    auto *cabecera = new QTableWidgetItem(descripcion);
    // Shown as typed: a tooltip would read markup in a description.
    const QString tip = stTareaFechas.arg(
        descripcion,
        t.FechaAsignacion.isValid() ? FechaLiteral(t.FechaAsignacion, 2) : stFechaNinguna,
        t.FechaEntrega.isValid() ? FechaLiteral(t.FechaEntrega, 2) : stFechaNinguna);
    cabecera->setToolTip(
        QStringLiteral("<qt>%1</qt>")
            .arg(tip.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    setHorizontalHeaderItem(Columna(j), cabecera);
  }
  setHorizontalHeaderItem(
      FTareas + 1, new QTableWidgetItem(cuaderno.EsSuma() ? stColumnaSuma : stColumnaPromedio));

  for (int i = 0; i < FEstudiantes; ++i) {
    const TEstudianteCuaderno &e = cuaderno.Estudiantes[i];
    setItem(i, colNombre, CeldaFija(e.Nombre));
    for (int j = 0; j < FTareas; ++j) {
      setItem(i, Columna(j), CeldaNota(cuaderno.Escala().Muestra(e.Notas[j])));
      Sombrea(i, Columna(j));
    }
    MuestraCifra(cuaderno, i);
  }
  const QStringList pie{stFilaMedia,  stFilaMediana,   stFilaMinima,
                        stFilaMaxima, stFilaAprobados, stFilaSinCalificar};
  for (int k = 0; k < FilasPie; ++k) {
    QTableWidgetItem *etiqueta = CeldaFija(pie[k], GRIS_PIE);
    QFont negrita = etiqueta->font();
    negrita.setBold(true);
    etiqueta->setFont(negrita);
    setItem(FEstudiantes + k, colNombre, etiqueta);
    setItem(FEstudiantes + k, FTareas + 1, CeldaFija(QString(), GRIS_PIE));
  }
  for (int j = 0; j < FTareas; ++j)
    MuestraEstadistica(cuaderno, j);
  resizeColumnToContents(colNombre);
  setColumnWidth(colNombre, std::min(columnWidth(colNombre) + 12, 320));
  ReparteAncho();
  if (FEstudiantes > 0 && FTareas > 0)
    setCurrentCell(0, Columna(0));
}

void TGridCuaderno::ReparteAncho() {
  if (FTareas == 0)
    return;
  const QFontMetricsF medidas(horizontalHeader()->font());
  std::vector<int> naturales;
  for (const QString &t : FTitulos)
    naturales.push_back(std::clamp(int(std::ceil(medidas.horizontalAdvance(t))) + MARGEN_TITULO,
                                   ANCHO_TAREA, ANCHO_TAREA_MAXIMO));
  // The room beside the names and the figure, a vertical scroll bar's
  // width kept, so that one appearing takes no column's room.
  int restante = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width() -
                 columnWidth(colNombre) - columnWidth(FTareas + 1);
  // The narrow titles whole, then an equal share for the rest.
  std::vector<int> orden = naturales;
  std::sort(orden.begin(), orden.end());
  int tope = ANCHO_TAREA_MAXIMO;
  for (std::size_t i = 0; i < orden.size(); ++i) {
    const int parte = restante / int(orden.size() - i);
    if (orden[i] > parte) {
      tope = std::max(parte, ANCHO_TAREA);
      break;
    }
    restante -= orden[i];
  }
  for (int j = 0; j < FTareas; ++j) {
    const int ancho = std::min(naturales[j], tope);
    setColumnWidth(Columna(j), ancho);
    horizontalHeaderItem(Columna(j))
        ->setText(medidas.elidedText(FTitulos[j], Qt::ElideRight, ancho - MARGEN_TITULO));
  }
}

void TGridCuaderno::resizeEvent(QResizeEvent *evento) {
  TGridCalificaciones::resizeEvent(evento);
  ReparteAncho();
}

int TGridCuaderno::AltoCompleto() const {
  int alto = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
             horizontalScrollBar()->sizeHint().height();
  for (int i = 0; i < rowCount(); ++i)
    alto += rowHeight(i);
  return alto;
}

void TGridCuaderno::Actualiza(const TCuaderno &cuaderno, int estudiante, int tarea) {
  Sombrea(estudiante, Columna(tarea));
  MuestraCifra(cuaderno, estudiante);
  MuestraEstadistica(cuaderno, tarea);
}

void TGridCuaderno::MuestraCifra(const TCuaderno &cuaderno, int estudiante) {
  const std::optional<double> cifra = cuaderno.Cifra(estudiante).Valor;
  QTableWidgetItem *celda = CeldaFija(cuaderno.MuestraCifra(cifra));
  celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont negrita = celda->font();
  negrita.setBold(true);
  celda->setFont(negrita);
  // A sum is not measured against the passing grade.
  celda->setData(ROL_REPROBADO, !cuaderno.EsSuma() && cifra && !FEscala.Aprueba(*cifra));
  setItem(estudiante, FTareas + 1, celda);
  Sombrea(estudiante, FTareas + 1);
}

void TGridCuaderno::MuestraEstadistica(const TCuaderno &cuaderno, int tarea) {
  const TEstadistica e = cuaderno.Estadistica(tarea);
  const QStringList textos{Estadistico(e.Media),
                           Estadistico(e.Mediana),
                           cuaderno.Escala().Muestra(e.Minima),
                           cuaderno.Escala().Muestra(e.Maxima),
                           QString::number(e.Aprobados),
                           QString::number(e.SinCalificar)};
  for (int k = 0; k < FilasPie; ++k) {
    QTableWidgetItem *celda = CeldaFija(textos[k], GRIS_PIE);
    celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setItem(FEstudiantes + k, Columna(tarea), celda);
  }
}

void TGridCuaderno::Sombrea(int fila, int columna) {
  QTableWidgetItem *celda = item(fila, columna);
  if (!celda)
    return;
  bool reprobado = celda->data(ROL_REPROBADO).toBool();
  if (EsNota(fila, columna)) {
    // What the cell shows now, typed or loaded.
    bool leida = false;
    const double nota = QLocale(QLocale::Spanish).toDouble(celda->text(), &leida);
    reprobado = leida && !FEscala.Aprueba(nota);
    celda->setData(ROL_REPROBADO, reprobado);
  }
  celda->setIcon(reprobado ? IconoReprobado() : QIcon());
  if (!Modificada(fila, columna))
    celda->setBackground(reprobado ? QBrush(ROJO_CLARO) : QBrush());
}

void TGridCuaderno::Marca(int fila, int columna, bool modificada) {
  TGridCalificaciones::Marca(fila, columna, modificada);
  if (!modificada)
    Sombrea(fila, columna);
}
