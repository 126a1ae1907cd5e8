/*
 * Turns dates into Spanish text, counts and steps over characters in UTF-16 strings, and builds
 * file names. The functions keep no state between calls, so they can be called in any order. Both
 * date overloads end in the QDate one, where month and weekday names are fixed and only format 5
 * consults the locale.
 */
#include "base/utiles.h"

#include <QLocale>

namespace {

const char *const DIAS[7] = {"Lunes",   "Martes", "Miércoles", "Jueves",
                             "Viernes", "Sábado", "Domingo"};
const char *const MESES[12] = {"enero",      "febrero", "marzo",     "abril",
                               "mayo",       "junio",   "julio",     "agosto",
                               "septiembre", "octubre", "noviembre", "diciembre"};

QString DosDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The separator of the short date format of the user's locale.
QString SeparadorFecha() {
  const QString formato = QLocale().dateFormat(QLocale::ShortFormat);
  for (const QChar c : formato) {
    // The first non-letter serves for both gaps: "dd.MM.yy" gives ".".
    if (!c.isLetter())
      return QString(c);
  }
  return QStringLiteral("/");
}

} // namespace

QString FechaLiteral(const QDate &Fecha, quint8 Formato) {
  // An invalid date has month 0, which would index MESES at -1 below.
  if (!Fecha.isValid() || Formato < 1 || Formato > 6)
    return QString();
  const int Anio = Fecha.year();
  const int Mes = Fecha.month();
  const int Dia = Fecha.day();
  const QString mes = QString::fromUtf8(MESES[Mes - 1]);
  const QString largo = QStringLiteral("%1 de %2 de %3").arg(Dia).arg(mes).arg(Anio);
  switch (Formato) {
  case 1:
    return DosDigitos(Dia) + '/' + DosDigitos(Mes) + '/' + DosDigitos(Anio % 100);
  case 2:
    return DosDigitos(Dia) + '/' + mes.left(3) + '/' + DosDigitos(Anio % 100);
  case 3:
    return mes + ' ' + DosDigitos(Dia) + ", " + QString::number(Anio);
  case 4:
    return largo;
  case 5: {
    const QString sep = SeparadorFecha();
    return DosDigitos(Dia) + sep + DosDigitos(Mes) + sep +
           QStringLiteral("%1").arg(Anio, 4, 10, QLatin1Char('0'));
  }
  default:
    // Only format 6 gets here; dayOfWeek() runs from 1 (Monday) to 7, hence the -1.
    return QString::fromUtf8(DIAS[Fecha.dayOfWeek() - 1]) + ", " + largo;
  }
}

QString FechaLiteral(const QDateTime &Fecha, quint8 Formato) {
  return FechaLiteral(Fecha.date(), Formato);
}

qsizetype Caracteres(const QString &texto) {
  qsizetype n = 0;
  // A surrogate pair advances i twice but n once; a lone surrogate still counts as one.
  for (qsizetype i = 0; i < texto.size(); ++i, ++n)
    if (texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
      ++i;
  return n;
}

qsizetype RetrocedeCaracteres(const QString &texto, qsizetype posicion, qsizetype n) {
  posicion = qBound<qsizetype>(0, posicion, texto.size());
  for (; n > 0 && posicion > 0; --n) {
    --posicion;
    // Landing between the halves of a pair takes one more step: in "a" plus a pair, one character
    // back from 3 is 1, not 2.
    if (posicion > 0 && texto.at(posicion).isLowSurrogate() &&
        texto.at(posicion - 1).isHighSurrogate())
      --posicion;
  }
  return posicion;
}

QString NombreArchivoSeguro(QString nombre) {
  static const QString prohibidos = QStringLiteral("/\\:*?\"<>|");
  for (QChar &c : nombre)
    if (prohibidos.contains(c) || c.unicode() < 32)
      c = QLatin1Char('_');
  // Trimming comes after the replacement, so a leading tab is already "_" and stays; a text of
  // spaces alone gives an empty name.
  return nombre.trimmed();
}

QString ConExtension(const QString &ruta, const QString &extension) {
  // The dot is part of the match: with "pdf", "mipdf" becomes "mipdf.pdf".
  const QString sufijo = u'.' + extension;
  return ruta.endsWith(sufijo, Qt::CaseInsensitive) ? ruta : ruta + sufijo;
}
