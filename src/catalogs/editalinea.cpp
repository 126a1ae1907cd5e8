#include "catalogs/editalinea.h"

#include "widgets/dialogo.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmEditaLinea *frmEditaLinea = nullptr;

TfrmEditaLinea::TfrmEditaLinea(QWidget *padre) : QDialog(padre) {
  setWindowTitle(QStringLiteral("Modificación"));
  ediLinea = new QLineEdit(this);
  ediLinea->setObjectName(QStringLiteral("ediLinea"));
  ediLinea->setMinimumWidth(300);
  auto *btnAceptar = CreaBoton(this, "btnAceptar", QStringLiteral("&Aceptar"),
                               QStringLiteral("Guardar cambios y salir"));
  btnAceptar->setDefault(true);
  auto *capa = new QHBoxLayout(this);
  capa->addWidget(ediLinea);
  capa->addWidget(btnAceptar);
  TamanoFijo(this);
  connect(btnAceptar, &QPushButton::clicked, this, &TfrmEditaLinea::btnAceptarClick);
}

void TfrmEditaLinea::showEvent(QShowEvent *evento) {
  QDialog::showEvent(evento);
  ediLinea->setMaxLength(Largo);
  ediLinea->setText(Texto);
  ediLinea->setFocus();
}

void TfrmEditaLinea::btnAceptarClick() {
  Texto = ediLinea->text();
  accept();
}
