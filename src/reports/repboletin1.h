#pragma once

#include "data/boletin.h"
#include "reports/reporte.h"

// The report card of one student and period: one figure per subject of
// the student's course (the sum, the average or the weighted average of
// the student's grades in the subject's activities of the period, as the
// one calculation makes it), its situation, the marks beside the grades,
// and the general average with what it counts.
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
  // How the card's figures are made, for its "Cálculo" line.
  QString Calculo() const;
  QString LeyendaMarcas() const;

  TBoletin FBoletin; // of the student printed last
};
