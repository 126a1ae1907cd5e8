#pragma once

#include <QDialog>

class QTableWidget;

// Every course with its code, for filling in a workbook to import.
class TfrmInfoCursos : public QDialog {
  Q_OBJECT

public:
  explicit TfrmInfoCursos(QWidget *padre = nullptr);
  void FormShow();
  void reject() override;

protected:
  void showEvent(QShowEvent *evento) override;

private:
  QTableWidget *grdCursos;
};
