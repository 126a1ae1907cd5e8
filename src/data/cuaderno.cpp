/*
 * Builds the grade book of one subject and period in memory and works out figures from it. Lee
 * queries the database and fills a grid, a row per active student and a column per task; the other
 * methods read that grid without going back to the database. Rows and columns are addressed by
 * position, not by code, so a cell's place in Notas must match its task's place in Tareas. The
 * arithmetic is left to CalculaCifra and CalculaEstadistica, which get the rules loaded with the
 * grid.
 */
#include "data/cuaderno.h"

#include "data/datamodule.h"
#include "data/ooestudiante.h"
#include "data/oomarca.h"
#include "data/oorecuperacion.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <utility>

TCuaderno TCuaderno::Lee(qint32 CodCurso, qint32 CodAsignatura, int Periodo) {
  TCuaderno c;
  c.CodCurso = CodCurso;
  c.CodAsignatura = CodAsignatura;
  c.Periodo = Periodo;
  c.Reglas = TReglasCifra::Lee();
  c.Tipos = DMTipo->TiposAsignatura(CodAsignatura);
  const QHash<qint32, TTipoTarea> tipos = DMTipo->TiposTareas(CodAsignatura, Periodo);
  const QHash<qint32, TRecuperacion> recuperaciones =
      DMRecuperacion->RecuperacionesAsignatura(CodAsignatura);

  QHash<qint32, int> columna;
  // Tasks with no due date sort last, since "is null" gives 0 or 1. Only the first ten characters
  // are compared, so 2024-03-05 and 2024-03-05 10:00 tie and CodTarea decides.
  for (const QVariantList &fila : DM->Filas(
           {QStringLiteral("select CodTarea, Descripcion, FechaAsignacion, FechaEntrega\n"
                           "from tarea where CodAsignatura=? and Periodo=?\n"
                           "order by FechaEntrega is null, substr(FechaEntrega, 1, 10), CodTarea"),
            {CodAsignatura, Periodo}})) {
    // The size before the push is the position the task is about to take: the first one maps to 0.
    columna.insert(fila.at(0).toInt(), int(c.Tareas.size()));
    // A task without an entry in tipos gets a default TTipoTarea.
    c.Tareas.push_back({fila.at(0).toInt(), fila.at(1).toString(), LeeFecha(fila.at(2)),
                        LeeFecha(fila.at(3)), tipos.value(fila.at(0).toInt()),
                        recuperaciones.contains(fila.at(0).toInt())});
  }

  QHash<qint32, int> renglon;
  for (const TItemLista &estudiante : DMEstudiante->GetActivos(CodCurso)) {
    renglon.insert(estudiante.Codigo, int(c.Estudiantes.size()));
    // Each row is sized from Tareas, so the tasks must be loaded before the students.
    c.Estudiantes.push_back(
        {estudiante.Codigo, estudiante.Nombre, std::vector<TCalificacion>(c.Tareas.size())});
  }
  // Without rows or columns there is no cell to fill; the rules, kinds and whichever list was
  // found are still returned.
  if (c.Tareas.empty() || c.Estudiantes.empty())
    return c;

  // The grades of the subject's tasks of the period: through the index of
  // the grades by task where the file has one (the template's), in one
  // pass; a file made elsewhere has none, and goes through the course's
  // students and the grades' own key instead of reading every grade.
  const bool porTarea =
      DM->Valor(QStringLiteral("select count(*) as Indices\n"
                               "from sqlite_master as m, pragma_index_info(m.name) as i\n"
                               "where m.type='index' and lower(m.tbl_name)='evaluacion'\n"
                               "and i.seqno=0 and lower(i.name)='codtarea'"),
                {}, QStringLiteral("Indices"))
          .toInt() > 0;
  // Both queries give student, task and grade in the same column order, which the loop relies on.
  // In the second, SQLite's cross join keeps the tables in the order written: students, then their
  // grades, then the tasks.
  QSqlQuery notas =
      porTarea
          ? DM->Consulta(QStringLiteral("select CodEstudiante, CodTarea, Nota from evaluacion\n"
                                        "where CodTarea in (select CodTarea from tarea\n"
                                        "where CodAsignatura=? and Periodo=?)"),
                         {CodAsignatura, Periodo})
          : DM->Consulta(QStringLiteral("select evaluacion.CodEstudiante, evaluacion.CodTarea, "
                                        "evaluacion.Nota\n"
                                        "from estudiante cross join evaluacion cross join tarea\n"
                                        "where estudiante.CodCurso=? and estudiante.Activo='S'\n"
                                        "and evaluacion.CodEstudiante=estudiante.CodEstudiante\n"
                                        "and tarea.CodTarea=evaluacion.CodTarea\n"
                                        "and tarea.CodAsignatura=? and tarea.Periodo=?"),
                         {CodCurso, CodAsignatura, Periodo});
  while (notas.next()) {
    const auto r = renglon.constFind(notas.value(0).toInt());
    const auto k = columna.constFind(notas.value(1).toInt());
    // The query by task filters neither course nor active students, so grades of students outside
    // the grid are dropped here.
    if (r == renglon.cend() || k == columna.cend())
      continue;
    const std::optional<double> nota = LeeNotaGuardada(notas.value(2));
    if (!c.Escala().NoCalificada(nota))
      c.Estudiantes[*r].Notas[*k].Nota = nota;
  }
  // A mark counts where the cell holds no real grade.
  const QHash<QPair<qint32, qint32>, TMarca> marcas =
      DMMarca->MarcasAsignatura(CodAsignatura, Periodo);
  // Runs after the grades, because Combina needs the grade already read into the cell.
  for (auto m = marcas.cbegin(); m != marcas.cend(); ++m) {
    const auto r = renglon.constFind(m.key().first);
    const auto k = columna.constFind(m.key().second);
    if (r != renglon.cend() && k != columna.cend()) {
      TCalificacion &celda = c.Estudiantes[*r].Notas[*k];
      celda = Combina(celda.Nota, *m, c.Escala());
    }
  }
  return c;
}

