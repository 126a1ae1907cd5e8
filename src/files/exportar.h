#pragma once

#include "widgets/dialogo.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// Exports the grade book of a course and period, every subject of it, to
// an .xlsx workbook or to the course's summary as a .csv file.
class TfrmExportar : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmExportar(QWidget *padre = nullptr);

  // The file written by the last export; empty until one succeeds.
  QString Archivo;

  void FormShow() override;
  bool DatosValidos();
  void btnExaminarClick();
  void btnAceptarClick();

private:
  QString Extension() const;
  // The file proposed for the chosen course, period and format, in the
  // folder of the last export of the session.
  QString Propuesta() const;
  // Follows the course, period and format in the file's name, unless the
  // teacher gave one of their own.
  void ActualizaArchivo();
  void CambiaFormato();

  QComboBox *cboCurso;
  QSpinBox *ediPeriodo;
  QRadioButton *rbtXlsx;
  QRadioButton *rbtCsv;
  QLineEdit *ediArchivo;
  QString FPropuesta; // what the file box was last set to by the dialog
  QString FElegida;   // what the save chooser gave: it already asked about replacing
};
