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
    if (!c.isLetter())
      return QString(c);
  }
  return QStringLiteral("/");
}

} // namespace

QString FechaSQL(const QDate &Fecha) {
  return QStringLiteral("'%1-%2-%3'")
      .arg(Fecha.year(), 4, 10, QLatin1Char('0'))
      .arg(DosDigitos(Fecha.month()), DosDigitos(Fecha.day()));
}

QString FechaSQL(const QDateTime &Fecha) { return FechaSQL(Fecha.date()); }

QString FechaLiteral(const QDate &Fecha, quint8 Formato) {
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
    return QString::fromUtf8(DIAS[Fecha.dayOfWeek() - 1]) + ", " + largo;
  }
}

QString FechaLiteral(const QDateTime &Fecha, quint8 Formato) {
  return FechaLiteral(Fecha.date(), Formato);
}

QString IIF(bool Expresion, const QString &Cadena1, const QString &Cadena2) {
  return Expresion ? Cadena1 : Cadena2;
}

qint32 IIF(bool Expresion, qint32 N1, qint32 N2) { return Expresion ? N1 : N2; }

float IIF(bool Expresion, float N1, float N2) { return Expresion ? N1 : N2; }
