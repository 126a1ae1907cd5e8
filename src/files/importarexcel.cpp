/*
 * Runs the student import dialog modally, from a local object.
 */
#include "files/importarexcel.h"

#include "files/importarxls.h"
#include "widgets/cuadrodlg.h"

void ImportarDeExcel(QWidget *padre) {
  TfrmImportarXLS importar(padre);
  EjecutaModal(&importar);
}
