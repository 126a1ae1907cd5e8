#pragma once

// A write that fails as on a full disk, for any user: while the object
// lives, no file of this process can grow beyond `bytes` (the write past it
// fails with EFBIG instead of stopping the process).

#include <csignal>
#include <sys/resource.h>

class TLimiteArchivos {
public:
  explicit TLimiteArchivos(rlim_t bytes) {
    FSenal = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &FAntes);
    rlimit limite = FAntes;
    limite.rlim_cur = bytes;
    FPuesto = setrlimit(RLIMIT_FSIZE, &limite) == 0;
  }
  ~TLimiteArchivos() {
    setrlimit(RLIMIT_FSIZE, &FAntes);
    std::signal(SIGXFSZ, FSenal);
  }
  TLimiteArchivos(const TLimiteArchivos &) = delete;
  TLimiteArchivos &operator=(const TLimiteArchivos &) = delete;

  bool Puesto() const { return FPuesto; }

private:
  rlimit FAntes{};
  void (*FSenal)(int) = nullptr;
  bool FPuesto = false;
};
