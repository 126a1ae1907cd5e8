#pragma once

// What the files of the data module share between them; nothing else
// includes it.

#include "data/datamodule.h"

#include <QString>
#include <QVariant>

class QFileInfo;
class QSqlError;
struct sqlite3;

namespace DMInterno {

// ---- Statements (datamodule_sentencias.cpp) --------------------------------

// The engine's class of error (SQLITE_BUSY, SQLITE_CORRUPT...) behind `error`.
int CodigoPrimario(const QSqlError &error);
// What a failed statement throws: a plain explanation of what a teacher can
// meet, with the engine's text in its details, or the engine's text itself.
ErrorBD Error(const QSqlError &error);
// A value as the driver must bind it to be stored the program's way.
QVariant ValorEnlazado(const QVariant &v);

// ---- Probing a file (datamodule_sondeo.cpp) --------------------------------

// Whether the program may write there: the system allows it and the file
// or folder is not marked read-only (a mark the superuser would ignore).
bool Escribible(const QFileInfo &info);
// Whether the file starts as every database file of the engine does.
bool CabeceraSQLite(const QString &ruta);
// The start of the message for a file that could not be opened.
QString FalloConexion(const QString &ruta);
// Throws ErrorBD for what the engine must never be given: a missing file, a
// folder, a file that cannot be read, or anything but a database file.
void CompruebaArchivo(const QString &ruta);
// How the file `ruta` and what lies beside it are now.
TEstadoArchivo EstadoArchivo(const QString &ruta);

// ---- Spanish order (colacion.cpp) ------------------------------------------

// Registers the collation COLACION on the connection `manejador`.
void RegistraColacion(sqlite3 *manejador);

} // namespace DMInterno
