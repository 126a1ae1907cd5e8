#pragma once

#include "data/anual.h"
#include "widgets/dialogo.h"

class QComboBox;
class QLabel;
class QPushButton;
class TGridAnual;

// The year of one subject of a course: every period's figure, the
// recuperaciones, the final grade the school's rules give and the one the
// teacher set by hand, its qualitative word, and what a student who fails
// needs in a recuperación to pass. Nothing is edited in the grid; the
// teacher's last word is set (with its reason) or taken back for the
// chosen student, each at once.
class TfrmCuadernoAnual : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmCuadernoAnual(QWidget *padre = nullptr);

  qint32 CodCurso = 0; // set by the caller

  void FormShow() override;
  // Reads the chosen subject's year into the grid.
  void BDaControles();
  // The hand-set grade of the chosen student, through its dialog.
  void btnFijarNotaClick();
  // Back to the calculated grade, once the teacher confirms.
  void btnVolverCalculoClick();

  const TAnioAsignatura &Anio() const { return FAnio; }

private:
  // Another subject: read it, or stay on the one shown.
  void SeleccionCambiada();
  qint32 CodAsignatura() const;
  // The chosen student's place in the year; -1 for none.
  int EstudianteActual() const;
  // Reads the year again, the same student chosen.
  void Relee();
  void ActualizaBotones();

  QLabel *lblCurso;
  QComboBox *cboAsignatura;
  TGridAnual *grdAnual;
  QLabel *lblAviso;
  QPushButton *btnFijarNota;
  QPushButton *btnVolverCalculo;

  TAnioAsignatura FAnio;
};
