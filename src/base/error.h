#pragma once

#include <QString>
#include <stdexcept>

// What every error of the program carries. what() is the message for the
// teacher; Detalle() is what lies behind it (the engine's or the system's
// own words), shown under the message box's details and never in its
// sentence; empty when there is nothing more to say.
//
// Each kind of error derives from it and adds nothing but its name, so that
// a caller can tell them apart while the error report shows them all alike.
class ErrorTizaro : public std::runtime_error {
public:
  explicit ErrorTizaro(const QString &mensaje, const QString &detalle = QString())
      : std::runtime_error(mensaje.toStdString()), FDetalle(detalle) {}
  QString Detalle() const { return FDetalle; }

private:
  QString FDetalle;
};
