#pragma once

#include "base/reloj.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

// ---- Dates and small helpers ---------------------------------------------

QString FechaSQL(const QDateTime &Fecha);
QString FechaSQL(const QDate &Fecha);
QString FechaLiteral(const QDateTime &Fecha, quint8 Formato);
QString FechaLiteral(const QDate &Fecha, quint8 Formato);

QString IIF(bool Expresion, const QString &Cadena1, const QString &Cadena2);
qint32 IIF(bool Expresion, qint32 N1, qint32 N2);
float IIF(bool Expresion, float N1, float N2);

// ---- ZIP archives ----------------------------------------------------------

// Raised when an archive cannot be written, read or safely extracted.
class ErrorArchivo : public std::runtime_error {
public:
  explicit ErrorArchivo(const QString &mensaje);
};

// Packs the files, each under its file name alone (marked as UTF-8), into
// ArchivoZip, which takes its name only once the archive is complete.
void Comprimir(const QString &ArchivoZip, const QStringList &Archivos);
// Extracts every entry into CarpetaSalida. The whole archive is checked
// before anything is written (names, links, declared sizes, how far it
// would expand, entries sharing their data), and every entry's checksum and
// length while it is written; a failure leaves nothing of the archive in
// the folder.
void Descomprimir(const QString &ArchivoZip, const QString &CarpetaSalida);
