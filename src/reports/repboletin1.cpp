#include "reports/repboletin1.h"

#include "base/recursos.h"
#include "data/oocurso.h"

#include <QPushButton>
#include <QSpinBox>

TfrmRepBoletin1::TfrmRepBoletin1(QWidget *padre)
    : TfrmReporte(QStringLiteral("Boletin.lrf"), padre) {
  // Two blanks between "Boletín" and "de", as the program has always shown.
  setWindowTitle(QStringLiteral("Boletín  de calificaciones"));
  MontaPeriodo(1);
  // Only possible after MontaPeriodo, which creates the button.
  btnImprimir->setDefault(true);
}

void TfrmRepBoletin1::FormShow() { IniciaPeriodo(); }

void TfrmRepBoletin1::PreparaDatos() {
  FBoletin = TBoletin::Lee(CodEstudiante, ediPeriodo->value());
  const TReglasCifra &reglas = FBoletin.Reglas;
  frDBDataSet1.Columnas = {QStringLiteral("Nombre"), QStringLiteral("Nota"),
                           QStringLiteral("Estado"), QStringLiteral("Marcas")};
  frDBDataSet1.Filas.clear();
  // A period in which no subject has an activity prints a notice (Vacio),
  // not a table of zeros.
  if (FBoletin.Tareas == 0)
    return;
  for (const TAsignaturaBoletin &asignatura : FBoletin.Asignaturas) {
    const TCifra &cifra = asignatura.Cifra;
    // A subject without a counted grade prints 0, "Sin notas", whatever
    // the figure would be (a sum has no pass mark, but may have no grade).
    const QString estado =
        cifra.Valor ? TextoEstado(Estado(cifra, reglas)) : TextoEstado(TEstadoCifra::SinNotas);
    QStringList marcas;
    if (cifra.NoPresentadas > 0)
      marcas << stMarcasNP.arg(cifra.NoPresentadas);
    if (cifra.Exentas > 0)
      marcas << stMarcasEX.arg(cifra.Exentas);
    frDBDataSet1.Filas << QStringList{asignatura.Nombre, reglas.Muestra(cifra.Valor.value_or(0)),
                                      estado, marcas.join(QStringLiteral(", "))};
  }
}

QString TfrmRepBoletin1::Calculo() const {
  int ponderadas = 0;
  for (const TAsignaturaBoletin &a : FBoletin.Asignaturas)
    ponderadas += a.Cifra.Ponderada ? 1 : 0;
  return TextoCalculo(FBoletin.Reglas, int(FBoletin.Asignaturas.size()), ponderadas);
}

QString TfrmRepBoletin1::LeyendaMarcas() const {
  const TReglasCifra &reglas = FBoletin.Reglas;
  return (reglas.NPComoMinima ? stLeyendaNPMinima.arg(reglas.Muestra(reglas.Escala.Minima))
                              : stLeyendaNPNoCuenta) +
         QLatin1Char(' ') + stLeyendaEX;
}

QVariant TfrmRepBoletin1::Variable(const QString &nombre) const {
  const TReglasCifra &reglas = FBoletin.Reglas;
  if (nombre == QLatin1String("Periodo"))
    return ediPeriodo->value();
  if (nombre == QLatin1String("Promedio"))
    return reglas.Muestra(FBoletin.Promedio());
  if (nombre == QLatin1String("ConPromedio"))
    return FBoletin.Tareas > 0 && FBoletin.Promedio().has_value();
  // What the general average counts, in one sentence.
  if (nombre == QLatin1String("PromedioCuenta")) {
    const int conCifra = FBoletin.ConCifra();
    return (conCifra == 1 ? stPromedioDeUna : stPromedioDe.arg(conCifra)) +
           (conCifra < int(FBoletin.Asignaturas.size()) ? stPromedioSinLasDemas : QString());
  }
  if (nombre == QLatin1String("Calculo"))
    return Calculo();
  // A sum is not measured against the passing grade: a card of sums
  // alone names none.
  if (nombre == QLatin1String("ConAprobacion"))
    return FBoletin.MideAprobacion();
  if (nombre == QLatin1String("NotaAprobacion"))
    return reglas.Muestra(reglas.Escala.Aprobacion);
  if (nombre == QLatin1String("ConMarcas"))
    return FBoletin.Tareas > 0 && FBoletin.ConMarcas();
  if (nombre == QLatin1String("LeyendaMarcas"))
    return LeyendaMarcas();
  if (nombre == QLatin1String("Vacio"))
    return FBoletin.Asignaturas.empty() ? stSinAsignaturasCurso
                                        : stBoletinSinActividades.arg(ediPeriodo->value());
  return QVariant();
}

QString TfrmRepBoletin1::NombrePdf(const QString &estudiante) const {
  // An empty name means the whole course, so the file is called after the course of CodEstudiante.
  const QString quien =
      estudiante.isEmpty() ? DMCurso->GetCursoEstudiante(CodEstudiante) : estudiante;
  return QStringLiteral("Boletin - %1 - Periodo %2.pdf").arg(quien).arg(ediPeriodo->value());
}
