/*
 * Records which tasks are recoveries and what each one recovers, with at most one value for each
 * task. A task without a row is an ordinary activity, so SetRecuperacion deletes the row to clear
 * it. Reads and deletions check for the table first, and only storing a value creates it. The two
 * wider reads reach the rows through `tarea`, which holds the subject and the period in which the
 * task itself is placed.
 */
#include "data/oorecuperacion.h"

#include <QSet>

TDMRecuperacion *DMRecuperacion = nullptr;

namespace {
const QString TABLA = QStringLiteral("recuperacion");
}

std::optional<TRecuperacion> TDMRecuperacion::GetRecuperacion(qint32 CodTarea) {
  if (!DM->TablaPropia(TABLA))
    return std::nullopt;
  QSqlQuery q = DM->Consulta(
      QStringLiteral("select Periodo, CodTipo from recuperacion where CodTarea=?"), {CodTarea});
  if (!q.next())
    return std::nullopt;
  // A NULL CodTipo converts to 0, which means the whole period; this undoes what SetRecuperacion
  // writes.
  return TRecuperacion{q.value(0).toInt(), q.value(1).toInt()};
}

void TDMRecuperacion::SetRecuperacion(qint32 CodTarea,
                                      const std::optional<TRecuperacion> &Recuperacion) {
  if (!Recuperacion) {
    DeleteTarea(CodTarea);
    return;
  }
  DM->CreaTablasPropias();
  // CodTipo 0 is stored as a typed NULL, not as 0. So {1, 0} is kept as period 1 with NULL and {1,
  // 4} as period 1 with type 4.
  DM->Ejecuta(QStringLiteral("insert or replace into recuperacion (CodTarea, Periodo, CodTipo) "
                             "values (?, ?, ?)"),
              {CodTarea, Recuperacion->Periodo,
               Recuperacion->CodTipo == 0 ? QVariant(QMetaType(QMetaType::Int))
                                          : QVariant(Recuperacion->CodTipo)});
}

QHash<qint32, TRecuperacion> TDMRecuperacion::RecuperacionesAsignatura(qint32 CodAsignatura) {
  QHash<qint32, TRecuperacion> recuperaciones;
  if (!DM->TablaPropia(TABLA))
    return recuperaciones;
  // The cross join makes SQLite go through the subject's tasks first and look up each one in
  // `recuperacion`.
  QSqlQuery q = DM->Consulta(QStringLiteral("select recuperacion.CodTarea, recuperacion.Periodo, "
                                            "recuperacion.CodTipo\n"
                                            "from tarea cross join recuperacion\n"
                                            "where tarea.CodAsignatura=?\n"
                                            "and recuperacion.CodTarea=tarea.CodTarea"),
                             {CodAsignatura});
  while (q.next())
    recuperaciones.insert(q.value(0).toInt(), {q.value(1).toInt(), q.value(2).toInt()});
  return recuperaciones;
}

// Periodo is compared with the task's own period, not with the one it recovers. A task of period 2
// that recovers period 1 is returned for period 2 and not for period 1.
QSet<qint32> TDMRecuperacion::TareasRecuperacionCurso(qint32 CodCurso, int Periodo) {
  QSet<qint32> tareas;
  if (!DM->TablaPropia(TABLA))
    return tareas;
  QSqlQuery q = DM->Consulta(QStringLiteral("select recuperacion.CodTarea\n"
                                            "from asignatura cross join tarea cross join "
                                            "recuperacion\n"
                                            "where asignatura.CodCurso=?\n"
                                            "and tarea.CodAsignatura=asignatura.CodAsignatura "
                                            "and tarea.Periodo=?\n"
                                            "and recuperacion.CodTarea=tarea.CodTarea"),
                             {CodCurso, Periodo});
  while (q.next())
    tareas.insert(q.value(0).toInt());
  return tareas;
}

// Also serves SetRecuperacion when it is given no value, so it must stay harmless for a task
// without a row.
void TDMRecuperacion::DeleteTarea(qint32 CodTarea) {
  if (DM->TablaPropia(TABLA))
    DM->Ejecuta(QStringLiteral("delete from recuperacion where CodTarea=?"), {CodTarea});
}
