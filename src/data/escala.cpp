/*
 * Turns stored or typed cell contents into grades and marks, and grades back into text. Stored
 * values go through LeeNotaGuardada, which neither rounds nor checks bounds; typed ones go through
 * Acepta, which tries a mark first, then parses, rounds and checks the bounds. Both share one
 * number pattern. A TEscala is a snapshot: Lee needs DMValores to exist, and later settings
 * changes need another Lee.
 */
#include "data/escala.h"

#include "data/oovalores.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {
// Grades come back from the file as doubles: 7.0 may read as 6.999...
constexpr double MARGEN = 1e-9;
// A sum of grades of one decimal is off its decimal value by far less than
// this, in units of the last place shown; no figure the program computes
// lies this close to a half without standing for one.
constexpr double TOLERANCIA_REDONDEO = 1e-7;

// Takes "7", "7," and ",5", but no sign, exponent, lone separator or grouped thousands.
const QRegularExpression &NumeroEscrito() {
  static const QRegularExpression numero(QStringLiteral("^\\d+([.,]\\d*)?$|^[.,]\\d+$"));
  return numero;
}
} // namespace

QString TextoMarca(TMarca marca) {
  switch (marca) {
  case TMarca::Ninguna:
    break;
  case TMarca::NoPresentado:
    return QStringLiteral("NP");
  case TMarca::Exento:
    return QStringLiteral("EX");
  }
  return QString();
}

std::optional<TMarca> LeeMarca(const QString &texto) {
  const QString limpio = texto.trimmed();
  if (limpio.compare(QLatin1String("NP"), Qt::CaseInsensitive) == 0)
    return TMarca::NoPresentado;
  if (limpio.compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0 || limpio == u"*")
    return TMarca::Exento;
  // Empty text is no mark either, so Acepta goes on to read it as a grade.
  return std::nullopt;
}

std::optional<double> LeeNotaGuardada(const QVariant &valor) {
  if (valor.isNull())
    return std::nullopt;
  switch (valor.typeId()) {
  case QMetaType::Double:
  case QMetaType::Float:
  case QMetaType::Int:
  case QMetaType::LongLong:
  case QMetaType::UInt:
  case QMetaType::ULongLong:
    return valor.toDouble();
  default:
    break;
  }
  QString texto = valor.toString().trimmed();
  // The pattern admits no sign, so it is taken off here and put back at the end: "-7,5" gives
  // -7.5. Typed text has no such step, so a negative is refused.
  const bool negativo = texto.startsWith(u'-');
  if (negativo)
    texto.remove(0, 1);
  if (!NumeroEscrito().match(texto).hasMatch())
    return std::nullopt;
  texto.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double leido = QLocale::c().toDouble(texto, &ok);
  if (!ok)
    return std::nullopt;
  return negativo ? -leido : leido;
}

TEscala TEscala::Lee() {
  TEscala e;
  e.Maxima = DMValores->GetNumero(TClave::NotaMaxima) / 10.0;
  e.Minima = DMValores->GetNumero(TClave::NotaMinima) / 10.0;
  e.Aprobacion = DMValores->GetNumero(TClave::NotaAprobacion) / 10.0;
  e.Decimales = DMValores->GetNumero(TClave::Decimales) == 1;
  return e;
}

bool TEscala::Admitida(double nota) const {
  return nota >= Minima - MARGEN && nota <= Maxima + MARGEN;
}

bool TEscala::Aprueba(double nota) const { return Redondea(nota) >= Aprobacion - MARGEN; }

bool TEscala::NoCalificada(std::optional<double> nota) const {
  // The test for no value must come first, since the second half dereferences it.
  return !nota || (*nota == 0 && Minima > 0);
}

QString TEscala::Muestra(std::optional<double> nota) const {
  if (NoCalificada(nota))
    return QString();
  const QLocale espanol(QLocale::Spanish, QLocale::Spain);
  return espanol.toString(Redondea(*nota), 'f', Precision());
}

QString TEscala::Muestra(const TCalificacion &calificacion) const {
  if (calificacion.Nota)
    return Muestra(calificacion.Nota);
  return TextoMarca(calificacion.Marca);
}

double TEscala::Redondea(double nota) const {
  const double factor = Decimales ? 10.0 : 1.0;
  // With one decimal, 4.95 scales to about 49.5, the floor gives 50 and the result is 5.0.
  const double escalada = nota * factor;
  // Half up, away from zero, as a teacher rounds by hand.
  const double redondeada = escalada < 0 ? -std::floor(-escalada + 0.5 + TOLERANCIA_REDONDEO)
                                         : std::floor(escalada + 0.5 + TOLERANCIA_REDONDEO);
  return redondeada / factor + 0.0; // no "-0"
}

bool TEscala::Interpreta(const QString &texto, std::optional<double> &nota) const {
  const QString limpio = texto.trimmed();
  nota.reset();
  if (limpio.isEmpty())
    return true;
  if (!NumeroEscrito().match(limpio).hasMatch())
    return false;
  QString conPunto = limpio;
  conPunto.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double valor = QLocale::c().toDouble(conPunto, &ok);
  if (!ok)
    return false;
  // Rounded before Acepta checks the bounds: with whole grades and a maximum of 10, "10,4" is
  // accepted as 10 and "10,5" is refused as 11.
  nota = Redondea(valor);
  return true;
}

bool TEscala::Acepta(const QString &texto, std::optional<double> &nota) const {
  if (!Interpreta(texto, nota))
    return false;
  if (NoCalificada(nota)) {
    nota.reset();
    return true;
  }
  // On refusal the out-of-range value stays in `nota`, so rely on the result before using it.
  return Admitida(*nota);
}

bool TEscala::Acepta(const QString &texto, TCalificacion &calificacion) const {
  calificacion = {};
  if (const std::optional<TMarca> marca = LeeMarca(texto)) {
    calificacion.Marca = *marca;
    return true;
  }
  return Acepta(texto, calificacion.Nota);
}
