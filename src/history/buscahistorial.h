#pragma once

#include "widgets/busqueda.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TEdicionFecha;

// Finds an observation by course, student name, category and date. One
// match closes with it; several are offered in a list.
class TfrmBuscaHistorial : public TfrmBusqueda {
  Q_OBJECT

public:
  explicit TfrmBuscaHistorial(QWidget *padre = nullptr);

  qint32 CodHistorial = 0; // the observation found, after OK

  void FormShow() override;
  void btnLimpiaCursoClick();
  void btnLimpiaCategoriaClick();
  // By date then name.
  TSentencia Busqueda() const override;

protected:
  qint32 Elige(const TSentencia &busqueda) override;
  void FijaCodigo(qint32 codigo) override { CodHistorial = codigo; }
  bool CriteriosValidos() override;

private:
  QComboBox *cmbCurso;
  QLineEdit *ediNombre;
  QComboBox *cmbCategoria;
  TEdicionFecha *ediFecha;
};
