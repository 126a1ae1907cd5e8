#pragma once

#include "data/datamodule.h"
#include "widgets/dialogo.h"

class QLayout;

// The base of the searches. Each search gives its criteria controls, its
// statement and its chooser; the base runs "&Aceptar": with no criterion
// it says so, one match closes with it, several open the chooser (closing
// with the row chosen, or staying open when it is cancelled), and none is
// told; the criteria stay for a new try.
class TfrmBusqueda : public TDialogo {
  Q_OBJECT

public:
  void btnAceptarClick();
  // The search for the criteria in the controls. Every criterion given
  // binds its value, and nothing else is bound: a statement without values
  // is a search without criteria.
  virtual TSentencia Busqueda() const = 0;

protected:
  // `campoCodigo`: the column of the statement holding the row's code.
  TfrmBusqueda(const QString &titulo, const QString &campoCodigo, QWidget *padre);

  // Lays the criteria out above the buttons and makes the window of fixed
  // size; `primerCriterio` takes the focus when no criterion was given.
  void Monta(QLayout *campos, QWidget *primerCriterio);

  // Shows the search's chooser on the rows of `busqueda`; the code chosen,
  // or 0 when the chooser was cancelled.
  virtual qint32 Elige(const TSentencia &busqueda) = 0;
  // The row found, before the search closes with OK.
  virtual void FijaCodigo(qint32 codigo) = 0;
  // Checks of criteria typed wrong (a date that does not exist), made
  // before the search; false once one has said so.
  virtual bool CriteriosValidos() { return true; }

private:
  QString FCampoCodigo;
  QWidget *FPrimerCriterio = nullptr;
};
