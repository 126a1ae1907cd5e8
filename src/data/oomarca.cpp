/*
 * Keeps the marks of grade cells, one row for each student and task, in a table that a file may
 * lack. Every read and deletion first asks TablaPropia, because a statement naming a missing table
 * would fail; only setting a real mark creates the tables. No mark is represented by the absence
 * of a row, so the maps returned here usually have no entry for an unmarked cell.
 */
#include "data/oomarca.h"

TDMMarca *DMMarca = nullptr;

namespace {

const QString TABLA = QStringLiteral("marca");

// A stored text that LeeMarca does not recognise reads as no mark instead of failing. In the maps
// below such a row still has an entry, with the value Ninguna.
TMarca Lee(const QVariant &valor) { return LeeMarca(valor.toString()).value_or(TMarca::Ninguna); }

} // namespace

TMarca TDMMarca::GetMarca(qint32 CodTarea, qint32 CodEstudiante) {
  if (!DM->TablaPropia(TABLA))
    return TMarca::Ninguna;
  // The statement binds the student first and the task second, the reverse of the parameters. Both
  // are qint32, so the compiler would not notice a swap.
  return Lee(DM->Valor(QStringLiteral("select Marca from marca where CodEstudiante=? and "
                                      "CodTarea=?"),
                       {CodEstudiante, CodTarea}, QStringLiteral("Marca")));
}

void TDMMarca::SetMarca(qint32 CodTarea, qint32 CodEstudiante, TMarca Marca) {
  if (Marca == TMarca::Ninguna) {
    // Removing a mark never creates the table: without it there is nothing to remove.
    if (DM->TablaPropia(TABLA))
      DM->Ejecuta(QStringLiteral("delete from marca where CodEstudiante=? and CodTarea=?"),
                  {CodEstudiante, CodTarea});
    return;
  }
  DM->CreaTablasPropias();
  // Replacing the old mark relies on the table's key being the student and task pair; without that
  // key a second mark would add a row.
  DM->Ejecuta(QStringLiteral("insert or replace into marca (CodEstudiante, CodTarea, Marca) "
                             "values (?, ?, ?)"),
              {CodEstudiante, CodTarea, TextoMarca(Marca)});
}

QHash<qint32, TMarca> TDMMarca::MarcasTarea(qint32 CodTarea) {
  QHash<qint32, TMarca> marcas;
  if (!DM->TablaPropia(TABLA))
    return marcas;
  QSqlQuery q = DM->Consulta(
      QStringLiteral("select CodEstudiante, Marca from marca where CodTarea=?"), {CodTarea});
  while (q.next())
    marcas.insert(q.value(0).toInt(), Lee(q.value(1)));
  return marcas;
}

// SQLite keeps the written order of a cross join, so the subject's tasks of the period are found
// first and then the marks of each. The period is the task's, since `marca` holds none.
QHash<QPair<qint32, qint32>, TMarca> TDMMarca::MarcasAsignatura(qint32 CodAsignatura, int Periodo) {
  QHash<QPair<qint32, qint32>, TMarca> marcas;
  if (!DM->TablaPropia(TABLA))
    return marcas;
  QSqlQuery q = DM->Consulta(QStringLiteral("select marca.CodEstudiante, marca.CodTarea, "
                                            "marca.Marca\n"
                                            "from tarea cross join marca\n"
                                            "where tarea.CodAsignatura=? and tarea.Periodo=?\n"
                                            "and marca.CodTarea=tarea.CodTarea"),
                             {CodAsignatura, Periodo});
  while (q.next())
    marcas.insert({q.value(0).toInt(), q.value(1).toInt()}, Lee(q.value(2)));
  return marcas;
}

// Here the join starts from `marca`, the reverse of MarcasAsignatura, because the student is the
// narrowing condition; `tarea` only serves to check the period.
QHash<qint32, TMarca> TDMMarca::MarcasEstudiante(qint32 CodEstudiante, int Periodo) {
  QHash<qint32, TMarca> marcas;
  if (!DM->TablaPropia(TABLA))
    return marcas;
  QSqlQuery q = DM->Consulta(QStringLiteral("select marca.CodTarea, marca.Marca\n"
                                            "from marca cross join tarea\n"
                                            "where marca.CodEstudiante=?\n"
                                            "and tarea.CodTarea=marca.CodTarea and "
                                            "tarea.Periodo=?"),
                             {CodEstudiante, Periodo});
  while (q.next())
    marcas.insert(q.value(0).toInt(), Lee(q.value(1)));
  return marcas;
}

void TDMMarca::DeleteTarea(qint32 CodTarea) {
  if (DM->TablaPropia(TABLA))
    DM->Ejecuta(QStringLiteral("delete from marca where CodTarea=?"), {CodTarea});
}

// Opens no transaction of its own; TDMEstudiante::Delete calls it inside the one it has open.
void TDMMarca::DeleteEstudiante(qint32 CodEstudiante) {
  if (DM->TablaPropia(TABLA))
    DM->Ejecuta(QStringLiteral("delete from marca where CodEstudiante=?"), {CodEstudiante});
}
