#pragma once

#include "files/filaruta.h"

class QLineEdit;

// Opens another database file: the teacher types or picks its path, and
// the program switches to it when it is a database of Tizaro.
class TfrmAbrir : public TDialogoRuta {
  Q_OBJECT

public:
  explicit TfrmAbrir(QWidget *padre = nullptr);

  bool DatosValidos();
  void btnExaminarClick() override;
  void btnAceptarClick() override;

private:
  QLineEdit *ediArchivo;
};
