#include "reports/repboletin1.h"

#include "base/recursos.h"
#include "data/boletin.h"
#include "data/oocurso.h"
#include "data/oovalores.h"

#include <QLocale>
#include <QPushButton>
#include <QSpinBox>

#include <optional>
#include <utility>
#include <vector>

TfrmRepBoletin1::TfrmRepBoletin1(QWidget *padre)
    : TfrmReporte(QStringLiteral("Boletin.lrf"), padre) {
  // Two blanks between "Boletín" and "de", as the program has always shown.
  setWindowTitle(QStringLiteral("Boletín  de calificaciones"));
  MontaPeriodo(1);
  btnImprimir->setDefault(true);
}

void TfrmRepBoletin1::FormShow() { IniciaPeriodo(); }

void TfrmRepBoletin1::PreparaDatos() {
  const TBoletin boletin = TBoletin::Lee(CodEstudiante, ediPeriodo->value());
  FReglas = boletin.Reglas;
  frDBDataSet1.Columnas = {QStringLiteral("Nombre"), QStringLiteral("Nota"),
                           QStringLiteral("Estado")};
  frDBDataSet1.Filas.clear();
  for (const TAsignaturaBoletin &asignatura : boletin.Asignaturas) {
    // A subject without a counted grade prints 0.
    const TCifra &cifra = asignatura.Cifra;
    frDBDataSet1.Filas << QStringList{asignatura.Nombre, FReglas.Muestra(cifra.Valor.value_or(0)),
                                      TextoEstado(Estado(cifra, FReglas))};
  }
  FPromedio = FReglas.Muestra(boletin.Promedio());
}

QVariant TfrmRepBoletin1::Variable(const QString &nombre) const {
  if (nombre == QLatin1String("Periodo"))
    return ediPeriodo->value();
  if (nombre == QLatin1String("Promedio"))
    return FPromedio;
  if (nombre == QLatin1String("ConPromedio"))
    return !FPromedio.isEmpty();
  if (nombre == QLatin1String("Calculo"))
    return FReglas.Sumar ? QStringLiteral("Suma") : QStringLiteral("Promedio");
  if (nombre == QLatin1String("NotaAprobacion"))
    return FReglas.Muestra(FReglas.Escala.Aprobacion);
  if (nombre == QLatin1String("Vacio"))
    return stSinAsignaturasCurso;
  return QVariant();
}

QString TfrmRepBoletin1::NombrePdf(const QString &estudiante) const {
  const QString quien =
      estudiante.isEmpty() ? DMCurso->GetCursoEstudiante(CodEstudiante) : estudiante;
  return QStringLiteral("Boletin - %1 - Periodo %2.pdf").arg(quien).arg(ediPeriodo->value());
}
