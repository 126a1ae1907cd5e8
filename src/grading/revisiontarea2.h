#pragma once

#include "widgets/dialogo.h"

#include <optional>

class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;

// One student's grade in one task, with the teacher's comment.
class TfrmRevisionTarea2 : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmRevisionTarea2(QWidget *padre = nullptr);

  qint32 CodTarea = 0;      // set by the caller
  qint32 CodEstudiante = 0; // set by the caller

  bool Decimales = false;
  double MaxNota = 0;
  double MinNota = 0;

  void FormShow() override;
  void IniciaControles();
  void BDaControles();
  bool DatosValidos();
  void btnAceptarClick();

private:
  // The teacher changed the grade field.
  void ediNotaChange();
  // The grade to store: the stored one, exactly, unless the teacher
  // changed the field (a whole-number field would round 7.9 to 8).
  double NotaAGuardar() const;

  QLabel *lblAsignatura;
  QLabel *lblDescripcion;
  QLabel *lblFechaAsignacion;
  QLabel *lblFechaEntrega;
  QLabel *lblNotaAsignada;
  QDoubleSpinBox *ediNota;
  QPlainTextEdit *memAnotacion;
  std::optional<double> FNotaGuardada;
};
