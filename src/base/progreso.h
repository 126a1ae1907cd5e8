#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// How far a piece of long work went: bytes (or rows) done of the total.
using TAvance = std::function<void(quint64 hecho, quint64 total)>;
// Called now and then by work that cannot say how far it went, so that the
// windows keep painting; it must not throw.
using TPulso = std::function<void()>;

// Whoever watches long work (a backup, a restore): the work names each of
// its steps and reports through the step's measure. The windows give one
// that shows a progress window; code without windows passes none.
class TSeguimiento {
public:
  virtual ~TSeguimiento() = default;
  // A new step of the work: its text, and no measure yet.
  virtual void Fase(const QString &texto) = 0;
  // For a step that says how far it went.
  virtual TAvance Avance() = 0;
  // For a step that only says it goes on.
  virtual TPulso Pulso() = 0;
};
