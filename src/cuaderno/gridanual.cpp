/*
 * Turns a subject's year into a table with one row per student, in the order of a.Estudiantes, so
 * that a row number is also the student's index. Llena rebuilds the whole table on each call:
 * counts first, then titles, cells and finally widths. The local helpers make the cells, mark
 * failing grades and word the notes, while the grades and the pass or fail decisions come from the
 * data passed in and its rules. Enter or a double click on a student emits FijacionPedida; the
 * grid itself changes no grade.
 */
#include "cuaderno/gridanual.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "data/anual.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The grade book's shading and sign of a grade under the passing grade.
const QColor ROJO_CLARO(255, 214, 208);
// A column's width: never wider than its texts are worth (the whole of a
// cut text is in its tip); a recuperación's as a grade's, its title cut.
constexpr int ANCHO_MAXIMO = 240;
constexpr int ANCHO_RECUPERACION = 120;
// Room left in the header beside the text: a recuperación's title is cut at 120 - 14 = 106 pixels.
constexpr int MARGEN_TITULO = 14;

// Drawn on the first call and shared from then on. It is built inside the function because a
// QPixmap needs the application object to exist, which is not so during static initialization. The
// triangle points down, as y grows downwards.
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

// Leaves out ItemIsEditable, so the cell stays read-only even if the edit triggers change. The
// item has no owner until setItem hands it to the table.
QTableWidgetItem *Celda(const QString &texto, bool numero = false) {
  auto *celda = new QTableWidgetItem(texto);
  celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (numero)
    celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return celda;
}

// Sets a sign as well as a colour, so the mark does not depend on seeing the shade.
void Reprobado(QTableWidgetItem *celda) {
  celda->setIcon(IconoReprobado());
  celda->setBackground(ROJO_CLARO);
}

void Negrita(QTableWidgetItem *celda) {
  QFont negrita = celda->font();
  negrita.setBold(true);
  celda->setFont(negrita);
}

// Goes from the widest scope to the narrowest: Periodo 0 is the whole year, whatever CodTipo says;
// Periodo 2 with CodTipo 0 is all of period 2; with another CodTipo it is that type within period
// 2. A type that is not in the list gets a text without its name.
QString TextoRecuperacion(const TRecuperacion &r, const std::vector<TTipoActividad> &tipos) {
  if (r.Periodo == 0)
    return stRecuperacionAnio;
  if (r.CodTipo == 0)
    return stRecuperacionPeriodo.arg(r.Periodo);
  const auto tipo = std::find_if(tipos.begin(), tipos.end(),
                                 [&](const TTipoActividad &t) { return t.CodTipo == r.CodTipo; });
  return tipo == tipos.end() ? stRecuperacionTipoSinNombre.arg(r.Periodo)
                             : stRecuperacionTipo.arg(r.Periodo).arg(tipo->Nombre);
}

// The school's thresholds, as the notes name them.
QString Umbrales(const TReglasAnio &anio) {
  // Each threshold is tested for being set, not for being nonzero: MaxReprobados at 0 is a real
  // limit with its own wording. With neither set the result is empty.
  QStringList umbrales;
  if (anio.MinimoPeriodo)
    umbrales << stUmbralMinimo.arg(QLocale(QLocale::Spanish).toString(*anio.MinimoPeriodo));
  if (anio.MaxReprobados)
    umbrales << (*anio.MaxReprobados == 0   ? stUmbralNingunReprobado
                 : *anio.MaxReprobados == 1 ? stUmbralUnReprobado
                                            : stUmbralReprobados.arg(*anio.MaxReprobados));
  return umbrales.join(QStringLiteral("; "));
}

// What a student who fails the year needs, as the cell reads it (the
// lowest grade of any recuperación that passes it), and every option in
// its tip: a recuperación of each period failed, and the year's.
std::pair<QString, QString> ParaAprobar(const TAnioAsignatura &a, const TAnioEstudiante &e) {
  const TEscala &escala = a.Reglas.Escala;
  std::optional<double> mejor;
  QString texto = stNecesitaNinguna;
  QStringList opciones;
  const auto opcion = [&](int periodo) {
    const std::optional<double> nota =
        NecesitaEnRecuperacion(e.Entradas, periodo, a.Reglas, a.Anio);
    const QString linea =
        nota ? (periodo ? stNecesitaPeriodo.arg(escala.Muestra(nota)).arg(periodo)
                        : stNecesitaAnio.arg(escala.Muestra(nota)))
             : (periodo ? stNecesitaNingunaPeriodo.arg(periodo) : stNecesitaNingunaAnio);
    opciones << linea;
    // The strict comparison lets the first of two equal grades stand. Periods are tried before the
    // year, so if period 2 and the year both need the same grade, the cell names period 2.
    if (nota && (!mejor || *nota < *mejor)) {
      mejor = nota;
      texto = linea;
    }
  };
  for (int p = 0; p < int(e.Final.Periodos.size()); ++p)
    if (e.Final.Periodos[std::size_t(p)].Reprobado)
      opcion(p + 1);
  // Period 0 stands for the year. It is tried for every student who gets here, so the tip has at
  // least one option even when no single period was failed.
  opcion(0);
  return {texto, stNecesitaTip + opciones.join(QLatin1Char('\n'))};
}

} // namespace

