#pragma once

#include "reports/reporte.h"

// The evaluation detail of one student and period: every activity of the
// student's course in the period, by due date and then by code, with the
// student's grade (or mark, "NP" or "Exento") and comment, empty where
// there are none. Where a subject's figure is weighted, each activity's
// kind, and the subject's figure kind by kind.
class TfrmRepEvaluaciones : public TfrmReporte {
  Q_OBJECT

public:
  explicit TfrmRepEvaluaciones(QWidget *padre = nullptr);

  void FormShow() override;

protected:
  void PreparaDatos() override;
  QVariant Variable(const QString &nombre) const override;
  QString NombrePdf(const QString &estudiante) const override;

private:
  // Each weighted subject's figure kind by kind, a line per subject; empty
  // when no subject is weighted.
  QString FPonderacion;
};
