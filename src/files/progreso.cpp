#include "files/progreso.h"

#include <QApplication>
#include <QProgressDialog>

#include <limits>

namespace {
constexpr qint64 ESPERA_MS = 400;   // quicker work shows no window
constexpr qint64 INTERVALO_MS = 50; // how often the windows are painted
constexpr int ESCALA = 1000;
} // namespace

TProgreso::TProgreso(QWidget *padre, const QString &titulo)
    : FDialogo(std::make_unique<QProgressDialog>(padre)) {
  FDialogo->setObjectName(QStringLiteral("frmProgreso"));
  FDialogo->setWindowTitle(titulo);
  FDialogo->setWindowModality(Qt::ApplicationModal);
  FDialogo->setCancelButton(nullptr); // half a backup or restore is never left
  FDialogo->setAutoClose(false);
  FDialogo->setAutoReset(false);
  // Shown by Atiende alone, never by the dialog's own timer.
  FDialogo->setMinimumDuration(std::numeric_limits<int>::max());
  FDialogo->setMinimumWidth(360);
  FDialogo->hide();
  FDesde.start();
  FUltimo.start();
}

TProgreso::~TProgreso() = default;

void TProgreso::Fase(const QString &texto) {
  FDialogo->setLabelText(texto);
  FDialogo->setRange(0, 0); // no measure yet: the bar only moves
  Atiende(0);
}

void TProgreso::Oculta() {
  FDialogo->hide();
  FMostrado = false;
  FDesde.restart();
}

TAvance TProgreso::Avance() {
  return [this](quint64 hecho, quint64 total) {
    if (FDialogo->maximum() != ESCALA)
      FDialogo->setRange(0, ESCALA);
    Atiende(total == 0 ? 0 : int(hecho * ESCALA / total));
  };
}

TPulso TProgreso::Pulso() {
  return [this] { Atiende(0); };
}

void TProgreso::Atiende(int valor) {
  if (FUltimo.elapsed() < INTERVALO_MS)
    return;
  FUltimo.restart();
  if (!FMostrado && FDesde.elapsed() >= ESPERA_MS) {
    FDialogo->show();
    FMostrado = true;
  }
  if (FMostrado)
    FDialogo->setValue(valor);
  // Painting and the window system only: the teacher's input waits, so
  // nothing else runs while the file is being replaced.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
