#pragma once

// The backup archives of the open database: writing one, putting one back
// in place of the file, and listing those of a folder.

#include "base/progreso.h"

#include <QString>
#include <QStringList>
#include <functional>

// Writes the backup archive `destino` of the open database, its one entry
// named `nombreEntrada`: a consistent copy taken through the connection
// (what waits in its log included), packed beside `destino` and moved onto
// it only once the restore would accept it. Nothing is left behind on
// failure, and the database stays open. Throws ErrorBD with a message for
// the user and the cause under its details.
// Each step is shown in `progreso`, if given.
void EscribeBackup(const QString &destino, const QString &nombreEntrada,
                   TSeguimiento *progreso = nullptr);

// Asked when a backup holds another database file than the open one (the
// archive's entry given, as named there), once that file is known to be
// sound: true restores it all the same.
using TConfirmaOtraBD = std::function<bool(const QString &entrada)>;

// Restores the backup archive `archivoZip` in place of the open database:
// its one entry is unpacked under a name of its own and checked (a sound
// database of this program), the open file is closed once nothing but it
// is left beside it, kept under "NAME.bak" (".bak.1", ".bak.2"... when that
// exists), and the restored file takes its name and is opened. Returns the
// path of the kept file; empty when `confirma` declined a copy of another
// file, and nothing changed. On any failure the original is put back and
// opened again, and ErrorBD says what happened.
// Each step is shown in `progreso`, if given.
QString RestauraBackup(const QString &archivoZip, TSeguimiento *progreso = nullptr,
                       const TConfirmaOtraBD &confirma = {});

// The backup archives of `carpeta`, newest first: by the day their name
// gives, then by when they were written.
QStringList CopiasDeCarpeta(const QString &carpeta);
