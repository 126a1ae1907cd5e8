#pragma once

#include "data/anual.h"
#include "reports/reporte.h"

class QLabel;

// The year's report card of one student: per subject of the student's
// course each period's figure with the recuperación that counted in it, the
// final grade (the teacher's, marked, where one was set by hand) and
// whether it passes; one sheet per student, the whole course in one
// document.
class TfrmRepBoletinAnual : public TfrmReporte {
  Q_OBJECT

public:
  explicit TfrmRepBoletinAnual(QWidget *padre = nullptr);

  void FormShow() override;

protected:
  bool DatosValidos() override;
  void PreparaDatos() override;
  QVariant Variable(const QString &nombre) const override;
  QString NombrePdf(const QString &estudiante) const override;

private:
  QLabel *lblEstudiante;
  // The year read for the student printed last: the student's own, or,
  // from the second student of one print on, the whole course's, read
  // once for all of them (one student's reading reads the whole course's
  // grades of each subject).
  TAnioCurso FAnio;
  int FIndice = 0; // the student's place in FAnio.Estudiantes
  bool FCursoEntero = false;
  int FLeidos = 0; // students read in this print
  bool FConRecuperacionAnual = false;
  bool FConManual = false;
};
