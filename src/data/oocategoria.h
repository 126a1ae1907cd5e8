#pragma once

#include <QSqlQuery>
#include <QString>

class QComboBox;

// Categories of the history observations, table `categoria`.
class TDMCategoria {
public:
  void Insert(const QString &Nombre, qint16 Orden);
  void Update(qint32 CodCategoria, const QString &Nombre, qint16 Orden);
  // Deletes the category and the observations filed under it.
  void Delete(qint32 CodCategoria);
  // All categories by Orden then Nombre; the caller walks it.
  QSqlQuery GetTabla();
  // True when observations are filed under the category.
  bool ExistenRegistros(qint32 CodCategoria);
  qint32 Cantidad();
  void LlenaCombo(QComboBox *Combo);
};

extern TDMCategoria *DMCategoria;
