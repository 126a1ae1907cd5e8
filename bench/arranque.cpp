#include "arranque.h"

#include "base/appsettings.h"
#include "base/utilesex.h"
#include "data/modulos.h"
#include "shell/aplicacion.h"
#include "shell/principal.h"
#include "widgets/cuadrodlg.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// Ends the process once the window has painted and the paint has reached
// the screen (the events queued behind it have run); nothing is torn down,
// which is not part of starting.
class TFinAlPintar : public QObject {
public:
  bool eventFilter(QObject *objeto, QEvent *evento) override {
    if (evento->type() == QEvent::Paint && !FVisto) {
      FVisto = true;
      QTimer::singleShot(0, [] { std::_Exit(0); });
    }
    return QObject::eventFilter(objeto, evento);
  }

private:
  bool FVisto = false;
};

} // namespace

int ArranqueTizaro(int &argc, char **argv, const QString &carpeta) {
  TAplicacion app(argc, argv);
  // A start-up that fails says why on the error output, and ends.
  FijaManejadorMensaje([](const TMensaje &m) -> quint16 {
    std::fprintf(stderr, "%s\n", qPrintable(m.Texto));
    return mrOk;
  });
  vConfigurations = new TConfigurations;
  vConfigurations->ConfigFilePath = carpeta + QStringLiteral("/tizaro.ini");
  vConfigurations->ResourcesPath = carpeta + QLatin1Char('/');
  frmPrincipal = new TfrmPrincipal;
  CreaModulosDatos();
  TFinAlPintar fin;
  frmPrincipal->installEventFilter(&fin);
  frmPrincipal->show();
  // Start-up failed (the message was shown): the event loop ends with 1.
  return app.exec();
}

int ArranqueVentanaVacia(int &argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow ventana;
  ventana.setFixedSize(780, 400);
  TFinAlPintar fin;
  ventana.installEventFilter(&fin);
  ventana.show();
  return app.exec();
}
