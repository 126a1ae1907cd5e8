/*
 * Gathers what a subject's year is calculated from and works out each student's final grade. The
 * main Lee loads kinds, marks and recuperaciones, gives every student a row and every activity a
 * column, fills that table with the stored grades, and then passes each row to CalculaAnual.
 * LeeCurso repeats this for each subject of a course with one set of rules and one student list,
 * which lets Reprobadas address a student by position in all of them.
 */
#include "data/anual.h"

#include "data/ooasignatura.h"
#include "data/oocurso.h"
#include "data/ooestudiante.h"
#include "data/oomarca.h"
#include "data/oonotafinal.h"
#include "data/ootipo.h"

#include <QHash>

TAnioAsignatura TAnioAsignatura::Lee(qint32 CodAsignatura, const TLista &estudiantes,
                                     const TReglasCifra &reglas, const TReglasAnio &anio) {
  TAnioAsignatura a;
  a.CodAsignatura = CodAsignatura;
  a.Reglas = reglas;
  a.Anio = anio;
  const std::vector<TTipoActividad> tipos = DMTipo->TiposAsignatura(CodAsignatura);
  const QHash<qint32, TRecuperacion> recuperaciones =
      DMRecuperacion->RecuperacionesAsignatura(CodAsignatura);
  QHash<qint32, TTipoTarea> tiposTareas;
  QHash<QPair<qint32, qint32>, TMarca> marcas;
  for (int p = 1; p <= anio.Periodos; ++p) {
    tiposTareas.insert(DMTipo->TiposTareas(CodAsignatura, p));
    marcas.insert(DMMarca->MarcasAsignatura(CodAsignatura, p));
  }
  QHash<qint32, int> renglon;
  for (const TItemLista &e : estudiantes) {
    renglon.insert(e.Codigo, int(a.Estudiantes.size()));
    TAnioEstudiante estudiante;
    estudiante.CodEstudiante = e.Codigo;
    estudiante.Nombre = e.Nombre;
    // One slot per period, even for periods without activities. The max keeps a negative count
    // from becoming a huge size.
    estudiante.Entradas.PorPeriodo.resize(std::size_t(std::max(anio.Periodos, 0)));
    estudiante.Entradas.Tipos = tipos;
    a.Estudiantes.push_back(estudiante);
  }

  // The subject's activities of the year; a student's cell in each. A
  // recuperación counts in no period, wherever it was filed.
  struct TTareaLeida {
    qint32 CodTarea;
    int Periodo;
  };
  std::vector<TTareaLeida> tareas;
  QHash<qint32, int> columna;
  // The limit on Periodo also protects the indexing further down: with three periods, 1 to 3
  // become slots 0 to 2. Activities of the same day are ordered by code.
  for (const QVariantList &fila :
       DM->Filas({QStringLiteral("select CodTarea, Periodo, Descripcion from tarea where "
                                 "CodAsignatura=? and Periodo between 1 and ?\n"
                                 "order by substr(FechaEntrega, 1, 10), CodTarea"),
                  {CodAsignatura, anio.Periodos}})) {
    const qint32 CodTarea = fila.at(0).toInt();
    columna.insert(CodTarea, int(tareas.size()));
    tareas.push_back({CodTarea, fila.at(1).toInt()});
    const auto r = recuperaciones.constFind(CodTarea);
    if (r != recuperaciones.cend())
      a.Recuperaciones.push_back({CodTarea, fila.at(2).toString(), *r});
  }
  // Cells start empty: a student with no row is not graded there.
  std::vector<std::vector<std::optional<double>>> notas(
      a.Estudiantes.size(), std::vector<std::optional<double>>(tareas.size()));
  // The grade queries filter neither by period nor by active student, so rows with no place in the
  // table are expected and dropped here.
  const auto guarda = [&](const QVariantList &fila) {
    const auto r = renglon.constFind(fila.at(0).toInt());
    const auto k = columna.constFind(fila.at(1).toInt());
    if (r != renglon.cend() && k != columna.cend())
      notas[*r][*k] = LeeNotaGuardada(fila.at(2));
  };
  // A few students (the year's report card of one) are read by the grades'
  // own key, student by student; a class through the course's students.
  // Neither needs an index a file made elsewhere lacks.
  constexpr std::size_t POCOS = 8;
  if (!tareas.empty() && !a.Estudiantes.empty() && a.Estudiantes.size() <= POCOS) {
    // SQLite does not reorder the tables of a cross join, so the student's grades are walked first
    // and the activity is looked up for each.
    for (const TAnioEstudiante &e : a.Estudiantes)
      for (const QVariantList &fila :
           DM->Filas({QStringLiteral("select evaluacion.CodEstudiante, evaluacion.CodTarea, "
                                     "evaluacion.Nota\n"
                                     "from evaluacion cross join tarea\n"
                                     "where evaluacion.CodEstudiante=?\n"
                                     "and tarea.CodTarea=evaluacion.CodTarea and "
                                     "tarea.CodAsignatura=?"),
                      {e.CodEstudiante, CodAsignatura}}))
        guarda(fila);
  } else if (!tareas.empty() && !a.Estudiantes.empty()) {
    // Grades are found here through the subject's own course, so a list longer than POCOS must
    // hold students of that course; others would appear ungraded.
    const qint32 CodCurso =
        DM->Valor(QStringLiteral("select CodCurso from asignatura where CodAsignatura=?"),
                  {CodAsignatura}, QStringLiteral("CodCurso"))
            .toInt();
    for (const QVariantList &fila : DM->Filas(
             {QStringLiteral("select evaluacion.CodEstudiante, evaluacion.CodTarea, "
                             "evaluacion.Nota\n"
                             "from estudiante cross join evaluacion cross join tarea\n"
                             "where estudiante.CodCurso=?\n"
                             "and evaluacion.CodEstudiante=estudiante.CodEstudiante\n"
                             "and tarea.CodTarea=evaluacion.CodTarea and tarea.CodAsignatura=?"),
              {CodCurso, CodAsignatura}}))
      guarda(fila);
  }
  const QHash<qint32, TNotaFinal> manuales = DMNotaFinal->NotasAsignatura(CodAsignatura);
  for (std::size_t i = 0; i < a.Estudiantes.size(); ++i) {
    TAnioEstudiante &e = a.Estudiantes[i];
    for (std::size_t k = 0; k < tareas.size(); ++k) {
      const TCalificacion c =
          Combina(notas[i][k], marcas.value({e.CodEstudiante, tareas[k].CodTarea}, TMarca::Ninguna),
                  reglas.Escala);
      const auto r = recuperaciones.constFind(tareas[k].CodTarea);
      if (r != recuperaciones.cend()) {
        // Filed with the period and kind it recovers, taken from the recuperación and not from the
        // activity's own row. The `continue` keeps it out of PorPeriodo.
        e.Entradas.Recuperaciones.push_back({tareas[k].CodTarea, r->Periodo, r->CodTipo, c});
        continue;
      }
      const TTipoTarea tipo = tiposTareas.value(tareas[k].CodTarea);
      e.Entradas.PorPeriodo[std::size_t(tareas[k].Periodo - 1)].push_back(
          {c, tipo.CodTipo, tipo.PesoEfectivo()});
    }
    // This assignment replaces the whole of Final, so the hand-set grade and its reason must be
    // added after it or they would be lost. The calculated grade stays beside them.
    e.Final = CalculaAnual(e.Entradas, reglas, anio);
    const auto manual = manuales.constFind(e.CodEstudiante);
    if (manual != manuales.cend()) {
      e.Final.Manual = manual->Nota;
      e.Final.Motivo = manual->Motivo;
    }
  }
  return a;
}

