/*
 * Reads and writes one settings row per key in valores. The setters ask Existe whether to update
 * or insert, and an update leaves the row's other column as it was. Periodos and PeriodoActual
 * bring stored numbers into range as they are read; the row itself stays unchanged.
 */
#include "data/oovalores.h"

#include "data/datamodule.h"

#include <algorithm>

TDMValores *DMValores = nullptr;

bool TDMValores::Existe(TClave Clave) {
  return DM->Valor(QStringLiteral("SELECT COUNT(*) AS Conteo FROM valores WHERE Clave=?"),
                   {NombreClave(Clave)}, QStringLiteral("Conteo"))
             .toInt() > 0;
}

// The INSERT names no columns, so it depends on the table's order: Clave, Numero, Texto.
void TDMValores::SetNumero(TClave Clave, qint32 Numero) {
  if (Existe(Clave))
    DM->Ejecuta(QStringLiteral("UPDATE valores SET Numero=?\nWHERE Clave=?"),
                {Numero, NombreClave(Clave)});
  else
    DM->Ejecuta(QStringLiteral("INSERT INTO valores VALUES(\n?,?,'')"),
                {NombreClave(Clave), Numero});
}

void TDMValores::SetTexto(TClave Clave, const QString &Texto) {
  if (Existe(Clave))
    DM->Ejecuta(QStringLiteral("UPDATE valores SET Texto=?\nWHERE Clave=?"),
                {Texto, NombreClave(Clave)});
  else
    DM->Ejecuta(QStringLiteral("INSERT INTO valores VALUES(\n?,-1,?)"),
                {NombreClave(Clave), Texto});
}

qint32 TDMValores::GetNumero(TClave Clave) {
  const QVariant valor = DM->Valor(QStringLiteral("SELECT Numero FROM Valores\nWHERE Clave=?"),
                                   {NombreClave(Clave)}, QStringLiteral("Numero"));
  // No row gives an invalid value; a row with a NULL number reads 0.
  return valor.isValid() ? valor.toInt() : NumeroAusente(Clave);
}

QString TDMValores::GetTexto(TClave Clave) {
  return DM
      ->Valor(QStringLiteral("SELECT Texto FROM valores\nWHERE Clave=?"), {NombreClave(Clave)},
              QStringLiteral("Texto"))
      .toString();
}

qint32 TDMValores::Periodos() { return Acota(TClave::Periodos, GetNumero(TClave::Periodos)); }

// With 4 periods, a stored 6 reads as 4 and a 0 as 1. std::clamp needs its lower bound not above
// the upper, so Periodos() must be at least 1.
qint32 TDMValores::PeriodoActual() { return std::clamp(GetNumero(TClave::Periodo), 1, Periodos()); }
