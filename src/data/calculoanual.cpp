// The year's final grade: part of the one calculation (calculo.h).
#include "data/calculo.h"

#include "data/claves.h"
#include "data/datamodule.h"
#include "data/oovalores.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// As in the scale's rounding: a value a hair's breadth from a boundary is
// taken as the decimal value it stands for.
constexpr double TOLERANCIA = 1e-7;

TReglaRedondeo LeeRedondeo(TClave modo, TClave fraccion, TClave soloAprobados) {
  TReglaRedondeo r;
  // The setting is the enumerator's position, so the order of TModoRedondeo is part of the stored
  // format. A number out of range goes to the nearest end: 7 becomes 4, Escala.
  r.Modo = TModoRedondeo(std::clamp(DMValores->GetNumero(modo), 0, 4));
  const int decimas = DMValores->GetNumero(fraccion);
  // Stored in tenths: 7 means 0.7. Anything outside 1 to 9 gives one half.
  r.Fraccion = decimas > 0 && decimas < 10 ? decimas / 10.0 : 0.5;
  r.SoloAprobados = DMValores->GetNumero(soloAprobados) == 1;
  return r;
}

std::vector<double> LeePesos(const QString &texto) {
  std::vector<double> pesos;
  for (const QString &parte : texto.split(QLatin1Char(';'))) {
    const std::optional<double> peso = LeeNotaGuardada(parte);
    // A part that reads as nothing still takes its place, with weight 1, so the weights after it
    // stay on their own periods.
    pesos.push_back(peso.value_or(1));
  }
  return pesos;
}

double Suma(std::vector<double> valores) {
  std::sort(valores.begin(), valores.end());
  double total = 0;
  for (const double v : valores)
    total += v;
  return total;
}

// What a recuperación's grade `nota` leaves of `actual`.
std::optional<double> Aplica(std::optional<double> actual, double nota, bool reprobado,
                             TReglaRecuperacion regla) {
  switch (regla) {
  case TReglaRecuperacion::Reemplaza:
    return nota;
  case TReglaRecuperacion::Mayor:
    // Where there was no grade at all, the recuperación's grade stands alone.
    return actual ? std::max(*actual, nota) : nota;
  case TReglaRecuperacion::MayorSiReprobo:
    // The callers pass a missing grade as failed, so under this rule too a recuperación can fill a
    // gap.
    if (!reprobado)
      return actual;
    return actual ? std::max(*actual, nota) : nota;
  }
  return actual;
}

// The weighted figure again from its kinds' means (after a recuperación
// took one's place).
std::optional<double> Reponderada(const TCifra &cifra) {
  // The same last step as in CalculaCifra, and it must stay so. If a recuperación lifts a kind of
  // weight 60 from 4 to 6 and the other, of weight 40, has 7, the figure becomes (360 + 280) / 100
  // = 6.4.
  std::vector<double> numerador, denominador;
  for (const TParcialTipo &t : cifra.Tipos)
    if (t.Media && t.Tipo.Peso > 0) {
      numerador.push_back(*t.Media * t.Tipo.Peso);
      denominador.push_back(t.Tipo.Peso);
    }
  if (denominador.empty())
    return std::nullopt;
  return Suma(numerador) / Suma(denominador);
}

// The smallest step of a rounded value.
double Paso(const TReglaRedondeo &regla, const TEscala &escala) {
  // Used both to cut a grade down and to find the highest value below the passing grade, so it
  // must match the steps that Redondea produces.
  switch (regla.Modo) {
  case TModoRedondeo::Medios:
    return 0.5;
  case TModoRedondeo::Escala:
    return escala.Decimales ? 0.1 : 1;
  default:
    return 1;
  }
}

} // namespace

std::vector<TNivelCualitativo> NivelesPorDefecto(const TEscala &escala) {
  // From 1 to 10 with 5 to pass, the stretch is 5 and the levels start at 1, 5, 6, 7 and 9.
  const double tramo = escala.Maxima - escala.Aprobacion;
  const auto desde = [&](double parte) {
    return escala.Redondea(escala.Aprobacion + parte * tramo);
  };
  return {{QStringLiteral("Insuficiente"), QStringLiteral("IN"), escala.Minima},
          {QStringLiteral("Suficiente"), QStringLiteral("SU"), escala.Aprobacion},
          {QStringLiteral("Bien"), QStringLiteral("BI"), desde(0.2)},
          {QStringLiteral("Notable"), QStringLiteral("NT"), desde(0.4)},
          {QStringLiteral("Sobresaliente"), QStringLiteral("SB"), desde(0.8)}};
}

