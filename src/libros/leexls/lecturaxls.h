#pragma once

// The reading of an .xls workbook's first sheet, as tizaro-leexls does it
// in a process of its own and the fuzzing target in its own: the container
// and the records walked by our own code, the cells read by FreeXL from a
// clean copy of the workbook stream, the formulas' last results added.

#include <QByteArray>

#include <functional>

// Reads the file at `ruta` and hands what it read, in the format of
// libros/salidaxls.h, to `escribe`, piece by piece, up to its end record.
void LeeHojaXls(const QByteArray &ruta, const std::function<void(const QByteArray &)> &escribe);
