#pragma once

#include "files/filaruta.h"

class QLineEdit;

// Creates a new database file from the template that ships with the
// program, and switches to it.
class TfrmNuevaBD : public TDialogoRuta {
  Q_OBJECT

public:
  explicit TfrmNuevaBD(QWidget *padre = nullptr);

  bool DatosValidos();
  void btnExaminarClick() override;
  void btnAceptarClick() override;

private:
  QLineEdit *ediArchivo;
};
