#pragma once

#include "data/datamodule.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// Holds the check of the pages of every file `dm` opens from now on, on the
// check's thread, until Suelta() (or ten seconds, so that a failing test
// never hangs), and counts the steps it was held or paced at.
class TFrenoRevision {
public:
  explicit TFrenoRevision(TDM &dm) : FDM(dm), FEstado(std::make_shared<TEstado>()) {
    FDM.FijaPasoRevision([estado = FEstado] {
      ++estado->Pasos;
      const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!estado->Suelto && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  }
  ~TFrenoRevision() {
    Suelta();
    Espera();
    Quita();
  }
  TFrenoRevision(const TFrenoRevision &) = delete;
  TFrenoRevision &operator=(const TFrenoRevision &) = delete;

  // Lets the check go on.
  void Suelta() { FEstado->Suelto = true; }
  // Lets it go from another thread after `ms` milliseconds, once `antes`
  // has run there.
  void SueltaTras(int ms, std::function<void()> antes = {}) {
    FSoltador = std::thread([this, ms, antes = std::move(antes)] {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      if (antes)
        antes();
      Suelta();
    });
  }
  // Waits for the thread of SueltaTras.
  void Espera() {
    if (FSoltador.joinable())
      FSoltador.join();
  }
  // The checks of files opened from now on run freely; the one held stays
  // held.
  void Quita() { FDM.FijaPasoRevision({}); }
  bool Suelto() const { return FEstado->Suelto; }
  int Pasos() const { return FEstado->Pasos; }

private:
  struct TEstado {
    std::atomic<bool> Suelto{false};
    std::atomic<int> Pasos{0};
  };
  TDM &FDM;
  std::shared_ptr<TEstado> FEstado;
  std::thread FSoltador;
};
