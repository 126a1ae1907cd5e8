#pragma once

#include "widgets/dialogo.h"

class QLineEdit;

// Edits one line of text (renaming an entry of a list).
class TfrmEditaLinea : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmEditaLinea(QWidget *padre = nullptr);

  qint16 Largo = 40;
  QString Texto;

  void FormShow() override;
  void btnAceptarClick();

private:
  QLineEdit *ediLinea;
};

extern TfrmEditaLinea *frmEditaLinea;
