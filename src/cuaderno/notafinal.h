#pragma once

#include "data/escala.h"
#include "widgets/dialogo.h"

#include <optional>

class QLabel;
class QLineEdit;
class TEdicionNota;

// The teacher's last word on a student's year in a subject: a final grade
// of the scale and the reason for it (required), kept beside the
// calculated grade, which the dialog shows.
class TfrmNotaFinal : public TDialogo {
  Q_OBJECT

public:
  static constexpr int LargoMotivo = 255;

  explicit TfrmNotaFinal(QWidget *padre = nullptr);

  // Set by the caller before showing.
  qint32 CodEstudiante = 0;
  qint32 CodAsignatura = 0;
  QString Estudiante;
  QString Asignatura;
  QString Calculada; // the calculated grade, as shown
  TEscala Escala;
  std::optional<double> Manual; // the hand-set grade there is, if any
  QString Motivo;

  void FormShow() override;
  bool DatosValidos();
  void btnAceptarClick();

private:
  // The grade to keep, read through the scale; nothing when it is none.
  std::optional<double> NotaElegida() const;

  QLabel *lblEstudiante;
  QLabel *lblCalculada;
  TEdicionNota *ediNota;
  QLineEdit *ediMotivo;
};
