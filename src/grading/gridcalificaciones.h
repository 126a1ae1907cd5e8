#pragma once

#include <QPersistentModelIndex>
#include <QTableWidget>

class TDelegadoNota;

// A grid whose editable cells hold grades typed by the teacher. It keeps a
// mark on every grade the teacher changed until the window clears the
// marks; the window checks each edit (CeldaEditada) and may refuse it.
//
// The keys of every grade grid: Enter after an edit commits it and opens
// the grade below; Enter outside the editor opens the current grade, but
// where the window's losing the focus (minimised, another window) ended
// the edit, it goes down as it would have in the editor; a digit, a point
// or a comma, "N", "E" or "*" (the start of "NP" or "EX", in either letter
// case) starts editing; Delete or Backspace empties the cell; Escape in
// the editor cancels only that cell; Ctrl+V asks the window to paste. Tab
// leaves the grid. The arrows move between cells: no cell steps its grade.
class TGridCalificaciones : public QTableWidget {
  Q_OBJECT

public:
  explicit TGridCalificaciones(int columnas, QWidget *padre = nullptr);
  using QTableWidget::edit;

  // What the grade editor accepts: up to `digitos` digits, then a decimal
  // point or comma and one digit (rounded away on a whole-number scale);
  // or "NP", "EX" or "*", which the window reads as the student's mark.
  void FijaFormato(int digitos);

  // Clears every cell and leaves `filas` empty rows; no mark stays.
  void FijaFilas(int filas);
  // A grade cell, editable, aligned as numbers are.
  static QTableWidgetItem *CeldaNota(const QString &nota);

  QString Nota(int fila, int columna) const;
  // Writes a grade the teacher gave (typed, pasted or deleted) and marks it.
  void FijaNota(int fila, int columna, const QString &nota);
  // Shows a just-edited grade as it will be stored; the mark stays.
  void MuestraNota(int fila, int columna, const QString &nota);
  // Refuses the edit just committed: the cell gets back the grade and mark
  // it had before, and keeps the focus.
  void Rechaza(int fila, int columna);

  bool EsNota(int fila, int columna) const; // an editable grade cell
  bool Modificada(int fila, int columna) const;
  bool HayModificadas() const;
  void LimpiaMarcas();
  // The editor is open and the teacher typed in it.
  bool EdicionModificada() const;
  // Commits the cell being edited, if any, as leaving it would.
  void TerminaEdicion();

signals:
  // The teacher committed an edit of the cell; it is already marked.
  // Whoever checks the grade may refuse it (Rechaza).
  void CeldaEditada(int fila, int columna);
  // Ctrl+V outside the editor.
  void PegadoPedido();

protected:
  // The grade column a key pressed on `columna` acts on.
  virtual int ColumnaNota(int columna) const { return columna; }
  // Shows the cell's mark; a grid may show it elsewhere in the row too.
  virtual void Marca(int fila, int columna, bool modificada);

  void keyPressEvent(QKeyEvent *evento) override;
  void mousePressEvent(QMouseEvent *evento) override;
  bool edit(const QModelIndex &indice, EditTrigger disparador, QEvent *evento) override;
  void commitData(QWidget *editor) override;
  void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
  QWidget *EditorAbierto() const;
  // Opens the grade below `celda`, if there is one.
  void BajaDesde(const QModelIndex &celda);

  TDelegadoNota *FDelegado;
  QPersistentModelIndex FEditada;    // the cell whose editor is open
  QPersistentModelIndex FConfirmada; // edit committed, not yet checked
  // The cell whose edit the window's losing the focus ended; the Enter the
  // teacher had still to press goes down from it.
  QPersistentModelIndex FSinBajar;
  // The cell's grade and mark before the edit being checked.
  QString FNotaAnterior;
  bool FMarcaAnterior = false;
  bool FRechazada = false;
};