TReglasAnio TReglasAnio::Lee(const TEscala &escala) {
  TReglasAnio r;
  r.Periodos = DMValores->Periodos();
  // As with the rounding modes, the number is the enumerator's position: reordering
  // TCombinacionAnual or TReglaRecuperacion would change what saved settings mean.
  r.Combinacion = TCombinacionAnual(std::clamp(DMValores->GetNumero(TClave::AnualCalculo), 0, 3));
  r.PesosPeriodos = LeePesos(DMValores->GetTexto(TClave::AnualPesos));
  r.Recuperacion = TReglaRecuperacion(std::clamp(DMValores->GetNumero(TClave::Recuperacion), 0, 2));
  r.RecuperacionTope = DMValores->GetNumero(TClave::RecuperacionTope) == 1;
  // Stored in tenths, 35 for 3.5; 0 leaves the optional empty, which means no minimum.
  if (const int minimo = DMValores->GetNumero(TClave::MinimoPeriodo); minimo > 0)
    r.MinimoPeriodo = minimo / 10.0;
  // Stored one above the limit, so that 0 can mean no limit: 1 allows no failed period and 3
  // allows two.
  if (const int limite = DMValores->GetNumero(TClave::LimiteReprobados); limite > 0)
    r.MaxReprobados = limite - 1;
  r.RedondeoPeriodo =
      LeeRedondeo(TClave::RedondeoPeriodo, TClave::FraccionPeriodo, TClave::SoloAprobadosPeriodo);
  r.RedondeoAnio =
      LeeRedondeo(TClave::RedondeoAnio, TClave::FraccionAnio, TClave::SoloAprobadosAnio);
  r.ConCualitativa = DMValores->GetNumero(TClave::Cualitativa) == 1;
  if (DM->TablaPropia(QStringLiteral("nivelcualitativo"))) {
    QSqlQuery q = DM->Consulta(QStringLiteral("select Nombre, Abreviatura, Desde from "
                                              "nivelcualitativo order by CodNivel"));
    while (q.next())
      r.Niveles.push_back(
          {q.value(0).toString(), q.value(1).toString(), LeeNotaGuardada(q.value(2)).value_or(0)});
    // In order of the grade each starts at, read as every grade is (a '6,5'
    // stored as text sorts as 6.5).
    std::stable_sort(
        r.Niveles.begin(), r.Niveles.end(),
        [](const TNivelCualitativo &a, const TNivelCualitativo &b) { return a.Desde < b.Desde; });
  }
  // Covers both a missing table and an empty one.
  if (r.Niveles.empty())
    r.Niveles = NivelesPorDefecto(escala);
  return r;
}

double TReglasAnio::Redondea(double valor, const TReglaRedondeo &regla,
                             const TEscala &escala) const {
  const auto abajo = [](double v, double paso) {
    // The tolerance is added after dividing, so it is a fraction of a step: 6.99999999 cut to
    // whole numbers gives 7, not 6.
    return std::floor(v / paso + TOLERANCIA) * paso + 0.0;
  };
  // Compares the unrounded value, before any mode applies: with 5 to pass, 4.7 becomes 4 where
  // MitadArriba alone would make it 5.
  if (regla.SoloAprobados && valor < escala.Aprobacion - TOLERANCIA)
    return abajo(valor, Paso(regla, escala));
  switch (regla.Modo) {
  case TModoRedondeo::MitadArriba:
    return std::floor(valor + 0.5 + TOLERANCIA) + 0.0;
  case TModoRedondeo::Trunca:
    return abajo(valor, 1);
  case TModoRedondeo::DesdeFraccion: {
    const double entero = abajo(valor, 1);
    // With a fraction of 0.7, 6.7 goes up to 7 and 6.6 stays at 6.
    return valor - entero >= regla.Fraccion - TOLERANCIA ? entero + 1 : entero;
  }
  case TModoRedondeo::Medios:
    // Works in half steps: 6.25 becomes floor(13.0) / 2 = 6.5, and 6.2 becomes floor(12.9) / 2 =
    // 6.
    return std::floor(valor * 2 + 0.5 + TOLERANCIA) / 2 + 0.0;
  case TModoRedondeo::Escala:
    return escala.Redondea(valor);
  }
  return valor;
}

