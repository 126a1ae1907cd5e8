/*
 * Turns stored grades and marks into figures, states, statistics and the text that shows them.
 * Combina settles what a cell holds, and Contada then decides whether it counts and with what
 * value, for CalculaCifra and CalculaEstadistica alike, so both treat "NP" the same way. Results
 * travel in full precision inside TCifra; Estado, Muestra and PromedioGeneral round through the
 * scale. An empty optional means that nothing counted, which is different from a figure of 0.
 */
#include "data/calculo.h"

#include "base/recursos.h"
#include "data/claves.h"
#include "data/oovalores.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// The value a cell adds to a figure; nothing when it does not count.
std::optional<double> Contada(const TCalificacion &c, const TReglasCifra &reglas) {
  if (c.Nota)
    return c.Nota;
  if (c.Marca == TMarca::NoPresentado && reglas.NPComoMinima)
    return reglas.Escala.Minima;
  return std::nullopt;
}

// A sum in ascending order, so that it does not depend on the order the
// values were read in.
double Suma(std::vector<double> valores) {
  std::sort(valores.begin(), valores.end());
  double total = 0;
  for (const double v : valores)
    total += v;
  return total;
}

} // namespace

QString MuestraPeso(double peso) {
  QString texto = QLocale(QLocale::Spanish, QLocale::Spain).toString(peso, 'f', 2);
  // 12.5 goes from "12,50" to "12,5", and 60 from "60,00" to "60," and then "60". The comma stops
  // the loop, so the zeros of the whole part stay.
  while (texto.endsWith(u'0'))
    texto.chop(1);
  if (texto.endsWith(u','))
    texto.chop(1);
  return texto;
}

TReglasCifra TReglasCifra::Lee() {
  TReglasCifra r;
  r.Escala = TEscala::Lee();
  r.Sumar = DMValores->GetNumero(TClave::SumarNotas) == 1;
  r.Ponderar = DMValores->GetNumero(TClave::Ponderar) == 1;
  r.NPComoMinima = DMValores->GetNumero(TClave::NoPresentado) == 1;
  return r;
}

QString TReglasCifra::Muestra(std::optional<double> valor) const {
  if (!valor)
    return QString();
  return QLocale(QLocale::Spanish, QLocale::Spain)
      .toString(Escala.Redondea(*valor), 'f', Escala.Precision());
}

TCalificacion Combina(std::optional<double> guardada, TMarca marca, const TEscala &escala) {
  if (!escala.NoCalificada(guardada))
    return {guardada, TMarca::Ninguna};
  return {std::nullopt, marca};
}

TCifra CalculaCifra(const std::vector<TEntradaCifra> &entradas,
                    const std::vector<TTipoActividad> &tipos, const TReglasCifra &reglas) {
  TCifra cifra;
  // A subject without kinds falls back to the sum or the average even when the settings ask for
  // weights.
  cifra.Ponderada = reglas.Ponderar && !tipos.empty();
  for (const TTipoActividad &t : tipos)
    cifra.Tipos.push_back({t, std::nullopt, 0});
  std::vector<double> simples;
  // Per kind, the weighted grades and the weights.
  std::vector<std::vector<double>> productos(tipos.size()), pesos(tipos.size());
  for (const TEntradaCifra &e : entradas) {
    // Skipped before any counter, so a recuperación is not even reported as ungraded.
    if (e.Recuperacion)
      continue;
    const TCalificacion &c = e.Calificacion;
    // These counters do not depend on what counts: an "NP" taken as the minimum adds to
    // NoPresentadas here and to Contadas below.
    if (c.Marca == TMarca::NoPresentado)
      ++cifra.NoPresentadas;
    else if (c.Marca == TMarca::Exento)
      ++cifra.Exentas;
    else if (!c.Nota)
      ++cifra.SinCalificar;
    const std::optional<double> valor = Contada(c, reglas);
    if (!valor)
      continue;
    if (!cifra.Ponderada) {
      simples.push_back(*valor);
      ++cifra.Contadas;
      continue;
    }
    const auto tipo = std::find_if(tipos.begin(), tipos.end(),
                                   [&](const TTipoActividad &t) { return t.CodTipo == e.CodTipo; });
    // Leaving out weights of 0 or less also keeps the division by Suma(pesos[k]) away from zero.
    if (tipo == tipos.end() || e.Peso <= 0) {
      ++cifra.SinTipo;
      continue;
    }
    // One index serves tipos, cifra.Tipos, productos and pesos, which all keep the same order.
    const std::size_t k = std::size_t(tipo - tipos.begin());
    productos[k].push_back(*valor * e.Peso);
    pesos[k].push_back(e.Peso);
    ++cifra.Tipos[k].Contadas;
    ++cifra.Contadas;
  }
  if (!cifra.Ponderada) {
    if (!simples.empty()) {
      const double total = Suma(simples);
      cifra.Valor = reglas.Sumar ? total : total / double(simples.size());
    }
    return cifra;
  }
  std::vector<double> numerador, denominador;
  for (std::size_t k = 0; k < tipos.size(); ++k) {
    if (pesos[k].empty())
      continue;
    // Grades 6 and 9 with weights 1 and 2 give (6 + 18) / 3 = 8.
    const double media = Suma(productos[k]) / Suma(pesos[k]);
    cifra.Tipos[k].Media = media;
    // A kind of weight 0 still reports its mean but has no part in the figure.
    if (tipos[k].Peso > 0) {
      numerador.push_back(media * tipos[k].Peso);
      denominador.push_back(tipos[k].Peso);
    }
  }
  // Means 8 and 5 with kind weights 60 and 40 give 680 / 100 = 6.8; if the second kind had no
  // grades, 480 / 60 = 8. The weights need not add up to 100.
  if (!denominador.empty())
    cifra.Valor = Suma(numerador) / Suma(denominador);
  return cifra;
}

