#include "grading/gridnotas.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <utility>

namespace {

const QColor CIAN_CLARO(128, 255, 255);
const QColor AMARILLO_CLARO(255, 255, 192);
constexpr int ROL_MODIFICADA = Qt::UserRole;

void FijaNegrita(QTableWidgetItem *item, bool negrita) {
  QFont letra = item->font();
  letra.setBold(negrita);
  item->setFont(letra);
}

} // namespace

// The grade editor: a line limited as the scale allows, with a point or a
// comma for decimals.
class TDelegadoNota : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  int Digitos = 2;

  QWidget *createEditor(QWidget *padre, const QStyleOptionViewItem &,
                        const QModelIndex &) const override {
    auto *editor = new QLineEdit(padre);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QString patron = QStringLiteral("[0-9]{0,%1}([.,][0-9]?)?").arg(Digitos);
    editor->setValidator(new QRegularExpressionValidator(QRegularExpression(patron), editor));
    return editor;
  }

  void setModelData(QWidget *editor, QAbstractItemModel *modelo,
                    const QModelIndex &indice) const override {
    modelo->setData(indice, static_cast<QLineEdit *>(editor)->text().trimmed());
  }
};

TGridNotas::TGridNotas(QWidget *padre)
    : QTableWidget(0, 3, padre), FDelegado(new TDelegadoNota(this)) {
  setItemDelegateForColumn(colNota, FDelegado);
  setHorizontalHeaderLabels({QStringLiteral("Nombre del estudiante"), QStringLiteral("Nota"),
                             QStringLiteral("CodEstudiante")});
  verticalHeader()->hide();
  horizontalHeader()->setSectionsClickable(false);
  setColumnWidth(colNombre, 350);
  setColumnWidth(colNota, 60);
  setColumnHidden(colCodigo, true);
  setShowGrid(true);
  setAlternatingRowColors(true);
  QPalette colores = palette();
  colores.setColor(QPalette::AlternateBase, CIAN_CLARO);
  setPalette(colores);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  // Tab leaves the grid; inside the editor it only ends the edit.
  setTabKeyNavigation(false);
}

void TGridNotas::FijaFormato(int digitos) { FDelegado->Digitos = digitos; }

void TGridNotas::FijaFilas(int filas) {
  // Clearing resets the model, which closes an editor left from an earlier
  // showing without committing it.
  FEditada = QPersistentModelIndex();
  FFilaConfirmada = -1;
  clearContents();
  setRowCount(filas);
}

void TGridNotas::LlenaFila(int fila, const QString &nombre, const QString &nota, qint32 codigo) {
  auto *celdaNombre = new QTableWidgetItem(nombre);
  celdaNombre->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  auto *celdaNota = new QTableWidgetItem(nota);
  celdaNota->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  celdaNota->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto *celdaCodigo = new QTableWidgetItem(QString::number(codigo));
  celdaCodigo->setFlags(Qt::ItemIsEnabled);
  setItem(fila, colNombre, celdaNombre);
  setItem(fila, colNota, celdaNota);
  setItem(fila, colCodigo, celdaCodigo);
}

QString TGridNotas::Nombre(int fila) const {
  const QTableWidgetItem *celda = item(fila, colNombre);
  return celda ? celda->text() : QString();
}

QString TGridNotas::Nota(int fila) const {
  const QTableWidgetItem *celda = item(fila, colNota);
  return celda ? celda->text() : QString();
}

qint32 TGridNotas::Codigo(int fila) const {
  const QTableWidgetItem *celda = item(fila, colCodigo);
  return celda ? celda->text().toInt() : 0;
}

void TGridNotas::FijaNota(int fila, const QString &nota) {
  if (QTableWidgetItem *celda = item(fila, colNota)) {
    celda->setText(nota);
    Marca(fila, true);
  }
}

void TGridNotas::MuestraNota(int fila, const QString &nota) {
  if (QTableWidgetItem *celda = item(fila, colNota))
    celda->setText(nota);
}

void TGridNotas::Rechaza(int fila) {
  MuestraNota(fila, FNotaAnterior);
  Marca(fila, FMarcaAnterior);
  FRechazada = true;
}

