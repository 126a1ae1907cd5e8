#pragma once

#include "grading/gridcalificaciones.h"

// The grid of a course's grades in one task: the student's name, the grade
// (the only editable column) and the hidden student code. A key pressed on
// the name acts on the row's grade, and a changed row shows its name in
// bold too.
class TGridNotas : public TGridCalificaciones {
  Q_OBJECT

public:
  enum { colNombre = 0, colNota = 1, colCodigo = 2 };

  explicit TGridNotas(QWidget *padre = nullptr);

  void LlenaFila(int fila, const QString &nombre, const QString &nota, qint32 codigo);

  QString Nombre(int fila) const;
  QString Nota(int fila) const { return TGridCalificaciones::Nota(fila, colNota); }
  qint32 Codigo(int fila) const;
  void FijaNota(int fila, const QString &nota) {
    TGridCalificaciones::FijaNota(fila, colNota, nota);
  }
  void MuestraNota(int fila, const QString &nota) {
    TGridCalificaciones::MuestraNota(fila, colNota, nota);
  }
  void Rechaza(int fila) { TGridCalificaciones::Rechaza(fila, colNota); }
  bool Modificada(int fila) const { return TGridCalificaciones::Modificada(fila, colNota); }

signals:
  // The teacher committed an edit of the row's grade; the row is already
  // marked. Whoever checks the grade may refuse it (Rechaza).
  void NotaEditada(int fila);

protected:
  int ColumnaNota(int) const override { return colNota; }
  void Marca(int fila, int columna, bool modificada) override;
};