TEstadoCifra Estado(const TCifra &cifra, const TReglasCifra &reglas) {
  // Asked before looking at the value, so a sum without grades is still Suma and not SinNotas.
  if (reglas.EsSuma(cifra.Ponderada))
    return TEstadoCifra::Suma;
  if (!cifra.Valor)
    return TEstadoCifra::SinNotas;
  return reglas.Aprueba(*cifra.Valor) ? TEstadoCifra::Aprobado : TEstadoCifra::Reprobado;
}

QString TextoEstado(TEstadoCifra estado) {
  switch (estado) {
  case TEstadoCifra::Aprobado:
    return stAprobado;
  case TEstadoCifra::Reprobado:
    return stReprobado;
  case TEstadoCifra::SinNotas:
    return stSinNotas;
  case TEstadoCifra::Suma:
    break;
  }
  return QString();
}

TEstadistica CalculaEstadistica(const std::vector<TCalificacion> &columna,
                                const TReglasCifra &reglas) {
  TEstadistica e;
  std::vector<double> valores;
  for (const TCalificacion &c : columna) {
    if (c.Marca == TMarca::NoPresentado)
      ++e.NoPresentadas;
    else if (c.Marca == TMarca::Exento)
      ++e.Exentas;
    else if (!c.Nota)
      ++e.SinCalificar;
    if (const std::optional<double> valor = Contada(c, reglas)) {
      valores.push_back(*valor);
      if (reglas.Aprueba(*valor))
        ++e.Aprobados;
    }
  }
  e.Contadas = int(valores.size());
  // With nothing counted the four optionals stay empty, and the code below can divide and index
  // freely.
  if (valores.empty())
    return e;
  std::sort(valores.begin(), valores.end());
  const std::size_t n = valores.size();
  e.Media = Suma(valores) / double(n);
  // Needs the sorted values: 4, 6, 7, 9 give (6 + 7) / 2 = 6.5.
  e.Mediana = n % 2 == 1 ? valores[n / 2] : (valores[n / 2 - 1] + valores[n / 2]) / 2;
  e.Minima = valores.front();
  e.Maxima = valores.back();
  return e;
}

std::optional<double> PromedioGeneral(const std::vector<TCifra> &asignaturas,
                                      const TReglasCifra &reglas) {
  std::vector<double> impresas;
  for (const TCifra &c : asignaturas) {
    // A single summed subject leaves the whole card without an average, since a sum and an average
    // are not on the same scale.
    if (reglas.EsSuma(c.Ponderada))
      return std::nullopt;
    if (c.Valor)
      impresas.push_back(reglas.Escala.Redondea(*c.Valor));
  }
  if (impresas.empty())
    return std::nullopt;
  return Suma(impresas) / double(impresas.size());
}
