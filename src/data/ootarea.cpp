/*
 * Stores tasks and the grades students obtain in them, through the shared DM. A grade travels
 * alone, with its comment, or as a cell that joins it with the mark kept by DMMarca. On the way in
 * grades are bound as numbers or NULL; on the way out they pass through one reader, so a grade
 * stored as text is judged here and not by the engine. The class has no state of its own, but DM
 * and the other global objects a method calls must be set before it runs. Changes made of several
 * statements share a TTransaccion and end with Confirma.
 */
#include "data/ootarea.h"

#include "data/ooestudiante.h"
#include "data/oomarca.h"
#include "data/oorecuperacion.h"
#include "data/ootipo.h"

TDMTarea *DMTarea = nullptr;

namespace {

// A grade is bound as a number, never as text written with the locale's
// decimal comma; no grade is NULL.
QVariant Nota(std::optional<double> nota) {
  return nota ? QVariant(*nota) : QVariant(QMetaType(QMetaType::Double));
}

std::optional<double> LeeNota(const QVariant &valor) { return LeeNotaGuardada(valor); }

// Grades stored as numbers are compared by the engine as the numbers they
// are; anything else (a text such as '7,5' from a file made elsewhere) is
// picked too, and read here as every output reads it. No CAST: the engine
// would read '7,5' as 7.
const QString NO_NUMERICA = QStringLiteral("typeof(Nota) NOT IN ('integer', 'real', 'null')");

// A grade rounded as a scale without decimals rounds it.
double Entera(double nota) {
  TEscala entera;
  entera.Decimales = false;
  return entera.Redondea(nota);
}

// A stored grade with the key of its row.
struct TNotaGuardada {
  // What identifies the row: CodEstudiante and CodTarea for `evaluacion`, CodTarea alone for
  // `tarea`. RedondeaNotas reads them by position, so they must follow the order of the select.
  QVariantList Claves;
  double Nota = 0;
};

// The key columns first, the grade last; the rows that may hold a fraction.
const QString EVALUACIONES_CON_DECIMALES =
    QStringLiteral("SELECT CodEstudiante, CodTarea, Nota FROM evaluacion WHERE ");
// Both texts stop at WHERE because LeeConFraccion appends a condition joined with OR. A condition
// added here with AND would bind only to the first half of it.
const QString TAREAS_CON_DECIMALES = QStringLiteral("SELECT CodTarea, Nota FROM tarea WHERE ");

// The grades of `consulta` that hold a fraction, read the one way.
QVector<TNotaGuardada> LeeConFraccion(const QString &consulta) {
  QVector<TNotaGuardada> notas;
  // Each row is a copy because takeLast removes the grade from it; what remains is exactly the
  // key. The engine discards whole numbers and NULL, and lets through real fractions and
  // everything that is not a number.
  for (QVariantList fila : DM->Filas({consulta + NO_NUMERICA +
                                          QStringLiteral(" OR (typeof(Nota) = 'real' AND "
                                                         "Nota <> round(Nota))"),
                                      {}})) {
    const std::optional<double> nota = LeeNotaGuardada(fila.takeLast());
    // The second test is for the texts: '7,5' reads as 7.5, rounds to 8 and is kept, while a text
    // '7' equals its rounding and is dropped.
    if (nota && Entera(*nota) != *nota)
      notas.append({fila, *nota});
  }
  return notas;
}

// The order must match the column list in Insert and the SET list in Update, since the values are
// bound by position. Update adds the task's code as the eighth.
QVariantList Valores(const TTarea &t) {
  return {t.CodAsignatura, t.Descripcion, t.FechaAsignacion, t.FechaEntrega,
          Nota(t.Nota),    t.Periodo,     t.Estado};
}

} // namespace

qint32 TDMTarea::Insert(const TTarea &Tarea) {
  DM->Ejecuta(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion, FechaAsignacion, "
                             "FechaEntrega,\nNota, Periodo, Estado) VALUES(\n?,?,?,\n?,?,\n?,?)"),
              Valores(Tarea));
  // This gives the row just inserted through DM, so no other insert may come between the two
  // statements.
  return DM
      ->Valor(QStringLiteral("select last_insert_rowid() as Codigo"), {}, QStringLiteral("Codigo"))
      .toInt();
}

void TDMTarea::Update(qint32 CodTarea, const TTarea &Tarea) {
  DM->Ejecuta(QStringLiteral("UPDATE tarea SET CodAsignatura=?,\nDescripcion=?,\n"
                             "FechaAsignacion=?,\nFechaEntrega=?,\nNota=?,\nPeriodo=?,\n"
                             "Estado=?\nWHERE CodTarea=?"),
              Valores(Tarea) << CodTarea);
}

