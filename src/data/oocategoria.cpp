/*
 * Keeps the categories in the database by sending SQL with bound parameters through DM. Rows come
 * back through LeeLista keyed by CodCategoria, and counts through DM->Valor. Deleting a category
 * also clears its historial rows, so ExistenRegistros can be asked first to learn whether any
 * would go.
 */
#include "data/oocategoria.h"

#include "data/lista.h"

TDMCategoria *DMCategoria = nullptr;

void TDMCategoria::Insert(const QString &Nombre, qint16 Orden) {
  DM->Ejecuta(QStringLiteral("INSERT INTO categoria (Nombre, Orden) VALUES(\n?,?)"),
              {Nombre, Orden});
}

void TDMCategoria::Update(qint32 CodCategoria, const QString &Nombre, qint16 Orden) {
  DM->Ejecuta(QStringLiteral("UPDATE categoria SET Nombre=?,\nOrden=?\nWHERE CodCategoria=?"),
              {Nombre, Orden, CodCategoria});
}

void TDMCategoria::Delete(qint32 CodCategoria) {
  // Both deletes share one transaction, confirmed only after the second, so observations are not
  // left pointing to a category already gone.
  TTransaccion transaccion(*DM);
  DM->Ejecuta(QStringLiteral("DELETE FROM categoria WHERE CodCategoria=?"), {CodCategoria});
  DM->Ejecuta(QStringLiteral("DELETE FROM historial WHERE CodCategoria=?"), {CodCategoria});
  transaccion.Confirma();
}

TLista TDMCategoria::GetTabla() {
  return LeeLista(
      DM->Consulta(QStringLiteral("SELECT * FROM categoria ORDER BY Orden, Nombre COLLATE ") +
                   COLACION),
      QStringLiteral("CodCategoria"));
}

bool TDMCategoria::ExistenRegistros(qint32 CodCategoria) {
  return DM->Valor(QStringLiteral("SELECT COUNT(*) AS Conteo FROM historial WHERE CodCategoria=?"),
                   {CodCategoria}, QStringLiteral("Conteo"))
             .toInt() > 0;
}

qint32 TDMCategoria::Cantidad() {
  return DM
      ->Valor(QStringLiteral("SELECT COUNT(*) AS Conteo FROM categoria"), {},
              QStringLiteral("Conteo"))
      .toInt();
}
