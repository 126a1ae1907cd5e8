#pragma once

#include "widgets/seleccion.h"

#include <functional>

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

// The walk of the commands that work on one student at a time: the course
// chooser, then the student chooser on the course chosen, and `accion` for
// every student chosen, after which the student chooser comes back.
// Cancelling the student chooser (or an empty course) goes back to the
// course chooser; cancelling that one (or an empty list of courses) ends
// the walk. Both choosers are the shared instances while it runs, and go
// with it, also when an error escapes `accion`.
void RecorreEstudiantes(QWidget *padre, const std::function<void(qint32 CodEstudiante)> &accion);
