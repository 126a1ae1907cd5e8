#pragma once

#include "data/datamodule.h"
#include "widgets/dialogo.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TEdicionFecha;

// Finds an observation by course, student name, category and date. One
// match closes with it; several are offered in a list.
class TfrmBuscaHistorial : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmBuscaHistorial(QWidget *padre = nullptr);

  qint32 CodHistorial = 0; // the observation found, after OK

  void FormShow() override;
  void btnLimpiaCursoClick();
  void btnLimpiaCategoriaClick();
  void btnAceptarClick();
  // The search for the criteria in the controls, by date then name; every
  // value bound.
  TSentencia Busqueda() const;

private:
  QComboBox *cmbCurso;
  QLineEdit *ediNombre;
  QComboBox *cmbCategoria;
  TEdicionFecha *ediFecha;
};
