/*
 * Replaces the program's message, file chooser and modal dialog handlers with scripted ones while
 * a recorder or script object lives. What is shown gets noted, then served from the front of a
 * queue or by a default; the destructors remove the handlers and fail the test over leftovers.
 */
#include "support/grabadora.h"

#include "support/controles.h"

#include <QAbstractButton>
#include <QTest>

namespace {

// Fails the running test function, unless it failed already.
void FallaAlFinal(const QString &motivo) {
  if (!QTest::currentTestFailed())
    QTest::qFail(qPrintable(motivo), __FILE__, __LINE__);
}

} // namespace

TGrabadora::TGrabadora() {
  FijaManejadorMensaje([this](const TMensaje &m) -> quint16 {
    Mensajes << m;
    // Runs after recording and before the queue is read, so the callback may still call Responde
    // for this very message.
    if (AlMostrar)
      AlMostrar(m);
    if (!FRespuestas.isEmpty())
      return FRespuestas.dequeue();
    return m.Botones.testFlag(mbOK) ? quint16(mrOk) : quint16(mrNo);
  });
  FijaManejadorArchivo([this](const TPideArchivo &pedido) {
    Pedidos << pedido;
    return FArchivos.isEmpty() ? QString() : FArchivos.dequeue();
  });
}

TGrabadora::~TGrabadora() {
  FijaManejadorMensaje({});
  FijaManejadorArchivo({});
  if (!FRespuestas.isEmpty() || !FArchivos.isEmpty())
    FallaAlFinal(QStringLiteral("%1 scripted answers to messages and %2 to file choosers were "
                                "never asked for")
                     .arg(FRespuestas.size())
                     .arg(FArchivos.size()));
}

QStringList TGrabadora::Textos() const {
  QStringList textos;
  for (const TMensaje &m : Mensajes)
    textos << m.Texto;
  return textos;
}

TGuionModal::TGuionModal() {
  FijaManejadorModal([this](QDialog *dlg) -> int {
    // Preset so that a step returning result() without closing the dialog reports a cancel.
    dlg->setResult(QDialog::Rejected);
    dlg->show();
    // A dialog whose loading failed closed as cancelled without appearing:
    // the user never saw it, so it takes no step.
    if (!dlg->isVisible())
      return dlg->result();
    Mostrados << QString::fromLatin1(dlg->metaObject()->className());
    if (FPasos.isEmpty()) {
      Inesperados << Mostrados.last();
      dlg->reject();
      return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a dialog opened inside this step gets the following
    // one.
    const Paso paso = FPasos.dequeue();
    const int resultado = paso(dlg);
    dlg->hide();
    return resultado;
  });
}

TGuionModal::~TGuionModal() {
  FijaManejadorModal({});
  if (!FPasos.isEmpty())
    FallaAlFinal(QStringLiteral("%1 steps of the script were never reached").arg(FPasos.size()));
  // If steps were left over too, that failure is the one reported: FallaAlFinal adds none after
  // it.
  if (!Inesperados.isEmpty())
    FallaAlFinal(QStringLiteral("Dialogs shown with no step for them: ") +
                 Inesperados.join(QStringLiteral(", ")));
}

TGuionModal &TGuionModal::Luego(Paso paso) {
  FPasos.enqueue(std::move(paso));
  return *this;
}

TGuionModal &TGuionModal::Pulsa(const QString &boton) {
  return Luego([boton](QDialog *dlg) {
    ::Pulsa(*dlg, qPrintable(boton));
    // The click is delivered synchronously, so result() already holds what the button's handler
    // set.
    return dlg->result();
  });
}

TGuionModal &TGuionModal::Cancela() {
  return Luego([](QDialog *dlg) {
    dlg->reject();
    return int(QDialog::Rejected);
  });
}
