#pragma once

#include "data/calculo.h"
#include "data/datamodule.h"

#include <vector>

// A level of the qualitative scale as kept, with its code.
struct TNivelGuardado {
  qint32 CodNivel = 0;
  TNivelCualitativo Nivel;
};

// The qualitative scale (table `nivelcualitativo`, the program's own):
// the word for the grades from each level's Desde up to the next level's.
// A file that keeps none (one made elsewhere, or a new one) prints the
// Spanish levels fitted to its scale (NivelesPorDefecto), which follow the
// scale when it changes.
class TDMNivel {
public:
  // The levels kept, ascending by Desde; empty when there are none.
  std::vector<TNivelGuardado> GetTabla();
  // Returns the new level's code.
  qint32 Insert(const TNivelCualitativo &Nivel);
  void Update(qint32 CodNivel, const TNivelCualitativo &Nivel);
  void Delete(qint32 CodNivel);
};

extern TDMNivel *DMNivel;