void TGridNotas::Marca(int fila, bool modificada) {
  QTableWidgetItem *celdaNota = item(fila, colNota);
  if (!celdaNota)
    return;
  celdaNota->setData(ROL_MODIFICADA, modificada);
  celdaNota->setBackground(modificada ? QBrush(AMARILLO_CLARO) : QBrush());
  FijaNegrita(celdaNota, modificada);
  if (QTableWidgetItem *celdaNombre = item(fila, colNombre))
    FijaNegrita(celdaNombre, modificada);
}

bool TGridNotas::Modificada(int fila) const {
  const QTableWidgetItem *celda = item(fila, colNota);
  return celda && celda->data(ROL_MODIFICADA).toBool();
}

bool TGridNotas::HayModificadas() const {
  for (int fila = 0; fila < rowCount(); ++fila) {
    if (Modificada(fila))
      return true;
  }
  return false;
}

void TGridNotas::LimpiaMarcas() {
  for (int fila = 0; fila < rowCount(); ++fila)
    Marca(fila, false);
}

bool TGridNotas::EdicionModificada() const {
  const auto *editor = qobject_cast<const QLineEdit *>(EditorAbierto());
  return editor && editor->isModified();
}

void TGridNotas::TerminaEdicion() {
  if (QWidget *editor = EditorAbierto()) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

QWidget *TGridNotas::EditorAbierto() const {
  return FEditada.isValid() ? indexWidget(FEditada) : nullptr;
}

void TGridNotas::keyPressEvent(QKeyEvent *evento) {
  const int tecla = evento->key();
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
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
  if (evento->matches(QKeySequence::Paste)) {
    evento->accept();
    emit PegadoPedido();
    return;
  }
  if (fila >= 0 && (tecla == Qt::Key_Delete || tecla == Qt::Key_Backspace)) {
    evento->accept();
    FijaNota(fila, QString());
    return;
  }
  if (fila >= 0 && enter) {
    evento->accept();
    setCurrentCell(fila, colNota);
    edit(currentIndex());
    return;
  }
  const QString texto = evento->text();
  if (!texto.isEmpty() && texto.at(0).isPrint()) {
    // Only what a grade starts with opens the editor; no search by name.
    if (fila >= 0 && QStringLiteral("0123456789.,").contains(texto.at(0))) {
      setCurrentCell(fila, colNota);
      QTableWidget::keyPressEvent(evento);
    } else {
      evento->accept();
    }
    return;
  }
  QTableWidget::keyPressEvent(evento);
}

bool TGridNotas::edit(const QModelIndex &indice, EditTrigger disparador, QEvent *evento) {
  const bool editando = QTableWidget::edit(indice, disparador, evento);
  if (editando && state() == EditingState)
    FEditada = indice;
  return editando;
}

void TGridNotas::commitData(QWidget *editor) {
  // An editor opened and left as it was changes nothing: Enter down a
  // column, or a click away, must not mark the rows it passes.
  const auto *linea = qobject_cast<const QLineEdit *>(editor);
  if (!linea || editor != EditorAbierto() || !linea->isModified())
    return;
  FNotaAnterior = Nota(FEditada.row());
  FMarcaAnterior = Modificada(FEditada.row());
  QTableWidget::commitData(editor);
  FFilaConfirmada = FEditada.row();
}

void TGridNotas::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor != EditorAbierto()) {
    QTableWidget::closeEditor(editor, hint);
    return;
  }
  const QPersistentModelIndex editada = FEditada;
  // The delegate ends with SubmitModelCache on Enter; moving to another row
  // ends the same way, but then the current cell is elsewhere already.
  const bool bajar = hint == QAbstractItemDelegate::SubmitModelCache && currentIndex() == editada;
  QTableWidget::closeEditor(editor, hint);
  FEditada = QPersistentModelIndex();

  // Checked once the editor is gone, so that a message box cannot end the
  // same edit a second time.
  const int fila = std::exchange(FFilaConfirmada, -1);
  if (fila >= 0) {
    Marca(fila, true);
    FRechazada = false;
    emit NotaEditada(fila);
    if (FRechazada) {
      // Refused: stay on it so that the teacher types it again.
      setCurrentCell(fila, colNota);
      return;
    }
  }
  if (bajar && editada.isValid() && editada.row() + 1 < rowCount()) {
    setCurrentCell(editada.row() + 1, colNota);
    edit(currentIndex());
  }
}
