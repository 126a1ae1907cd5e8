#pragma once

#include <QString>

// The settings kept in the database, table `valores`: one row per key,
// numeric settings in `Numero` (with `Texto` empty), text settings in
// `Texto` (with `Numero` -1).
class TDMValores {
public:
  void SetNumero(const QString &Clave, qint32 Numero);
  void SetTexto(const QString &Clave, const QString &Texto);
  // 0 when the key has no row.
  qint32 GetNumero(const QString &Clave);
  // Empty when the key has no row.
  QString GetTexto(const QString &Clave);
  bool Existe(const QString &Clave);
  // How many periods the school year has, and the current one, always
  // within 1 to Periodos(): what any window files a record under.
  qint32 Periodos();
  qint32 PeriodoActual();
};

extern TDMValores *DMValores;
