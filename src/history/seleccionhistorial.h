#pragma once

#include "widgets/seleccion.h"

// Chooses one of the observations a history search found, listed in the
// search's own order.
class TfrmSeleccionHistorial : public TfrmSeleccion {
  Q_OBJECT

public:
  explicit TfrmSeleccionHistorial(QWidget *padre = nullptr);

  TSentencia CadenaSQL;     // set by the caller: the search, with its values
  qint32 CodHistorial2 = 0; // the observation chosen, after OK

protected:
  TSentencia Sentencia() override { return CadenaSQL; }
  void FijaCodigo(qint32 codigo) override { CodHistorial2 = codigo; }
};
