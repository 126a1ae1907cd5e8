#include "support/grabadora.h"

#include "support/controles.h"

#include <QAbstractButton>
#include <QTest>

TGrabadora::TGrabadora() {
  FijaManejadorMensaje([this](const TMensaje &m) -> quint16 {
    Mensajes << m;
    if (!FRespuestas.isEmpty())
      return FRespuestas.dequeue();
    return m.Botones.testFlag(mbOK) ? quint16(mrOk) : quint16(mrNo);
  });
}

TGrabadora::~TGrabadora() { FijaManejadorMensaje({}); }

QStringList TGrabadora::Textos() const {
  QStringList textos;
  for (const TMensaje &m : Mensajes)
    textos << m.Texto;
  return textos;
}

TGuionModal::TGuionModal() {
  FijaManejadorModal([this](QDialog *dlg) -> int {
    Mostrados << QString::fromLatin1(dlg->metaObject()->className());
    dlg->setResult(QDialog::Rejected);
    dlg->show();
    if (FPasos.isEmpty()) {
      Inesperados << Mostrados.last();
      dlg->reject();
      return QDialog::Rejected;
    }
    const Paso paso = FPasos.dequeue();
    const int resultado = paso(dlg);
    dlg->hide();
    return resultado;
  });
}

TGuionModal::~TGuionModal() { FijaManejadorModal({}); }

TGuionModal &TGuionModal::Luego(Paso paso) {
  FPasos.enqueue(std::move(paso));
  return *this;
}

TGuionModal &TGuionModal::Pulsa(const QString &boton) {
  return Luego([boton](QDialog *dlg) {
    ::Pulsa(*dlg, qPrintable(boton));
    return dlg->result();
  });
}

TGuionModal &TGuionModal::Cancela() {
  return Luego([](QDialog *dlg) {
    dlg->reject();
    return int(QDialog::Rejected);
  });
}
