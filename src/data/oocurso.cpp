#include "data/oocurso.h"

#include "data/datamodule.h"

#include <QSqlQueryModel>

TDMCurso *DMCurso = nullptr;

TDMCurso::TDMCurso()
    : qrySeleccion(new QSqlQueryModel), SQLSeleccion{
                                            QStringLiteral("select Nombre, CodCurso from curso"),
                                            QStringLiteral("where Activo='S'"),
                                            QStringLiteral("order by Orden, CodCurso")} {}

TDMCurso::~TDMCurso() { delete qrySeleccion; }

qint32 TDMCurso::Cantidad() {
  return DM
      ->Valor({QStringLiteral("SELECT COUNT(*) AS Conteo FROM curso")}, {},
              QStringLiteral("Conteo"))
      .toInt();
}

QSqlQuery TDMCurso::GetTabla() {
  return DM->Consulta({QStringLiteral("SELECT * FROM curso ORDER BY Orden, Nombre")});
}

void TDMCurso::Insert(const QString &Nombre, qint16 Orden) {
  DM->Ejecuta({QStringLiteral("INSERT INTO curso (Nombre, Orden, Activo) VALUES("),
               QStringLiteral("?,") + Num(Orden) + QStringLiteral(",\"S\")")},
              {Nombre});
}

void TDMCurso::Update(qint32 CodCurso, const QString &Nombre, qint16 Orden) {
  DM->Ejecuta({QStringLiteral("UPDATE curso SET Nombre=?,"), QStringLiteral("Orden=") + Num(Orden),
               QStringLiteral("WHERE CodCurso=") + Num(CodCurso)},
              {Nombre});
}

void TDMCurso::Delete(qint32 CodCurso) {
  DM->Ejecuta({QStringLiteral("DELETE FROM curso WHERE CodCurso=") + Num(CodCurso)});
}

qint16 TDMCurso::CantidadInscritos(qint32 CodCurso) {
  return qint16(DM->Valor({QStringLiteral("SELECT COUNT(*) AS Conteo FROM estudiante WHERE "
                                          "CodCurso=") +
                           Num(CodCurso)},
                          {}, QStringLiteral("Conteo"))
                    .toInt());
}

QString TDMCurso::GetNombre(qint32 CodCurso) {
  return DM
      ->Valor({QStringLiteral("SELECT Nombre FROM curso WHERE CodCurso=") + Num(CodCurso)}, {},
              QStringLiteral("Nombre"))
      .toString();
}

QString TDMCurso::GetCursoEstudiante(qint32 CodEstudiante) {
  return DM
      ->Valor({QStringLiteral("SELECT Nombre FROM estudiante, curso"),
               QStringLiteral("WHERE estudiante.CodCurso=curso.CodCurso"),
               QStringLiteral("AND estudiante.CodEstudiante=") + Num(CodEstudiante)},
              {}, QStringLiteral("Nombre"))
      .toString();
}

void TDMCurso::LlenaCombo(QComboBox *Combo) {
  LlenaComboConsulta(
      Combo,
      DM->Consulta({QStringLiteral("SELECT CodCurso, Nombre FROM curso ORDER BY Orden, CodCurso")}),
      QStringLiteral("Nombre"), QStringLiteral("CodCurso"));
}
