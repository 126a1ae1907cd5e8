#pragma once

#include "widgets/dialogo.h"

class QCheckBox;
class QLineEdit;
class QTableWidget;

// Makes the database file of the next school year from the open one (its
// courses, subjects, categories and settings, and the active students when
// asked, each in the course the teacher picks) and switches to it.
class TfrmNuevoAnio : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmNuevoAnio(QWidget *padre = nullptr);

  void FormShow() override;
  bool DatosValidos();
  void btnExaminarClick();
  void btnAceptarClick();
  void chkEstudiantesClick();

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
  QLineEdit *ediArchivo;
  QPushButton *btnExaminar;
  QCheckBox *chkEstudiantes;
  QTableWidget *grdCursos;
  QPushButton *btnAceptar;
  qint32 FGestion = 0; // the new year
};
