/*
 * Passes one text in and out through Texto: the caller sets Largo and Texto, runs the dialog, and
 * reads Texto back if it was accepted.
 */
#include "catalogs/editalinea.h"

#include "widgets/errores.h"
#include "widgets/limitetexto.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmEditaLinea *frmEditaLinea = nullptr;

TfrmEditaLinea::TfrmEditaLinea(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(QStringLiteral("Modificación"));
  ediLinea = new QLineEdit(this);
  ediLinea->setObjectName(QStringLiteral("ediLinea"));
  ediLinea->setMinimumWidth(300);
  ediLinea->setAccessibleName(QStringLiteral("Nombre"));
  auto *btnAceptar = CreaBoton("btnAceptar", QStringLiteral("&Aceptar"),
                               QStringLiteral("Guardar cambios y salir"));
  btnAceptar->setDefault(true);
  auto *capa = new QHBoxLayout(this);
  capa->addWidget(ediLinea);
  capa->addWidget(btnAceptar);
  TamanoFijo();
  Conecta(btnAceptar, &QPushButton::clicked, this, &TfrmEditaLinea::btnAceptarClick);
}

// Largo is applied here rather than in the constructor because the caller sets it after creating
// the dialog.
void TfrmEditaLinea::FormShow() {
  LimitaTexto(ediLinea, Largo);
  ediLinea->setText(Texto);
  ediLinea->setFocus();
}

void TfrmEditaLinea::btnAceptarClick() {
  // Only accepting changes Texto; after a cancel it still holds the caller's value.
  Texto = ediLinea->text();
  accept();
}
