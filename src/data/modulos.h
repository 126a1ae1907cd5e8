#pragma once

#include <QString>

// The owner of the single instances below the windows: the data modules and
// the session settings `Config`. The program and the tests both create and
// free them through here.

// Creates the data modules in the order the program needs them, with the
// connection closed.
void CreaModulosDatos();
// Creates `Config` for the session settings file `ruta` and reads it, in
// place of the one before; start-up does it once the application folder is
// known, after the modules.
void CreaConfig(const QString &ruta);
// Frees `Config` and the data modules, the connection last.
void LiberaModulosDatos();
