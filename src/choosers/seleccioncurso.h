#pragma once

#include "widgets/seleccion.h"

// Chooses an active course; typing the start of a name jumps to it.
class TfrmSeleccionCurso : public TfrmSeleccion {
  Q_OBJECT

public:
  explicit TfrmSeleccionCurso(QWidget *padre = nullptr);

  qint32 CodCurso = 0; // the course chosen, after OK

protected:
  TSentencia Sentencia() override;
  void FijaCodigo(qint32 codigo) override { CodCurso = codigo; }
  void AvisaListaVacia() override;
};

extern TfrmSeleccionCurso *frmSeleccionCurso;
