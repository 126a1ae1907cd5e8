#pragma once

#include "widgets/dialogo.h"

class QTableWidget;

// Every course with its code, for filling in a workbook to import.
class TfrmInfoCursos : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmInfoCursos(QWidget *padre = nullptr);
  void FormShow() override;
  void reject() override;

private:
  QTableWidget *grdCursos;
};
