#pragma once

#include <QDialog>

class TTablaSeleccion;

// Chooses an active course; typing the start of a name jumps to it.
class TfrmSeleccionCurso : public QDialog {
  Q_OBJECT

public:
  explicit TfrmSeleccionCurso(QWidget *padre = nullptr);

  QString CadenaBuscada;
  qint32 CodCurso = 0; // the course chosen, after OK

  void FormShow();
  void grdCursosKeyPress(QChar Key);
  void grdCursosKeyUp(int Key);
  void btnAceptarClick();

protected:
  void showEvent(QShowEvent *evento) override;

private:
  TTablaSeleccion *grdCursos;
};

extern TfrmSeleccionCurso *frmSeleccionCurso;
