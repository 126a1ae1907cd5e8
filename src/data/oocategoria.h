#pragma once

#include "data/datamodule.h"

// Categories of the history observations, table `categoria`.
class TDMCategoria {
public:
  void Insert(const QString &Nombre, qint16 Orden);
  void Update(qint32 CodCategoria, const QString &Nombre, qint16 Orden);
  // Deletes the category and the observations filed under it, together.
  void Delete(qint32 CodCategoria);
  // All categories by Orden then name (also what drop-down lists show).
  TLista GetTabla();
  // True when observations are filed under the category.
  bool ExistenRegistros(qint32 CodCategoria);
  qint32 Cantidad();
};

extern TDMCategoria *DMCategoria;
