#include "data/ooasignatura.h"

#include "data/datamodule.h"

TDMAsignatura *DMAsignatura = nullptr;

QSqlQuery TDMAsignatura::GetTabla(qint32 CodCurso) {
  return DM->Consulta({QStringLiteral("SELECT * FROM asignatura WHERE CodCurso=") + Num(CodCurso),
                       QStringLiteral("ORDER BY Orden, Nombre")});
}

void TDMAsignatura::Insert(qint32 CodCurso, const QString &Nombre, qint16 Orden) {
  DM->Ejecuta({QStringLiteral("INSERT INTO asignatura (CodCurso, Nombre, Orden, Activo) VALUES("),
               Num(CodCurso) + QStringLiteral(",?,") + Num(Orden) + QStringLiteral(",\"S\")")},
              {Nombre});
}

void TDMAsignatura::Update(qint32 CodAsignatura, const QString &Nombre, qint16 Orden) {
  DM->Ejecuta({QStringLiteral("UPDATE asignatura SET Nombre=?,"),
               QStringLiteral("Orden=") + Num(Orden),
               QStringLiteral("WHERE CodAsignatura=") + Num(CodAsignatura)},
              {Nombre});
}

void TDMAsignatura::Delete(qint32 CodAsignatura) {
  DM->Ejecuta({QStringLiteral("DELETE FROM asignatura WHERE CodAsignatura=") + Num(CodAsignatura)});
}

bool TDMAsignatura::ExistenNotas(qint32 CodAsignatura) {
  return DM->Valor({QStringLiteral("SELECT COUNT(*) AS Conteo FROM notas WHERE CodAsignatura=") +
                    Num(CodAsignatura)},
                   {}, QStringLiteral("Conteo"))
             .toInt() > 0;
}

void TDMAsignatura::LlenaCombo(QComboBox *Combo, qint32 CodCurso) {
  LlenaComboConsulta(
      Combo,
      DM->Consulta({QStringLiteral("SELECT CodAsignatura, Nombre FROM asignatura"),
                    QStringLiteral("WHERE Activo=\"S\" AND CodCurso=") + Num(CodCurso),
                    QStringLiteral("ORDER BY Orden, CodAsignatura")}),
      QStringLiteral("Nombre"), QStringLiteral("CodAsignatura"));
}

QString TDMAsignatura::GetNombre(qint32 CodAsignatura) {
  return DM
      ->Valor({QStringLiteral("SELECT Nombre FROM asignatura WHERE CodAsignatura=") +
               Num(CodAsignatura)},
              {}, QStringLiteral("Nombre"))
      .toString();
}
