#include "widgets/dialogo.h"

#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

TDialogo::TDialogo(QWidget *padre) : QDialog(padre) {}

bool TDialogo::Carga() {
  if (FCargado)
    return true;
  setResult(QDialog::Rejected);
  if (!Protegido([this] { FormShow(); })) {
    done(QDialog::Rejected);
    return false;
  }
  FCargado = true;
  return true;
}

// Restoring from minimised shows the window without calling setVisible, so
// only a showing asked for by the program loads.
void TDialogo::setVisible(bool visible) {
  if (visible && !isVisible() && !Carga())
    return;
  QDialog::setVisible(visible);
}

int TDialogo::exec() {
  if (!Carga())
    return QDialog::Rejected;
  return QDialog::exec();
}

void TDialogo::hideEvent(QHideEvent *evento) {
  QDialog::hideEvent(evento);
  if (evento->spontaneous())
    return; // minimised: the same showing goes on
  FCargado = false;
  // Give the activation back to the window below once the dialog is gone
  // and no other one took its place (a chooser that closes right after a
  // message box would otherwise leave the main window inactive).
  if (QWidget *padre = parentWidget()) {
    QPointer<QWidget> ventana = padre->window();
    QTimer::singleShot(0, ventana, [ventana] {
      if (ventana && ventana->isVisible() && !QApplication::activeWindow() &&
          !QApplication::activeModalWidget())
        ventana->activateWindow();
    });
  }
}

void TDialogo::TamanoFijo() {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  if (layout())
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TDialogo::SoloCierre() {
  setWindowFlags((windowFlags() & ~Qt::WindowMinMaxButtonsHint) | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

QLabel *TDialogo::Rotulo(const QString &texto, QWidget *campo) {
  auto *rotulo = new QLabel(texto, this);
  rotulo->setBuddy(campo);
  return rotulo;
}

QPushButton *TDialogo::CreaBoton(const char *nombre, const QString &caption, const QString &hint) {
  auto *boton = new QPushButton(caption, this);
  boton->setObjectName(QString::fromLatin1(nombre));
  boton->setToolTip(hint);
  boton->setAutoDefault(false);
  return boton;
}

TDialogo::TPanelBotones TDialogo::CreaPanelBotones(const QString &captionAceptar) {
  auto *caja = new QDialogButtonBox(this);
  TPanelBotones panel{new QHBoxLayout,
                      caja->addButton(captionAceptar, QDialogButtonBox::AcceptRole),
                      caja->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)};
  panel.btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
  panel.btnAceptar->setToolTip(QStringLiteral("Guardar cambios y salir"));
  panel.btnSalir->setObjectName(QStringLiteral("btnSalir"));
  panel.btnSalir->setToolTip(QStringLiteral("Cancelar la operación"));
  // "&Aceptar" runs the dialog's own handler, never a bare accept().
  connect(caja, &QDialogButtonBox::rejected, this, &QDialog::reject);
  panel.capa->addStretch();
  panel.capa->addWidget(caja);
  return panel;
}

bool TDialogo::Comprueba(std::initializer_list<TPrueba> pruebas) {
  for (const TPrueba &p : pruebas) {
    if (p.Falla) {
      CuadroDlg(p.Mensaje, mtError, mbOK, 0);
      p.Foco->setFocus();
      return false;
    }
  }
  return true;
}
