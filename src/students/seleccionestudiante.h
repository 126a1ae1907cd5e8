#pragma once

#include "widgets/seleccion.h"

// Chooses an active student of the course CodCurso; typing the start of a
// name (surnames first) jumps to it.
class TfrmSeleccionEstudiante : public TfrmSeleccion {
  Q_OBJECT

public:
  explicit TfrmSeleccionEstudiante(QWidget *padre = nullptr);

  qint32 CodCurso = 0;      // set by the caller before every showing
  qint32 CodEstudiante = 0; // the student chosen, after OK

protected:
  TSentencia Sentencia() override;
  void FijaCodigo(qint32 codigo) override { CodEstudiante = codigo; }
  void AvisaListaVacia() override;
};

extern TfrmSeleccionEstudiante *frmSeleccionEstudiante;
