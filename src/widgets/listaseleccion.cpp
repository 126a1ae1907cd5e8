/*
 * Shows query rows and finds them by typing. Muestra chooses the visible columns and the one
 * searched, reading names and widths from the model, so the query must be open before it runs. A
 * typed character goes from keyPressEvent to Teclea, which extends FCadena and asks the model for
 * a row whose key begins with it; VeAFila then moves there. The model answers from a cache of keys
 * for one column.
 */
#include "widgets/listaseleccion.h"

#include "base/busqueda.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSqlRecord>

#include <algorithm>

QVariant TModeloSeleccion::data(const QModelIndex &indice, int rol) const {
  if (rol != RolBusqueda)
    return QSqlQueryModel::data(indice, rol);
  // QSqlQueryModel may fetch its rows in batches, so the row count can grow under the same query.
  // A different count or column rebuilds all the keys; a new query empties them through
  // queryChange.
  if (FColumnaClaves != indice.column() || FClaves.size() != rowCount()) {
    FClaves.clear();
    FClaves.reserve(rowCount());
    for (int fila = 0; fila < rowCount(); ++fila)
      FClaves << ClaveBusqueda(QSqlQueryModel::data(index(fila, indice.column())).toString());
    FColumnaClaves = indice.column();
  }
  return FClaves.value(indice.row());
}

TListaSeleccion::TListaSeleccion(QWidget *padre) : QTableView(padre) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setAlternatingRowColors(true);
  // Rows are one line high: a column is measured on one line of text.
  setWordWrap(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setHighlightSections(false);
  // Fitting columns to long lists measures a sample of rows, not all.
  horizontalHeader()->setResizeContentsPrecision(200);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Inactive, QPalette::Highlight,
                  paleta.color(QPalette::Active, QPalette::Highlight));
  paleta.setColor(QPalette::Inactive, QPalette::HighlightedText,
                  paleta.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(paleta);
}

void TListaSeleccion::Muestra(TModeloSeleccion *modelo, const QList<TColumna> &columnas) {
  if (model() != modelo)
    setModel(modelo);
  for (int c = 0; c < modelo->columnCount(); ++c)
    setColumnHidden(c, true);
  const QSqlRecord campos = modelo->record();
  FAnchoNecesario = 2 * frameWidth() + verticalScrollBar()->sizeHint().width() +
                    (verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width());
  for (int i = 0; i < columnas.size(); ++i) {
    const int c = campos.indexOf(columnas[i].Campo);
    if (c < 0)
      continue;
    setColumnHidden(c, false);
    horizontalHeader()->moveSection(horizontalHeader()->visualIndex(c), i);
    modelo->setHeaderData(c, Qt::Horizontal, columnas[i].Titulo);
    // The largest of contents, title and least width wins: 80, 120 and 100 give 120.
    const int ancho =
        std::max({sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c), columnas[i].Ancho});
    setColumnWidth(c, ancho);
    FAnchoNecesario += ancho;
    if (i == 0)
      FColumna = c;
  }
}

qint32 TListaSeleccion::CodigoActual(const QString &campo) const {
  const QModelIndex actual = currentIndex();
  const auto *modelo = qobject_cast<const QSqlQueryModel *>(model());
  if (!actual.isValid() || !modelo)
    return 0;
  // A name the query lacks gives column -1, an invalid index and so 0.
  return actual.siblingAtColumn(modelo->record().indexOf(campo)).data().toInt();
}

void TListaSeleccion::VeAFila(int fila) {
  if (!model() || fila < 0 || fila >= model()->rowCount())
    return;
  setCurrentIndex(model()->index(fila, FColumna));
  selectRow(fila);
  scrollTo(currentIndex());
}

void TListaSeleccion::Teclea(QChar caracter) {
  if (caracter.isNull())
    return;
  if (!caracter.isLetterOrNumber() && caracter != QLatin1Char(' ')) {
    FCadena.clear();
    return;
  }
  // The character stays even when no row matches, so later ones extend a text that already failed
  // until something empties it.
  FCadena += caracter;
  if (!model() || model()->rowCount() == 0)
    return;
  // The search starts at row 0 each time, not at the current row. Case can count because both
  // sides have been through ClaveBusqueda.
  const QModelIndexList hallados =
      model()->match(model()->index(0, FColumna), TModeloSeleccion::RolBusqueda,
                     ClaveBusqueda(FCadena), 1, Qt::MatchStartsWith | Qt::MatchCaseSensitive);
  if (!hallados.isEmpty())
    VeAFila(hallados.first().row());
}

void TListaSeleccion::keyPressEvent(QKeyEvent *evento) {
  const QString texto = evento->text();
  // Enter, Escape and Backspace also carry one character, a control one, so they empty the search
  // in Teclea.
  if (texto.size() == 1)
    Teclea(texto.at(0));
  QTableView::keyPressEvent(evento);
}

void TListaSeleccion::keyReleaseEvent(QKeyEvent *evento) {
  // These keys carry no text and so never reach Teclea; the search is emptied here instead.
  switch (evento->key()) {
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_End:
  case Qt::Key_Home:
  case Qt::Key_Left:
  case Qt::Key_Up:
  case Qt::Key_Right:
  case Qt::Key_Down:
    FCadena.clear();
    break;
  default:
    break;
  }
  QTableView::keyReleaseEvent(evento);
}

void TListaSeleccion::mouseDoubleClickEvent(QMouseEvent *evento) {
  QTableView::mouseDoubleClickEvent(evento);
  emit DobleClic();
}
