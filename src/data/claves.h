#pragma once

#include <QMetaType>
#include <QString>

#include <array>

// The keys of the settings kept in table `valores`. Code names a key only
// through this list, so that a mistyped key does not compile (and does not
// quietly read 0).
enum class TClave : quint8 {
  // Start-up writes these when they are missing, in this order.
  Periodos,
  Gestion,
  Periodo,
  SoloNota,
  SumarNotas,
  // A new file gets these from the template.
  NotaMaxima,
  NotaMinima,
  NotaAprobacion,
  Decimales,
  Linea1,
  Linea2,
  Linea3,
  UnirApellidos,
  // The program's own: other programs never read them, and a file without
  // them computes as the grade book always has.
  Ponderar,     // 1: the figure weighs the kinds of activity (overrides SumarNotas)
  NoPresentado, // 1: an "NP" counts as the scale's minimum; 0: it is left out
  // The year's final grade (TReglasAnio); 0, or a missing row, is the
  // default rule.
  AnualCalculo,         // TCombinacionAnual
  AnualPesos,           // text: the periods' weights, "1;1;2"
  Recuperacion,         // TReglaRecuperacion
  RecuperacionTope,     // 1: a recuperación gives at most the passing grade
  MinimoPeriodo,        // in tenths: each period must reach it; 0: none
  LimiteReprobados,     // 1 + the periods that may be failed; 0: no limit
  RedondeoPeriodo,      // TModoRedondeo of the period figures
  FraccionPeriodo,      // in tenths: rounding up from this fraction; 0: a half
  SoloAprobadosPeriodo, // 1: below the passing grade the period figure is cut, not rounded
  RedondeoAnio,         // the same three for the year's grade
  FraccionAnio,
  SoloAprobadosAnio,
  Cualitativa, // 1: the year's grade is printed with its word, "Notable (7)"
};
Q_DECLARE_METATYPE(TClave)

enum class TTipoClave : quint8 { Numero, Texto };

// Where a key's first value comes from.
enum class TOrigenClave : quint8 {
  Arranque,  // start-up writes `Valor` when the row is missing; a missing row reads `Valor`
  Plantilla, // a new file's template holds a row with `Valor`; a missing row reads 0 or empty
};

struct TDefClave {
  TClave Clave;
  const char *Nombre; // as stored in `valores.Clave`
  TTipoClave Tipo;
  TOrigenClave Origen;
  qint32 Valor;      // numbers only: texts start empty
  bool AnoActual;    // `Valor` is the year of today's date instead
  qint32 Minimo = 0; // the range of a number; texts have none
  qint32 Maximo = 0;
};

constexpr int CANTIDAD_CLAVES = int(TClave::Cualitativa) + 1;

// Every key, in the order of TClave.
const std::array<TDefClave, CANTIDAD_CLAVES> &DefinicionesClaves();
const TDefClave &DefClave(TClave clave);
QString NombreClave(TClave clave);

// What the key's first value is: the start-up default or the template's
// row (the year of today where the key says so); 0 for a text key.
qint32 ValorInicial(TClave clave);
// What GetNumero answers when the key has no row.
qint32 NumeroAusente(TClave clave);
// `valor` brought inside the key's range.
qint32 Acota(TClave clave, qint32 valor);
// Whether `valor` lies inside the key's range.
bool DentroDelRango(TClave clave, qint32 valor);
