#include "data/ooestudiante.h"

#include "data/datamodule.h"
#include "data/oovalores.h"

TDMEstudiante *DMEstudiante = nullptr;

QString OrdenEstudiantes() {
  return DMValores->GetNumero(QStringLiteral("UNIRAPELLIDOS")) == 1
             ? QStringLiteral("ORDER BY Paterno || Materno || Nombres")
             : QStringLiteral("ORDER BY Paterno, Materno, Nombres");
}

void TDMEstudiante::Insert(const QString &Paterno, const QString &Materno, const QString &Nombres,
                           const QString &Identificacion, const QString &Genero, qint32 CodCurso) {
  DM->Ejecuta({QStringLiteral("INSERT INTO estudiante (Paterno, Materno, Nombres, "
                              "Identificacion, Genero, Activo, CodCurso) VALUES("),
               QStringLiteral("?,?,?,?,"),
               QStringLiteral("?, \"S\", ") + Num(CodCurso) + QStringLiteral(")")},
              {Paterno, Materno, Nombres, Identificacion, Genero});
}

void TDMEstudiante::Update(qint32 CodEstudiante, const QString &Paterno, const QString &Materno,
                           const QString &Nombres, const QString &Identificacion,
                           const QString &Genero, qint32 CodCurso) {
  DM->Ejecuta({QStringLiteral("UPDATE estudiante SET Paterno=?,"), QStringLiteral("Materno=?,"),
               QStringLiteral("Nombres=?,"), QStringLiteral("Identificacion=?,"),
               QStringLiteral("Genero=?,"), QStringLiteral("CodCurso=") + Num(CodCurso),
               QStringLiteral("WHERE CodEstudiante=") + Num(CodEstudiante)},
              {Paterno, Materno, Nombres, Identificacion, Genero});
}

void TDMEstudiante::GetDatos(qint32 CodEstudiante, QString &Paterno, QString &Materno,
                             QString &Nombres, QString &Identificacion, QString &Genero,
                             qint32 &CodCurso) {
  QSqlQuery q = DM->Consulta(
      {QStringLiteral("SELECT * FROM estudiante WHERE CodEstudiante=") + Num(CodEstudiante)});
  const bool hay = q.next();
  auto texto = [&](const char *campo) {
    return hay ? q.value(QString::fromLatin1(campo)).toString() : QString();
  };
  Paterno = texto("Paterno");
  Materno = texto("Materno");
  Nombres = texto("Nombres");
  Identificacion = texto("Identificacion");
  Genero = texto("Genero");
  CodCurso = hay ? q.value(QStringLiteral("CodCurso")).toInt() : 0;
}

qint32 TDMEstudiante::Cantidad() {
  return DM
      ->Valor({QStringLiteral("SELECT COUNT(*) AS Conteo FROM estudiante")}, {},
              QStringLiteral("Conteo"))
      .toInt();
}

bool TDMEstudiante::TieneNotas(qint32 CodEstudiante) {
  return DM->Valor({QStringLiteral("SELECT COUNT(*) AS Conteo FROM evaluacion WHERE "
                                   "CodEstudiante=") +
                    Num(CodEstudiante)},
                   {}, QStringLiteral("Conteo"))
             .toInt() > 0;
}

void TDMEstudiante::Delete(qint32 CodEstudiante) {
  DM->Ejecuta({QStringLiteral("DELETE FROM estudiante WHERE CodEstudiante=") + Num(CodEstudiante)});
  DM->Ejecuta({QStringLiteral("DELETE FROM evaluacion WHERE CodEstudiante=") + Num(CodEstudiante)});
}

QString TDMEstudiante::GetNombre(qint32 CodEstudiante) {
  return DM
      ->Valor({QStringLiteral("SELECT Nombres || \" \" || Paterno || \" \" || Materno AS "
                              "NombreCompleto "),
               QStringLiteral("FROM estudiante WHERE CodEstudiante=") + Num(CodEstudiante)},
              {}, QStringLiteral("NombreCompleto"))
      .toString();
}

qint32 TDMEstudiante::GetCodCurso(qint32 CodEstudiante) {
  return DM
      ->Valor({QStringLiteral("SELECT CodCurso FROM estudiante WHERE CodEstudiante=") +
               Num(CodEstudiante)},
              {}, QStringLiteral("CodCurso"))
      .toInt();
}

QSqlQuery TDMEstudiante::GetTabla(qint32 CodCurso) {
  return DM->Consulta({QStringLiteral("SELECT CodEstudiante, Paterno || \" \" || Materno || \" \" "
                                      "|| Nombres AS NombreCompleto "),
                       QStringLiteral("FROM estudiante WHERE CodCurso=") + Num(CodCurso),
                       OrdenEstudiantes()});
}
