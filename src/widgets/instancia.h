#pragma once

#include <memory>

// A dialog that a command creates into its global instance for as long as
// the command runs, and frees when the command returns (also on an error).
template <class T> class TInstancia {
public:
  template <class... Args>
  explicit TInstancia(T *&global, Args &&...args)
      : FGlobal(global), FDialogo(std::make_unique<T>(std::forward<Args>(args)...)) {
    FGlobal = FDialogo.get();
  }
  ~TInstancia() { FGlobal = nullptr; }
  TInstancia(const TInstancia &) = delete;
  TInstancia &operator=(const TInstancia &) = delete;

  T *operator->() const { return FDialogo.get(); }
  T *get() const { return FDialogo.get(); }

private:
  T *&FGlobal;
  std::unique_ptr<T> FDialogo;
};
