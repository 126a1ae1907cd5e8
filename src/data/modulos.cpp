#include "data/modulos.h"

#include "data/datamodule.h"
#include "data/oovalores.h"

void CreaModulosDatos() {
  DM = new TDM;
  DMValores = new TDMValores;
}

void LiberaModulosDatos() {
  delete DMValores;
  DMValores = nullptr;
  delete DM;
  DM = nullptr;
}
