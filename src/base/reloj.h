#pragma once

#include <QDate>
#include <QDateTime>

// Every "today" and "now" of the program comes from here, so that tests can
// fix the date.
QDateTime Ahora();
QDate Hoy();
// Fixes "now"; an invalid value restores the system clock.
void FijaReloj(const QDateTime &ahora);
