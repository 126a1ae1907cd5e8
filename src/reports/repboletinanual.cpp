/*
 * Fills the template of the yearly report card, one student at a time, with a row per subject: its
 * periods, the yearly recuperación, the final grade and the situation. DatosValidos forgets what
 * an earlier print read, PreparaDatos finds the student in CodEstudiante and builds the rows, and
 * Variable then answers the template's other names from what PreparaDatos left. FAnio may hold one
 * student or a whole course, and FIndice says which of its students the card is about. Variable
 * therefore needs PreparaDatos to have run for the same student.
 */
#include "reports/repboletinanual.h"

#include "base/recursos.h"
#include "data/acta.h"
#include "data/oocurso.h"
#include "data/ooestudiante.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The most periods a year has (the settings allow no more): the template
// has a column for each, shown only for the year's own.
constexpr int MAX_PERIODOS = 6;

// A period's figure, and below it the recuperación that counted there;
// when what it left is neither of the two (it recovered one kind of
// activity), that too.
QString TextoPeriodo(const TPeriodoAnual &p, const TReglasCifra &reglas, const TReglasAnio &anio) {
  QStringList lineas;
  const QString cifra = MuestraPeriodo(p.Cifra.Valor, reglas, anio);
  if (!cifra.isEmpty())
    lineas << cifra;
  // With a figure of 2.0, a recuperación of 4.0 and a resulting value of 3.0, the second line
  // gives both 4.0 and 3.0; had the result been 4.0, it would give 4.0 alone. The shown texts are
  // compared, not the numbers, so values that print alike count as equal. Without a figure, the
  // recuperación stands as the only line.
  if (p.Recuperacion) {
    const QString recuperacion = MuestraPeriodo(p.Recuperacion, reglas, anio);
    const QString queda = MuestraPeriodo(p.Valor, reglas, anio);
    lineas << (p.Recuperado && queda != recuperacion ? stRecuperacionQueda.arg(recuperacion, queda)
                                                     : stRecuperacionDe.arg(recuperacion));
  }
  return lineas.join(u'\n');
}

} // namespace

TfrmRepBoletinAnual::TfrmRepBoletinAnual(QWidget *padre)
    : TfrmReporte(QStringLiteral("BoletinAnual.lrf"), padre) {
  setWindowTitle(QStringLiteral("Boletín anual"));
  lblEstudiante = new QLabel(this);
  lblEstudiante->setObjectName(QStringLiteral("lblEstudiante"));
  lblEstudiante->setTextFormat(Qt::PlainText); // names from the file, never markup
  lblEstudiante->setMinimumWidth(320);
  auto *capa = new QVBoxLayout(this);
  capa->addWidget(lblEstudiante);
  capa->addLayout(CreaBotones(true));
  TamanoFijo();
  SoloCierre();
  btnImprimir->setDefault(true);
}

void TfrmRepBoletinAnual::FormShow() {
  lblEstudiante->setText(stBoletinAnualDe.arg(DMEstudiante->GetNombre(CodEstudiante),
                                              DMCurso->GetCursoEstudiante(CodEstudiante)));
  btnImprimir->setFocus();
}

bool TfrmRepBoletinAnual::DatosValidos() {
  // Every print reads afresh.
  FLeidos = 0;
  // Makes the next whole-course card read the course again, even if it is the one already in
  // FAnio.
  FCursoEntero = false;
  return true;
}

