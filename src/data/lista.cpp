#include "data/lista.h"

TLista LeeLista(QSqlQuery consulta, const QString &campoCodigo, const QString &campoNombre) {
  TLista lista;
  while (consulta.next())
    lista.append({consulta.value(campoNombre).toString(), consulta.value(campoCodigo).toInt()});
  return lista;
}
