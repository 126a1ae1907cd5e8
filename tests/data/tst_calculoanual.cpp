// The year's final grade by the school's rules: each rule a case, its
// figures worked out here from the grades the case gives.
#include "data/calculo.h"
#include "support/principal_datos.h"

#include <functional>

namespace {

// Kind codes shared by a case's kinds, its grades and its recuperaciones. Both are above 0,
// because 0 marks a grade without a kind and a recuperación that is not limited to one.
constexpr qint32 EXAMENES = 1;
constexpr qint32 TRABAJOS = 2;

TCalificacion N(double nota) { return {nota, TMarca::Ninguna}; }

// Plain grades, no kinds.
std::vector<TEntradaCifra> Notas(std::initializer_list<double> notas) {
  std::vector<TEntradaCifra> entradas;
  // Each grade gets kind 0 and weight 1, so with no kinds given a period is the plain mean of its
  // grades: 6 and 8 make 7.
  for (const double n : notas)
    entradas.push_back({N(n), 0, 1});
  return entradas;
}

// One rule to check. Prepara receives rules and grades already filled with the defaults and
// changes only what the case is about.
struct TCaso {
  const char *Nombre;
  std::function<void(TReglasAnio &, TEntradasAnio &)> Prepara;
  const char *Esperado; // the year's grade as printed
  // Left out by the cases that no threshold holds; a case that expects the year's grade to be held
  // must set it to true.
  bool Limitada = false;
};

// The periods go in by position: p1 lands at index 0 of PorPeriodo, while a recuperación names the
// same period as 1.
TEntradasAnio TresPeriodos(std::initializer_list<double> p1, std::initializer_list<double> p2,
                           std::initializer_list<double> p3) {
  TEntradasAnio e;
  e.PorPeriodo = {Notas(p1), Notas(p2), Notas(p3)};
  return e;
}

// Periods 7 (6 and 8), 5 and 9 unless a case says otherwise.
const TCaso CASOS[] = {
    {"mean of the periods", [](TReglasAnio &, TEntradasAnio &) {}, "7"},
    {"periods weighed 1;1;2: (7 + 5 + 2*9) / 4 = 7,5, half up",
     [](TReglasAnio &a, TEntradasAnio &) {
       a.Combinacion = TCombinacionAnual::Ponderada;
       a.PesosPeriodos = {1, 1, 2};
     },
     "8"},
    {"continuous: the mean of the four grades, 7",
     [](TReglasAnio &a, TEntradasAnio &) { a.Combinacion = TCombinacionAnual::Continua; }, "7"},
    {"continuous is not the mean of the periods: (6 + 8 + 5 + 5 + 5 + 9) / 6 = 6,33",
     [](TReglasAnio &a, TEntradasAnio &e) {
       // Three fives leave period 2 at 5, so the mean of the periods would still be 7. The pooled
       // grades give 38 / 6, and the printed 6 tells the two ways apart.
       a.Combinacion = TCombinacionAnual::Continua;
       e.PorPeriodo[1] = Notas({5, 5, 5});
     },
     "6"},
    {"last period only",
     [](TReglasAnio &a, TEntradasAnio &) { a.Combinacion = TCombinacionAnual::UltimoPeriodo; },
     "9"},
    {"a recuperación lower than the period: the higher stays",
     [](TReglasAnio &, TEntradasAnio &e) {
       // The second value is the period counted from 1, with 0 for the year itself; the third is
       // the kind, with 0 for the whole period. Here 3 is below the 5 of period 2, so the mean
       // stays (7 + 5 + 9) / 3 = 7.
       e.Recuperaciones = {{0, 2, 0, N(3)}};
     },
     "7"},
    {"a recuperación that always replaces: (7 + 3 + 9) / 3 = 6,33",
     [](TReglasAnio &a, TEntradasAnio &e) {
       a.Recuperacion = TReglaRecuperacion::Reemplaza;
       e.Recuperaciones = {{0, 2, 0, N(3)}};
     },
     "6"},
    {"the higher only where failed: period 1 passed keeps 7, period 2 (4) takes 9",
     [](TReglasAnio &a, TEntradasAnio &e) {
       a.Recuperacion = TReglaRecuperacion::MayorSiReprobo;
       e.PorPeriodo[1] = Notas({4});
       // The 10 for period 1 is there to be ignored. Were it taken, (10 + 9 + 9) / 3 = 9,33 would
       // print 9 instead of 8.
       e.Recuperaciones = {{0, 1, 0, N(10)}, {0, 2, 0, N(9)}};
     },
     "8"}, // (7 + 9 + 9) / 3 = 8,33
    {"capped at the passing grade: period 2 (4) recovers to 5, (7 + 5 + 9) / 3",
     [](TReglasAnio &a, TEntradasAnio &e) {
       // Without the cap the 10 would count whole: (7 + 10 + 9) / 3 = 8,67, printed 9.
       a.RecuperacionTope = true;
       e.PorPeriodo[1] = Notas({4});
       e.Recuperaciones = {{0, 2, 0, N(10)}};
     },
     "7"},
    {"an NP in the recuperación recovers nothing: (7 + 4 + 9) / 3 = 6,67",
     [](TReglasAnio &, TEntradasAnio &e) {
       e.PorPeriodo[1] = Notas({4});
       e.Recuperaciones = {{0, 2, 0, {std::nullopt, TMarca::NoPresentado}}};
     },
     "7"},
    {"a recuperación of the exams only: period 1 is 60 % of 3 and 40 % of 8 = 5, the exams "
     "recovered to 7 make it 7,4; (7,4 + 5 + 9) / 3 = 7,13",
     [](TReglasAnio &, TEntradasAnio &e) {
       e.Tipos = {{EXAMENES, QStringLiteral("Exámenes"), 60},
                  {TRABAJOS, QStringLiteral("Trabajos"), 40}};
       e.PorPeriodo = {{{N(3), EXAMENES, 1}, {N(8), TRABAJOS, 1}},
                       {{N(5), EXAMENES, 1}},
                       {{N(9), TRABAJOS, 1}}};
       e.Recuperaciones = {{0, 1, EXAMENES, N(7)}};
     },
     "7"},
    {"a period below the minimum keeps the year below the pass",
     [](TReglasAnio &a, TEntradasAnio &e) {
       a.MinimoPeriodo = 4;
       e.PorPeriodo[1] = Notas({3});
     },
     "4", true}, // (7 + 3 + 9) / 3 = 6,33 held at 4
    {"a period at the minimum does not",
     [](TReglasAnio &a, TEntradasAnio &e) {
       a.MinimoPeriodo = 4;
       e.PorPeriodo[1] = Notas({3.5});
     },
     "7"}, // 3,5 rounds to 4 for periods; (7 + 3,5 + 9) / 3 = 6,5
    {"at most no period failed",
     [](TReglasAnio &a, TEntradasAnio &e) {
       // Period 2 at 4 is one failure, more than the 0 allowed. The mean of 6,67 would print 7,
       // but the year is held at 4, just under the pass of 5.
       a.MaxReprobados = 0;
       e.PorPeriodo[1] = Notas({4});
     },
     "4", true},
    {"at most one period failed",
     [](TReglasAnio &a, TEntradasAnio &e) {
       // The limit is inclusive: one failed period with one allowed holds nothing, and 6,67 prints
       // 7.
       a.MaxReprobados = 1;
       e.PorPeriodo[1] = Notas({4});
     },
     "7"},
    {"the year's recuperación lifts a grade a threshold held",
     [](TReglasAnio &a, TEntradasAnio &e) {
       a.MaxReprobados = 0;
       e.PorPeriodo[1] = Notas({4});
       // Period 0 makes this a recuperación of the year, applied after the threshold has held the
       // grade at 4. The case leaves Limitada false, so a grade lifted this way must no longer be
       // reported as held.
       e.Recuperaciones = {{0, 0, 0, N(6)}};
     },
     "6"},
    {"a period without grades is left out of the mean",
     [](TReglasAnio &, TEntradasAnio &e) { e.PorPeriodo[2].clear(); }, "6"},
};

// The year's grade `valor` rounded by each rule, at the boundaries.
struct TRedondeoCaso {
  const char *Nombre;
  TModoRedondeo Modo;
  double Fraccion;
  // When set, rounding up cannot turn a fail into a pass: 4,6 is cut to 4 instead of becoming 5,
  // while 5,5 still goes up to 6.
  bool SoloAprobados;
  double Valor;
  const char *Esperado;
};
// Most rules have a value on the boundary and one just short of it, so a shifted comparison shows
// up. Halves print a decimal even for a whole result, as in 6,0.
const TRedondeoCaso REDONDEOS[] = {
    {"half up, at the half", TModoRedondeo::MitadArriba, 0.5, false, 6.5, "7"},
    {"half up, below it", TModoRedondeo::MitadArriba, 0.5, false, 6.4999, "6"},
    {"half up, a sum a hair below", TModoRedondeo::MitadArriba, 0.5, false, (6.2 + 6.8 + 6.5) / 3,
     "7"},
    {"truncate", TModoRedondeo::Trunca, 0.5, false, 6.99, "6"},
    {"truncate, a value a hair below a whole", TModoRedondeo::Trunca, 0.5, false, 0.1 * 3 + 6.7,
     "7"},
    {"from .7, at it", TModoRedondeo::DesdeFraccion, 0.7, false, 6.7, "7"},
    {"from .7, below it", TModoRedondeo::DesdeFraccion, 0.7, false, 6.69, "6"},
    {"halves, up to the half", TModoRedondeo::Medios, 0.5, false, 6.25, "6,5"},
    {"halves, down to the whole", TModoRedondeo::Medios, 0.5, false, 6.24, "6,0"},
    {"halves, up to the whole", TModoRedondeo::Medios, 0.5, false, 6.75, "7,0"},
    {"the scale's own decimal", TModoRedondeo::Escala, 0.5, false, 6.45, "6,5"},
    {"only above the pass: 4,6 is cut", TModoRedondeo::MitadArriba, 0.5, true, 4.6, "4"},
    {"only above the pass: 5,5 rounds", TModoRedondeo::MitadArriba, 0.5, true, 5.5, "6"},
};

TReglasCifra Reglas() {
  TReglasCifra r;
  r.Escala.Minima = 1;
  r.Escala.Maxima = 10;
  r.Escala.Aprobacion = 5;
  r.Escala.Decimales = true;
  return r;
}

// The levels are worked out from the scale passed in, so a test that changes the limits or the
// pass must do so before calling this. Three periods match what TresPeriodos builds.
TReglasAnio Anio(const TEscala &escala) {
  TReglasAnio a;
  a.Periodos = 3;
  a.Niveles = NivelesPorDefecto(escala);
  return a;
}

} // namespace

