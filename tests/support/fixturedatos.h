#pragma once

#include "data/datamodule.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>

// A fresh database in a temporary folder, the data modules created on it,
// the application folder pointing there and the clock fixed at 15 December
// 2026. Nothing of the windows: the data tests link the data library alone.
//
// The database is made from the program's template, or, while `Origen` is
// Ajena, the way another program would make it (tables and columns only,
// no indexes, `notas` a table, NULL texts): the data tests run on both.
class TFixtureDatos {
public:
  enum TOrigen { Plantilla, Ajena };
  static TOrigen Origen;

  TFixtureDatos();
  ~TFixtureDatos();
  TFixtureDatos(const TFixtureDatos &) = delete;
  TFixtureDatos &operator=(const TFixtureDatos &) = delete;

  QString Carpeta() const; // with its trailing separator
  QString RutaBD() const { return FRutaBD; }

  // Runs a statement directly on the connection (arranging data for a test).
  void Sql(const QString &sentencia, const QVariantList &valores = {});
  // First column of the first row of a query.
  QVariant Dato(const QString &consulta, const QVariantList &valores = {});
  // Every row of a query, its columns joined by "|".
  QStringList Filas(const QString &consulta);
  // Rebuilds `tabla` with the table constraint `restriccion` (a CHECK)
  // added, its rows, indexes and the file's views kept: a write it refuses
  // fails in the engine itself, whatever the connection lets run.
  void Restringe(const QString &tabla, const QString &restriccion);
  // Everything the teacher keeps, table by table, each row as
  // "table|column|column...", in a fixed order.
  QStringList Contenido();

private:
  QTemporaryDir FDir;
  QString FRutaBD;
};

// The statements of `registro` whose plan reads a whole table, each as
// "statement -> plan"; empty when every one finds its rows through a key
// or an index.
QStringList RecorridosCompletos(const QVector<TSentencia> &registro);
