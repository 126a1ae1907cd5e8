#pragma once

#include "base/utilesex.h"
#include "widgets/dialogo.h"

#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TEdicionFecha;

// One evaluative activity. Mode Nuevo records tasks of the course CodCurso
// one after another; mode Edicion shows the task CodTarea to change or
// delete.
class TfrmTarea : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmTarea(QWidget *padre = nullptr);

  TModo Opcion = TModo::Nuevo;
  qint32 CodCurso = 0; // new mode; worked out from the task in modify mode
  qint32 CodTarea = 0; // modify mode

  // The scale and the current period, read at every showing.
  double NotaMaxima = 0;
  double NotaMinima = 0;
  quint8 Periodo = 0;
  bool Decimales = false;

  void FormShow() override;
  void IniciaControles();
  void LimpiarControles();
  void BDaControles();
  bool DatosValidos();
  void btnAceptarClick();
  void btnEliminarClick();

private:
  // The teacher changed the grade field.
  void ediNotaChange();
  // The assigned grade to store: the stored one, exactly, unless the
  // teacher changed the field (a whole-number field would round 7.9).
  double NotaAGuardar() const;
  QString EstadoElegido() const;

  QComboBox *cmbAsignatura;
  QPlainTextEdit *memDescripcion;
  TEdicionFecha *ediFechaAsignacion;
  QDoubleSpinBox *ediNota;
  TEdicionFecha *ediFechaEntrega;
  QRadioButton *radPendiente;
  QRadioButton *radAsignada;
  QRadioButton *radEvaluada;
  QPushButton *btnEliminar;

  std::optional<double> FNotaGuardada; // untouched since it was loaded
  quint8 FPeriodoGuardado = 0;
};
