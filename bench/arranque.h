#pragma once

#include <QString>

// Start-up timed from outside: the benchmark runs itself as a new process
// in one of these two ways and measures from its start to its exit.

// The program's own start-up on the database named in `carpeta`/tizaro.cdr,
// ending as soon as the main window has painted. Returns the exit code.
int ArranqueTizaro(int &argc, char **argv, const QString &carpeta);

// The floor: an empty main window of the same size, built and shown the
// same way, ending on its first paint.
int ArranqueVentanaVacia(int &argc, char **argv);
