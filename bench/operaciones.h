#pragma once

#include "generador.h"
#include "medida.h"

#include <QDialog>
#include <memory>
#include <vector>

// One thing a teacher does and waits for.
struct TOperacion {
  QString Nombre;
  TPasos Pasos;
  bool TrabajaConBD = true; // false: nothing to compare with the sqlite3 program
};

// The program's windows on the open database, driven as a teacher would:
// each dialog is shown (its loading and first paint), typed into, and
// saved with "&Aceptar", over the records of `objetivo`.
class TOperaciones {
public:
  explicit TOperaciones(const TObjetivo &objetivo);
  ~TOperaciones();
  const std::vector<TOperacion> &Lista() const { return FLista; }

private:
  template <class T> T *Crea();
  void Elegidores();
  void Editores();
  void Formularios();
  void Calificaciones();
  void Historial();

  TObjetivo FObjetivo;
  std::vector<std::unique_ptr<QDialog>> FDialogos;
  std::vector<TOperacion> FLista;
  int FVuelta = 0; // changes what each save writes
};

// Shows a dialog and lets it paint, as a command shows it.
void Muestra(QDialog *dlg);
void Oculta(QDialog *dlg);
