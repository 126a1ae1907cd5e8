#pragma once

#include "data/datamodule.h"
#include "widgets/dialogo.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEdicionFecha;

// Finds a task by course, subject, due date and a piece of its description.
// One match closes with it; several are offered in the task chooser.
class TfrmBuscaTarea : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmBuscaTarea(QWidget *padre = nullptr);

  qint32 CodTarea = 0; // the task found, after OK

  void FormShow() override;
  void cmbCursoChange();
  void btnLimpiaCursoClick();
  void btnLimpiaAsignaturaClick();
  void btnAceptarClick();
  // The search for the criteria in the controls; every value bound.
  TSentencia Busqueda() const;

private:
  QComboBox *cmbCurso;
  QPushButton *btnLimpiaCurso;
  QLabel *lblAsignatura;
  QComboBox *cmbAsignatura;
  QPushButton *btnLimpiaAsignatura;
  TEdicionFecha *ediFechaEntrega;
  QLineEdit *ediTexto;
};
