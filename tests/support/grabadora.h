#pragma once

#include "shell/utiles.h"

#include <QDialog>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

// Records every message the program shows and answers it from a script.
// An unscripted box is answered with OK, or No when it asks a question.
class TGrabadora {
public:
  TGrabadora();
  ~TGrabadora();

  void Responde(quint16 codigo) { FRespuestas.enqueue(codigo); }
  QStringList Textos() const;
  void Limpia() { Mensajes.clear(); }

  QList<TMensaje> Mensajes;

private:
  QQueue<quint16> FRespuestas;
};

// Stands in for the user in front of modal dialogs: every dialog a command
// shows is handed, already shown, to the next step of the script, which
// works its controls and returns the dialog's result. A dialog shown with
// no step left is cancelled and recorded as unexpected.
class TGuionModal {
public:
  using Paso = std::function<int(QDialog *)>;

  TGuionModal();
  ~TGuionModal();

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
