#pragma once

#include "data/calculo.h"
#include "reports/reporte.h"

// The report card of one student and period: one figure per subject of
// the student's course, the sum or the average of the student's grades in
// the subject's activities of the period.
class TfrmRepBoletin1 : public TfrmReporte {
  Q_OBJECT

public:
  explicit TfrmRepBoletin1(QWidget *padre = nullptr);

  void FormShow() override;

protected:
  void PreparaDatos() override;
  QVariant Variable(const QString &nombre) const override;
  QString NombrePdf(const QString &estudiante) const override;

private:
  TReglasCifra FReglas;
  QString FPromedio; // over the subjects with a figure; empty when none
};