class TstCalculoAnual : public QObject {
  Q_OBJECT

private slots:
  void Reglas_data() {
    QTest::addColumn<int>("caso");
    // The row carries just the index and the test reads the case from the array, so a case added
    // there is run without touching this loop.
    for (int i = 0; i < int(std::size(CASOS)); ++i)
      QTest::newRow(CASOS[i].Nombre) << i;
  }
  void Reglas() {
    QFETCH(int, caso);
    // The :: is needed: inside the class, plain Reglas is this test slot, which hides the function
    // that builds the rules.
    const TReglasCifra reglas = ::Reglas();
    TReglasAnio anio = Anio(reglas.Escala);
    TEntradasAnio entradas = TresPeriodos({6, 8}, {5}, {9});
    // Rules and grades are built afresh for each row, so what a case changes here cannot reach the
    // next one. It has to run before the calculation.
    CASOS[caso].Prepara(anio, entradas);
    const TFinalAnual final = CalculaAnual(entradas, reglas, anio);
    QCOMPARE(MuestraAnual(final.Final(), reglas, anio), QString::fromUtf8(CASOS[caso].Esperado));
    QCOMPARE(final.Limitada, CASOS[caso].Limitada);
  }

  void Redondeo_data() {
    QTest::addColumn<int>("caso");
    for (int i = 0; i < int(std::size(REDONDEOS)); ++i)
      QTest::newRow(REDONDEOS[i].Nombre) << i;
  }
  void Redondeo() {
    QFETCH(int, caso);
    const TRedondeoCaso &c = REDONDEOS[caso];
    const TReglasCifra reglas = ::Reglas();
    TReglasAnio anio = Anio(reglas.Escala);
    // The value goes straight to MuestraAnual, without CalculaAnual, so only the rounding is under
    // test.
    anio.RedondeoAnio = {c.Modo, c.Fraccion, c.SoloAprobados};
    QCOMPARE(MuestraAnual(c.Valor, reglas, anio), QString::fromUtf8(c.Esperado));
  }

