/*
 * Stores and reads the dated observations, one historial row each, through DM. Insert and Update
 * bind the fields of a THistorial, and GetDatos fills one back from the row with the given code.
 */
#include "data/oohistorial.h"

TDMHistorial *DMHistorial = nullptr;

void TDMHistorial::Insert(const THistorial &h) {
  DM->Ejecuta(QStringLiteral("INSERT INTO historial (CodEstudiante, Fecha, Periodo, "
                             "CodCategoria, Obs) VALUES(\n?,?,?,\n?,?)"),
              {h.CodEstudiante, h.Fecha, h.Periodo, h.CodCategoria, h.Obs});
}

// Values bind by position, so the list must follow the order of the question marks; CodHistorial
// comes last because its mark is in the WHERE clause.
void TDMHistorial::Update(qint32 CodHistorial, const THistorial &h) {
  DM->Ejecuta(QStringLiteral("UPDATE historial SET CodEstudiante=?,\nFecha=?,\nPeriodo=?,\n"
                             "CodCategoria=?,\nObs=?\nWHERE CodHistorial=?"),
              {h.CodEstudiante, h.Fecha, h.Periodo, h.CodCategoria, h.Obs, CodHistorial});
}

void TDMHistorial::Delete(qint32 CodHistorial) {
  DM->Ejecuta(QStringLiteral("DELETE FROM historial WHERE CodHistorial=?"), {CodHistorial});
}

THistorial TDMHistorial::GetDatos(qint32 CodHistorial) {
  QSqlQuery q =
      DM->Consulta(QStringLiteral("SELECT * FROM historial WHERE CodHistorial=?"), {CodHistorial});
  THistorial h;
  // Without a row the defaults stay: an invalid date, zeros and an empty text.
  if (!q.next())
    return h;
  h.CodEstudiante = q.value(QStringLiteral("CodEstudiante")).toInt();
  h.Fecha = LeeFecha(q.value(QStringLiteral("Fecha")));
  h.Periodo = q.value(QStringLiteral("Periodo")).toInt();
  h.CodCategoria = q.value(QStringLiteral("CodCategoria")).toInt();
  h.Obs = q.value(QStringLiteral("Obs")).toString();
  return h;
}

qint32 TDMHistorial::Cantidad() {
  return DM
      ->Valor(QStringLiteral("SELECT COUNT(*) AS Conteo FROM historial"), {},
              QStringLiteral("Conteo"))
      .toInt();
}
