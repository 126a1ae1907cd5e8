#include "reports/repevaluaciones.h"

#include "base/recursos.h"
#include "data/oocurso.h"
#include "data/oovalores.h"

#include <QSpinBox>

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
                               QStringLiteral("asignatura.Nombre as Asignatura"),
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

  const TEscala escala = TEscala::Lee();
  frDBDataSet1.Columnas = {QStringLiteral("Descripcion"), QStringLiteral("Nota"),
                           QStringLiteral("Obs"), QStringLiteral("Asignatura")};
  frDBDataSet1.Filas.clear();
  for (const QVariantList &fila : DM->Filas(qryReporte)) {
    // A grade not given (no row, a comment alone, or a stored 0 while the
    // minimum is above 0) prints empty.
    std::optional<double> nota;
    if (!fila.at(1).isNull())
      nota = fila.at(1).toDouble();
    frDBDataSet1.Filas << QStringList{fila.at(3).toString(), escala.Muestra(nota),
                                      fila.at(2).toString(), fila.at(4).toString()};
  }
}

QVariant TfrmRepEvaluaciones::Variable(const QString &nombre) const {
  if (nombre == QLatin1String("Periodo"))
    return ediPeriodo->value();
  if (nombre == QLatin1String("Vacio"))
    return stSinActividadesPeriodo.arg(ediPeriodo->value());
  return QVariant();
}

QString TfrmRepEvaluaciones::NombrePdf(const QString &estudiante) const {
  const QString quien =
      estudiante.isEmpty() ? DMCurso->GetCursoEstudiante(CodEstudiante) : estudiante;
  return QStringLiteral("Evaluaciones - %1 - Periodo %2.pdf").arg(quien).arg(ediPeriodo->value());
}
