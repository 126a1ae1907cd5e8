#include "data/oovalores.h"

#include "data/datamodule.h"

TDMValores *DMValores = nullptr;

bool TDMValores::Existe(const QString &Clave) {
  return DM->Valor({QStringLiteral("SELECT COUNT(*) AS Conteo FROM valores WHERE Clave=?")},
                   {Clave}, QStringLiteral("Conteo"))
             .toInt() > 0;
}

void TDMValores::SetNumero(const QString &Clave, qint32 Numero) {
  if (Existe(Clave))
    DM->Ejecuta({QStringLiteral("UPDATE valores SET Numero=%1").arg(Numero),
                 QStringLiteral("WHERE Clave=?")},
                {Clave});
  else
    DM->Ejecuta(
        {QStringLiteral("INSERT INTO valores VALUES("), QStringLiteral("?,%1,\"\")").arg(Numero)},
        {Clave});
}

void TDMValores::SetTexto(const QString &Clave, const QString &Texto) {
  if (Existe(Clave))
    DM->Ejecuta({QStringLiteral("UPDATE valores SET Texto=?"), QStringLiteral("WHERE Clave=?")},
                {Texto, Clave});
  else
    DM->Ejecuta({QStringLiteral("INSERT INTO valores VALUES("), QStringLiteral("?,-1,?)")},
                {Clave, Texto});
}

qint32 TDMValores::GetNumero(const QString &Clave) {
  return DM
      ->Valor({QStringLiteral("SELECT Numero FROM Valores"), QStringLiteral("WHERE Clave=?")},
              {Clave}, QStringLiteral("Numero"))
      .toInt();
}

QString TDMValores::GetTexto(const QString &Clave) {
  return DM
      ->Valor({QStringLiteral("SELECT Texto FROM valores"), QStringLiteral("WHERE Clave=?")},
              {Clave}, QStringLiteral("Texto"))
      .toString();
}