TAnioAsignatura TAnioAsignatura::Lee(qint32 CodCurso, qint32 CodAsignatura) {
  const TReglasCifra reglas = TReglasCifra::Lee();
  return Lee(CodAsignatura, DMEstudiante->GetActivos(CodCurso), reglas,
             TReglasAnio::Lee(reglas.Escala));
}

namespace {

TAnioCurso LeeCurso(qint32 CodCurso, const TLista &estudiantes) {
  TAnioCurso c;
  c.CodCurso = CodCurso;
  c.Curso = DMCurso->GetNombre(CodCurso);
  c.Reglas = TReglasCifra::Lee();
  c.Anio = TReglasAnio::Lee(c.Reglas.Escala);
  c.Estudiantes = estudiantes;
  for (const TItemLista &asignatura : DMAsignatura->GetTabla(CodCurso)) {
    c.Asignaturas.push_back(TAnioAsignatura::Lee(asignatura.Codigo, estudiantes, c.Reglas, c.Anio));
    // The name is filled in here because TAnioAsignatura::Lee does not set it.
    c.Asignaturas.back().Nombre = asignatura.Nombre;
  }
  return c;
}

} // namespace

TAnioCurso TAnioCurso::Lee(qint32 CodCurso) {
  return LeeCurso(CodCurso, DMEstudiante->GetActivos(CodCurso));
}

// The list is built by hand and not from GetActivos, so whether the student is active is not
// checked. With a single student, the grades are read by the short route.
TAnioCurso TAnioCurso::LeeEstudiante(qint32 CodEstudiante) {
  return LeeCurso(DMEstudiante->GetCodCurso(CodEstudiante),
                  {{DMEstudiante->GetNombre(CodEstudiante), CodEstudiante}});
}

// `estudiante` is a position in Estudiantes, not a CodEstudiante.
int TAnioCurso::Reprobadas(int estudiante) const {
  int n = 0;
  for (const TAnioAsignatura &a : Asignaturas)
    n += ReprobadaAnio(a.Estudiantes.at(std::size_t(estudiante)).Final, Reglas, Anio) ? 1 : 0;
  return n;
}