void TfrmRepBoletinAnual::PreparaDatos() {
  FIndice = -1;
  // The first card of a print reads its student alone, which is all a single card needs. A second
  // one means that more are coming, so the whole course is read once and kept: 30 students of one
  // course take two reads, not 30.
  if (FLeidos++ > 0) {
    if (!FCursoEntero || FAnio.CodCurso != CodCurso) {
      FAnio = TAnioCurso::Lee(CodCurso);
      FCursoEntero = true;
    }
    for (int i = 0; i < FAnio.Estudiantes.size() && FIndice < 0; ++i)
      if (FAnio.Estudiantes.at(i).Codigo == CodEstudiante)
        FIndice = i;
  }
  // Taken by the first card, and by a student the course's list does not have. FAnio now holds
  // that student alone, at index 0, and FCursoEntero is false so that the next card reads the
  // course again.
  if (FIndice < 0) {
    FAnio = TAnioCurso::LeeEstudiante(CodEstudiante);
    FCursoEntero = false;
    FIndice = 0;
  }
  const TReglasCifra &reglas = FAnio.Reglas;
  const TReglasAnio &anio = FAnio.Anio;
  // Ten columns: the name, P1 to P6, and three more. The rows below must add their cells in this
  // same order.
  frDBDataSet1.Columnas = {QStringLiteral("Nombre")};
  for (int p = 1; p <= MAX_PERIODOS; ++p)
    frDBDataSet1.Columnas << QStringLiteral("P%1").arg(p);
  frDBDataSet1.Columnas << QStringLiteral("RecAnual") << QStringLiteral("Final")
                        << QStringLiteral("Estado");
  frDBDataSet1.Filas.clear();
  // Cleared for each student because the loop only ever turns them on; otherwise one student's
  // yearly recuperación would show its column on the next card.
  FConRecuperacionAnual = FConManual = false;
  for (const TAnioAsignatura &asignatura : FAnio.Asignaturas) {
    // FIndice was found in FAnio.Estudiantes and is used here on the subject's own list, so both
    // must keep the students in the same order.
    const TFinalAnual &f = asignatura.Estudiantes.at(std::size_t(FIndice)).Final;
    QStringList fila{asignatura.Nombre};
    // Periods the subject does not have get an empty cell, which keeps the cells after them under
    // their own columns.
    for (int p = 0; p < MAX_PERIODOS; ++p)
      fila << (p < int(f.Periodos.size()) ? TextoPeriodo(f.Periodos[std::size_t(p)], reglas, anio)
                                          : QString());
    fila << MuestraAnual(f.RecuperacionAnual, reglas, anio);
    // Empty when there is no final grade. The situation tests that first, so a sum without a grade
    // still says it has none, while a sum with one leaves the cell blank.
    const std::optional<double> final = f.Final();
    fila << MuestraAnual(final, reglas, anio) + (f.Manual ? stSignoNotaManual : QString());
    // A sum is not measured against the passing grade.
    fila << (!final                           ? stSinNotas
             : f.Suma                         ? QString()
             : ReprobadaAnio(f, reglas, anio) ? stReprobado
                                              : stAprobado);
    FConRecuperacionAnual = FConRecuperacionAnual || f.RecuperacionAnual.has_value();
    FConManual = FConManual || f.Manual.has_value();
    frDBDataSet1.Filas << fila;
  }
}

QVariant TfrmRepBoletinAnual::Variable(const QString &nombre) const {
  // Reads the period from the end of the name: "TituloP3" gives 3. A name such as "ConPromedio"
  // also starts with "ConP", but "romedio" is no number, so it goes on to the tests below, as does
  // a period outside 1 to 6.
  for (const QLatin1String prefijo : {QLatin1String("ConP"), QLatin1String("TituloP")}) {
    bool numero = false;
    const int periodo = nombre.startsWith(prefijo) ? nombre.mid(prefijo.size()).toInt(&numero) : 0;
    if (!numero || periodo < 1 || periodo > MAX_PERIODOS)
      continue;
    // In a year of 4 periods ConP4 is true and ConP5 false, which is how the template learns which
    // of its six columns to show.
    if (prefijo == QLatin1String("ConP"))
      return periodo <= FAnio.Anio.Periodos;
    // Five periods and more, named in full, leave no room for the rest.
    return (FAnio.Anio.Periodos <= 4 ? stTituloPeriodo : stTituloPeriodoCorto).arg(periodo);
  }
  if (nombre == QLatin1String("ConRecAnual"))
    return FConRecuperacionAnual;
  if (nombre == QLatin1String("ConManual"))
    return FConManual;
  if (nombre == QLatin1String("LeyendaManual"))
    return stLeyendaNotaManual;
  // A course without subjects answers 0 here, without asking FAnio to count.
  if (nombre == QLatin1String("Reprobadas"))
    return FAnio.Asignaturas.empty() ? 0 : FAnio.Reprobadas(FIndice);
  if (nombre == QLatin1String("Calculo"))
    return TextoCalculoAnual(FAnio.Anio);
  if (nombre == QLatin1String("NotaAprobacion"))
    return FAnio.Reglas.Muestra(FAnio.Reglas.Escala.Aprobacion);
  if (nombre == QLatin1String("Vacio"))
    return stSinAsignaturasCurso;
  return QVariant();
}

// A caller that gives no name gets the one looked up for CodEstudiante.
QString TfrmRepBoletinAnual::NombrePdf(const QString &estudiante) const {
  return stBoletinAnualPdf.arg(estudiante.isEmpty() ? DMCurso->GetCursoEstudiante(CodEstudiante)
                                                    : estudiante);
}