int TReglasAnio::Decimales(const TReglaRedondeo &regla, const TEscala &escala) const {
  switch (regla.Modo) {
  case TModoRedondeo::Medios:
    return 1;
  case TModoRedondeo::Escala:
    return escala.Precision();
  default:
    return 0;
  }
}

const TNivelCualitativo *TReglasAnio::Nivel(double redondeado) const {
  // Starting from the first level gives a grade below every Desde the lowest word instead of none.
  const TNivelCualitativo *nivel = Niveles.empty() ? nullptr : &Niveles.front();
  // There is no early exit: Niveles ascends, so the last level reached is the right one, and of
  // two with the same Desde the later wins. The pointer returned is into Niveles.
  for (const TNivelCualitativo &n : Niveles)
    if (redondeado >= n.Desde - TOLERANCIA)
      nivel = &n;
  return nivel;
}

// Works in a fixed order: each period's figure with its recuperaciones, the combination of the
// periods, the thresholds, and last the year's recuperaciones. Every stage reads what the one
// before left in f, so moving one changes grades. Values stay unrounded throughout; rounding
// happens only inside comparisons. Manual and Motivo are not touched, as they do not come from the
// entries.
TFinalAnual CalculaAnual(const TEntradasAnio &entradas, const TReglasCifra &reglas,
                         const TReglasAnio &anio) {
  const TEscala &escala = reglas.Escala;
  const auto suspende = [&](std::optional<double> v, const TReglaRedondeo &regla) {
    // Judged as printed: with 5 to pass and MitadArriba, 4.6 rounds to 5 and does not fail. A
    // missing value counts as failed, so callers that must tell the two apart test the value
    // first.
    return !v || anio.Redondea(*v, regla, escala) < escala.Aprobacion - TOLERANCIA;
  };
  // A recuperación counts with a grade: an "NP" or an exento recovers nothing.
  const auto nota = [&](const TRecuperacionAnual &r) -> std::optional<double> {
    if (!r.Calificacion.Nota)
      return std::nullopt;
    // With the cap on and 5 to pass, an 8 counts as 5 and a 4 stays 4.
    return anio.RecuperacionTope ? std::min(*r.Calificacion.Nota, escala.Aprobacion)
                                 : *r.Calificacion.Nota;
  };

  TFinalAnual f;
  // The same condition that CalculaCifra uses for Ponderada, so the year and its periods agree on
  // being sums.
  f.Suma = reglas.EsSuma(reglas.Ponderar && !entradas.Tipos.empty());
  // Takes in periods with entries beyond the configured number. Configured periods without entries
  // get an empty figure, so f.Periodos has exactly this many elements, as the indexing below
  // needs.
  const int periodos = std::max(anio.Periodos, int(entradas.PorPeriodo.size()));
  for (int p = 1; p <= periodos; ++p) {
    TPeriodoAnual periodo;
    if (p <= int(entradas.PorPeriodo.size()))
      periodo.Cifra = CalculaCifra(entradas.PorPeriodo[p - 1], entradas.Tipos, reglas);
    else
      periodo.Cifra = CalculaCifra({}, entradas.Tipos, reglas);
    periodo.Valor = periodo.Cifra.Valor;
    for (const TRecuperacionAnual &r : entradas.Recuperaciones) {
      const std::optional<double> g = nota(r);
      if (r.Periodo != p || !g)
        continue;
      const std::optional<double> antes = periodo.Valor;
      auto tipo = std::find_if(periodo.Cifra.Tipos.begin(), periodo.Cifra.Tipos.end(),
                               [&](const TParcialTipo &t) { return t.Tipo.CodTipo == r.CodTipo; });
      // A recuperación without a kind, with a kind the subject lacks, or in an unweighted figure
      // goes to the other branch and acts on the whole period.
      if (r.CodTipo != 0 && periodo.Cifra.Ponderada && tipo != periodo.Cifra.Tipos.end()) {
        // Only that kind's part is recovered.
        tipo->Media =
            Aplica(tipo->Media, *g, suspende(tipo->Media, anio.RedondeoPeriodo), anio.Recuperacion);
        // The kind's mean is replaced inside Cifra.Tipos, but Cifra.Valor keeps the figure the
        // activities made; only the period's Valor moves.
        periodo.Valor = Reponderada(periodo.Cifra);
      } else {
        periodo.Valor = Aplica(periodo.Valor, *g, suspende(periodo.Valor, anio.RedondeoPeriodo),
                               anio.Recuperacion);
      }
      periodo.Recuperacion = g;
      // Kept once set, so a second recuperación that changes nothing does not clear it.
      // Recuperacion, in contrast, is filled even when the figure stays the same.
      periodo.Recuperado = periodo.Recuperado || periodo.Valor != antes;
    }
    // The test for a value matters because suspende takes a missing one as failed: a period still
    // without grades must not count towards MaxReprobados.
    periodo.Reprobado = !f.Suma && periodo.Valor && suspende(periodo.Valor, anio.RedondeoPeriodo);
    f.Periodos.push_back(periodo);
  }

  switch (anio.Combinacion) {
  case TCombinacionAnual::Media:
  case TCombinacionAnual::Ponderada: {
    std::vector<double> numerador, denominador;
    for (int p = 0; p < periodos; ++p) {
      // Media is the weighted case with every weight at 1, and periods past the end of the list
      // weigh 1 as well.
      const double peso = anio.Combinacion == TCombinacionAnual::Media
                              ? 1
                              : (p < int(anio.PesosPeriodos.size()) ? anio.PesosPeriodos[p] : 1);
      // A period without a figure leaves both sums. With weights 30, 30, 40 and figures 6, none,
      // 8, the year is (180 + 320) / 70, about 7.14.
      if (f.Periodos[p].Valor && peso > 0) {
        numerador.push_back(*f.Periodos[p].Valor * peso);
        denominador.push_back(peso);
      }
    }
    if (!denominador.empty())
      f.Calculada = Suma(numerador) / Suma(denominador);
    break;
  }
  case TCombinacionAnual::Continua: {
    std::vector<TEntradaCifra> todas;
    // Starts again from the activities, so long periods with many of them weigh more than short
    // ones. The recuperaciones among them are skipped by CalculaCifra.
    for (const std::vector<TEntradaCifra> &periodo : entradas.PorPeriodo)
      todas.insert(todas.end(), periodo.begin(), periodo.end());
    f.Calculada = CalculaCifra(todas, entradas.Tipos, reglas).Valor;
    break;
  }
  case TCombinacionAnual::UltimoPeriodo:
    // If the last period has no figure the year has none; there is no step back to an earlier
    // period.
    if (periodos > 0)
      f.Calculada = f.Periodos[periodos - 1].Valor;
    break;
  }

  // Thresholds keep the grade below the passing grade, however the mean
  // came out.
  if (f.Calculada && !f.Suma) {
    int reprobados = 0;
    bool bajoMinimo = false;
    for (const TPeriodoAnual &p : f.Periodos) {
      reprobados += p.Reprobado ? 1 : 0;
      // Rounded by the period's rule before comparing, so the minimum is held against the grade as
      // printed.
      if (p.Valor && anio.MinimoPeriodo &&
          anio.RedondeaPeriodo(*p.Valor, escala) < *anio.MinimoPeriodo - TOLERANCIA)
        bajoMinimo = true;
    }
    const bool excede = anio.MaxReprobados && reprobados > *anio.MaxReprobados;
    // The highest printable grade that still fails: with 5 to pass, 4 in whole numbers and 4.5 in
    // halves.
    const double tope = escala.Aprobacion - Paso(anio.RedondeoAnio, escala);
    // Acts only on a grade that would pass. One that already fails keeps its own value and is not
    // marked as limited.
    if ((bajoMinimo || excede) && !suspende(f.Calculada, anio.RedondeoAnio)) {
      f.Calculada = std::max(escala.Minima, tope);
      f.Limitada = true;
    }
  }

  // The year's recuperación, last: it can lift a grade a threshold held.
  for (const TRecuperacionAnual &r : entradas.Recuperaciones) {
    const std::optional<double> g = nota(r);
    if (r.Periodo != 0 || !g)
      continue;
    // The failed test sees the grade after the thresholds, so MayorSiReprobo also helps a student
    // whose mean passed but was held down: a 4 left by a threshold and a recuperación of 6 give 6.
    f.Calculada =
        Aplica(f.Calculada, *g, suspende(f.Calculada, anio.RedondeoAnio), anio.Recuperacion);
    f.RecuperacionAnual = g;
  }
  if (f.Limitada && !suspende(f.Calculada, anio.RedondeoAnio))
    f.Limitada = false; // the year's recuperación passed it
  return f;
}

