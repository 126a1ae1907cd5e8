#pragma once

#include "data/datamodule.h"

class QComboBox;

// Empties the drop-down list, then adds one item per entry: its name,
// carrying its code as the item's value. No item is selected afterwards,
// and the list's change signals stay quiet while it is filled.
void LlenaCombo(QComboBox *Combo, const TLista &lista);
