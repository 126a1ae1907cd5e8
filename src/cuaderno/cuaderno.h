#pragma once

#include "data/cuaderno.h"
#include "widgets/dialogo.h"

class QComboBox;
class QLabel;
class QSpinBox;
class TGridCuaderno;

// The grade book of one course: a subject and a period at a time, every
// activity in a column, the students' figures and each activity's
// statistics. A cell holds a grade, "NP" or "EX". The grades are a working
// copy until "&Aceptar" writes the cells the teacher changed, grade and
// mark together, in one transaction; the comments stay as they are.
class TfrmCuaderno : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmCuaderno(QWidget *padre = nullptr);

  qint32 CodCurso = 0; // set by the caller

  void FormShow() override;
  // Reads the chosen subject and period into the grid.
  void BDaControles();
  // The check of a grade just typed: "NP", "EX" or "*" (any letter case)
  // shows as its mark; "Error" and the cell back as it was when it is no
  // number or lies outside the scale.
  void grdCuadernoValidateEntry(int fila, int columna);
  void PegaNotas();
  // A click on an activity's title opens its histogram.
  void CabeceraClick(int columna);
  void btnGraficoClick();
  void btnImprimirClick();
  void btnAceptarClick();
  void reject() override;

  const TCuaderno &Cuaderno() const { return FCuaderno; }

private:
  // Another subject or period: the changes go only if the teacher agrees.
  void SeleccionCambiada();
  bool PuedeDescartar();
  // Subject and period back to what the grid shows, quietly.
  void MuestraSeleccion();
  void MuestraGrafico(int tarea);
  // At opening: tall enough to show every student and the statistics
  // below them, as far as the screen allows; never shorter than it was.
  void AjustaAlto();
  qint32 CodAsignatura() const;

  QLabel *lblCurso;
  QComboBox *cboAsignatura;
  QSpinBox *ediPeriodo;
  QLabel *lblAviso;
  TGridCuaderno *grdCuaderno;

  TCuaderno FCuaderno;
  bool FRechazoReciente = false;
};
