#pragma once

#include "base/error.h"

#include <QObject>
#include <QString>
#include <exception>
#include <type_traits>

// The general error report: shows the text of an error that no code handled
// in an error box, with `detalle` under the box's details. The program goes
// on, and the window that raised it stays open as it was.
void ReportaError(const QString &mensaje, const QString &detalle = QString());

// Runs `accion`, reporting any exception it raises instead of letting it
// cross a frame of the toolkit. Every handler connected to a signal and
// every event override of the dialogs runs inside it. Returns false when
// an error was reported.
template <class Accion> bool Protegido(Accion &&accion) {
  try {
    accion();
    return true;
  } catch (const ErrorTizaro &e) {
    ReportaError(QString::fromUtf8(e.what()), e.Detalle());
  } catch (const std::exception &e) {
    ReportaError(QString::fromUtf8(e.what()));
  } catch (...) {
    ReportaError(QStringLiteral("Se produjo un error inesperado."));
  }
  return false;
}

// connect() for a handler method, run inside Protegido. The handler takes
// the first arguments of the signal, or none. A receiver that is being
// destroyed no longer handles anything: its children (an editor losing the
// focus) may still signal while its base class's destructor runs.
template <class Emisor, class Senal, class Receptor, class Clase, class R, class... Args>
QMetaObject::Connection Conecta(Emisor *emisor, Senal senal, Receptor *receptor,
                                R (Clase::*manejador)(Args...)) {
  static_assert(std::is_base_of_v<QObject, Clase>, "handlers belong to windows");
  QObject *base = receptor;
  return QObject::connect(emisor, senal, receptor, [base, manejador](Args... args) {
    auto *objeto = dynamic_cast<Clase *>(base);
    if (!objeto)
      return;
    Protegido([&] { (objeto->*manejador)(args...); });
  });
}
