#pragma once

#include "widgets/dialogo.h"

// The about box: the program's picture, name and credits.
class TfrmAcercaDe : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmAcercaDe(QWidget *padre = nullptr);
};
