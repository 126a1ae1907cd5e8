#pragma once

#include "data/escala.h"
#include "widgets/dialogo.h"

class QLabel;
class TGridNotas;

// The grades of a whole course in one task, typed in a grid; a cell holds a
// grade, "NP" or "EX". The grid is a working copy: "&Aceptar" writes the
// rows the teacher changed, grade and mark together, all in one
// transaction, and leaves the others (and their comments) as stored.
class TfrmRevisionTarea : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmRevisionTarea(QWidget *padre = nullptr);

  qint32 CodTarea = 0; // set by the caller
  TEscala Escala;      // read at every showing

  void FormShow() override;
  void BDaControles(qint32 CodCurso);
  // The check of a grade the teacher has just typed in row `fila`: "NP",
  // "EX" or "*" (any letter case) is shown as the mark it stands for; a
  // text that is no number or a grade outside the scale is answered with
  // "Error" and the cell gets back what it had.
  void grdNotasValidateEntry(int fila);
  void btnAceptarClick();
  // Cancelar, Escape and the close box: changes are discarded only when
  // the teacher says so.
  void reject() override;

private:
  // Why the changed row cannot be saved; empty when it can.
  QString ErrorFila(int fila) const;
  void PegaNotas();

  QLabel *lblTarea;
  TGridNotas *grdNotas;
  bool FRechazoReciente = false; // an edit refused in this turn of the event loop
};