  // The grade is printed with its word, on the scale the file grades with.
  void Cualitativa_data() {
    QTest::addColumn<double>("maxima");
    QTest::addColumn<double>("aprobacion");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("1-10, 4") << 10.0 << 5.0 << 4.0 << "Insuficiente (4)";
    QTest::newRow("1-10, 5") << 10.0 << 5.0 << 5.0 << "Suficiente (5)";
    QTest::newRow("1-10, 6,5") << 10.0 << 5.0 << 6.5 << "Notable (7)";
    QTest::newRow("1-10, 8") << 10.0 << 5.0 << 8.0 << "Notable (8)";
    QTest::newRow("1-10, 9") << 10.0 << 5.0 << 9.0 << "Sobresaliente (9)";
    QTest::newRow("1-100, 50") << 100.0 << 51.0 << 50.0 << "Insuficiente (50)";
    QTest::newRow("1-100, 75") << 100.0 << 51.0 << 75.0 << "Notable (75)";
  }
  void Cualitativa() {
    QFETCH(double, maxima);
    QFETCH(double, aprobacion);
    QFETCH(double, valor);
    QFETCH(QString, esperado);
    TReglasCifra reglas = ::Reglas();
    reglas.Escala.Maxima = maxima;
    reglas.Escala.Aprobacion = aprobacion;
    reglas.Escala.Decimales = false;
    // Built after the scale is set: levels taken from the 1 to 10 scale would put the wrong word
    // beside a 50 or a 75.
    TReglasAnio anio = Anio(reglas.Escala);
    anio.ConCualitativa = true;
    QCOMPARE(MuestraAnual(valor, reglas, anio), esperado);
  }

