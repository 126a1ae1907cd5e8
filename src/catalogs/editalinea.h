#pragma once

#include <QDialog>

class QLineEdit;

// Edits one line of text (renaming an entry of a list).
class TfrmEditaLinea : public QDialog {
  Q_OBJECT

public:
  explicit TfrmEditaLinea(QWidget *padre = nullptr);

  qint16 Largo = 40;
  QString Texto;

  void btnAceptarClick();

protected:
  void showEvent(QShowEvent *evento) override;

private:
  QLineEdit *ediLinea;
};

extern TfrmEditaLinea *frmEditaLinea;
