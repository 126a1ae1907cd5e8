/*
 * Keeps the kinds of activity with their weights, and the kind given to each task. Both tables may
 * be absent from a file: the reading methods check for them and answer with nothing, while Insert
 * and SetTipoTarea create them before writing. Update, Delete and Ordena do neither, so they
 * expect codes that were read from existing tables. Subject 0 stands for the general kinds, which
 * apply to a subject only while it has none of its own.
 */
#include "data/ootipo.h"

#include "base/recursos.h"

#include <QSet>

// TDMTarea::Delete also calls through this pointer, so it must be set before a task is deleted.
TDMTipo *DMTipo = nullptr;

namespace {

// A missing weight comes back as nothing, and each caller picks its default: 0 for a kind, 1 for a
// task within its kind.
std::optional<double> Peso(const QVariant &valor) { return LeeNotaGuardada(valor); }

// Reads by position, so the select must give CodTipo, Nombre and Peso in that order.
std::vector<TTipoActividad> Tipos(QSqlQuery &q) {
  std::vector<TTipoActividad> tipos;
  while (q.next())
    tipos.push_back({q.value(0).toInt(), q.value(1).toString(), Peso(q.value(2)).value_or(0)});
  return tipos;
}

// Expects CodTarea, CodTipo and Peso in that order. An absent task weight stays absent here, and
// PesoEfectivo turns it into 1.
QHash<qint32, TTipoTarea> TiposDe(QSqlQuery &q) {
  QHash<qint32, TTipoTarea> tipos;
  while (q.next())
    tipos.insert(q.value(0).toInt(), {q.value(1).toInt(), Peso(q.value(2))});
  return tipos;
}

// The program's own tables, made before the first write; a file opened for
// reading only refuses it with the reason, as any change.
void PreparaEscritura() { DM->CreaTablasPropias(); }

// Kinds are read where the file keeps both of their tables.
bool ConTipos() {
  return DM->TablaPropia(QStringLiteral("tipoactividad")) &&
         DM->TablaPropia(QStringLiteral("tareatipo"));
}

} // namespace

// The two lists do not mix: with three general kinds, a subject that gains one of its own is
// weighed by that one alone.
std::vector<TTipoActividad> TDMTipo::TiposAsignatura(qint32 CodAsignatura) {
  std::vector<TTipoActividad> propios = GetTabla(CodAsignatura);
  return propios.empty() ? GetTabla(0) : propios;
}

// There is no fallback here, so an empty list means this subject keeps none. ifnull makes rows
// with a NULL subject answer to 0, which is how Insert stores general kinds.
std::vector<TTipoActividad> TDMTipo::GetTabla(qint32 CodAsignatura) {
  if (!ConTipos())
    return {};
  QSqlQuery q = DM->Consulta(QStringLiteral("select CodTipo, Nombre, Peso from tipoactividad\n"
                                            "where ifnull(CodAsignatura, 0)=?\n"
                                            "order by Orden, CodTipo"),
                             {CodAsignatura});
  return Tipos(q);
}

qint32 TDMTipo::Insert(qint32 CodAsignatura, const QString &Nombre, double Peso) {
  PreparaEscritura();
  TTransaccion transaccion(*DM);
  // The first kind of a list gets 1; after orders 1, 2 and 5 the next gets 6, so gaps do no harm.
  const int orden = DM->Valor(QStringLiteral("select ifnull(max(Orden), 0) + 1 as Orden from "
                                             "tipoactividad where ifnull(CodAsignatura, 0)=?"),
                              {CodAsignatura}, QStringLiteral("Orden"))
                        .toInt();
  DM->Ejecuta(QStringLiteral("insert into tipoactividad (CodAsignatura, Nombre, Peso, Orden) "
                             "values (?, ?, ?, ?)"),
              {CodAsignatura == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(CodAsignatura),
               Nombre, Peso, orden});
  // The code must be read before any other insert through DM.
  const qint32 codigo = DM->Valor(QStringLiteral("select last_insert_rowid() as Codigo"), {},
                                  QStringLiteral("Codigo"))
                            .toInt();
  transaccion.Confirma();
  return codigo;
}

void TDMTipo::Update(qint32 CodTipo, const QString &Nombre, double Peso) {
  DM->Ejecuta(QStringLiteral("update tipoactividad set Nombre=?, Peso=? where CodTipo=?"),
              {Nombre, Peso, CodTipo});
}

// The links from tasks go together with the kind, so no task keeps the code of a kind that is
// gone.
void TDMTipo::Delete(qint32 CodTipo) {
  TTransaccion transaccion(*DM);
  DM->Ejecuta(QStringLiteral("delete from tareatipo where CodTipo=?"), {CodTipo});
  DM->Ejecuta(QStringLiteral("delete from tipoactividad where CodTipo=?"), {CodTipo});
  transaccion.Confirma();
}

// Codes 7, 3, 9 get orders 1, 2, 3. A kind left out of `codigos` keeps its old number and may tie
// with another, which GetTabla settles by CodTipo, so the whole list should be passed.
void TDMTipo::Ordena(const QVector<qint32> &codigos) {
  TTransaccion transaccion(*DM);
  for (int i = 0; i < codigos.size(); ++i)
    DM->Ejecuta(QStringLiteral("update tipoactividad set Orden=? where CodTipo=?"),
                {i + 1, codigos.at(i)});
  transaccion.Confirma();
}

