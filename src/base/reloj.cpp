/*
 * Keeps one optional fixed time; while it is invalid, each call reads the system clock.
 */
#include "base/reloj.h"

namespace {
QDateTime relojFijo;
} // namespace

QDateTime Ahora() { return relojFijo.isValid() ? relojFijo : QDateTime::currentDateTime(); }

QDate Hoy() { return Ahora().date(); }

void FijaReloj(const QDateTime &ahora) { relojFijo = ahora; }
