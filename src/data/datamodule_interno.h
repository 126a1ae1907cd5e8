#pragma once

// What the files of the data module share between them; nothing else
// includes it.

#include "data/datamodule.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QFileInfo;
class QSqlDatabase;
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

// ---- Scripts (datamodule_plantilla.cpp) ----------------------------------

// The statements of the script `ruta` (a resource or a file), each ending in
// ";;" at the end of a line; comment lines left out.
QStringList SentenciasGuion(const QString &ruta);
// The scripts of the program's schema: the grade book's tables, then the
// program's own.
inline const QString GUION_ESQUEMA = QStringLiteral(":/src/data/schema.sql");
inline const QString GUION_PROPIAS = QStringLiteral(":/src/data/propias.sql");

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
// Whether another program is using the "-shm" index `shm` now.
bool IndiceEnUso(const QString &shm);

// ---- Files from elsewhere (datamodule_defensa.cpp) -------------------------

// The engine's handle behind a connection of the driver; null when none.
sqlite3 *Manejador(const QSqlDatabase &bd);
// Sets the connection `manejador` so that nothing of the file's own schema
// runs: defensive mode, no trust in the schema, the file's triggers off,
// every cell's size checked. Throws ErrorBD when the engine refuses.
void Protege(sqlite3 *manejador);
// What the schema of the file open on `bd` holds that the program never
// makes and that could run on its statements: triggers, virtual tables,
// views but `notas`, columns the program does not know that fill
// themselves. Each is named for the teacher; empty when there is none.
QStringList ReparosEsquema(const QSqlDatabase &bd);
// Checks every page of the file open on `bd`; returns the engine's words
// for the first fault, empty when it is sound. Throws ErrorBD when the
// file cannot be read (busy).
QString FallaPaginas(const QSqlDatabase &bd, const TPulso &pulso);
// The first of "NAME", "NAME.1", "NAME.2"... that is free.
QString NombreLibre(const QString &base);

// Calls a pulse every so many steps of the engine while it lives.
class TConPulso {
public:
  TConPulso(const QSqlDatabase &bd, const TPulso &pulso);
  ~TConPulso();
  TConPulso(const TConPulso &) = delete;
  TConPulso &operator=(const TConPulso &) = delete;

private:
  static int Llama(void *pulso);
  sqlite3 *FManejador;
};

// ---- Spanish order (colacion.cpp) ------------------------------------------

// Registers the collation COLACION on the connection `manejador`.
void RegistraColacion(sqlite3 *manejador);

} // namespace DMInterno
