/*
 * Teaches an SQLite connection to order text by Spanish rules, using Qt's collator.
 */
#include "data/datamodule_interno.h"

#include <QCollator>
#include <QLocale>

#include <sqlite3.h>

namespace {

// SQLite gives the lengths in bytes and promises no terminating zero.
int CompararEspanol(void *, int largo1, const void *texto1, int largo2, const void *texto2) {
  static const QCollator colador(QLocale(QLocale::Spanish, QLocale::Spain));
  return colador.compare(QString::fromUtf8(static_cast<const char *>(texto1), largo1),
                         QString::fromUtf8(static_cast<const char *>(texto2), largo2));
}

} // namespace

// SQLite keeps collations per connection, so each handle needs its own call.
void DMInterno::RegistraColacion(sqlite3 *manejador) {
  sqlite3_create_collation_v2(manejador, COLACION.toUtf8().constData(), SQLITE_UTF8, nullptr,
                              CompararEspanol, nullptr);
}