  // Sums are not measured against the passing grade: no period fails, no
  // threshold holds, nothing is needed.
  void Sumas() {
    TReglasCifra reglas = ::Reglas();
    reglas.Sumar = true;
    TReglasAnio anio = Anio(reglas.Escala);
    // With no failure allowed, the 1 of period 2 would hold the year if it were measured against
    // the pass of 5.
    anio.MaxReprobados = 0;
    const TEntradasAnio entradas = TresPeriodos({1, 2}, {1}, {2});
    const TFinalAnual final = CalculaAnual(entradas, reglas, anio);
    QVERIFY(final.Suma);
    // The grades are summed within each period, but the periods are still averaged.
    QCOMPARE(final.Calculada, std::optional<double>(2)); // (3 + 1 + 2) / 3
    QVERIFY(!final.Limitada);
    QVERIFY(!final.Periodos[1].Reprobado);
    QVERIFY(!ReprobadaAnio(final, reglas, anio));
    QCOMPARE(NecesitaEnRecuperacion(entradas, 1, reglas, anio), std::optional<double>());
  }

  // What a student who fails needs in a recuperación to pass: (g + 4 + 4)
  // / 3 rounds to 5 from g = 5,5 on a scale with decimals, from 6 on one
  // of whole grades.
  void Necesita_data() {
    QTest::addColumn<bool>("decimales");
    QTest::addColumn<std::optional<double>>("necesita");
    // With tenths, 5,4 falls short: 13,4 / 3 = 4,47 prints 4, while 13,5 / 3 = 4,5 prints 5.
    QTest::newRow("decimals") << true << std::optional<double>(5.5);
    // With whole grades, 5 gives 13 / 3 = 4,33, still a fail, and 6 gives 14 / 3 = 4,67, which
    // prints 5.
    QTest::newRow("whole grades") << false << std::optional<double>(6);
  }
  void Necesita() {
    QFETCH(bool, decimales);
    QFETCH(std::optional<double>, necesita);
    TReglasCifra reglas = ::Reglas();
    reglas.Escala.Decimales = decimales;
    const TReglasAnio anio = Anio(reglas.Escala);
    const TEntradasAnio entradas = TresPeriodos({4}, {4}, {4});
    QCOMPARE(NecesitaEnRecuperacion(entradas, 1, reglas, anio), necesita);
    // One who passes needs nothing.
    QCOMPARE(NecesitaEnRecuperacion(TresPeriodos({6}, {6}, {6}), 1, reglas, anio),
             std::optional<double>());
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstCalculoAnual)
#include "tst_calculoanual.moc"
