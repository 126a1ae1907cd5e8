#pragma once

#include "widgets/dialogo.h"

class TGridNotas;

// The grades of a whole course in one task, typed in a grid. The grid is a
// working copy: "&Aceptar" writes the rows the teacher changed, all in one
// transaction, and leaves the others (and their comments) as stored.
class TfrmRevisionTarea : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmRevisionTarea(QWidget *padre = nullptr);

  qint32 CodTarea = 0; // set by the caller
  bool Decimales = false;
  double MaxNota = 0;
  double MinNota = 0;

  void FormShow() override;
  void BDaControles(qint32 CodCurso);
  // The check of a grade the teacher has just typed in row `fila`.
  void grdNotasValidateEntry(int fila);
  void btnAceptarClick();
  // Cancelar, Escape and the close box: changes are discarded only when
  // the teacher says so.
  void reject() override;

private:
  // 0 (not graded yet), or a grade within the scale.
  bool NotaAdmitida(double nota) const;
  QString TextoNota(double nota) const;
  // Why the changed row cannot be saved; empty when it can.
  QString ErrorFila(int fila) const;
  void PegaNotas();

  TGridNotas *grdNotas;
};
