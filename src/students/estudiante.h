#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// One student's record. Mode G_NUEVO registers students one after another;
// mode G_EDICION shows the student CodEstudiante to change or delete.
class TfrmEstudiante : public QDialog {
  Q_OBJECT

public:
  explicit TfrmEstudiante(QWidget *padre = nullptr);

  quint8 Opcion = 1;
  qint32 CodEstudiante = 0;

  void FormShow();
  void LimpiarControles();
  bool DatosValidos();
  void BDaControles();
  void btnAceptarClick();
  void btnEliminarClick();

protected:
  void showEvent(QShowEvent *evento) override;

private:
  QLineEdit *ediPaterno;
  QLineEdit *ediMaterno;
  QLineEdit *ediNombres;
  QLineEdit *ediIdentificacion;
  QComboBox *cmbGenero;
  QComboBox *cmbCursos;
  QPushButton *btnEliminar;
  QPushButton *btnEvaluacion;
  QPushButton *btnHistorial;
};
