#pragma once

#include <QDialog>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;

// The base of every dialog of the program.
//
// FormShow loads the dialog once per showing: when a command shows it, not
// when the window manager restores it from minimised (that would throw away
// what the user typed). FormShow and the other event overrides run inside
// the general error report, so an error leaves the dialog open as it was.
class TDialogo : public QDialog {
  Q_OBJECT

public:
  explicit TDialogo(QWidget *padre = nullptr);

  virtual void FormShow() {}

protected:
  void showEvent(QShowEvent *evento) override;
  void hideEvent(QHideEvent *evento) override;

  // A window of fixed size with a title bar, system menu, minimize and
  // close boxes.
  void TamanoFijo();

  // A push button named as the program refers to it, with its hint.
  QPushButton *CreaBoton(const char *nombre, const QString &caption,
                         const QString &hint = QString());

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
  bool FCargado = false;
};
