#pragma once

#include "data/datamodule.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The middle of the times, in milliseconds.
double Mediana(QVector<double> tiempos);

// One timed step: `Preparar` and `Terminar` run around every repetition
// without being timed; `Accion` is what the teacher waits for.
struct TPasos {
  std::function<void()> Preparar = [] {};
  std::function<void()> Accion;
  std::function<void()> Terminar = [] {};
};

// The median time of at least `veces` runs of the action (more for a quick
// one), after one run that warms the caches and is not counted.
double MideMs(const TPasos &pasos, int veces);

// The statements as the sqlite3 program would read them: every bound value
// written in its place as a literal, our collation left out (the program
// does not have it), each ending in ";".
QString GuionSql(const QVector<TSentencia> &sentencias);

// How long a program takes from start to exit, in milliseconds; throws
// when it fails.
double MideProceso(const QString &programa, const QStringList &argumentos,
                   const QProcessEnvironment &entorno = QProcessEnvironment::systemEnvironment());

// The floor of database work: the time the sqlite3 program takes for one
// run of an operation on the file `bd`, its output thrown away. `corridas`
// holds the statements of two or more runs, which take turns: SQLite skips
// writing a row back unchanged, so the same save repeated would cost
// nothing. The script is repeated in one process and the time of the same
// process doing nothing else is taken off, so that starting the program is
// not counted.
double PisoSqlite(const QString &bd, const QVector<QVector<TSentencia>> &corridas, int veces,
                  const QString &carpetaTemporal);
