#pragma once

// How an .xls workbook is read: by the program tizaro-leexls, in a process
// of its own with a memory limit and a time limit, whose output (see
// libros/salidaxls.h) is checked here before any cell of it is taken.

#include "libros/libro.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The program's file name.
inline const QString NOMBRE_LECTOR_XLS = QStringLiteral("tizaro-leexls");

// Where the program is: the path set with FijaProgramaXls, or beside the
// running program, or in the folder it was installed to. Empty when it is
// in none of them.
QString ProgramaXls();
// For tests: the program to run; an empty path puts back the search.
void FijaProgramaXls(const QString &ruta);

// What reads the workbook at `ruta` and gives the program's output; empty
// (the default) runs the program. The fuzzing target reads in its own
// process instead, where a fault is what it looks for.
using TLecturaXls = std::function<QByteArray(const QString &ruta)>;
void FijaLecturaXls(TLecturaXls lectura);

// The cells of the program's output put in `libro`; anything malformed is
// a damaged workbook, and anything past the limits of base/limites.h is
// refused with HojaGrande. `nombre` names the file in messages.
void LeeSalidaXls(const QByteArray &salida, const QString &nombre, TLibro &libro);
