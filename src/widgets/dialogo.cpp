#include "widgets/dialogo.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>

void TamanoFijo(QDialog *dlg) {
  dlg->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                      Qt::WindowCloseButtonHint);
  if (dlg->layout())
    dlg->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton *CreaBoton(QWidget *padre, const char *nombre, const QString &caption,
                       const QString &hint) {
  auto *boton = new QPushButton(caption, padre);
  boton->setObjectName(QString::fromLatin1(nombre));
  boton->setToolTip(hint);
  boton->setAutoDefault(false);
  return boton;
}

TPanelBotones CreaPanelBotones(QDialog *dlg, const QString &captionAceptar) {
  TPanelBotones panel{new QHBoxLayout, nullptr, nullptr};
  panel.btnAceptar =
      CreaBoton(dlg, "btnAceptar", captionAceptar, QStringLiteral("Guardar cambios y salir"));
  panel.btnSalir = CreaBoton(dlg, "btnSalir", QStringLiteral("Cancelar"),
                             QStringLiteral("Cancelar la operación"));
  // QDialog presses nothing on Escape by itself: it rejects, which is what
  // "Cancelar" does.
  QObject::connect(panel.btnSalir, &QPushButton::clicked, dlg, &QDialog::reject);
  panel.capa->addStretch();
  panel.capa->addWidget(panel.btnAceptar);
  panel.capa->addWidget(panel.btnSalir);
  return panel;
}
