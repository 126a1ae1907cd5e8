#include "data/oocategoria.h"

#include "data/datamodule.h"

TDMCategoria *DMCategoria = nullptr;

void TDMCategoria::Insert(const QString &Nombre, qint16 Orden) {
  DM->Ejecuta({QStringLiteral("INSERT INTO categoria (Nombre, Orden) VALUES("),
               QStringLiteral("?,") + Num(Orden) + QStringLiteral(")")},
              {Nombre});
}

void TDMCategoria::Update(qint32 CodCategoria, const QString &Nombre, qint16 Orden) {
  DM->Ejecuta({QStringLiteral("UPDATE categoria SET Nombre=?,"),
               QStringLiteral("Orden=") + Num(Orden),
               QStringLiteral("WHERE CodCategoria=") + Num(CodCategoria)},
              {Nombre});
}

void TDMCategoria::Delete(qint32 CodCategoria) {
  DM->Ejecuta({QStringLiteral("DELETE FROM categoria WHERE CodCategoria=") + Num(CodCategoria)});
  DM->Ejecuta({QStringLiteral("DELETE FROM historial WHERE CodCategoria=") + Num(CodCategoria)});
}

QSqlQuery TDMCategoria::GetTabla() {
  return DM->Consulta({QStringLiteral("SELECT * FROM categoria ORDER BY Orden, Nombre")});
}

bool TDMCategoria::ExistenRegistros(qint32 CodCategoria) {
  return DM->Valor({QStringLiteral("SELECT COUNT(*) AS Conteo FROM historial WHERE CodCategoria=") +
                    Num(CodCategoria)},
                   {}, QStringLiteral("Conteo"))
             .toInt() > 0;
}

qint32 TDMCategoria::Cantidad() {
  return DM
      ->Valor({QStringLiteral("SELECT COUNT(*) AS Conteo FROM categoria")}, {},
              QStringLiteral("Conteo"))
      .toInt();
}

void TDMCategoria::LlenaCombo(QComboBox *Combo) {
  LlenaComboConsulta(Combo, GetTabla(), QStringLiteral("Nombre"), QStringLiteral("CodCategoria"));
}
