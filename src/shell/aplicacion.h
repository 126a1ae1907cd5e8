#pragma once

#include <QApplication>
#include <QTranslator>

// The application object. Handlers and dialog events report their own
// errors (Protegido); an error that still reaches the event loop is shown
// here, as the last net, and the program goes on.
class TAplicacion : public QApplication {
public:
  TAplicacion(int &argc, char **argv);
  bool notify(QObject *receptor, QEvent *evento) override;

private:
  QTranslator FTraduccionQt;
};
