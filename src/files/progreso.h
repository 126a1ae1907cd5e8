#pragma once

#include "base/progreso.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

// A progress window in Spanish for work that may take more than a moment
// (a backup or restore of a large file). It appears only once the work has
// gone on for a while; meanwhile and after, the program's windows keep
// painting, and the teacher's typing and clicks wait until it ends.
class TProgreso : public TSeguimiento {
public:
  TProgreso(QWidget *padre, const QString &titulo);
  ~TProgreso();
  TProgreso(const TProgreso &) = delete;
  TProgreso &operator=(const TProgreso &) = delete;

  void Fase(const QString &texto) override;
  TAvance Avance() override;
  TPulso Pulso() override;

  // Hides the window while the teacher answers a question; it comes back
  // only if the work then goes on for a while.
  void Oculta();

  // Whether the window was shown (tests).
  bool Mostrado() const { return FMostrado; }

private:
  void Atiende(int valor);

  std::unique_ptr<QProgressDialog> FDialogo;
  QElapsedTimer FDesde;
  QElapsedTimer FUltimo;
  bool FMostrado = false;
};
