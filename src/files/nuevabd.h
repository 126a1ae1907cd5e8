#pragma once

#include "widgets/dialogo.h"

class QLineEdit;

// Creates a new database file from the template that ships with the
// program, and switches to it.
class TfrmNuevaBD : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmNuevaBD(QWidget *padre = nullptr);

  bool DatosValidos();
  void btnExaminarClick();
  void btnAceptarClick();

private:
  QLineEdit *ediArchivo;
};
