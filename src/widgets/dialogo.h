#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

// A window of fixed size with a title bar, system menu, minimize and close
// boxes.
void TamanoFijo(QDialog *dlg);

// A push button named as the program refers to it, with its hint.
QPushButton *CreaBoton(QWidget *padre, const char *nombre, const QString &caption,
                       const QString &hint = QString());

// The bottom row of a dialog: "&Aceptar" (hint "Guardar cambios y salir")
// and "Cancelar" (hint "Cancelar la operación", pressed by Escape, closes
// with the cancel result), at the right. Buttons of the dialog's own can be
// added at the left of the returned layout.
struct TPanelBotones {
  QHBoxLayout *capa;
  QPushButton *btnAceptar;
  QPushButton *btnSalir;
};
TPanelBotones CreaPanelBotones(QDialog *dlg,
                               const QString &captionAceptar = QStringLiteral("&Aceptar"));
