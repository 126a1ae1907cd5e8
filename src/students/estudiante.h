#pragma once

#include "base/utilesex.h"
#include "data/ooestudiante.h"
#include "widgets/dialogo.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// What the form's "Evaluación" and "Historial" buttons open for the student
// shown. Grading and history sit above this folder, so the program's
// assembly hands their commands in (EnsamblaPrograma); a button with
// nothing to open stays disabled.
using TAccesoEstudiante = void (*)(QWidget *padre, qint32 CodEstudiante);
void FijaAccesosEstudiante(TAccesoEstudiante evaluacion, TAccesoEstudiante historial);

// One student's record. Mode Nuevo registers students one after another;
// mode Edicion shows the student CodEstudiante to change or delete.
class TfrmEstudiante : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmEstudiante(QWidget *padre = nullptr);

  TModo Opcion = TModo::Nuevo;
  qint32 CodEstudiante = 0;

  void FormShow() override;
  void LimpiarControles();
  bool DatosValidos();
  void BDaControles();
  void btnAceptarClick();
  void btnEliminarClick();
  void btnEvaluacionClick();
  void btnHistorialClick();

private:
  // The record as the controls hold it.
  TEstudiante Controles() const;

  QLineEdit *ediPaterno;
  QLineEdit *ediMaterno;
  QLineEdit *ediNombres;
  QLineEdit *ediIdentificacion;
  QComboBox *cmbGenero;
  QComboBox *cmbCursos;
  QPushButton *btnEliminar;
  QPushButton *btnEvaluacion;
  QPushButton *btnHistorial;
};
