#pragma once

#include <QDialog>

class QSqlQueryModel;
class TTablaSeleccion;

// Chooses an active student of the course CodCurso; typing the start of a
// name (surnames first) jumps to it.
class TfrmSeleccionEstudiante : public QDialog {
  Q_OBJECT

public:
  explicit TfrmSeleccionEstudiante(QWidget *padre = nullptr);

  qint32 CodCurso = 0;      // set by the caller before every showing
  qint32 CodEstudiante = 0; // the student chosen, after OK
  QString CadenaBuscada;

  void FormShow();
  void grdEstudiantesKeyPress(QChar Key);
  void grdEstudiantesKeyUp(int Key);
  void btnAceptarClick();

protected:
  void showEvent(QShowEvent *evento) override;

private:
  QSqlQueryModel *qrySeleccion;
  TTablaSeleccion *grdEstudiantes;
};

extern TfrmSeleccionEstudiante *frmSeleccionEstudiante;
