#pragma once

// Creates the data modules in the order the program needs them, with the
// connection closed; the program and the tests both use this.
void CreaModulosDatos();
// Frees them, the connection last.
void LiberaModulosDatos();
