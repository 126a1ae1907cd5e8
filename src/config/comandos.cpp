/*
 * Runs each dialog modally from a local object, which is destroyed when the command returns.
 */
#include "config/comandos.h"

#include "config/configuracion.h"
#include "config/reglasanio.h"
#include "widgets/cuadrodlg.h"

bool Configuracion(QWidget *padre) {
  TfrmConfiguracion dlg(padre);
  return EjecutaModal(&dlg) == QDialog::Accepted;
}

void ReglasAnio(QWidget *padre) {
  TfrmReglasAnio dlg(padre);
  EjecutaModal(&dlg);
}
