#pragma once

#include "reports/reporte.h"

class TEdicionFecha;

// The observations about one student between two dates, oldest first. The
// dates stay as typed while the same window serves the next students.
class TfrmRepHistorial : public TfrmReporte {
  Q_OBJECT

public:
  explicit TfrmRepHistorial(QWidget *padre = nullptr);

protected:
  bool DatosValidos() override;
  void PreparaDatos() override;
  QVariant Variable(const QString &nombre) const override;
  QString NombrePdf(const QString &estudiante) const override;

private:
  // "Desde" empty sets no lower bound; "Hasta" empty is today.
  QDate Desde() const;
  QDate Hasta() const;

  TEdicionFecha *ediDesde;
  TEdicionFecha *ediHasta;
};
