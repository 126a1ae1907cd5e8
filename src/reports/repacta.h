#pragma once

#include "reports/motorreporte.h"
#include "widgets/dialogo.h"

class QLabel;
class QRadioButton;
struct TActa;

// The course's record of the year ("Acta de evaluación"): a row per active
// student, a column per subject with the final grade, the subjects failed,
// the school's lines and the places to sign. Printed through the preview
// (from which it is also saved as PDF), across the sheet when the course
// has many subjects, or saved as an .xlsx workbook. The window stays open
// to print or save again.
class TfrmRepActa : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmRepActa(QWidget *padre = nullptr);

  qint32 CodCurso = 0; // set by the caller before every showing
  // The workbook written by the last save; empty until one succeeds.
  QString Archivo;

  TReporte frReport1;

  void FormShow() override;
  void btnAceptarClick();

  // The subjects one sheet of the printed record holds; a course with more
  // goes on in further sheets, the students again on each.
  static constexpr int ASIGNATURAS_POR_HOJA = 12;

private:
  void Imprime(const TActa &acta);
  void GuardaXlsx(const TActa &acta);

  QLabel *lblCurso;
  QRadioButton *rbtPdf;
  QRadioButton *rbtXlsx;
};
