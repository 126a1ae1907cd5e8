#pragma once

#include "support/grabadora.h"

#include <QTemporaryDir>

// A fresh database made from the template in a temporary folder, the data
// modules created on it, the application folder pointing there, the clock
// fixed at 15 December 2026 and every message recorded.
class TFixture {
public:
  TFixture();
  ~TFixture();

  QString Carpeta() const; // with its trailing separator
  QString RutaBD() const { return FRutaBD; }

  // Runs a statement directly on the connection (arranging data for a test).
  void Sql(const QString &sentencia, const QVariantList &valores = {});
  // First column of the first row of a query.
  QVariant Dato(const QString &consulta, const QVariantList &valores = {});

  TGrabadora Grabadora;

private:
  QTemporaryDir FDir;
  QString FRutaBD;
};
