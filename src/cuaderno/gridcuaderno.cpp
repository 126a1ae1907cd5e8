#include "cuaderno/gridcuaderno.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "data/cuaderno.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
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

// A cell's look when it fails: the sign and, unless the teacher changed
// it, the shade.
void PintaReprobado(QTableWidgetItem *celda, bool reprobado, bool modificada) {
  celda->setData(ROL_REPROBADO, reprobado);
  celda->setIcon(reprobado ? IconoReprobado() : QIcon());
  if (!modificada)
    celda->setBackground(reprobado ? QBrush(ROJO_CLARO) : QBrush());
}

// What a cell shows and whether it is shaded, worked out once for every
// distinct content: a grade book of thousands of students holds a few
// hundred different grades.
class TTextosCelda {
public:
  explicit TTextosCelda(const TEscala &escala) : FEscala(escala) {}
  const std::pair<QString, bool> &De(const TCalificacion &c) {
    if (!c.Nota) {
      std::pair<QString, bool> &marca = FMarcas[int(c.Marca)];
      if (marca.first.isNull())
        marca = {FEscala.Muestra(c), false};
      return marca;
    }
    auto hallado = FNotas.find(*c.Nota);
    if (hallado == FNotas.end())
      hallado =
          FNotas.emplace(*c.Nota, std::pair{FEscala.Muestra(c), !FEscala.Aprueba(*c.Nota)}).first;
    return hallado->second;
  }

private:
  const TEscala &FEscala;
  std::unordered_map<double, std::pair<QString, bool>> FNotas;
  std::pair<QString, bool> FMarcas[3];
};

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
  FTipos = cuaderno.Ponderada() ? int(cuaderno.Tipos.size()) : 0;
  FEscala = cuaderno.Escala();
  // The columns change before their titles are in place; laying them out
  // (ReparteAncho, on a resize the change causes) waits for the titles.
  FTitulos.clear();
  FTiposTareas.clear();
  QStringList titulos, tiposTareas;
  for (int j = 0; j < FTareas; ++j) {
    titulos << cuaderno.Tareas[j].Descripcion.simplified();
    if (FTipos > 0) {
      const TTipoActividad *tipo = cuaderno.TipoDe(j);
      tiposTareas << (tipo ? tipo->Nombre.simplified() : stSinTipo);
    }
  }
  FijaFilas(0);
  setColumnCount(FTareas + 2 + FTipos);
  FijaFilas(FEstudiantes + FilasPie);
  FijaFormato(cuaderno.Escala().Maxima >= 100 ? 3 : 2);

  auto *titulo = new QTableWidgetItem(stColumnaEstudiante);
  setHorizontalHeaderItem(colNombre, titulo);
  for (int j = 0; j < FTareas; ++j) {
    const TTareaCuaderno &t = cuaderno.Tareas[j];
    // The title cut to the column (ReparteAncho); the whole of it, the
    // dates and the kind in the tip.
    auto *cabecera = new QTableWidgetItem(titulos[j]);
    QString tip = stTareaFechas.arg(
        titulos[j],
        t.FechaAsignacion.isValid() ? FechaLiteral(t.FechaAsignacion, 2) : stFechaNinguna,
        t.FechaEntrega.isValid() ? FechaLiteral(t.FechaEntrega, 2) : stFechaNinguna);
    if (FTipos > 0)
      tip += QLatin1Char('\n') +
             (cuaderno.TipoDe(j) ? stTareaTipo.arg(tiposTareas[j]) : stTareaSinTipo);
    // Shown as typed: a tooltip would read markup in a description.
    cabecera->setToolTip(
        QStringLiteral("<qt>%1</qt>")
            .arg(tip.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    setHorizontalHeaderItem(Columna(j), cabecera);
  }
  setHorizontalHeaderItem(
      ColumnaCifra(), new QTableWidgetItem(cuaderno.EsSuma() ? stColumnaSuma : stColumnaPromedio));
  for (int k = 0; k < FTipos; ++k) {
    const TTipoActividad &tipo = cuaderno.Tipos[std::size_t(k)];
    setHorizontalHeaderItem(ColumnaTipo(k), new QTableWidgetItem(stColumnaTipo.arg(
                                                tipo.Nombre.simplified(), MuestraPeso(tipo.Peso))));
  }

  FTitulos = titulos;
  FTiposTareas = tiposTareas;

  {
    // Every cell is made whole before it goes in, and the view hears of
    // them once, at the end, not once per cell and per property: a grade
    // book of thousands of students fills in a moment.
    const QSignalBlocker callado(model());
    TTextosCelda textos(FEscala);
    for (int i = 0; i < FEstudiantes; ++i) {
      const TEstudianteCuaderno &e = cuaderno.Estudiantes[i];
      setItem(i, colNombre, CeldaFija(e.Nombre));
      for (int j = 0; j < FTareas; ++j) {
        const auto &[texto, reprobado] = textos.De(e.Notas[j]);
        QTableWidgetItem *celda = CeldaNota(texto);
        if (reprobado)
          PintaReprobado(celda, true, false);
        setItem(i, Columna(j), celda);
      }
      MuestraCifra(cuaderno, i);
    }
    const QStringList pie{stFilaMedia,     stFilaMediana,      stFilaMinima,        stFilaMaxima,
                          stFilaAprobados, stFilaSinCalificar, stFilaNoPresentadas, stFilaExentas};
    for (int k = 0; k < FilasPie; ++k) {
      QTableWidgetItem *etiqueta = CeldaFija(pie[k], GRIS_PIE);
      QFont negrita = etiqueta->font();
      negrita.setBold(true);
      etiqueta->setFont(negrita);
      setItem(FEstudiantes + k, colNombre, etiqueta);
      for (int c = ColumnaCifra(); c < columnCount(); ++c)
        setItem(FEstudiantes + k, c, CeldaFija(QString(), GRIS_PIE));
    }
    for (int j = 0; j < FTareas; ++j)
      MuestraEstadistica(cuaderno, j);
  }
  viewport()->update();
  resizeColumnToContents(colNombre);
  setColumnWidth(colNombre, std::min(columnWidth(colNombre) + 12, 320));
  for (int k = 0; k < FTipos; ++k)
    resizeColumnToContents(ColumnaTipo(k));
  ReparteAncho();
  if (FEstudiantes > 0 && FTareas > 0)
    setCurrentCell(0, Columna(0));
}

void TGridCuaderno::ReparteAncho() {
  // Also called while the columns change, before the titles are the new
  // ones' (Llena sets them first).
  if (FTareas == 0 || FTitulos.size() != FTareas)
    return;
  const QFontMetricsF medidas(horizontalHeader()->font());
  std::vector<int> naturales;
  for (int j = 0; j < FTareas; ++j) {
    qreal texto = medidas.horizontalAdvance(FTitulos[j]);
    if (FTipos > 0)
      texto = std::max(texto, medidas.horizontalAdvance(FTiposTareas[j]));
    naturales.push_back(
        std::clamp(int(std::ceil(texto)) + MARGEN_TITULO, ANCHO_TAREA, ANCHO_TAREA_MAXIMO));
  }
  // The room beside the names, the figure and the kinds, a vertical scroll
  // bar's width kept, so that one appearing takes no column's room.
  int restante =
      width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width() - columnWidth(colNombre);
  for (int c = ColumnaCifra(); c < columnCount(); ++c)
    restante -= columnWidth(c);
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
    QString cabecera = medidas.elidedText(FTitulos[j], Qt::ElideRight, ancho - MARGEN_TITULO);
    // The kind under the title, when the subject is weighted.
    if (FTipos > 0)
      cabecera += QLatin1Char('\n') +
                  medidas.elidedText(FTiposTareas[j], Qt::ElideRight, ancho - MARGEN_TITULO);
    horizontalHeaderItem(Columna(j))->setText(cabecera);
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
  const TCifra cifra = cuaderno.Cifra(estudiante);
  QTableWidgetItem *celda = CeldaFija(cuaderno.MuestraCifra(cifra.Valor));
  celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont negrita = celda->font();
  negrita.setBold(true);
  celda->setFont(negrita);
  // A sum is not measured against the passing grade, nor is no figure.
  PintaReprobado(celda, cuaderno.EstadoCifra(cifra) == TEstadoCifra::Reprobado, false);
  setItem(estudiante, ColumnaCifra(), celda);
  for (int k = 0; k < FTipos && k < int(cifra.Tipos.size()); ++k) {
    QTableWidgetItem *media = CeldaFija(cuaderno.MuestraCifra(cifra.Tipos[k].Media));
    media->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setItem(estudiante, ColumnaTipo(k), media);
  }
}

void TGridCuaderno::MuestraEstadistica(const TCuaderno &cuaderno, int tarea) {
  const TEstadistica e = cuaderno.Estadistica(tarea);
  const QStringList textos{
      cuaderno.MuestraEstadistico(e.Media), cuaderno.MuestraEstadistico(e.Mediana),
      cuaderno.Escala().Muestra(e.Minima),  cuaderno.Escala().Muestra(e.Maxima),
      QString::number(e.Aprobados),         QString::number(e.SinCalificar),
      QString::number(e.NoPresentadas),     QString::number(e.Exentas)};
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
    // What the cell shows now, typed or loaded, read as the scale reads a
    // number: a mark ("NP", "EX") is none and is never shaded; a grade kept
    // from outside the scale is.
    std::optional<double> nota;
    reprobado = FEscala.Interpreta(celda->text(), nota) && nota && !FEscala.Aprueba(*nota);
  }
  PintaReprobado(celda, reprobado, Modificada(fila, columna));
}

void TGridCuaderno::Marca(int fila, int columna, bool modificada) {
  TGridCalificaciones::Marca(fila, columna, modificada);
  if (!modificada)
    Sombrea(fila, columna);
}
