#pragma once

// The workbook targets' common step: the file opened as the import opens
// it, and the sheet it gives looked at.

#include "base/limites.h"
#include "libros/libro.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// A refusal with the program's own error and a message is an expected
// outcome; any other exception leaves this function and is a finding.
inline void RecorreLibro(const QString &ruta) {
  try {
    const std::unique_ptr<TLibro> libro = AbreLibro(ruta);
    if (libro->Filas() < 0 || libro->Filas() > Limites().FilasLibro || libro->Columnas() < 0 ||
        libro->Columnas() > Limites().ColumnasLibro) {
      std::fprintf(stderr, "a sheet of %d rows and %d columns\n", int(libro->Filas()),
                   int(libro->Columnas()));
      std::abort();
    }
    // The import reads the first columns of every row as text and as a
    // number; a corner of the sheet is enough to reach what a cell holds.
    for (qint32 f = 0; f < std::min<qint32>(libro->Filas(), 64); ++f)
      for (qint32 c = 0; c < std::min<qint32>(libro->Columnas(), 16); ++c) {
        const TCelda celda = libro->Celda(f, c);
        double valor = 0;
        (void)celda.ComoTexto();
        (void)celda.ComoNumero(valor);
      }
  } catch (const ErrorLibro &e) {
    if (*e.what() == '\0') {
      std::fprintf(stderr, "ErrorLibro without a message\n");
      std::abort();
    }
  }
}