// Grades, marks, kind and recovery data go with the task in one transaction. Grades left behind
// would still be counted by NotasFueraDeEscala and NotasConDecimales, which read `evaluacion`
// without looking at `tarea`.
void TDMTarea::Delete(qint32 CodTarea) {
  TTransaccion transaccion(*DM);
  DM->Ejecuta(QStringLiteral("DELETE FROM tarea WHERE CodTarea=?"), {CodTarea});
  DM->Ejecuta(QStringLiteral("DELETE FROM evaluacion WHERE CodTarea=?"), {CodTarea});
  DMMarca->DeleteTarea(CodTarea);
  DMTipo->DeleteTarea(CodTarea);
  DMRecuperacion->DeleteTarea(CodTarea);
  transaccion.Confirma();
}

qint32 TDMTarea::Cantidad() {
  return DM
      ->Valor(QStringLiteral("SELECT COUNT(*) AS Conteo FROM tarea"), {}, QStringLiteral("Conteo"))
      .toInt();
}

// Columns are read by name, so their order in the table does not matter. A missing task gives a
// default TTarea, which looks the same as a stored row with empty values; a caller that must tell
// them apart needs another check.
TTarea TDMTarea::GetDatos(qint32 CodTarea) {
  QSqlQuery q = DM->Consulta(QStringLiteral("SELECT * FROM tarea WHERE CodTarea=?"), {CodTarea});
  TTarea t;
  if (!q.next())
    return t;
  t.CodAsignatura = q.value(QStringLiteral("CodAsignatura")).toInt();
  t.Descripcion = q.value(QStringLiteral("Descripcion")).toString();
  t.FechaAsignacion = LeeFecha(q.value(QStringLiteral("FechaAsignacion")));
  t.FechaEntrega = LeeFecha(q.value(QStringLiteral("FechaEntrega")));
  t.Nota = LeeNota(q.value(QStringLiteral("Nota")));
  t.Periodo = q.value(QStringLiteral("Periodo")).toInt();
  t.Estado = q.value(QStringLiteral("Estado")).toString();
  return t;
}

// The join needs both the task and its subject: a task whose subject is gone gives no course
// either.
qint32 TDMTarea::GetCursoCorrespondiente(qint32 CodTarea) {
  return DM
      ->Valor(QStringLiteral("select CodCurso from tarea, asignatura\n"
                             "where tarea.CodAsignatura=asignatura.CodAsignatura\n"
                             "and tarea.CodTarea=?"),
              {CodTarea}, QStringLiteral("CodCurso"))
      .toInt();
}

// Counts rows, not grades: a row with only a comment and a NULL grade makes this true, while a
// mark alone, kept in another table, does not.
bool TDMTarea::TieneNotas(qint32 CodTarea) {
  return DM->Valor(QStringLiteral("select COUNT(*) AS Conteo FROM evaluacion\nwhere CodTarea=?"),
                   {CodTarea}, QStringLiteral("Conteo"))
             .toInt() > 0;
}

// Nothing runs here: the statement and its bound course are handed over together for the caller to
// run.
TSentencia TDMTarea::SQLTareasCurso(qint32 CodCurso) const {
  return {QStringLiteral("select tarea.CodTarea, curso.Nombre AS NombreCurso, asignatura.Nombre "
                         "AS NombreAsignatura, FechaAsignacion, substr(Descripcion, 1, 30) AS "
                         "Descripcion from tarea, curso, asignatura where "
                         "tarea.CodAsignatura=asignatura.CodAsignatura and "
                         "curso.CodCurso=asignatura.CodCurso and curso.CodCurso=? "
                         "order by FechaAsignacion"),
          {CodCurso}};
}

QHash<qint32, std::optional<double>> TDMTarea::NotasTarea(qint32 CodTarea, qint32 CodCurso) {
  // Through the students and the grades' own key ("cross join" keeps the
  // students as the outer loop): a file made elsewhere has no index of the
  // grades by task, and the engine would otherwise read the whole table.
  QSqlQuery q = DM->Consulta(QStringLiteral("select evaluacion.CodEstudiante, evaluacion.Nota\n"
                                            "from estudiante cross join evaluacion\n"
                                            "where estudiante.CodCurso=? and "
                                            "evaluacion.CodEstudiante=estudiante.CodEstudiante\n"
                                            "and evaluacion.CodTarea=?"),
                             {CodCurso, CodTarea});
  QHash<qint32, std::optional<double>> notas;
  // A row with a NULL grade enters the hash with an empty value, while a student without a row has
  // no entry. CalificacionesTarea depends on that difference when it calls contains.
  while (q.next())
    notas.insert(q.value(0).toInt(), LeeNota(q.value(1)));
  return notas;
}

