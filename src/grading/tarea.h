#pragma once

#include "base/utilesex.h"
#include "data/escala.h"
#include "data/oorecuperacion.h"
#include "data/ootipo.h"
#include "widgets/dialogo.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TEdicionFecha;
class TEdicionNota;

// One evaluative activity. Mode Nuevo records tasks of the course CodCurso
// one after another; mode Edicion shows the task CodTarea to change or
// delete. Where the file has kinds of activity, the task's kind and its
// weight inside the kind are saved with it; so is what the task recovers
// when it is a recuperación (of a period, of one kind in a period, or of
// the year).
class TfrmTarea : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmTarea(QWidget *padre = nullptr);

  TModo Opcion = TModo::Nuevo;
  qint32 CodCurso = 0; // new mode; worked out from the task in modify mode
  qint32 CodTarea = 0; // modify mode

  // The scale and the current period, read at every showing.
  TEscala Escala;
  qint32 Periodo = 1;

  void FormShow() override;
  void IniciaControles();
  void LimpiarControles();
  void BDaControles();
  bool DatosValidos();
  void btnAceptarClick();
  void btnEliminarClick();
  void cmbAsignaturaChange();
  void cmbTipoChange();

private:
  QString EstadoElegido() const;
  // The kinds of the subject chosen, and "(sin tipo)"; `CodTipo` chosen
  // when listed, else the subject's first kind.
  void LlenaTipos(qint32 CodTipo);
  TTipoTarea TipoElegido() const;
  // "(no es recuperación)", each period (and each of the subject's kinds in
  // it) and the whole year; `elegida` chosen. A kind the subject does not
  // weigh shows as its whole period, which is what it recovers.
  void LlenaRecuperaciones(const std::optional<TRecuperacion> &elegida);
  std::optional<TRecuperacion> RecuperacionElegida() const;

  QComboBox *cmbAsignatura;
  QComboBox *cmbTipo;
  QLineEdit *ediPeso;
  QFormLayout *FCampos;
  QPlainTextEdit *memDescripcion;
  TEdicionFecha *ediFechaAsignacion;
  TEdicionNota *ediNota;
  TEdicionFecha *ediFechaEntrega;
  QSpinBox *ediPeriodo;
  QComboBox *cmbRecuperacion;
  QRadioButton *radPendiente;
  QRadioButton *radAsignada;
  QRadioButton *radEvaluada;
  QPushButton *btnEliminar;

  QString FEstadoGuardado;
  // The file holds kinds of activity: the task's kind is shown and saved.
  bool FHayTipos = false;
};