// A task without a row gives the default value: kind 0 and no weight.
TTipoTarea TDMTipo::GetTipoTarea(qint32 CodTarea) {
  if (!ConTipos())
    return {};
  QSqlQuery q = DM->Consulta(
      QStringLiteral("select CodTarea, CodTipo, Peso from tareatipo where CodTarea=?"), {CodTarea});
  return TiposDe(q).value(CodTarea);
}

void TDMTipo::SetTipoTarea(qint32 CodTarea, const TTipoTarea &Tipo) {
  // Taking the kind away drops the task's weight too, and does not create the tables in a file
  // that lacks them.
  if (Tipo.CodTipo == 0) {
    DeleteTarea(CodTarea);
    return;
  }
  PreparaEscritura();
  // The task's earlier row is replaced, which needs CodTarea to be unique. An unset weight is
  // stored as NULL, not as 1, so it reads back as unset.
  DM->Ejecuta(QStringLiteral("insert or replace into tareatipo (CodTarea, CodTipo, Peso) "
                             "values (?, ?, ?)"),
              {CodTarea, Tipo.CodTipo,
               Tipo.Peso ? QVariant(*Tipo.Peso) : QVariant(QMetaType(QMetaType::Double))});
}

// Tasks without a kind are missing from the result. The "cross join" makes the engine go through
// the subject's tasks first and look up the kind of each.
QHash<qint32, TTipoTarea> TDMTipo::TiposTareas(qint32 CodAsignatura, int Periodo) {
  if (!ConTipos())
    return {};
  QSqlQuery q = DM->Consulta(QStringLiteral("select tareatipo.CodTarea, tareatipo.CodTipo, "
                                            "tareatipo.Peso\n"
                                            "from tarea cross join tareatipo\n"
                                            "where tarea.CodAsignatura=? and tarea.Periodo=?\n"
                                            "and tareatipo.CodTarea=tarea.CodTarea"),
                             {CodAsignatura, Periodo});
  return TiposDe(q);
}

QHash<qint32, TTipoTarea> TDMTipo::TiposTareasCurso(qint32 CodCurso, int Periodo) {
  if (!ConTipos())
    return {};
  // The same idea one step further out: from the course's subjects to their tasks, and from these
  // to the kinds.
  QSqlQuery q = DM->Consulta(QStringLiteral("select tareatipo.CodTarea, tareatipo.CodTipo, "
                                            "tareatipo.Peso\n"
                                            "from asignatura cross join tarea cross join "
                                            "tareatipo\n"
                                            "where asignatura.CodCurso=?\n"
                                            "and tarea.CodAsignatura=asignatura.CodAsignatura "
                                            "and tarea.Periodo=?\n"
                                            "and tareatipo.CodTarea=tarea.CodTarea"),
                             {CodCurso, Periodo});
  return TiposDe(q);
}

// Both TDMTarea::Delete and SetTipoTarea call this; the check lets them work on a file without the
// tables.
void TDMTipo::DeleteTarea(qint32 CodTarea) {
  if (ConTipos())
    DM->Ejecuta(QStringLiteral("delete from tareatipo where CodTarea=?"), {CodTarea});
}

bool TDMTipo::HayTipos() {
  // The inner limit stops at the first row, so the count is 0 or 1 however many kinds there are.
  return ConTipos() &&
         DM->Valor(QStringLiteral("select count(*) as Conteo from (select 1 from tipoactividad "
                                  "limit 1)"),
                   {}, QStringLiteral("Conteo"))
                 .toInt() > 0;
}

// The join with `tarea` leaves out links whose task no longer exists.
qint32 TDMTipo::TareasDelTipo(qint32 CodTipo) {
  if (!ConTipos())
    return 0;
  return DM
      ->Valor(QStringLiteral("select count(*) as Conteo from tareatipo cross join tarea\n"
                             "where tareatipo.CodTipo=? and tarea.CodTarea=tareatipo.CodTarea"),
              {CodTipo}, QStringLiteral("Conteo"))
      .toInt();
}

qint32 TDMTipo::TareasSinTipo() {
  if (!ConTipos())
    return 0;
  // The kinds of each subject that has its own (0: those for every subject).
  QHash<qint32, QSet<qint32>> tipos;
  for (const QVariantList &fila : DM->Filas(
           {QStringLiteral("select ifnull(CodAsignatura, 0), CodTipo from tipoactividad"), {}}))
    tipos[fila.at(0).toInt()].insert(fila.at(1).toInt());
  if (tipos.isEmpty())
    return 0;
  const QSet<qint32> generales = tipos.value(0);
  qint32 sinTipo = 0;
  for (const QVariantList &fila :
       DM->Filas({QStringLiteral("select tarea.CodAsignatura, tareatipo.CodTipo, tareatipo.Peso\n"
                                 "from tarea left join tareatipo on "
                                 "tareatipo.CodTarea=tarea.CodTarea"),
                  {}})) {
    // A subject's own kinds replace the general ones. If subject 4 has only kind 7 and the general
    // kinds are 1 and 2, a task of subject 4 with kind 1 counts as lacking a kind, while the same
    // task in a subject without kinds of its own does not.
    const auto propios = tipos.constFind(fila.at(0).toInt());
    const QSet<qint32> &suyos = propios != tipos.cend() ? *propios : generales;
    if (suyos.isEmpty())
      continue; // its figure is the sum or the average: every task counts
    // The left join gives NULL for a task without a row. A weight of 0 also leaves the task out of
    // the figure, whereas an unset weight counts as 1.
    const bool conTipo = !fila.at(1).isNull() && suyos.contains(fila.at(1).toInt()) &&
                         Peso(fila.at(2)).value_or(1) > 0;
    if (!conTipo)
      ++sinTipo;
  }
  return sinTipo;
}
