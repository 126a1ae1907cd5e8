/*
 * Measures durations in milliseconds in two ways: actions called inside this process, and whole
 * programs run as child processes. For the sqlite3 floor, statements with bound values become
 * plain script text, the scripts are written to a temporary folder, and the time of a nearly empty
 * script is subtracted from that of a full one. Both ways reduce their samples to a median, so one
 * slow run hardly moves the result. Failures to write, to run or to fill in a value are thrown as
 * runtime_error.
 */
#include "medida.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

// Sorts its own copy, so the caller's order is kept. An even count averages the two middle values:
// 4, 1, 3, 2 gives 2.5.
double Mediana(QVector<double> tiempos) {
  if (tiempos.isEmpty())
    return 0;
  std::sort(tiempos.begin(), tiempos.end());
  const int medio = int(tiempos.size()) / 2;
  return tiempos.size() % 2 ? tiempos[medio] : (tiempos[medio - 1] + tiempos[medio]) / 2;
}

double MideMs(const TPasos &pasos, int veces) {
  // Quick actions are repeated until they add up to a fair time, so that
  // a fraction of a millisecond is not decided by one interruption.
  constexpr double TOTAL_MS = 200;
  constexpr int MAXIMO = 100;
  QVector<double> tiempos;
  double total = 0;
  // Run 0 is the warm-up. With `veces` 5, a 10 ms action gets 20 counted runs (200 ms) and a 1 ms
  // action stops at 100; a `veces` above 100 is still honoured.
  for (int i = 0; i <= veces || (total < TOTAL_MS && i <= MAXIMO); ++i) {
    pasos.Preparar();
    QElapsedTimer reloj;
    reloj.start();
    pasos.Accion();
    // Read before `Terminar`, so that the cleanup stays out of the time.
    const double ms = double(reloj.nsecsElapsed()) / 1e6;
    pasos.Terminar();
    if (i > 0) {
      tiempos << ms;
      total += ms;
    }
  }
  return Mediana(tiempos);
}

namespace {

QString Literal(const QVariant &valor) {
  // Tested before the type, since a null of a numeric type would otherwise be written as 0.
  if (valor.isNull())
    return QStringLiteral("NULL");
  switch (valor.typeId()) {
  case QMetaType::Bool:
    return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Char:
  case QMetaType::SChar:
  case QMetaType::UChar:
    return QString::number(valor.toLongLong());
  case QMetaType::Double:
  case QMetaType::Float:
    // 17 significant digits are enough for a double to be read back exactly.
    return QString::number(valor.toDouble(), 'g', 17);
  case QMetaType::QDate:
    return QLatin1Char('\'') + valor.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
  default: {
    QString texto = valor.toString();
    texto.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
  }
  }
}

// `sql` with each "?" outside a quoted text replaced by the next value.
QString ConValores(const QString &sql, const QVariantList &valores) {
  QString salida;
  int siguiente = 0;
  // A null character means outside quotes. A doubled quote inside a text closes and reopens it at
  // once, so a "?" after it is still copied as text.
  QChar comilla;
  for (const QChar c : sql) {
    if (!comilla.isNull()) {
      if (c == comilla)
        comilla = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      comilla = c;
    } else if (c == QLatin1Char('?')) {
      if (siguiente >= valores.size())
        throw std::runtime_error("faltan valores para " + sql.toStdString());
      salida += Literal(valores[siguiente++]);
      continue;
    }
    salida += c;
  }
  return salida;
}

} // namespace

QString GuionSql(const QVector<TSentencia> &sentencias) {
  static const QRegularExpression colacion(QStringLiteral("\\s+COLLATE\\s+ESPANOL\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
  QString guion;
  for (const TSentencia &s : sentencias) {
    QString sql = ConValores(s.Sql, s.Valores);
    sql.remove(colacion);
    guion += sql.trimmed() + QStringLiteral(";\n");
  }
  return guion;
}

double MideProceso(const QString &programa, const QStringList &argumentos,
                   const QProcessEnvironment &entorno) {
  QProcess proceso;
  proceso.setProcessEnvironment(entorno);
  // What it says is shown only when it fails.
  proceso.setProcessChannelMode(QProcess::MergedChannels);
  QElapsedTimer reloj;
  reloj.start();
  proceso.start(programa, argumentos);
  // Waits up to ten minutes; false also covers a program that could not start.
  const bool terminado = proceso.waitForFinished(600000);
  const double ms = double(reloj.nsecsElapsed()) / 1e6;
  if (!terminado || proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0)
    throw std::runtime_error("falló " + programa.toStdString() + " " +
                             argumentos.join(QLatin1Char(' ')).toStdString() + "\n" +
                             proceso.readAll().toStdString());
  return ms;
}

double PisoSqlite(const QString &bd, const QVector<QVector<TSentencia>> &corridas, int veces,
                  const QString &carpetaTemporal) {
  // Both scripts read the schema first, as an open connection has.
  const QString inicio = QStringLiteral(".output /dev/null\nSELECT count(*) FROM sqlite_master;\n");
  QString bloque;
  for (const QVector<TSentencia> &sentencias : corridas)
    bloque += GuionSql(sentencias);
  // The file closes when the lambda returns, so sqlite3 finds the script complete.
  auto escribe = [&](const QString &nombre, int repeticiones) {
    const QString ruta = carpetaTemporal + QLatin1Char('/') + nombre;
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw std::runtime_error("no se pudo escribir " + ruta.toStdString());
    f.write(inicio.toUtf8());
    for (int i = 0; i < repeticiones; ++i)
      f.write(bloque.toUtf8());
    return ruta;
  };
  const QString programa = QStringLiteral("sqlite3");
  auto corre = [&](const QString &guion) {
    // With -bail the first failing statement ends sqlite3 with an error code, which `MideProceso`
    // turns into an exception.
    return MideProceso(programa, {QStringLiteral("-batch"), QStringLiteral("-bail"), bd,
                                  QStringLiteral(".read ") + guion});
  };
  const QString vacio = escribe(QStringLiteral("vacio.sql"), 0);
  // Enough repetitions for the work to stand well above the start's noise.
  const double una =
      std::max(0.0, corre(escribe(QStringLiteral("uno.sql"), 1)) - corre(vacio)) / corridas.size();
  // Aims at about 200 ms by the trial's time per run: 2 ms gives 100 repetitions, 100 ms is raised
  // to 3, and anything under 0.5 ms gives 400.
  const int repeticiones = std::clamp(int(200.0 / std::max(una, 0.5)), 3, 400);
  const QString lleno = escribe(QStringLiteral("lleno.sql"), repeticiones);
  // Each repetition holds every entry of `corridas`, which must not be empty: 100 repetitions of
  // two are 200 runs.
  const double porCorrida = double(repeticiones) * corridas.size();
  QVector<double> tiempos;
  for (int i = 0; i < veces; ++i)
    tiempos << std::max(0.0, (corre(lleno) - corre(vacio)) / porCorrida);
  return Mediana(tiempos);
}
