#include "data/oovalores.h"

#include "data/datamodule.h"

#include <algorithm>

TDMValores *DMValores = nullptr;

bool TDMValores::Existe(const QString &Clave) {
  return DM->Valor(QStringLiteral("SELECT COUNT(*) AS Conteo FROM valores WHERE Clave=?"), {Clave},
                   QStringLiteral("Conteo"))
             .toInt() > 0;
}

void TDMValores::SetNumero(const QString &Clave, qint32 Numero) {
  if (Existe(Clave))
    DM->Ejecuta(QStringLiteral("UPDATE valores SET Numero=?\nWHERE Clave=?"), {Numero, Clave});
  else
    DM->Ejecuta(QStringLiteral("INSERT INTO valores VALUES(\n?,?,'')"), {Clave, Numero});
}

void TDMValores::SetTexto(const QString &Clave, const QString &Texto) {
  if (Existe(Clave))
    DM->Ejecuta(QStringLiteral("UPDATE valores SET Texto=?\nWHERE Clave=?"), {Texto, Clave});
  else
    DM->Ejecuta(QStringLiteral("INSERT INTO valores VALUES(\n?,-1,?)"), {Clave, Texto});
}

qint32 TDMValores::GetNumero(const QString &Clave) {
  return DM
      ->Valor(QStringLiteral("SELECT Numero FROM Valores\nWHERE Clave=?"), {Clave},
              QStringLiteral("Numero"))
      .toInt();
}

QString TDMValores::GetTexto(const QString &Clave) {
  return DM
      ->Valor(QStringLiteral("SELECT Texto FROM valores\nWHERE Clave=?"), {Clave},
              QStringLiteral("Texto"))
      .toString();
}

qint32 TDMValores::Periodos() {
  const qint32 periodos = GetNumero(QStringLiteral("PERIODOS"));
  return periodos <= 0 ? 3 : std::min(periodos, 6);
}

qint32 TDMValores::PeriodoActual() {
  return std::clamp(GetNumero(QStringLiteral("PERIODO")), 1, Periodos());
}
