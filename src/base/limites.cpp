/*
 * Keeps one shared, replaceable set of limits.
 */
#include "base/limites.h"

namespace {
TLimites &Vigentes() {
  // Built on first call, holding the defaults.
  static TLimites limites;
  return limites;
}
} // namespace

const TLimites &Limites() { return Vigentes(); }

void FijaLimites(const TLimites &limites) { Vigentes() = limites; }
