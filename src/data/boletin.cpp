#include "data/boletin.h"

#include "data/datamodule.h"
#include "data/ooestudiante.h"
#include "data/oomarca.h"
#include "data/ootipo.h"

#include <QHash>

TBoletin TBoletin::Lee(qint32 CodEstudiante, int Periodo) {
  TBoletin b;
  b.Reglas = TReglasCifra::Lee();
  const qint32 CodCurso = DMEstudiante->GetCodCurso(CodEstudiante);
  const QHash<qint32, TMarca> marcas = DMMarca->MarcasEstudiante(CodEstudiante, Periodo);
  const QHash<qint32, TTipoTarea> tipos = DMTipo->TiposTareasCurso(CodCurso, Periodo);
  // Each subject of the course with its activities of the period and the
  // student's grade in each; a subject without activities comes once.
  std::vector<std::vector<TEntradaCifra>> entradas;
  for (const QVariantList &fila :
       DM->Filas({QStringLiteral("select asignatura.CodAsignatura, asignatura.Nombre, "
                                 "tarea.CodTarea, evaluacion.Nota\n"
                                 "from asignatura\n"
                                 "left join tarea on tarea.CodAsignatura=asignatura.CodAsignatura "
                                 "and tarea.Periodo=?\n"
                                 "left join evaluacion on evaluacion.CodTarea=tarea.CodTarea "
                                 "and evaluacion.CodEstudiante=?\n"
                                 "where asignatura.CodCurso=?\n"
                                 "order by asignatura.Orden, asignatura.CodAsignatura"),
                  {Periodo, CodEstudiante, CodCurso}})) {
    const qint32 codigo = fila.at(0).toInt();
    if (b.Asignaturas.empty() || b.Asignaturas.back().CodAsignatura != codigo) {
      b.Asignaturas.push_back({codigo, fila.at(1).toString(), {}, 0, {}});
      entradas.emplace_back();
    }
    if (fila.at(2).isNull())
      continue;
    const qint32 CodTarea = fila.at(2).toInt();
    ++b.Asignaturas.back().Tareas;
    ++b.Tareas;
    const TTipoTarea tipo = tipos.value(CodTarea);
    entradas.back().push_back({Combina(LeeNotaGuardada(fila.at(3)),
                                       marcas.value(CodTarea, TMarca::Ninguna), b.Reglas.Escala),
                               tipo.CodTipo, tipo.PesoEfectivo()});
  }
  for (std::size_t a = 0; a < b.Asignaturas.size(); ++a) {
    TAsignaturaBoletin &asignatura = b.Asignaturas[a];
    asignatura.Tipos = DMTipo->TiposAsignatura(asignatura.CodAsignatura);
    asignatura.Cifra = CalculaCifra(entradas[a], asignatura.Tipos, b.Reglas);
  }
  return b;
}

std::optional<double> TBoletin::Promedio() const {
  std::vector<TCifra> cifras;
  for (const TAsignaturaBoletin &a : Asignaturas)
    cifras.push_back(a.Cifra);
  return PromedioGeneral(cifras, Reglas);
}

int TBoletin::ConCifra() const {
  int n = 0;
  for (const TAsignaturaBoletin &a : Asignaturas)
    n += a.Cifra.Valor ? 1 : 0;
  return n;
}
