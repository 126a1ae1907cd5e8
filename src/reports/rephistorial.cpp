/*
 * Prints the dated observations about one student through the template Historial.lrf. The two date
 * boxes are read through Desde() and Hasta(), and the query, the template's variables and the line
 * for an empty report all use these two, so the range named on paper is the range that was asked
 * for. The base class calls DatosValidos first, then PreparaDatos to fill the rows, and passes to
 * Variable the names it does not answer itself.
 */
#include "reports/rephistorial.h"

#include "base/recursos.h"
#include "base/reloj.h"
#include "data/ooestudiante.h"
#include "widgets/edicionfecha.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Fecha(const QDate &fecha) { return fecha.toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

TfrmRepHistorial::TfrmRepHistorial(QWidget *padre)
    : TfrmReporte(QStringLiteral("Historial.lrf"), padre) {
  setWindowTitle(QStringLiteral("Reporte de historial de estudiante"));
  ediDesde = new TEdicionFecha(this);
  ediDesde->setObjectName(QStringLiteral("ediDesde"));
  ediHasta = new TEdicionFecha(this);
  ediHasta->setObjectName(QStringLiteral("ediHasta"));
  auto *campos = new QFormLayout;
  campos->addRow(QStringLiteral("Desde"), ediDesde);
  campos->addRow(QStringLiteral("Hasta"), ediHasta);
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addStretch();
  capa->addLayout(CreaBotones(false));
  setMinimumWidth(360);
  SoloCierre();
}

QDate TfrmRepHistorial::Desde() const { return ediDesde->Fecha(); }

QDate TfrmRepHistorial::Hasta() const { return ediHasta->Vacia() ? Hoy() : ediHasta->Fecha(); }

bool TfrmRepHistorial::DatosValidos() {
  return Comprueba({{ediDesde->Invalida(), stFechaInvalida, ediDesde},
                    {ediHasta->Invalida(), stFechaInvalida, ediHasta}});
}

void TfrmRepHistorial::PreparaDatos() {
  // The date part is compared, so that a date stored with a time of day is
  // still within its own day.
  qryReporte.Sql =
      QStringList{QStringLiteral("select Fecha, Periodo, Nombre, Obs from historial, categoria"),
                  QStringLiteral("where historial.CodCategoria=categoria.CodCategoria"),
                  QStringLiteral("and substr(Fecha, 1, 10) between ?  and ?"),
                  QStringLiteral("and CodEstudiante=?"), QStringLiteral("order by Fecha")}
          .join(QLatin1Char('\n'));
  // No "Desde" is no lower bound: the earliest date a file can hold.
  qryReporte.Valores = {Desde().isValid() ? Desde() : QDate(1, 1, 1), Hasta(), CodEstudiante};
  // Names and cells are paired by position: this list, the select above and the cells below must
  // keep the same order.
  frDBDataSet1.Columnas = {QStringLiteral("Fecha"), QStringLiteral("Periodo"),
                           QStringLiteral("Nombre"), QStringLiteral("Obs")};
  // The data set outlives each print, so the rows of the last one are dropped first.
  frDBDataSet1.Filas.clear();
  for (const QVariantList &fila : DM->Filas(qryReporte))
    frDBDataSet1.Filas << QStringList{Fecha(LeeFecha(fila.at(0))), fila.at(1).toString(),
                                      fila.at(2).toString(), fila.at(3).toString()};
}

// An open lower bound prints as stDesdeSinFecha, not as the 01/01/0001 that PreparaDatos binds for
// it. "Hasta" needs no such case, because an empty box already gives today.
QVariant TfrmRepHistorial::Variable(const QString &nombre) const {
  if (nombre == QLatin1String("Desde"))
    return Desde().isValid() ? Fecha(Desde()) : stDesdeSinFecha;
  if (nombre == QLatin1String("Hasta"))
    return Fecha(Hasta());
  if (nombre == QLatin1String("Vacio"))
    return Desde().isValid() ? stSinObservacionesFechas.arg(Fecha(Desde()), Fecha(Hasta()))
                             : stSinObservacionesHasta.arg(Fecha(Hasta()));
  return QVariant();
}

QString TfrmRepHistorial::NombrePdf(const QString &estudiante) const {
  return QStringLiteral("Historial - %1.pdf").arg(estudiante);
}
