#include "grading/gridcalificaciones.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include <utility>

namespace {

const QColor AMARILLO_CLARO(255, 255, 192);
constexpr int ROL_MODIFICADA = Qt::UserRole;

} // namespace

// The grade editor: a line limited as the scale allows, with a point or a
// comma for decimals, or a mark ("NP", "EX", "*") in any letter case.
// "N" or "E" alone is let through as "," alone is: the window refuses it.
class TDelegadoNota : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  int Digitos = 2;

  QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &,
                        const QModelIndex &) const override {
    auto *editor = new QLineEdit(padre);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QString patron =
        QStringLiteral("[0-9]{0,%1}([.,][0-9]?)?|[nN][pP]?|[eE][xX]?|\\*").arg(Digitos);
    editor->setValidator(new QRegularExpressionValidator(QRegularExpression(patron), editor));
    return editor;
  }

  void setModelData(QWidget *editor, QAbstractItemModel *modelo,
                    const QModelIndex &indice) const override {
    modelo->setData(indice, static_cast<QLineEdit *>(editor)->text().trimmed());
  }
};

TGridCalificaciones::TGridCalificaciones(int columnas, QWidget *padre)
    : QTableWidget(0, columnas, padre), FDelegado(new TDelegadoNota(this)) {
  // Only grade cells are editable, so every editor is a grade editor.
  setItemDelegate(FDelegado);
  setShowGrid(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  // Tab leaves the grid; inside the editor it only ends the edit.
  setTabKeyNavigation(false);
}

void TGridCalificaciones::FijaFormato(int digitos) { FDelegado->Digitos = digitos; }

void TGridCalificaciones::FijaFilas(int filas) {
  // Clearing resets the model, which closes an editor left from an earlier
  // showing without committing it.
  FEditada = QPersistentModelIndex();
  FConfirmada = QPersistentModelIndex();
  FSinBajar = QPersistentModelIndex();
  clearContents();
  setRowCount(filas);
}

QTableWidgetItem *TGridCalificaciones::CeldaNota(const QString &nota) {
  auto *celda = new QTableWidgetItem(nota);
  celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return celda;
}

QString TGridCalificaciones::Nota(int fila, int columna) const {
  const QTableWidgetItem *celda = item(fila, columna);
  return celda ? celda->text() : QString();
}

void TGridCalificaciones::FijaNota(int fila, int columna, const QString &nota) {
  if (!EsNota(fila, columna))
    return;
  item(fila, columna)->setText(nota);
  Marca(fila, columna, true);
}

void TGridCalificaciones::MuestraNota(int fila, int columna, const QString &nota) {
  if (QTableWidgetItem *celda = item(fila, columna))
    celda->setText(nota);
}

void TGridCalificaciones::Rechaza(int fila, int columna) {
  MuestraNota(fila, columna, FNotaAnterior);
  Marca(fila, columna, FMarcaAnterior);
  FRechazada = true;
}

void TGridCalificaciones::Marca(int fila, int columna, bool modificada) {
  QTableWidgetItem *celda = item(fila, columna);
  if (!celda)
    return;
  celda->setData(ROL_MODIFICADA, modificada);
  celda->setBackground(modificada ? QBrush(AMARILLO_CLARO) : QBrush());
  QFont letra = celda->font();
  letra.setBold(modificada);
  celda->setFont(letra);
}

bool TGridCalificaciones::EsNota(int fila, int columna) const {
  const QTableWidgetItem *celda = item(fila, columna);
  return celda && (celda->flags() & Qt::ItemIsEditable);
}

bool TGridCalificaciones::Modificada(int fila, int columna) const {
  const QTableWidgetItem *celda = item(fila, columna);
  return celda && celda->data(ROL_MODIFICADA).toBool();
}

bool TGridCalificaciones::HayModificadas() const {
  for (int fila = 0; fila < rowCount(); ++fila) {
    for (int columna = 0; columna < columnCount(); ++columna) {
      if (Modificada(fila, columna))
        return true;
    }
  }
  return false;
}

void TGridCalificaciones::LimpiaMarcas() {
  for (int fila = 0; fila < rowCount(); ++fila) {
    for (int columna = 0; columna < columnCount(); ++columna) {
      if (Modificada(fila, columna))
        Marca(fila, columna, false);
    }
  }
}

bool TGridCalificaciones::EdicionModificada() const {
  const auto *editor = qobject_cast<const QLineEdit *>(EditorAbierto());
  return editor && editor->isModified();
}

void TGridCalificaciones::TerminaEdicion() {
  if (QWidget *editor = EditorAbierto()) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

QWidget *TGridCalificaciones::EditorAbierto() const {
  return FEditada.isValid() ? indexWidget(FEditada) : nullptr;
}

void TGridCalificaciones::keyPressEvent(QKeyEvent *evento) {
  const int tecla = evento->key();
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  // Only the very next key finishes an edit the window's losing the focus
  // ended.
  const QPersistentModelIndex sinBajar = std::exchange(FSinBajar, QPersistentModelIndex());
  if (state() == EditingState) {
    // The editor passes its Enter up after the delegate queued the commit;
    // the base class would hand it on to the dialog's default button
    // whenever the grid itself has the focus.
    if (enter)
      evento->accept();
    else
      QTableWidget::keyPressEvent(evento);
    return;
  }
  const int fila = currentRow();
  const int columna = ColumnaNota(currentColumn());
  const bool enNota = fila >= 0 && EsNota(fila, columna);
  if (evento->matches(QKeySequence::Paste)) {
    evento->accept();
    emit PegadoPedido();
    return;
  }
  if (tecla == Qt::Key_Delete || tecla == Qt::Key_Backspace) {
    evento->accept();
    if (enNota) {
      FijaNota(fila, columna, QString());
      emit CeldaEditada(fila, columna);
    }
    return;
  }
  // Enter never reaches the dialog's default button from a row: a grade
  // opens, anything else stays as it is. An empty grid lets it through.
  if (enter && fila >= 0) {
    evento->accept();
    if (sinBajar.isValid() && sinBajar == currentIndex())
      BajaDesde(sinBajar);
    else if (enNota) {
      setCurrentCell(fila, columna);
      edit(currentIndex());
    }
    return;
  }
  const QString texto = evento->text();
  if (!texto.isEmpty() && texto.at(0).isPrint()) {
    // Only what a grade or a mark starts with opens the editor; no search
    // by name.
    if (enNota && QStringLiteral("0123456789.,nNeE*").contains(texto.at(0))) {
      setCurrentCell(fila, columna);
      QTableWidget::keyPressEvent(evento);
    } else {
      evento->accept();
    }
    return;
  }
  QTableWidget::keyPressEvent(evento);
}

void TGridCalificaciones::mousePressEvent(QMouseEvent *evento) {
  // A click picks the cell anew: Enter opens it.
  FSinBajar = QPersistentModelIndex();
  QTableWidget::mousePressEvent(evento);
}

void TGridCalificaciones::BajaDesde(const QModelIndex &celda) {
  if (!EsNota(celda.row() + 1, celda.column()))
    return;
  setCurrentCell(celda.row() + 1, celda.column());
  edit(currentIndex());
}

bool TGridCalificaciones::edit(const QModelIndex &indice, EditTrigger disparador, QEvent *evento) {
  const bool editando = QTableWidget::edit(indice, disparador, evento);
  if (editando && state() == EditingState)
    FEditada = indice;
  return editando;
}

void TGridCalificaciones::commitData(QWidget *editor) {
  // An editor opened and left as it was changes nothing: Enter down a
  // column, or a click away, must not mark the cells it passes.
  const auto *linea = qobject_cast<const QLineEdit *>(editor);
  if (!linea || editor != EditorAbierto() || !linea->isModified())
    return;
  FNotaAnterior = Nota(FEditada.row(), FEditada.column());
  FMarcaAnterior = Modificada(FEditada.row(), FEditada.column());
  QTableWidget::commitData(editor);
  FConfirmada = FEditada;
}

void TGridCalificaciones::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor != EditorAbierto()) {
    QTableWidget::closeEditor(editor, hint);
    return;
  }
  const QPersistentModelIndex editada = FEditada;
  // The delegate ends with SubmitModelCache on Enter; moving to another
  // cell ends the same way, but then the current cell is elsewhere already.
  const bool bajar = hint == QAbstractItemDelegate::SubmitModelCache && currentIndex() == editada;
  // The delegate ends an edit without a hint when the focus leaves it; when
  // the window lost the focus (minimised, another window), the teacher
  // still has the Enter of this cell to press.
  const bool sinBajar =
      hint == QAbstractItemDelegate::NoHint && !isActiveWindow() && currentIndex() == editada;
  QTableWidget::closeEditor(editor, hint);
  FEditada = QPersistentModelIndex();

  // Checked once the editor is gone, so that a message box cannot end the
  // same edit a second time.
  const QPersistentModelIndex confirmada = std::exchange(FConfirmada, QPersistentModelIndex());
  if (confirmada.isValid()) {
    Marca(confirmada.row(), confirmada.column(), true);
    FRechazada = false;
    emit CeldaEditada(confirmada.row(), confirmada.column());
    if (FRechazada) {
      // Refused: stay on it so that the teacher types it again.
      setCurrentCell(confirmada.row(), confirmada.column());
      return;
    }
  }
  if (!editada.isValid())
    return;
  if (bajar)
    BajaDesde(editada);
  else if (sinBajar)
    FSinBajar = editada;
}
