#pragma once

#include "data/claves.h"

#include <QString>

// The settings kept in the database, table `valores`: one row per key,
// numeric settings in `Numero` (with `Texto` empty), text settings in
// `Texto` (with `Numero` -1).
class TDMValores {
public:
  void SetNumero(TClave Clave, qint32 Numero);
  void SetTexto(TClave Clave, const QString &Texto);
  // The key's default (NumeroAusente) when it has no row.
  qint32 GetNumero(TClave Clave);
  // Empty when the key has no row.
  QString GetTexto(TClave Clave);
  bool Existe(TClave Clave);

  // TClave::Periodos, within its range whatever the file holds.
  qint32 Periodos();
  // TClave::Periodo, within 1 and Periodos(): the period a new task or
  // observation is filed in, and one that every report shows.
  qint32 PeriodoActual();
};

extern TDMValores *DMValores;