void TDMTarea::InsertEvaluacion(qint32 CodTarea, qint32 CodEstudiante, std::optional<double> Nota,
                                const QString &Obs) {
  // A comment without a grade is still worth a row, so only the lack of both deletes it.
  if (!Nota && Obs.isEmpty()) {
    DM->Ejecuta(QStringLiteral("delete from evaluacion where CodEstudiante=? and CodTarea=?"),
                {CodEstudiante, CodTarea});
    return;
  }
  // The whole row is replaced, so an empty Obs erases the stored comment; GuardaNota is the way to
  // keep it. The parameter Nota hides the function of the same name, hence the `::`.
  DM->Ejecuta(QStringLiteral("insert or replace into evaluacion (CodEstudiante, CodTarea, Nota, "
                             "Obs) VALUES(\n?,?,?,\n?)"),
              {CodEstudiante, CodTarea, ::Nota(Nota), Obs});
}

void TDMTarea::GuardaNota(qint32 CodTarea, qint32 CodEstudiante, std::optional<double> Nota) {
  // The delete takes the row if its comment is NULL or empty. The update then finds a row only if
  // it has a comment, and clears just the grade. Both share a transaction because they are one
  // change.
  if (!Nota) {
    TTransaccion transaccion(*DM);
    DM->Ejecuta(QStringLiteral("delete from evaluacion where CodEstudiante=? and CodTarea=? "
                               "and ifnull(Obs, '')=''"),
                {CodEstudiante, CodTarea});
    DM->Ejecuta(QStringLiteral("update evaluacion set Nota=NULL where CodEstudiante=? and "
                               "CodTarea=?"),
                {CodEstudiante, CodTarea});
    transaccion.Confirma();
    return;
  }
  // The empty Obs serves only a new row. On conflict just Nota is set, so a pair stored as 6 with
  // a comment becomes 8 with the same comment. The conflict clause needs a unique key on the two
  // columns.
  DM->Ejecuta(
      QStringLiteral("insert into evaluacion (CodEstudiante, CodTarea, Nota, Obs) "
                     "VALUES(\n?,?,?,'')\n"
                     "on conflict (CodEstudiante, CodTarea) do update set Nota=excluded.Nota"),
      {CodEstudiante, CodTarea, ::Nota(Nota)});
}

// There are two kinds of absence: no result means no row, and a result with an empty Nota means a
// row that holds only a comment.
std::optional<TEvaluacion> TDMTarea::GetEvaluacion(qint32 CodTarea, qint32 CodEstudiante) {
  QSqlQuery q = DM->Consulta(QStringLiteral("select * from evaluacion where CodEstudiante=?\n"
                                            "and CodTarea=?"),
                             {CodEstudiante, CodTarea});
  if (!q.next())
    return std::nullopt;
  return TEvaluacion{LeeNota(q.value(QStringLiteral("Nota"))),
                     q.value(QStringLiteral("Obs")).toString()};
}

// The query picks numbers outside the limits plus everything not stored as a number; the same
// limits are then tested on the value as read. With a scale from 1 to 10, a text '7,5' is picked
// but not counted, and a text '12' is counted.
TFueraDeEscala TDMTarea::NotasFueraDeEscala(double Minima, double Maxima) {
  TFueraDeEscala fuera;
  for (const QVariantList &fila :
       DM->Filas({QStringLiteral("SELECT Nota FROM evaluacion WHERE ") + NO_NUMERICA +
                      QStringLiteral(" OR Nota > ? OR (Nota < ? AND Nota <> 0)"),
                  {Maxima, Minima}})) {
    const std::optional<double> nota = LeeNota(fila.at(0));
    if (nota && (*nota > Maxima || (*nota < Minima && *nota != 0)))
      ++fuera.Notas;
  }
  // Here 0 gets no exception: with a minimum of 1, an assigned grade of 0 counts as outside, while
  // a student's 0 does not.
  for (const QVariantList &fila :
       DM->Filas({QStringLiteral("SELECT Nota FROM tarea WHERE ") + NO_NUMERICA +
                      QStringLiteral(" OR Nota > ? OR Nota < ?"),
                  {Maxima, Minima}})) {
    const std::optional<double> nota = LeeNota(fila.at(0));
    if (nota && (*nota > Maxima || *nota < Minima))
      ++fuera.Tareas;
  }
  return fuera;
}

