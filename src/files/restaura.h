#pragma once

#include "files/filaruta.h"

class QLineEdit;
class QListWidget;

// Puts a backup archive back in place of the open database, which is kept
// beside it under a new name.
class TfrmRestaura : public TDialogoRuta {
  Q_OBJECT

public:
  explicit TfrmRestaura(QWidget *padre = nullptr);

  void FormShow() override;
  bool DatosValidos();
  void btnExaminarClick() override;
  void btnAceptarClick() override;
  void lstCopiasChange();

private:
  void ListaCopias();
  QLineEdit *ediArchivo;
  QListWidget *lstCopias;
};

extern TfrmRestaura *frmRestaura;
