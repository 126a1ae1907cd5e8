#pragma once

#include "base/utilesex.h"
#include "widgets/dialogo.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TEdicionFecha;

// One dated observation about a student. Mode Nuevo writes observations of
// the student CodEstudiante one after another; mode Edicion shows the
// observation CodHistorial to change or delete.
class TfrmHistorial : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmHistorial(QWidget *padre = nullptr);

  static constexpr int LargoObs = 100;

  TModo Opcion = TModo::Nuevo;
  qint32 CodEstudiante = 0; // new mode; read from the observation in modify mode
  qint32 CodHistorial = 0;  // modify mode

  void FormShow() override;
  void LimpiarControles();
  void BDaControles();
  bool DatosValidos();
  void btnAceptarClick();
  // "&Limpiar" clears the controls; "&Borrar" deletes the observation.
  void btnEliminarClick();

private:
  QLabel *lblNombreEstudiante;
  TEdicionFecha *ediFecha;
  QSpinBox *ediPeriodo;
  QComboBox *cmbCategoria;
  QPlainTextEdit *memObs;
  QPushButton *btnEliminar;
};

extern TfrmHistorial *frmHistorial;
