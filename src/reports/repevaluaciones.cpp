#include "reports/repevaluaciones.h"

#include "base/recursos.h"
#include "data/boletin.h"
#include "data/cuaderno.h"
#include "data/oocurso.h"

#include <QHash>
#include <QSpinBox>

#include <utility>

TfrmRepEvaluaciones::TfrmRepEvaluaciones(QWidget *padre)
    : TfrmReporte(QStringLiteral("Evaluaciones.lrf"), padre) {
  setWindowTitle(QStringLiteral("Detalle de evaluaciones"));
  // Period 0 can be asked for: it lists what a file holds under period 0.
  MontaPeriodo(0);
}

void TfrmRepEvaluaciones::FormShow() { IniciaPeriodo(); }

void TfrmRepEvaluaciones::PreparaDatos() {
  // By due date, the day alone (a file made elsewhere may keep a time of
  // day with it), then by code: activities due the same day print in the
  // same order from any file, whatever order its tables keep.
  qryReporte.Sql = QStringList{QStringLiteral("select tarea.CodTarea, evaluacion.Nota, "
                                              "evaluacion.Obs, tarea.Descripcion,"),
                               QStringLiteral("asignatura.Nombre as Asignatura, "
                                              "asignatura.CodAsignatura"),
                               QStringLiteral("from tarea, asignatura left outer join evaluacion"),
                               QStringLiteral("on evaluacion.CodTarea=tarea.CodTarea"),
                               QStringLiteral("and evaluacion.CodEstudiante=?"),
                               QStringLiteral("where tarea.CodAsignatura=asignatura.CodAsignatura"),
                               QStringLiteral("and asignatura.CodCurso=?"),
                               QStringLiteral("and tarea.Periodo=?"),
                               QStringLiteral("order by substr(tarea.FechaEntrega, 1, 10), "
                                              "tarea.CodTarea")}
                       .join(QLatin1Char('\n'));
  qryReporte.Valores = {CodEstudiante, CodCurso, ediPeriodo->value()};

  // The student's cells as the report card reads them (the stored grade
  // read one way, the mark beside it, the task's kind), and the figures.
  const TBoletin boletin = TBoletin::Lee(CodEstudiante, ediPeriodo->value());
  const TReglasCifra &reglas = boletin.Reglas;
  QHash<qint32, std::pair<const TAsignaturaBoletin *, std::size_t>> celdas;
  bool ponderada = false;
  for (const TAsignaturaBoletin &a : boletin.Asignaturas) {
    ponderada = ponderada || a.Cifra.Ponderada;
    for (std::size_t e = 0; e < a.CodTareas.size(); ++e)
      celdas.insert(a.CodTareas[e], {&a, e});
  }

  frDBDataSet1.Columnas = {QStringLiteral("Descripcion"), QStringLiteral("Nota"),
                           QStringLiteral("Obs"), QStringLiteral("Asignatura"),
                           QStringLiteral("Tipo")};
  frDBDataSet1.Filas.clear();
  for (const QVariantList &fila : DM->Filas(qryReporte)) {
    // A grade not given (no row, a comment alone, or a stored 0 while the
    // minimum is above 0) prints empty; a mark prints as what it is.
    QString nota, tipo;
    const auto celda = celdas.constFind(fila.at(0).toInt());
    if (celda != celdas.cend()) {
      const TAsignaturaBoletin &asignatura = *celda->first;
      const TEntradaCifra &entrada = asignatura.Entradas.at(celda->second);
      const TCalificacion &c = entrada.Calificacion;
      nota = c.Nota                            ? reglas.Escala.Muestra(c.Nota)
             : c.Marca == TMarca::NoPresentado ? stDetalleNP
             : c.Marca == TMarca::Exento       ? stDetalleExento
                                               : QString();
      if (asignatura.Cifra.Ponderada) {
        const TTipoActividad *deTarea = asignatura.TipoDe(celda->second);
        tipo = !deTarea            ? stTareaSinTipo
               : entrada.Peso == 1 ? deTarea->Nombre
                                   : stTipoConPeso.arg(deTarea->Nombre, MuestraPeso(entrada.Peso));
      }
    } else {
      // An activity the card did not read (changed since): its stored grade.
      nota = reglas.Escala.Muestra(
          Combina(LeeNotaGuardada(fila.at(1)), TMarca::Ninguna, reglas.Escala));
    }
    frDBDataSet1.Filas << QStringList{fila.at(3).toString(), nota, fila.at(2).toString(),
                                      fila.at(4).toString(), tipo};
  }

  QStringList lineas;
  if (ponderada) {
    for (const TAsignaturaBoletin &a : boletin.Asignaturas) {
      if (!a.Cifra.Ponderada || a.Tareas == 0)
        continue;
      QStringList partes;
      for (const TParcialTipo &p : a.Cifra.Tipos) {
        const QString nombre = p.Tipo.Nombre.simplified();
        const QString peso = MuestraPeso(p.Tipo.Peso);
        partes << (p.Media ? stDesgloseTipo.arg(nombre, peso, reglas.Muestra(p.Media))
                           : stDesgloseTipoVacio.arg(nombre, peso));
      }
      const QString tipos = partes.join(QStringLiteral("; "));
      lineas << (a.Cifra.Valor
                     ? stDesgloseAsignatura.arg(a.Nombre, reglas.Muestra(a.Cifra.Valor), tipos)
                     : stDesgloseAsignaturaSinNotas.arg(a.Nombre, tipos));
    }
  }
  FPonderacion = lineas.join(QLatin1Char('\n'));
}

QVariant TfrmRepEvaluaciones::Variable(const QString &nombre) const {
  if (nombre == QLatin1String("Periodo"))
    return ediPeriodo->value();
  if (nombre == QLatin1String("ConPonderacion"))
    return !FPonderacion.isEmpty();
  if (nombre == QLatin1String("Ponderacion"))
    return FPonderacion;
  if (nombre == QLatin1String("Vacio"))
    return stSinActividadesPeriodo.arg(ediPeriodo->value());
  return QVariant();
}

QString TfrmRepEvaluaciones::NombrePdf(const QString &estudiante) const {
  const QString quien =
      estudiante.isEmpty() ? DMCurso->GetCursoEstudiante(CodEstudiante) : estudiante;
  return QStringLiteral("Evaluaciones - %1 - Periodo %2.pdf").arg(quien).arg(ediPeriodo->value());
}
