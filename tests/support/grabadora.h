#pragma once

#include "widgets/cuadrodlg.h"

#include <QDialog>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

// Records every message the program shows and answers it from a script,
// and answers the file and folder choosers from a script too. An
// unscripted box is answered with OK, or No when it asks a question; an
// unscripted chooser is cancelled. A scripted answer left unused fails the
// test when the recorder goes away.
class TGrabadora {
public:
  TGrabadora();
  ~TGrabadora();
  TGrabadora(const TGrabadora &) = delete;
  TGrabadora &operator=(const TGrabadora &) = delete;

  void Responde(quint16 codigo) { FRespuestas.enqueue(codigo); }
  // The next file or folder chooser returns `ruta` (empty: cancelled).
  void RespondeArchivo(const QString &ruta) { FArchivos.enqueue(ruta); }
  QStringList Textos() const;
  void Limpia() { Mensajes.clear(); }

  QList<TMensaje> Mensajes;
  QList<TPideArchivo> Pedidos; // the choosers shown
  // Runs when a message is shown, before it is answered (what happens in
  // the world while the teacher reads it).
  std::function<void(const TMensaje &)> AlMostrar;

private:
  QQueue<quint16> FRespuestas;
  QQueue<QString> FArchivos;
};

// Stands in for the user in front of modal dialogs: every dialog a command
// shows is handed, already shown, to the next step of the script, which
// works its controls and returns the dialog's result. A dialog whose
// loading failed never appears and takes no step. A dialog shown with
// no step left is cancelled and recorded as unexpected; that, or a step
// left unused, fails the test when the script goes away.
class TGuionModal {
public:
  using Paso = std::function<int(QDialog *)>;

  TGuionModal();
  ~TGuionModal();
  TGuionModal(const TGuionModal &) = delete;
  TGuionModal &operator=(const TGuionModal &) = delete;

  TGuionModal &Luego(Paso paso);
  // Convenience: press the dialog's own button of that name.
  TGuionModal &Pulsa(const QString &boton);
  TGuionModal &Cancela();

  int Pendientes() const { return int(FPasos.size()); }
  QStringList Mostrados; // class names, in the order shown
  QStringList Inesperados;

private:
  QQueue<Paso> FPasos;
};
