/*
 * Prepares the report card: one SQL statement yields a figure and a count of grades per subject,
 * and PreparaDatos turns them into printed rows and a general average. The base class calls
 * PreparaDatos first and then asks Variable for the names in the template, so FSumar, FEscala and
 * FPromedio carry the results from one to the other. The count decides whether a subject takes
 * part in the average and gets a pass or fail word.
 */
#include "reports/repboletin1.h"

#include "base/recursos.h"
#include "data/claves.h"
#include "data/oocurso.h"
#include "data/oovalores.h"

#include <QLocale>
#include <QPushButton>
#include <QSpinBox>

namespace {

// A figure as the paper shows it: the scale's decimals, a decimal comma.
QString Cifra(const TEscala &escala, double valor) {
  // The locale is fixed, so the comma does not depend on the system's settings: 3.5 with one
  // decimal prints "3,5".
  return QLocale(QLocale::Spanish).toString(escala.Redondea(valor), 'f', escala.Precision());
}

} // namespace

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
  FSumar = DMValores->GetNumero(TClave::SumarNotas) == 1;
  FEscala = TEscala::Lee();
  const int periodo = ediPeriodo->value();
  // Only real grades count: a row kept for a comment alone has no grade,
  // and while the minimum is above 0 a stored 0 is "not graded".
  const QString calificadas =
      QStringLiteral("where tarea.CodTarea=evaluacion.CodTarea and "
                     "tarea.CodAsignatura=asignatura.CodAsignatura\n"
                     "and tarea.Periodo=?\n"
                     "and evaluacion.CodEstudiante=? and evaluacion.Nota is not null") +
      (FEscala.Minima > 0 ? QStringLiteral(" and CAST(evaluacion.Nota AS REAL)<>0") : QString());
  // Both subqueries share one condition, so the figure and the count cover the same grades. The
  // outer query reads only `asignatura`, which keeps subjects without grades in the list.
  qryReporte.Sql =
      QStringList{
          QStringLiteral("select asignatura.CodAsignatura, asignatura.Nombre,"),
          FSumar ? QStringLiteral("(select ifnull(SUM(evaluacion.Nota),0) from tarea, evaluacion")
                 : QStringLiteral("(select ifnull(AVG(evaluacion.Nota),0) from tarea, evaluacion"),
          calificadas + QStringLiteral(") as Nota,"),
          QStringLiteral("(select COUNT(*) from tarea, evaluacion"),
          calificadas + QStringLiteral(") as Cantidad from asignatura"),
          QStringLiteral("where asignatura.codCurso=?"),
          QStringLiteral("order by asignatura.Orden")}
          .join(QLatin1Char('\n'));
  // Values follow the question marks: the shared condition appears twice, so period and student
  // are bound twice, then the course.
  qryReporte.Valores = {periodo, CodEstudiante, periodo, CodEstudiante, CodCurso};

  frDBDataSet1.Columnas = {QStringLiteral("Nombre"), QStringLiteral("Nota"),
                           QStringLiteral("Estado")};
  frDBDataSet1.Filas.clear();
  double total = 0;
  int conCifra = 0;
  for (const QVariantList &fila : DM->Filas(qryReporte)) {
    const double nota = fila.at(2).toDouble();
    // ifnull turns "no grades" into 0, so only the count tells it from a figure that really is 0.
    const bool calificada = fila.at(3).toInt() > 0;
    QString estado;
    if (calificada) {
      // Rounded figures are added, so the average follows from what is printed. With 3.5, 4.0 and
      // an ungraded subject, it is 7.5 / 2 = 3.75, which Cifra then rounds; the ungraded one does
      // not lower it.
      total += FEscala.Redondea(nota);
      ++conCifra;
      // A sum is not measured against the passing grade.
      if (!FSumar)
        estado = FEscala.Redondea(nota) >= FEscala.Aprobacion ? stAprobado : stReprobado;
    }
    frDBDataSet1.Filas << QStringList{fila.at(1).toString(), Cifra(FEscala, nota), estado};
  }
  // The empty text also stands for "no average", which is what "ConPromedio" tests.
  FPromedio = conCifra > 0 ? Cifra(FEscala, total / conCifra) : QString();
}

QVariant TfrmRepBoletin1::Variable(const QString &nombre) const {
  if (nombre == QLatin1String("Periodo"))
    return ediPeriodo->value();
  if (nombre == QLatin1String("Promedio"))
    return FPromedio;
  if (nombre == QLatin1String("ConPromedio"))
    return !FPromedio.isEmpty();
  if (nombre == QLatin1String("Calculo"))
    return FSumar ? QStringLiteral("Suma") : QStringLiteral("Promedio");
  if (nombre == QLatin1String("NotaAprobacion"))
    return Cifra(FEscala, FEscala.Aprobacion);
  if (nombre == QLatin1String("Vacio"))
    return stSinAsignaturasCurso;
  return QVariant();
}

QString TfrmRepBoletin1::NombrePdf(const QString &estudiante) const {
  // An empty name means the whole course, so the file is called after the course of CodEstudiante.
  const QString quien =
      estudiante.isEmpty() ? DMCurso->GetCursoEstudiante(CodEstudiante) : estudiante;
  return QStringLiteral("Boletin - %1 - Periodo %2.pdf").arg(quien).arg(ediPeriodo->value());
}
