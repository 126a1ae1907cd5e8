/*
 * Shows query rows and leaves the text typed so far to its owner. Keys go out as CaracterPulsado
 * and TeclaSoltada before the view handles them; the owner can pass a character to Busca with its
 * own string, which Busca extends or empties before LocalizaPrefijo finds the row for VeAFila.
 * EsTeclaDesplazamiento lets the owner recognise a released key that moves the selection.
 */
#include "widgets/tablaseleccion.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlQueryModel>

TTablaSeleccion::TTablaSeleccion(QWidget *padre) : QTableView(padre) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setAlternatingRowColors(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The selection stays visible when the list has no focus.
  QPalette paleta = palette();
  paleta.setColor(QPalette::Inactive, QPalette::Highlight,
                  paleta.color(QPalette::Active, QPalette::Highlight));
  paleta.setColor(QPalette::Inactive, QPalette::HighlightedText,
                  paleta.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(paleta);
}

void TTablaSeleccion::Muestra(QSqlQueryModel *modelo, int visible, const QString &titulo) {
  if (model() != modelo)
    setModel(modelo);
  // Each column is set both ways, so a later call with another `visible` shows that one and hides
  // the former.
  for (int c = 0; c < modelo->columnCount(); ++c)
    setColumnHidden(c, c != visible);
  modelo->setHeaderData(visible, Qt::Horizontal, titulo);
}

qint32 TTablaSeleccion::CodigoActual(int columna) const {
  const QModelIndex actual = currentIndex();
  return actual.isValid() ? actual.siblingAtColumn(columna).data().toInt() : 0;
}

void TTablaSeleccion::VeAFila(int fila) {
  if (!model() || fila < 0 || fila >= model()->rowCount())
    return;
  // The current index goes to the first column shown; if all are hidden, the loop stops at the
  // last one.
  int columna = 0;
  while (columna < model()->columnCount() - 1 && isColumnHidden(columna))
    ++columna;
  setCurrentIndex(model()->index(fila, columna));
  selectRow(fila);
  scrollTo(currentIndex());
}

void TTablaSeleccion::Busca(QString &cadena, QChar caracter, int columna) {
  if (caracter.isNull())
    return;
  if (!EsCaracterBusqueda(caracter)) {
    cadena.clear();
    return;
  }
  cadena += caracter;
  // No match gives -1, which VeAFila ignores: the selection stays, while `cadena` keeps the
  // character that failed.
  if (const auto *modelo = qobject_cast<const QSqlQueryModel *>(model()))
    VeAFila(LocalizaPrefijo(modelo, columna, cadena));
}

void TTablaSeleccion::keyPressEvent(QKeyEvent *evento) {
  const QString texto = evento->text();
  // Enter, Escape and Backspace carry one control character as text, so they are emitted too, and
  // Busca empties the string on them.
  if (texto.size() == 1)
    emit CaracterPulsado(texto.at(0));
  QTableView::keyPressEvent(evento);
}

void TTablaSeleccion::keyReleaseEvent(QKeyEvent *evento) {
  emit TeclaSoltada(evento->key());
  QTableView::keyReleaseEvent(evento);
}

bool EsCaracterBusqueda(QChar c) {
  // Plain ASCII only: "ñ" or "á" is refused, and in Busca that empties the search.
  const char16_t u = c.unicode();
  return u == ' ' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool EsTeclaDesplazamiento(int tecla) {
  switch (tecla) {
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_End:
  case Qt::Key_Home:
  case Qt::Key_Left:
  case Qt::Key_Up:
  case Qt::Key_Right:
  case Qt::Key_Down:
    return true;
  default:
    return false;
  }
}

int LocalizaPrefijo(const QSqlQueryModel *modelo, int columna, const QString &prefijo) {
  // The first match wins: with rows "Ana" and "Andrea", "an" gives row 0 and "and" gives row 1.
  for (int fila = 0; fila < modelo->rowCount(); ++fila) {
    if (modelo->data(modelo->index(fila, columna))
            .toString()
            .startsWith(prefijo, Qt::CaseInsensitive))
      return fila;
  }
  return -1;
}