// `estudiante` is a position in Estudiantes; at() throws std::out_of_range for one outside it.
TCifra TCuaderno::Cifra(int estudiante) const {
  std::vector<TEntradaCifra> entradas;
  const std::vector<TCalificacion> &notas = Estudiantes.at(estudiante).Notas;
  for (std::size_t k = 0; k < Tareas.size(); ++k)
    entradas.push_back({notas.at(k), Tareas[k].Tipo.CodTipo, Tareas[k].Tipo.PesoEfectivo(),
                        Tareas[k].Recuperacion});
  return CalculaCifra(entradas, Tipos, Reglas);
}

TEstadistica TCuaderno::Estadistica(int tarea) const {
  std::vector<TCalificacion> columna;
  for (const TEstudianteCuaderno &estudiante : Estudiantes)
    columna.push_back(estudiante.Notas.at(tarea));
  return CalculaEstadistica(columna, Reglas);
}

namespace {

// The rules of the figures with one decimal, whatever the scale's.
TReglasCifra ConDecimal(TReglasCifra reglas) {
  // `reglas` is a copy, so the grade book's own scale keeps its decimals.
  reglas.Escala.Decimales = true;
  return reglas;
}

} // namespace

std::optional<double> TCuaderno::Estadistico(std::optional<double> valor) const {
  if (!valor)
    return std::nullopt;
  return ConDecimal(Reglas).Escala.Redondea(*valor);
}

QString TCuaderno::MuestraEstadistico(std::optional<double> valor) const {
  return ConDecimal(Reglas).Muestra(valor);
}

const TTipoActividad *TCuaderno::TipoDe(int tarea) const {
  const TTipoTarea &deTarea = Tareas.at(tarea).Tipo;
  const auto tipo = std::find_if(Tipos.begin(), Tipos.end(), [&](const TTipoActividad &t) {
    return t.CodTipo == deTarea.CodTipo;
  });
  // The pointer leads into Tipos: it holds only while this grade book lives and that vector is
  // unchanged.
  return tipo == Tipos.end() || deTarea.PesoEfectivo() <= 0 ? nullptr : &*tipo;
}

std::optional<double> TCuaderno::Contada(int estudiante, int tarea) const {
  // The sum of the one cell, as a figure takes it.
  TReglasCifra sola = Reglas;
  // Changed on a copy: the cell goes in alone with weight 1 and kind 0, so neither its task's real
  // weight nor its being a recuperación plays a part.
  sola.Sumar = true;
  sola.Ponderar = false;
  return CalculaCifra({{Estudiantes.at(estudiante).Notas.at(tarea), 0, 1}}, {}, sola).Valor;
}
