/*
 * Rebuilds a drop-down list from its entries without telling its listeners.
 */
#include "widgets/combos.h"

#include <QComboBox>
#include <QSignalBlocker>

void LlenaCombo(QComboBox *Combo, const TLista &lista) {
  const QSignalBlocker bloqueo(Combo);
  Combo->clear();
  for (const TItemLista &item : lista)
    Combo->addItem(item.Nombre, item.Codigo);
  // Qt selects the first item added to an empty list; this undoes it.
  Combo->setCurrentIndex(-1);
}
