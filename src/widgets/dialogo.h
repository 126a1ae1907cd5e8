#pragma once

#include <QDialog>

#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The base of every dialog of the program.
//
// FormShow loads the dialog once per showing, before it appears: when a
// command shows it, not when the window manager restores it from minimised
// (that would throw away what the user typed). A showing whose FormShow
// fails never appears: the error is reported and the dialog closes as
// cancelled, so a dialog reused by a command loop can never show, and
// save, what an earlier showing left in its controls. The other event
// overrides run inside the general error report too; an error there leaves
// the dialog open as it was.
class TDialogo : public QDialog {
  Q_OBJECT

public:
  explicit TDialogo(QWidget *padre = nullptr);

  virtual void FormShow() {}

  void setVisible(bool visible) override;
  int exec() override;

protected:
  void hideEvent(QHideEvent *evento) override;

  // A window of fixed size with a title bar, system menu, minimize and
  // close boxes.
  void TamanoFijo();
  // Only a close box in the title bar (and the system menu): no box to
  // minimise or maximise the window, fixed in size or not.
  void SoloCierre();

  // A push button named as the program refers to it, with its hint.
  QPushButton *CreaBoton(const char *nombre, const QString &caption,
                         const QString &hint = QString());

  // The label of a field, which names it for screen readers and takes the
  // focus to it with its shortcut.
  QLabel *Rotulo(const QString &texto, QWidget *campo);

  // The bottom row: the dialog's own buttons at the left (added to `capa`
  // by the caller), "&Aceptar" (hint "Guardar cambios y salir") and
  // "Cancelar" (hint "Cancelar la operación", also Escape; closes with the
  // cancel result) at the right.
  struct TPanelBotones {
    QHBoxLayout *capa;
    QPushButton *btnAceptar;
    QPushButton *btnSalir;
  };
  TPanelBotones CreaPanelBotones(const QString &captionAceptar = QStringLiteral("&Aceptar"));

  // One check of DatosValidos: when it fails, its message and the control
  // that gets the focus.
  struct TPrueba {
    bool Falla;
    const QString &Mensaje;
    QWidget *Foco;
  };
  // Tests the checks in order; the first that fails shows its message as an
  // error with OK and moves the focus. True when none fails.
  static bool Comprueba(std::initializer_list<TPrueba> pruebas);

private:
  // Runs FormShow for a new showing; false (and the dialog closed as
  // cancelled) when it failed.
  bool Carga();
  bool FCargado = false;
};
