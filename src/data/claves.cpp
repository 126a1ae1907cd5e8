#include "data/claves.h"

#include "base/reloj.h"

#include <algorithm>

namespace {

using N = TTipoClave;
using O = TOrigenClave;

// The highest number of periods a school year has; the current period
// never goes above the stored count, which the module checks on reading.
constexpr qint32 MAX_PERIODOS = 6;

constexpr std::array<TDefClave, CANTIDAD_CLAVES> DEFINICIONES = {{
    {TClave::Periodos, "PERIODOS", N::Numero, O::Arranque, 3, false, 1, MAX_PERIODOS},
    {TClave::Gestion, "GESTION", N::Numero, O::Arranque, 0, true, 2000, 2100},
    {TClave::Periodo, "PERIODO", N::Numero, O::Arranque, 1, false, 1, MAX_PERIODOS},
    // 0 is a choice here: grade and comment, one student at a time.
    {TClave::SoloNota, "SOLONOTA", N::Numero, O::Arranque, 1, false, 0, 1},
    {TClave::SumarNotas, "SUMARNOTAS", N::Numero, O::Arranque, 0, false, 0, 1},
    // The scale in tenths: a new file grades from 1 to 10, whole grades, pass at 5.
    {TClave::NotaMaxima, "NOTAMAXIMA", N::Numero, O::Plantilla, 100, false, 0, 1000},
    {TClave::NotaMinima, "NOTAMINIMA", N::Numero, O::Plantilla, 10, false, 0, 1000},
    {TClave::NotaAprobacion, "NOTAAPROBACION", N::Numero, O::Plantilla, 50, false, 0, 1000},
    {TClave::Decimales, "DECIMALES", N::Numero, O::Plantilla, 0, false, 0, 1},
    {TClave::Linea1, "LINEA1", N::Texto, O::Plantilla, 0, false},
    {TClave::Linea2, "LINEA2", N::Texto, O::Plantilla, 0, false},
    {TClave::Linea3, "LINEA3", N::Texto, O::Plantilla, 0, false},
    {TClave::UnirApellidos, "UNIRAPELLIDOS", N::Numero, O::Plantilla, 0, false, 0, 1},
    {TClave::Ponderar, "PONDERAR", N::Numero, O::Plantilla, 0, false, 0, 1},
    {TClave::NoPresentado, "NPCUENTA", N::Numero, O::Plantilla, 0, false, 0, 1},
    {TClave::AnualCalculo, "ANUALCALCULO", N::Numero, O::Plantilla, 0, false, 0, 3},
    {TClave::AnualPesos, "ANUALPESOS", N::Texto, O::Plantilla, 0, false},
    {TClave::Recuperacion, "RECUPERACION", N::Numero, O::Plantilla, 0, false, 0, 2},
    {TClave::RecuperacionTope, "RECUPTOPE", N::Numero, O::Plantilla, 0, false, 0, 1},
    {TClave::MinimoPeriodo, "MINIMOPERIODO", N::Numero, O::Plantilla, 0, false, 0, 1000},
    {TClave::LimiteReprobados, "LIMITEREPROBADOS", N::Numero, O::Plantilla, 0, false, 0,
     MAX_PERIODOS + 1},
    {TClave::RedondeoPeriodo, "REDONDEOPERIODO", N::Numero, O::Plantilla, 0, false, 0, 4},
    {TClave::FraccionPeriodo, "FRACCIONPERIODO", N::Numero, O::Plantilla, 0, false, 0, 9},
    {TClave::SoloAprobadosPeriodo, "SOLOAPROBADOSPERIODO", N::Numero, O::Plantilla, 0, false, 0, 1},
    {TClave::RedondeoAnio, "REDONDEOANIO", N::Numero, O::Plantilla, 0, false, 0, 4},
    {TClave::FraccionAnio, "FRACCIONANIO", N::Numero, O::Plantilla, 0, false, 0, 9},
    {TClave::SoloAprobadosAnio, "SOLOAPROBADOSANIO", N::Numero, O::Plantilla, 0, false, 0, 1},
    {TClave::Cualitativa, "CUALITATIVA", N::Numero, O::Plantilla, 0, false, 0, 1},
}};

constexpr bool EnOrden() {
  for (size_t i = 0; i < DEFINICIONES.size(); ++i)
    if (size_t(DEFINICIONES[i].Clave) != i)
      return false;
  return true;
}
// DefClave finds a key's entry by its place.
static_assert(EnOrden(), "one entry per key, in the order of TClave");

} // namespace

const std::array<TDefClave, CANTIDAD_CLAVES> &DefinicionesClaves() { return DEFINICIONES; }

const TDefClave &DefClave(TClave clave) { return DEFINICIONES[size_t(clave)]; }

QString NombreClave(TClave clave) { return QString::fromLatin1(DefClave(clave).Nombre); }

qint32 ValorInicial(TClave clave) {
  const TDefClave &d = DefClave(clave);
  if (d.Tipo == TTipoClave::Texto)
    return 0;
  return d.AnoActual ? Hoy().year() : d.Valor;
}

qint32 NumeroAusente(TClave clave) {
  // A missing start-up key reads what start-up would write (a file that
  // could not be written keeps its rows missing); the others read 0.
  return DefClave(clave).Origen == TOrigenClave::Arranque ? ValorInicial(clave) : 0;
}

qint32 Acota(TClave clave, qint32 valor) {
  const TDefClave &d = DefClave(clave);
  return d.Tipo == TTipoClave::Numero ? std::clamp(valor, d.Minimo, d.Maximo) : valor;
}

bool DentroDelRango(TClave clave, qint32 valor) { return Acota(clave, valor) == valor; }