namespace {

QString Texto(double redondeado, int decimales) {
  return QLocale(QLocale::Spanish, QLocale::Spain).toString(redondeado, 'f', decimales);
}

} // namespace

QString MuestraAnual(std::optional<double> valor, const TReglasCifra &reglas,
                     const TReglasAnio &anio) {
  if (!valor)
    return QString();
  const double r = anio.RedondeaAnio(*valor, reglas.Escala);
  const QString cifra = Texto(r, anio.Decimales(anio.RedondeoAnio, reglas.Escala));
  // The level is looked up with the rounded grade, so the word and the number beside it agree: 6.6
  // rounded to 7 gets the word for 7.
  const TNivelCualitativo *nivel = anio.ConCualitativa ? anio.Nivel(r) : nullptr;
  return nivel ? QStringLiteral("%1 (%2)").arg(nivel->Nombre, cifra) : cifra;
}

QString MuestraPeriodo(std::optional<double> valor, const TReglasCifra &reglas,
                       const TReglasAnio &anio) {
  if (!valor)
    return QString();
  return Texto(anio.RedondeaPeriodo(*valor, reglas.Escala),
               anio.Decimales(anio.RedondeoPeriodo, reglas.Escala));
}

bool ApruebaAnio(double valor, const TReglasCifra &reglas, const TReglasAnio &anio) {
  return anio.RedondeaAnio(valor, reglas.Escala) >= reglas.Escala.Aprobacion - TOLERANCIA;
}

