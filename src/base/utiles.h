#pragma once

#include "base/error.h"
#include "base/progreso.h"
#include "base/provisional.h"
#include "base/reloj.h"

#include <QString>
#include <QStringList>
#include <functional>

// ---- Dates and small helpers ---------------------------------------------

QString FechaLiteral(const QDateTime &Fecha, quint8 Formato);
QString FechaLiteral(const QDate &Fecha, quint8 Formato);

// The characters of a text as a reader counts them: a character outside the
// basic plane (two UTF-16 units) counts once.
qsizetype Caracteres(const QString &texto);
// The position `n` characters before `posicion` (or the start), never in the
// middle of a character.
qsizetype RetrocedeCaracteres(const QString &texto, qsizetype posicion, qsizetype n);

// A name for a file made from a text (a report's title, a course's name):
// the characters file systems refuse become "_", and the blanks around it go.
QString NombreArchivoSeguro(QString nombre);
// `ruta` ending in ".<extension>": as it is when it already does (in any
// case), else with it added, so that "1ro. A" becomes "1ro. A.pdf".
QString ConExtension(const QString &ruta, const QString &extension);

// ---- ZIP archives ----------------------------------------------------------

// Packs the files, each under its file name alone (marked as UTF-8), into
// ArchivoZip, which takes its name only once the archive is complete.
//
// Long work tells how far it went through `avance`, if given: bytes done
// of the total, after every block.
void Comprimir(const QString &ArchivoZip, const QStringList &Archivos, const TAvance &avance = {});
// Extracts every entry into CarpetaSalida. The whole archive is checked
// before anything is written (names, links, declared sizes, how far it
// would expand, entries sharing their data), and every entry's checksum and
// length while it is written; a failure leaves nothing of the archive in
// the folder. What it admits is in base/limites.h.
void Descomprimir(const QString &ArchivoZip, const QString &CarpetaSalida,
                  const TAvance &avance = {});
// The names of the entries of ArchivoZip, in its order, once it passed
// every check Descomprimir makes before it writes anything; raises
// ErrorArchivo where Descomprimir would refuse the archive.
QStringList EntradasZip(const QString &ArchivoZip);
