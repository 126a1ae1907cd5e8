#pragma once

#include <QApplication>
#include <QTranslator>

// The application object. Errors that no handler catches end up here: they
// are shown in an error box and the program goes on, with the dialog that
// raised them still open as it was.
class TAplicacion : public QApplication {
public:
  TAplicacion(int &argc, char **argv);
  bool notify(QObject *receptor, QEvent *evento) override;

  static void ReportaError(const QString &mensaje);

private:
  QTranslator FTraduccionQt;
};
