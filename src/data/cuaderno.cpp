#include "data/cuaderno.h"

#include "data/cifras.h"
#include "data/claves.h"
#include "data/datamodule.h"
#include "data/ooestudiante.h"
#include "data/oovalores.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <utility>

TCuaderno TCuaderno::Lee(qint32 CodCurso, qint32 CodAsignatura, int Periodo) {
  TCuaderno c;
  c.CodCurso = CodCurso;
  c.CodAsignatura = CodAsignatura;
  c.Periodo = Periodo;
  c.Escala = TEscala::Lee();
  c.Sumar = DMValores->GetNumero(TClave::SumarNotas) == 1;

  QHash<qint32, int> columna;
  for (const QVariantList &fila : DM->Filas(
           {QStringLiteral("select CodTarea, Descripcion, FechaAsignacion, FechaEntrega\n"
                           "from tarea where CodAsignatura=? and Periodo=?\n"
                           "order by FechaEntrega is null, substr(FechaEntrega, 1, 10), CodTarea"),
            {CodAsignatura, Periodo}})) {
    columna.insert(fila.at(0).toInt(), int(c.Tareas.size()));
    c.Tareas.push_back(
        {fila.at(0).toInt(), fila.at(1).toString(), LeeFecha(fila.at(2)), LeeFecha(fila.at(3))});
  }

  QHash<qint32, int> renglon;
  for (const TItemLista &estudiante : DMEstudiante->GetActivos(CodCurso)) {
    renglon.insert(estudiante.Codigo, int(c.Estudiantes.size()));
    c.Estudiantes.push_back({estudiante.Codigo, estudiante.Nombre,
                             std::vector<std::optional<double>>(c.Tareas.size())});
  }
  if (c.Tareas.empty() || c.Estudiantes.empty())
    return c;

  // Through the course's students and the grades' own key, then the task by
  // its code: a file made elsewhere has no index of the grades by task.
  for (const QVariantList &fila : DM->Filas(
           {QStringLiteral("select evaluacion.CodEstudiante, evaluacion.CodTarea, evaluacion.Nota\n"
                           "from estudiante cross join evaluacion cross join tarea\n"
                           "where estudiante.CodCurso=? and estudiante.Activo='S'\n"
                           "and evaluacion.CodEstudiante=estudiante.CodEstudiante\n"
                           "and tarea.CodTarea=evaluacion.CodTarea\n"
                           "and tarea.CodAsignatura=? and tarea.Periodo=?"),
            {CodCurso, CodAsignatura, Periodo}})) {
    const auto r = renglon.constFind(fila.at(0).toInt());
    const auto k = columna.constFind(fila.at(1).toInt());
    if (r == renglon.cend() || k == columna.cend() || fila.at(2).isNull())
      continue;
    const double nota = fila.at(2).toDouble();
    if (!c.Escala.NoCalificada(nota))
      c.Estudiantes[*r].Notas[*k] = nota;
  }
  return c;
}

std::optional<double> TCuaderno::Cifra(int estudiante) const {
  std::vector<double> notas;
  for (const std::optional<double> &nota : Estudiantes.at(estudiante).Notas)
    if (nota)
      notas.push_back(*nota);
  return CifraAsignatura(std::move(notas), Sumar, Escala);
}

TEstadisticaTarea TCuaderno::Estadistica(int tarea) const {
  TEstadisticaTarea e;
  std::vector<double> notas;
  for (const TEstudianteCuaderno &estudiante : Estudiantes) {
    const std::optional<double> nota = estudiante.Notas.at(tarea);
    if (!nota) {
      ++e.SinCalificar;
      continue;
    }
    notas.push_back(*nota);
    if (Escala.Aprueba(*nota))
      ++e.Aprobados;
  }
  if (notas.empty())
    return e;
  std::sort(notas.begin(), notas.end());
  double total = 0;
  for (const double nota : notas)
    total += nota;
  const std::size_t n = notas.size();
  e.Media = total / double(n);
  e.Mediana = n % 2 == 1 ? notas[n / 2] : (notas[n / 2 - 1] + notas[n / 2]) / 2;
  e.Minima = notas.front();
  e.Maxima = notas.back();
  return e;
}

QString TCuaderno::MuestraCifra(std::optional<double> cifra) const {
  if (!cifra)
    return QString();
  return QLocale(QLocale::Spanish).toString(Escala.Redondea(*cifra), 'f', Escala.Precision());
}
