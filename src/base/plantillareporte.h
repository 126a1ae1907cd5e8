#pragma once

#include "base/error.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

// A report template that cannot be found or read, or is not a valid one.
// The message names the file.
class ErrorPlantilla : public ErrorTizaro {
public:
  using ErrorTizaro::ErrorTizaro;
};

// The rows a report prints: the columns a template may ask for, by name,
// and one text per column in every row (figures and dates already written
// as they print).
struct TFilasReporte {
  QStringList Columnas;
  QVector<QStringList> Filas;
};

// The value of a variable the template asks for by name; an invalid
// QVariant when the name is not known (the template prints nothing there).
using TPideVariable = std::function<QVariant(const QString &nombre)>;

// The template file `nombre` (a bare file name): the first of `carpetas`
// that holds it. A template is HTML with mustache tags, in UTF-8, of at most
// a few megabytes; anything else, or no such file, throws ErrorPlantilla
// naming the file and every folder looked in.
QString LeePlantilla(const QString &nombre, const QStringList &carpetas);

// The folders a report template is looked for in: the working folder, then
// the program's own folder.
QStringList CarpetasPlantillas();

// Renders the template `texto` (read from `nombre`) into HTML. Inside the
// section {{#filas}} … {{/filas}} each row's columns are asked by name;
// {{^filas}} … {{/filas}} prints only when there are no rows, and
// {{#ConFilas}} … {{/ConFilas}} once when there are some. Any other name goes
// to `variables` when the template reaches it (a true or false answer opens
// or skips a section of that name). Every value is escaped,
// so what a teacher typed prints literally (markup and tags included) and a
// line break in it prints as one. Throws ErrorPlantilla for a template that
// is not valid, that nests its sections deeper than the limits allow, or
// whose HTML, with the `anteriores` bytes already rendered for the same
// print, would pass the limits' cap (the rendering stops there).
QString RenderizaPlantilla(const QString &texto, const QString &nombre, const TFilasReporte &filas,
                           const TPideVariable &variables, qint64 anteriores = 0);
