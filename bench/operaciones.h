#pragma once

#include "generador.h"
#include "medida.h"

#include <QDialog>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// One thing a teacher does and waits for.
struct TOperacion {
  QString Nombre;
  TPasos Pasos;
  bool TrabajaConBD = true; // false: nothing to compare with the sqlite3 program
  // Work of the floor beside the database's, timed on its own and added to
  // it (the PDF of a report written with no database).
  TPasos PisoSinBD = {};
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
  void Reportes();
  void ActaXlsx();
  void NuevoAnio();
  void Importacion();
  void Cuaderno();
  void Exportacion();

  TObjetivo FObjetivo;
  std::vector<std::unique_ptr<QDialog>> FDialogos;
  std::vector<TOperacion> FLista;
  int FVuelta = 0; // changes what each save writes
  QTemporaryDir FTemporal;
};

// Shows a dialog and lets it paint, as a command shows it.
void Muestra(QDialog *dlg);
void Oculta(QDialog *dlg);
