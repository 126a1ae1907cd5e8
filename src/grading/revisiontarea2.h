#pragma once

#include "data/escala.h"
#include "widgets/dialogo.h"

class QLabel;
class QPlainTextEdit;
class TEdicionNota;

// One student's grade in one task, or "NP" / "EX" in its place, with the
// teacher's comment.
class TfrmRevisionTarea2 : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmRevisionTarea2(QWidget *padre = nullptr);

  qint32 CodTarea = 0;      // set by the caller
  qint32 CodEstudiante = 0; // set by the caller

  TEscala Escala; // read at every showing

  void FormShow() override;
  void IniciaControles();
  void BDaControles();
  bool DatosValidos();
  void btnAceptarClick();

private:
  QLabel *lblAsignatura;
  QLabel *lblDescripcion;
  QLabel *lblFechaAsignacion;
  QLabel *lblFechaEntrega;
  QLabel *lblNotaAsignada;
  TEdicionNota *ediNota;
  QPlainTextEdit *memAnotacion;
};
