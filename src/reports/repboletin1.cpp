#include "reports/repboletin1.h"

#include "base/recursos.h"
#include "data/cifras.h"
#include "data/claves.h"
#include "data/oocurso.h"
#include "data/oovalores.h"

#include <QLocale>
#include <QPushButton>
#include <QSpinBox>

#include <optional>
#include <utility>
#include <vector>

namespace {

// A figure as the paper shows it: the scale's decimals, a decimal comma.
QString Cifra(const TEscala &escala, double valor) {
  return QLocale(QLocale::Spanish).toString(escala.Redondea(valor), 'f', escala.Precision());
}

} // namespace

TfrmRepBoletin1::TfrmRepBoletin1(QWidget *padre)
    : TfrmReporte(QStringLiteral("Boletin.lrf"), padre) {
  // Two blanks between "Boletín" and "de", as the program has always shown.
  setWindowTitle(QStringLiteral("Boletín  de calificaciones"));
  MontaPeriodo(1);
  btnImprimir->setDefault(true);
}

void TfrmRepBoletin1::FormShow() { IniciaPeriodo(); }

void TfrmRepBoletin1::PreparaDatos() {
  FSumar = DMValores->GetNumero(TClave::SumarNotas) == 1;
  FEscala = TEscala::Lee();
  const int periodo = ediPeriodo->value();
  // Each subject of the course with the student's grades that count in the
  // period: a row kept for a comment alone has no grade, and while the
  // minimum is above 0 a stored 0 is "not graded". A subject without any
  // comes once, with no grade.
  qryReporte.Sql =
      QStringList{QStringLiteral("select asignatura.CodAsignatura, asignatura.Nombre,"),
                  QStringLiteral("CAST(evaluacion.Nota AS REAL) as Nota from asignatura"),
                  QStringLiteral("left join tarea on tarea.CodAsignatura=asignatura.CodAsignatura "
                                 "and tarea.Periodo=?"),
                  QStringLiteral("left join evaluacion on evaluacion.CodTarea=tarea.CodTarea "
                                 "and evaluacion.CodEstudiante=? and evaluacion.Nota is not null") +
                      (FEscala.Minima > 0 ? QStringLiteral(" and CAST(evaluacion.Nota AS REAL)<>0")
                                          : QString()),
                  QStringLiteral("where asignatura.codCurso=?"),
                  QStringLiteral("order by asignatura.Orden, asignatura.CodAsignatura")}
          .join(QLatin1Char('\n'));
  qryReporte.Valores = {periodo, CodEstudiante, CodCurso};

  struct TAsignaturaBoletin {
    qint32 Codigo;
    QString Nombre;
    std::vector<double> Notas;
  };
  std::vector<TAsignaturaBoletin> asignaturas;
  for (const QVariantList &fila : DM->Filas(qryReporte)) {
    const qint32 codigo = fila.at(0).toInt();
    if (asignaturas.empty() || asignaturas.back().Codigo != codigo)
      asignaturas.push_back({codigo, fila.at(1).toString(), {}});
    if (!fila.at(2).isNull())
      asignaturas.back().Notas.push_back(fila.at(2).toDouble());
  }

  frDBDataSet1.Columnas = {QStringLiteral("Nombre"), QStringLiteral("Nota"),
                           QStringLiteral("Estado")};
  frDBDataSet1.Filas.clear();
  double total = 0;
  int conCifra = 0;
  for (TAsignaturaBoletin &asignatura : asignaturas) {
    const std::optional<double> cifra =
        CifraAsignatura(std::move(asignatura.Notas), FSumar, FEscala);
    QString estado;
    if (cifra) {
      total += *cifra;
      ++conCifra;
      // A sum is not measured against the passing grade.
      if (!FSumar)
        estado = FEscala.Aprueba(*cifra) ? stAprobado : stReprobado;
    }
    frDBDataSet1.Filas << QStringList{asignatura.Nombre, Cifra(FEscala, cifra.value_or(0)), estado};
  }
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
  const QString quien =
      estudiante.isEmpty() ? DMCurso->GetCursoEstudiante(CodEstudiante) : estudiante;
  return QStringLiteral("Boletin - %1 - Periodo %2.pdf").arg(quien).arg(ediPeriodo->value());
}
