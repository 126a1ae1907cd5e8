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
  void PreparaDatos() override;
  QVariant Variable(const QString &nombre) const override;
  QString NombrePdf(const QString &estudiante) const override;

private:
  QLabel *lblEstudiante;
  // The year of the student printed last, as it was read then.
  TAnioCurso FAnio;
  bool FConRecuperacionAnual = false;
  bool FConManual = false;
};
