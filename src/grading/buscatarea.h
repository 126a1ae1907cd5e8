#pragma once

#include "widgets/busqueda.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEdicionFecha;

// Finds a task by course, subject, due date and a piece of its description.
// One match closes with it; several are offered in the task chooser.
class TfrmBuscaTarea : public TfrmBusqueda {
  Q_OBJECT

public:
  explicit TfrmBuscaTarea(QWidget *padre = nullptr);

  qint32 CodTarea = 0; // the task found, after OK

  void FormShow() override;
  void cmbCursoChange();
  void btnLimpiaCursoClick();
  void btnLimpiaAsignaturaClick();
  TSentencia Busqueda() const override;

protected:
  qint32 Elige(const TSentencia &busqueda) override;
  void FijaCodigo(qint32 codigo) override { CodTarea = codigo; }
  bool CriteriosValidos() override;

private:
  QComboBox *cmbCurso;
  QPushButton *btnLimpiaCurso;
  QLabel *lblAsignatura;
  QComboBox *cmbAsignatura;
  QPushButton *btnLimpiaAsignatura;
  TEdicionFecha *ediFechaEntrega;
  QLineEdit *ediTexto;
};