TGridAnual::TGridAnual(QWidget *padre) : QTableWidget(padre) {
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  // The last column, the observations, takes whatever width remains; Llena therefore sets no width
  // for it.
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setHighlightSections(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(false); // Tab leaves the grid
  setWordWrap(false);
}

// Gives back the row as the student's index, or -1 for no current row or one beyond the last
// student.
int TGridAnual::Estudiante(int fila) const { return fila >= 0 && fila < FEstudiantes ? fila : -1; }

void TGridAnual::Llena(const TAnioAsignatura &a, const QHash<qint32, TNotaFinal> &manuales) {
  // The counts change before the table does: clearing and resizing it can move the current cell,
  // and whoever listens then asks Estudiante, which must answer for the new year.
  FEstudiantes = int(a.Estudiantes.size());
  FPeriodos = std::max(a.Anio.Periodos, 0);
  FRecuperaciones = int(a.Recuperaciones.size());
  clear();
  setRowCount(0);
  setColumnCount(ColumnaObservaciones() + 1);
  setRowCount(FEstudiantes);

  // The types are taken from the first student's entries, hence the guard for a year without
  // students. They serve to name what a recuperación recovers.
  const std::vector<TTipoActividad> tipos =
      a.Estudiantes.empty() ? std::vector<TTipoActividad>() : a.Estudiantes.front().Entradas.Tipos;
  // The titles follow the order of the columns: with 3 periods and 2 recuperaciones they are 1 + 3
  // + 2 + 5 = 11.
  QStringList titulos{stColumnaEstudiante};
  for (int p = 1; p <= FPeriodos; ++p)
    titulos << stColumnaPeriodo.arg(p);
  for (const TTareaRecuperacion &r : a.Recuperaciones)
    titulos << r.Descripcion.simplified();
  titulos << stColumnaFinalCalculada << stColumnaFinalFijada << stColumnaCalificacion
          << stColumnaParaAprobar << stColumnaObservaciones;
  // This call creates the header items that the tips below are attached to. In those tips the text
  // is escaped before its line break becomes a br tag; the other way round the tag itself would be
  // escaped.
  setHorizontalHeaderLabels(titulos);
  // A recuperación's column says what it recovers; shown as typed (a
  // tooltip would read markup in a description).
  for (int k = 0; k < FRecuperaciones; ++k)
    horizontalHeaderItem(ColumnaRecuperacion(k))
        ->setToolTip(QStringLiteral("<qt>%1</qt>")
                         .arg((a.Recuperaciones[std::size_t(k)].Descripcion.simplified() +
                               QLatin1Char('\n') +
                               TextoRecuperacion(a.Recuperaciones[std::size_t(k)].Recupera, tipos))
                                  .toHtmlEscaped()
                                  .replace(QLatin1Char('\n'), QStringLiteral("<br>"))));

  const TEscala &escala = a.Reglas.Escala;
  for (int i = 0; i < FEstudiantes; ++i) {
    const TAnioEstudiante &e = a.Estudiantes[std::size_t(i)];
    const TFinalAnual &f = e.Final;
    setItem(i, colNombre, Celda(e.Nombre));

    // Bounded by the columns and by the student's own periods; a student with fewer periods has no
    // item in the remaining cells.
    for (int p = 1; p <= FPeriodos && p <= int(f.Periodos.size()); ++p) {
      const TPeriodoAnual &periodo = f.Periodos[std::size_t(p - 1)];
      const QString cifra = MuestraPeriodo(periodo.Cifra.Valor, a.Reglas, a.Anio);
      const QString cuenta = MuestraPeriodo(periodo.Valor, a.Reglas, a.Anio);
      QTableWidgetItem *celda = Celda(cifra, true);
      if (periodo.Recuperado) {
        const QString antes = cifra.isEmpty() ? QStringLiteral("–") : cifra;
        // The two figures are compared as they are shown. If the period's own figure reads "4,0"
        // and the one that counts "5,0", the cell gives both; if they read alike it keeps one, and
        // the tip still tells of the recuperación.
        if (cuenta != cifra)
          celda->setText(stPeriodoRecuperado.arg(antes, cuenta));
        celda->setToolTip(stPeriodoRecuperadoTip.arg(p).arg(antes, cuenta));
      }
      if (periodo.Reprobado)
        Reprobado(celda);
      setItem(i, ColumnaPeriodo(p), celda);
    }

    for (int k = 0; k < FRecuperaciones; ++k) {
      const qint32 CodTarea = a.Recuperaciones[std::size_t(k)].CodTarea;
      // Matched by activity code, not by position: a student may have no entry for a recuperación,
      // and the cell is then blank.
      const auto r =
          std::find_if(e.Entradas.Recuperaciones.begin(), e.Entradas.Recuperaciones.end(),
                       [&](const TRecuperacionAnual &x) { return x.CodTarea == CodTarea; });
      setItem(
          i, ColumnaRecuperacion(k),
          Celda(r == e.Entradas.Recuperaciones.end() ? QString() : escala.Muestra(r->Calificacion),
                true));
    }

    // Both finals side by side; the one that counts in bold.
    QTableWidgetItem *calculada = Celda(MuestraAnual(f.Calculada, a.Reglas, a.Anio), true);
    // With Suma set, neither final is compared with the passing grade here, nor is anything worked
    // out for the column of what is needed to pass.
    if (!f.Suma && f.Calculada && !ApruebaAnio(*f.Calculada, a.Reglas, a.Anio))
      Reprobado(calculada);
    QTableWidgetItem *fijada = Celda(MuestraAnual(f.Manual, a.Reglas, a.Anio), true);
    if (f.Manual) {
      if (!f.Suma && !ApruebaAnio(*f.Manual, a.Reglas, a.Anio))
        Reprobado(fijada);
      // The map supplies just the date; the grade and its reason come from the student's final.
      // Without an entry the tip says stFechaNinguna.
      const auto manual = manuales.constFind(e.CodEstudiante);
      fijada->setToolTip(stFijadaTip.arg(
          manual != manuales.cend() ? FechaLiteral(manual->Fecha, 4) : stFechaNinguna, f.Motivo));
      Negrita(fijada);
    } else {
      Negrita(calculada);
    }
    setItem(i, ColumnaCalculada(), calculada);
    setItem(i, ColumnaFijada(), fijada);

    const std::optional<double> final = f.Final();
    // The level is looked up with the rounded final, not the raw one. No final, or no level for
    // it, leaves the cell blank.
    const TNivelCualitativo *nivel =
        final ? a.Anio.Nivel(a.Anio.RedondeaAnio(*final, escala)) : nullptr;
    setItem(i, ColumnaCalificacion(), Celda(nivel ? nivel->Nombre : QString()));

    // What a recuperación can still do, while no hand-set grade decides.
    QTableWidgetItem *necesita = Celda(QString());
    // The same test that shades the calculated grade, with the added condition that no grade is
    // set by hand.
    if (!f.Manual && !f.Suma && f.Calculada && !ApruebaAnio(*f.Calculada, a.Reglas, a.Anio)) {
      const auto [texto, tip] = ParaAprobar(a, e);
      necesita->setText(texto);
      necesita->setToolTip(tip);
    }
    setItem(i, ColumnaParaAprobar(), necesita);

    QStringList notas;
    if (f.Limitada)
      notas << stLimitadaUmbral.arg(Umbrales(a.Anio));
    if (f.Manual)
      notas << stFijadaMotivo.arg(f.Motivo);
    QTableWidgetItem *observaciones = Celda(notas.join(QStringLiteral(". ")));
    observaciones->setToolTip(observaciones->text());
    // The threshold note was added first, so first() is that note even when the reason for a
    // hand-set grade follows it.
    if (f.Limitada)
      calculada->setToolTip(notas.first());
    setItem(i, ColumnaObservaciones(), observaciones);
  }
  resizeColumnsToContents();
  // Stops short of the stretched last column. Each width gets 12 pixels of air up to the limit:
  // 180 becomes 192, and 300 is held at 240.
  for (int j = 0; j < ColumnaObservaciones(); ++j)
    setColumnWidth(j, std::min(columnWidth(j) + 12, ANCHO_MAXIMO));
  const QFontMetrics medidas(horizontalHeader()->font());
  // Comes after the general widths so that the fixed one prevails. Cutting the title loses
  // nothing, as its tip was already built from the full description.
  for (int k = 0; k < FRecuperaciones; ++k) {
    QTableWidgetItem *cabecera = horizontalHeaderItem(ColumnaRecuperacion(k));
    cabecera->setText(
        medidas.elidedText(cabecera->text(), Qt::ElideRight, ANCHO_RECUPERACION - MARGEN_TITULO));
    setColumnWidth(ColumnaRecuperacion(k), ANCHO_RECUPERACION);
  }
  // Chooses the first student, so the owner has one to act on straight away; an empty year has no
  // current cell.
  if (FEstudiantes > 0)
    setCurrentCell(0, colNombre);
}

void TGridAnual::keyPressEvent(QKeyEvent *evento) {
  if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
      evento->modifiers() == Qt::NoModifier) {
    if (Estudiante(currentRow()) >= 0)
      emit FijacionPedida();
    // Accepted even when no student is chosen: left unaccepted, Enter would go on to the dialog,
    // and QDialog would press its default button.
    evento->accept();
    return;
  }
  QTableWidget::keyPressEvent(evento);
}

void TGridAnual::mouseDoubleClickEvent(QMouseEvent *evento) {
  // The base class goes first so that the clicked cell is current by the time the signal goes out:
  // FijacionPedida carries no row, and its receiver asks for the current one.
  QTableWidget::mouseDoubleClickEvent(evento);
  // The event's position is in viewport coordinates, as indexAt expects; a double click on the
  // blank area below the rows gives an invalid index and is ignored.
  const QModelIndex indice = indexAt(evento->position().toPoint());
  if (evento->button() == Qt::LeftButton && indice.isValid() && Estudiante(indice.row()) >= 0)
    emit FijacionPedida();
}
