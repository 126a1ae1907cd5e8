#pragma once

#include "support/grabadora.h"

#include <QTemporaryDir>
#include <QVariant>

// A fresh database in a temporary folder, the data modules created on it,
// the application folder pointing there, the clock fixed at 15 December
// 2026 and every message recorded.
//
// The database is made from the program's template, or, while `Origen` is
// Ajena, the way another program would make it (tables and columns only,
// no indexes, `notas` a table, NULL texts): the data tests run on both.
class TFixture {
public:
  enum TOrigen { Plantilla, Ajena };
  static TOrigen Origen;

  TFixture();
  ~TFixture();

  QString Carpeta() const; // with its trailing separator
  QString RutaBD() const { return FRutaBD; }

  // Runs a statement directly on the connection (arranging data for a test).
  void Sql(const QString &sentencia, const QVariantList &valores = {});
  // First column of the first row of a query.
  QVariant Dato(const QString &consulta, const QVariantList &valores = {});
  // Every row of a query, its columns joined by "|".
  QStringList Filas(const QString &consulta);

  TGrabadora Grabadora;

private:
  QTemporaryDir FDir;
  QString FRutaBD;
};
