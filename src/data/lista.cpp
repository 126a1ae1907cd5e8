/*
 * Turns query rows into plain lists, walking each query forward once from before its first row.
 */
#include "data/lista.h"

TLista LeeLista(QSqlQuery consulta, const QString &campoCodigo, const QString &campoNombre) {
  TLista lista;
  while (consulta.next())
    lista.append({consulta.value(campoNombre).toString(), consulta.value(campoCodigo).toInt()});
  return lista;
}

QList<qint32> PrimerosCodigos(const TSentencia &busqueda, const QString &campo, int cuantos) {
  QSqlQuery q = DM->Consulta(busqueda.Sql, busqueda.Valores);
  QList<qint32> codigos;
  // The size is tested first, so no row past `cuantos` is fetched.
  while (codigos.size() < cuantos && q.next())
    codigos << q.value(campo).toInt();
  return codigos;
}
