#pragma once

#include "data/escala.h"
#include "reports/reporte.h"

// The evaluation detail of one student and period: every activity of the
// student's course in the period, by due date and then by code, with the
// student's grade and comment, empty where there are none.
class TfrmRepEvaluaciones : public TfrmReporte {
  Q_OBJECT

public:
  explicit TfrmRepEvaluaciones(QWidget *padre = nullptr);

  void FormShow() override;

protected:
  void PreparaDatos() override;
  QVariant Variable(const QString &nombre) const override;
  QString NombrePdf(const QString &estudiante) const override;
};
