#pragma once

#include "widgets/dialogo.h"

class QCheckBox;
class QLineEdit;
class QTableWidget;
struct TNuevoAnio;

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
  // Active students the new year would file under an inactive course, out
  // of sight: how many and why, and whether the teacher goes on.
  bool ConfirmaCursosInactivos(const TNuevoAnio &datos);

  QLineEdit *ediArchivo;
  QPushButton *btnExaminar;
  QCheckBox *chkEstudiantes;
  QTableWidget *grdCursos;
  QPushButton *btnAceptar;
  qint32 FGestion = 0; // the new year
};
