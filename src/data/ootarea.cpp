#include "data/ootarea.h"

TDMTarea *DMTarea = nullptr;

namespace {

// A grade is bound as a number, never as text written with the locale's
// decimal comma.
QVariant Nota(double nota) { return QVariant(nota); }

QVariantList Valores(const TTarea &t) {
  return {t.CodAsignatura, t.Descripcion,  t.FechaAsignacion, t.FechaEntrega,
          Nota(t.Nota),    int(t.Periodo), t.Estado};
}

} // namespace

void TDMTarea::Insert(const TTarea &Tarea) {
  DM->Ejecuta(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion, FechaAsignacion, "
                             "FechaEntrega,\nNota, Periodo, Estado) VALUES(\n?,?,?,\n?,?,\n?,?)"),
              Valores(Tarea));
}

void TDMTarea::Update(qint32 CodTarea, const TTarea &Tarea) {
  DM->Ejecuta(QStringLiteral("UPDATE tarea SET CodAsignatura=?,\nDescripcion=?,\n"
                             "FechaAsignacion=?,\nFechaEntrega=?,\nNota=?,\nPeriodo=?,\n"
                             "Estado=?\nWHERE CodTarea=?"),
              Valores(Tarea) << CodTarea);
}

void TDMTarea::Delete(qint32 CodTarea) {
  TTransaccion transaccion(*DM);
  DM->Ejecuta(QStringLiteral("DELETE FROM tarea WHERE CodTarea=?"), {CodTarea});
  DM->Ejecuta(QStringLiteral("DELETE FROM evaluacion WHERE CodTarea=?"), {CodTarea});
  transaccion.Confirma();
}

qint32 TDMTarea::Cantidad() {
  return DM
      ->Valor(QStringLiteral("SELECT COUNT(*) AS Conteo FROM tarea"), {}, QStringLiteral("Conteo"))
      .toInt();
}

TTarea TDMTarea::GetDatos(qint32 CodTarea) {
  QSqlQuery q = DM->Consulta(QStringLiteral("SELECT * FROM tarea WHERE CodTarea=?"), {CodTarea});
  TTarea t;
  if (!q.next())
    return t;
  t.CodAsignatura = q.value(QStringLiteral("CodAsignatura")).toInt();
  t.Descripcion = q.value(QStringLiteral("Descripcion")).toString();
  t.FechaAsignacion = LeeFecha(q.value(QStringLiteral("FechaAsignacion")));
  t.FechaEntrega = LeeFecha(q.value(QStringLiteral("FechaEntrega")));
  t.Nota = q.value(QStringLiteral("Nota")).toDouble();
  t.Periodo = quint8(q.value(QStringLiteral("Periodo")).toUInt());
  t.Estado = q.value(QStringLiteral("Estado")).toString();
  return t;
}

qint32 TDMTarea::GetCursoCorrespondiente(qint32 CodTarea) {
  return DM
      ->Valor(QStringLiteral("select CodCurso from tarea, asignatura\n"
                             "where tarea.CodAsignatura=asignatura.CodAsignatura\n"
                             "and tarea.CodTarea=?"),
              {CodTarea}, QStringLiteral("CodCurso"))
      .toInt();
}

qint32 TDMTarea::GetCodCurso(qint32 CodTarea) {
  return DM
      ->Valor(QStringLiteral("select asignatura.CodCurso from tarea, asignatura\n"
                             "where tarea.CodAsignatura=asignatura.CodAsignatura\n"
                             "and tarea.CodTarea=?"),
              {CodTarea}, QStringLiteral("CodCurso"))
      .toInt();
}

bool TDMTarea::TieneNotas(qint32 CodTarea) {
  return DM->Valor(QStringLiteral("select COUNT(*) AS Conteo FROM evaluacion\nwhere CodTarea=?"),
                   {CodTarea}, QStringLiteral("Conteo"))
             .toInt() > 0;
}

TSentencia TDMTarea::SQLTareasCurso(qint32 CodCurso) const {
  return {QStringLiteral("select tarea.CodTarea, curso.Nombre AS NombreCurso, asignatura.Nombre "
                         "AS NombreAsignatura, FechaAsignacion, substr(Descripcion, 1, 30) AS "
                         "Descripcion from tarea, curso, asignatura where "
                         "tarea.CodAsignatura=asignatura.CodAsignatura and "
                         "curso.CodCurso=asignatura.CodCurso and curso.CodCurso=? "
                         "order by FechaAsignacion"),
          {CodCurso}};
}

double TDMTarea::GetNota(qint32 CodTarea, qint32 CodEstudiante) {
  return NotaGuardada(CodTarea, CodEstudiante).value_or(0);
}

std::optional<double> TDMTarea::NotaGuardada(qint32 CodTarea, qint32 CodEstudiante) {
  const QVariant nota = DM->Valor(QStringLiteral("select ifnull(Nota, 0) AS Nota FROM evaluacion "
                                                 "where CodTarea=?\nand CodEstudiante=?"),
                                  {CodTarea, CodEstudiante}, QStringLiteral("Nota"));
  if (!nota.isValid())
    return std::nullopt;
  return nota.toDouble();
}

void TDMTarea::InsertEvaluacion(qint32 CodTarea, qint32 CodEstudiante, double Nota,
                                const QString &Obs) {
  DM->Ejecuta(QStringLiteral("insert or replace into evaluacion (CodEstudiante, CodTarea, Nota, "
                             "Obs) VALUES(\n?,?,?,\n?)"),
              {CodEstudiante, CodTarea, ::Nota(Nota), Obs});
}

void TDMTarea::GuardaNota(qint32 CodTarea, qint32 CodEstudiante, double Nota) {
  DM->Ejecuta(
      QStringLiteral("insert into evaluacion (CodEstudiante, CodTarea, Nota, Obs) "
                     "VALUES(\n?,?,?,'')\n"
                     "on conflict (CodEstudiante, CodTarea) do update set Nota=excluded.Nota"),
      {CodEstudiante, CodTarea, ::Nota(Nota)});
}

std::optional<TEvaluacion> TDMTarea::GetEvaluacion(qint32 CodTarea, qint32 CodEstudiante) {
  QSqlQuery q = DM->Consulta(QStringLiteral("select * from evaluacion where CodEstudiante=?\n"
                                            "and CodTarea=?"),
                             {CodEstudiante, CodTarea});
  if (!q.next())
    return std::nullopt;
  return TEvaluacion{q.value(QStringLiteral("Nota")).toDouble(),
                     q.value(QStringLiteral("Obs")).toString()};
}

qint32 TDMTarea::NotasFueraDeEscala(double Minima, double Maxima) {
  return DM->Valor(QStringLiteral("SELECT COUNT(*) AS Conteo FROM evaluacion\n"
                                  "WHERE Nota > ? OR (Nota < ? AND Nota <> 0)"),
                   {Maxima, Minima}, QStringLiteral("Conteo"))
      .toInt();
}
