#include "data/escala.h"

#include "data/oovalores.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {
// Grades come back from the file as doubles: 7.0 may read as 6.999...
constexpr double MARGEN = 1e-9;
} // namespace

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

bool TEscala::Aprueba(double nota) const { return nota >= Aprobacion - MARGEN; }

bool TEscala::NoCalificada(std::optional<double> nota) const {
  return !nota || (*nota == 0 && Minima > 0);
}

QString TEscala::Muestra(std::optional<double> nota) const {
  if (NoCalificada(nota))
    return QString();
  const QLocale espanol(QLocale::Spanish, QLocale::Spain);
  if (Decimales)
    return espanol.toString(*nota, 'f', 1);
  return espanol.toString(std::trunc(*nota + (*nota < 0 ? -MARGEN : MARGEN)), 'f', 0);
}

double TEscala::Redondea(double nota) const {
  const double factor = Decimales ? 10.0 : 1.0;
  return std::round(nota * factor) / factor;
}

bool TEscala::Interpreta(const QString &texto, std::optional<double> &nota) const {
  const QString limpio = texto.trimmed();
  nota.reset();
  if (limpio.isEmpty())
    return true;
  static const QRegularExpression numero(QStringLiteral("^\\d+([.,]\\d*)?$|^[.,]\\d+$"));
  if (!numero.match(limpio).hasMatch())
    return false;
  QString conPunto = limpio;
  conPunto.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double valor = QLocale::c().toDouble(conPunto, &ok);
  if (!ok)
    return false;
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
  return Admitida(*nota);
}
