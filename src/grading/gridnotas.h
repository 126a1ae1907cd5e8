#pragma once

#include <QPersistentModelIndex>
#include <QTableWidget>

class TDelegadoNota;

// The grid of a course's grades in one task: the student's name, the grade
// (the only editable column) and the hidden student code. It keeps a mark on
// every grade the teacher changed until the dialog clears the marks.
//
// Enter after an edit commits it and opens the next row's grade; a digit
// starts editing; Delete or Backspace empties the grade; Escape in the
// editor cancels only that cell.
class TGridNotas : public QTableWidget {
  Q_OBJECT

public:
  enum { colNombre = 0, colNota = 1, colCodigo = 2 };

  explicit TGridNotas(QWidget *padre = nullptr);
  using QTableWidget::edit;

  // What the grade editor accepts: up to `digitos` digits, then a decimal
  // point or comma and one digit (rounded away on a whole-number scale).
  void FijaFormato(int digitos);

  // Replaces every row; no row is marked as changed.
  void FijaFilas(int filas);
  void LlenaFila(int fila, const QString &nombre, const QString &nota, qint32 codigo);

  QString Nombre(int fila) const;
  QString Nota(int fila) const;
  qint32 Codigo(int fila) const;
  // Writes a grade the teacher gave (typed, pasted or deleted) and marks it.
  void FijaNota(int fila, const QString &nota);
  // Shows a just-edited grade as it will be stored; the mark stays.
  void MuestraNota(int fila, const QString &nota);
  // Refuses the edit just committed: the row gets back the grade and mark
  // it had before, and keeps the focus.
  void Rechaza(int fila);

  bool Modificada(int fila) const;
  bool HayModificadas() const;
  void LimpiaMarcas();
  // The editor is open and the teacher typed in it.
  bool EdicionModificada() const;

  // Commits the cell being edited, if any, as leaving it would.
  void TerminaEdicion();

signals:
  // The teacher committed an edit of the row's grade; the row is already
  // marked. Whoever checks the grade may refuse it (Rechaza).
  void NotaEditada(int fila);
  // Ctrl+V outside the editor.
  void PegadoPedido();

protected:
  void keyPressEvent(QKeyEvent *evento) override;
  bool edit(const QModelIndex &indice, EditTrigger disparador, QEvent *evento) override;
  void commitData(QWidget *editor) override;
  void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
  void Marca(int fila, bool modificada);
  QWidget *EditorAbierto() const;

  TDelegadoNota *FDelegado;
  QPersistentModelIndex FEditada; // the cell whose editor is open
  int FFilaConfirmada = -1;       // edit committed, not yet checked
  // The row's grade and mark before the edit being checked.
  QString FNotaAnterior;
  bool FMarcaAnterior = false;
  bool FRechazada = false;
};
