/*
 * Builds a student's report card for one period and answers questions about it. Lee reads the
 * rules first, then gathers one block per subject from a single ordered query, and only after the
 * last row has CalculaCifra make each figure. The other methods read what Lee left in Asignaturas
 * and Reglas, so they describe the card as loaded and follow no later change of settings.
 * TextoCalculo stands apart and words the kind of calculation from counts its caller supplies.
 */
#include "data/boletin.h"

#include "base/recursos.h"
#include "data/datamodule.h"
#include "data/ooestudiante.h"
#include "data/oomarca.h"
#include "data/oorecuperacion.h"
#include "data/ootipo.h"

#include <QHash>
#include <QSet>

#include <algorithm>

TBoletin TBoletin::Lee(qint32 CodEstudiante, int Periodo) {
  TBoletin b;
  b.Reglas = TReglasCifra::Lee();
  const qint32 CodCurso = DMEstudiante->GetCodCurso(CodEstudiante);
  // Marks, kinds and recuperaciones are fetched for the whole course before the loop, so a row
  // only looks them up by task.
  const QHash<qint32, TMarca> marcas = DMMarca->MarcasEstudiante(CodEstudiante, Periodo);
  const QHash<qint32, TTipoTarea> tipos = DMTipo->TiposTareasCurso(CodCurso, Periodo);
  const QSet<qint32> recuperaciones = DMRecuperacion->TareasRecuperacionCurso(CodCurso, Periodo);
  // Each subject of the course with its activities of the period and the
  // student's grade in each; a subject without activities comes once.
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
    // The query orders by subject, so a subject's rows are adjacent and comparing with the last
    // block is enough; another order would split a subject in two.
    if (b.Asignaturas.empty() || b.Asignaturas.back().CodAsignatura != codigo) {
      b.Asignaturas.push_back({codigo, fila.at(1).toString(), {}, 0, {}, {}, {}});
    }
    // The left join gives a null task for a subject without activities: its block stays, with
    // Tareas at 0.
    if (fila.at(2).isNull())
      continue;
    const qint32 CodTarea = fila.at(2).toInt();
    TAsignaturaBoletin &asignatura = b.Asignaturas.back();
    ++asignatura.Tareas;
    ++b.Tareas;
    const TTipoTarea tipo = tipos.value(CodTarea);
    // CodTareas and Entradas grow together, so the same index means the same activity in both.
    asignatura.CodTareas.push_back(CodTarea);
    asignatura.Entradas.push_back(
        {Combina(LeeNotaGuardada(fila.at(3)), marcas.value(CodTarea, TMarca::Ninguna),
                 b.Reglas.Escala),
         tipo.CodTipo, tipo.PesoEfectivo(), recuperaciones.contains(CodTarea)});
  }
  for (TAsignaturaBoletin &asignatura : b.Asignaturas) {
    asignatura.Tipos = DMTipo->TiposAsignatura(asignatura.CodAsignatura);
    asignatura.Cifra = CalculaCifra(asignatura.Entradas, asignatura.Tipos, b.Reglas);
  }
  return b;
}

const TTipoActividad *TAsignaturaBoletin::TipoDe(std::size_t e) const {
  const TEntradaCifra &entrada = Entradas.at(e);
  const auto tipo = std::find_if(Tipos.begin(), Tipos.end(), [&](const TTipoActividad &t) {
    return t.CodTipo == entrada.CodTipo;
  });
  // The same test by which CalculaCifra leaves a grade out of a weighted figure; the two must
  // change together. The pointer is into Tipos and lasts only while that vector is left alone.
  return tipo == Tipos.end() || entrada.Peso <= 0 ? nullptr : &*tipo;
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

bool TBoletin::MideAprobacion() const {
  // any_of over no subjects would answer false, hence the separate case.
  if (Asignaturas.empty())
    return !Reglas.EsSuma(false);
  return std::any_of(Asignaturas.begin(), Asignaturas.end(), [this](const TAsignaturaBoletin &a) {
    return !Reglas.EsSuma(a.Cifra.Ponderada);
  });
}

bool TBoletin::ConMarcas() const {
  return std::any_of(Asignaturas.begin(), Asignaturas.end(), [](const TAsignaturaBoletin &a) {
    // CalculaCifra skips recuperaciones before it counts marks, so a mark on one of them does not
    // show here.
    return a.Cifra.NoPresentadas > 0 || a.Cifra.Exentas > 0;
  });
}

QString TextoCalculo(const TReglasCifra &reglas, int asignaturas, int ponderadas) {
  const QString simple = reglas.Sumar ? stCalculoSuma : stCalculoPromedio;
  // Tested first so that 0 of 0 subjects gives the simple text; with 8 subjects, 8 weighted give
  // the weighted text and 3 the mixed one.
  if (ponderadas == 0)
    return simple;
  if (ponderadas == asignaturas)
    return stCalculoPonderado;
  return stCalculoPonderadoMixto.arg(simple.toLower());
}
