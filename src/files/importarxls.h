#pragma once

#include "widgets/dialogo.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Registers in bulk the students listed in the first sheet of a workbook.
// The tips tell the teacher how the sheet must be laid out; the course
// codes and an example sheet are a button away. Before storing anything
// the dialog says what it will do and asks; then it stores every student
// or none, and says what it did. It stays open afterwards.
class TfrmImportarXLS : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmImportarXLS(QWidget *padre = nullptr);

  void FormShow() override;
  bool DatosValidos();
  void ImportarDatos();

  void btnCursosClick();
  void btnEjemploClick();
  void btnExaminarClick();
  void btnAceptarClick();

private:
  QPlainTextEdit *Memo1;
  QPushButton *btnCursos;
  QPushButton *btnEjemplo;
  QLineEdit *ediLibro;
  QPushButton *btnExaminar;
};