// Uses the same reader as RedondeaNotas, so the figures shown beforehand are those of the rows it
// would round.
TNotasConDecimales TDMTarea::NotasConDecimales() {
  return {qint32(LeeConFraccion(EVALUACIONES_CON_DECIMALES).size()),
          qint32(LeeConFraccion(TAREAS_CON_DECIMALES).size())};
}

TNotasConDecimales TDMTarea::RedondeaNotas() {
  // Both lists are read in full before the first update, so no query is being walked while its
  // table changes.
  const QVector<TNotaGuardada> notas = LeeConFraccion(EVALUACIONES_CON_DECIMALES);
  const QVector<TNotaGuardada> tareas = LeeConFraccion(TAREAS_CON_DECIMALES);
  TTransaccion transaccion(*DM);
  // The keys are compared with IS because it also matches a NULL key, where = would match no row.
  for (const TNotaGuardada &n : notas)
    DM->Ejecuta(QStringLiteral("UPDATE evaluacion SET Nota=? WHERE CodEstudiante IS ? AND "
                               "CodTarea IS ?"),
                {Entera(n.Nota), n.Claves.at(0), n.Claves.at(1)});
  for (const TNotaGuardada &t : tareas)
    DM->Ejecuta(QStringLiteral("UPDATE tarea SET Nota=? WHERE CodTarea IS ?"),
                {Entera(t.Nota), t.Claves.at(0)});
  transaccion.Confirma();
  return {qint32(notas.size()), qint32(tareas.size())};
}

// Works in two passes: students with a grade row, whose mark is looked up beside it, and then
// marks without such a row. The student's course is asked for last in the second condition, so
// that lookup runs only for marks that passed the other tests.
QHash<qint32, TCalificacion> TDMTarea::CalificacionesTarea(qint32 CodTarea, qint32 CodCurso,
                                                           const TEscala &Escala) {
  const QHash<qint32, TMarca> marcas = DMMarca->MarcasTarea(CodTarea);
  QHash<qint32, TCalificacion> celdas;
  const QHash<qint32, std::optional<double>> notas = NotasTarea(CodTarea, CodCurso);
  for (auto n = notas.cbegin(); n != notas.cend(); ++n) {
    // A row with neither grade nor mark, such as one kept for its comment, gives an empty cell and
    // is left out.
    const TCalificacion c = Combina(*n, marcas.value(n.key(), TMarca::Ninguna), Escala);
    if (!c.Vacia())
      celdas.insert(n.key(), c);
  }
  // A mark of a student of the course without a grade row. Marks of
  // students of other courses are left out with the grades.
  for (auto m = marcas.cbegin(); m != marcas.cend(); ++m)
    if (!notas.contains(m.key()) && *m != TMarca::Ninguna &&
        DMEstudiante->GetCodCurso(m.key()) == CodCurso)
      celdas.insert(m.key(), {std::nullopt, *m});
  return celdas;
}

TCalificacion TDMTarea::GetCalificacion(qint32 CodTarea, qint32 CodEstudiante,
                                        const TEscala &Escala) {
  const std::optional<TEvaluacion> e = GetEvaluacion(CodTarea, CodEstudiante);
  // No row and a row without a grade both reach Combina as no grade, so the mark then decides the
  // cell.
  return Combina(e ? e->Nota : std::nullopt, DMMarca->GetMarca(CodTarea, CodEstudiante), Escala);
}

// GuardaNota may open a TTransaccion of its own inside this one, so the two must be able to nest.
void TDMTarea::GuardaCalificacion(qint32 CodTarea, qint32 CodEstudiante,
                                  const TCalificacion &Calificacion) {
  TTransaccion transaccion(*DM);
  GuardaNota(CodTarea, CodEstudiante, Calificacion.Nota);
  // A real grade clears the mark: saving a cell with both stores the grade and TMarca::Ninguna, so
  // no old mark reappears if the grade is later removed.
  DMMarca->SetMarca(CodTarea, CodEstudiante,
                    Calificacion.Nota ? TMarca::Ninguna : Calificacion.Marca);
  transaccion.Confirma();
}

void TDMTarea::InsertEvaluacion(qint32 CodTarea, qint32 CodEstudiante,
                                const TCalificacion &Calificacion, const QString &Obs) {
  TTransaccion transaccion(*DM);
  // Passing the bare grade selects the other overload. A mark with no grade and no comment removes
  // the `evaluacion` row, and the mark stands alone in its own table.
  InsertEvaluacion(CodTarea, CodEstudiante, Calificacion.Nota, Obs);
  DMMarca->SetMarca(CodTarea, CodEstudiante,
                    Calificacion.Nota ? TMarca::Ninguna : Calificacion.Marca);
  transaccion.Confirma();
}