bool ReprobadaAnio(const TFinalAnual &final, const TReglasCifra &reglas, const TReglasAnio &anio) {
  const std::optional<double> valor = final.Final();
  // A year without a grade is not a failed one, and a hand-set grade is rounded by the same rule
  // as a computed one.
  return !final.Suma && valor && !ApruebaAnio(*valor, reglas, anio);
}

std::optional<double> NecesitaEnRecuperacion(const TEntradasAnio &entradas, int periodo,
                                             const TReglasCifra &reglas, const TReglasAnio &anio) {
  if (CalculaAnual(entradas, reglas, anio).Suma)
    return std::nullopt;
  // Runs the whole calculation again for each trial, so caps, thresholds and rounding all have
  // their say and no rule is repeated here.
  const auto aprueba = [&](const TEntradasAnio &e) {
    const std::optional<double> v = CalculaAnual(e, reglas, anio).Calculada;
    return v && ApruebaAnio(*v, reglas, anio);
  };
  if (aprueba(entradas))
    return std::nullopt;
  // The same activities, with a recuperación of the whole period (or year)
  // in place of any it has, graded g: the year's grade does not fall as g
  // rises, so the lowest g that passes is found by halving.
  TEntradasAnio prueba = entradas;
  prueba.Recuperaciones.erase(std::remove_if(prueba.Recuperaciones.begin(),
                                             prueba.Recuperaciones.end(),
                                             [&](const TRecuperacionAnual &r) {
                                               // Recuperaciones of a single kind stay, since the
                                               // trial one stands for the whole period or year.
                                               return r.Periodo == periodo && r.CodTipo == 0;
                                             }),
                              prueba.Recuperaciones.end());
  // Must remain the last element: con writes each trial grade through back().
  prueba.Recuperaciones.push_back({0, periodo, 0, {}});
  const TEscala &escala = reglas.Escala;
  const double paso = escala.Decimales ? 0.1 : 1;
  // The tolerance keeps a division that lands just under a whole number from losing the top grade.
  // From 1 to 10 there are 90 steps of 0.1, or 9 of 1.
  const int pasos = int(std::floor((escala.Maxima - escala.Minima) / paso + TOLERANCIA));
  const auto con = [&](int i) {
    prueba.Recuperaciones.back().Calificacion.Nota = escala.Redondea(escala.Minima + i * paso);
    return aprueba(prueba);
  };
  // If the top grade does not pass, no lower one does. This also gives the search its starting
  // condition, that alto passes.
  if (!con(pasos))
    return std::nullopt;
  // From 1 to 10 in whole grades, with 5 needed, the search tries 4 (passes), then 1, 2 and 3
  // (fail), and ends with alto at 4, which is grade 5. Starting bajo at -1 lets the minimum itself
  // be the answer, and medio never falls below 0.
  int bajo = -1, alto = pasos; // con(bajo) fails (or is below the scale), con(alto) passes
  while (alto - bajo > 1) {
    const int medio = (bajo + alto) / 2;
    (con(medio) ? alto : bajo) = medio;
  }
  return escala.Redondea(escala.Minima + alto * paso);
}
