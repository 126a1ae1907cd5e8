/*
 * Checks that the progress window appears only once work has lasted a while, and disappears with
 * the object that drives it. Callbacks report the advance, sleeps let time pass, and the window is
 * looked up by name among the top-level widgets.
 */
#include "base/recursos.h"
#include "files/progreso.h"
#include "support/principal_prueba.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

class TstProgreso : public QObject {
  Q_OBJECT

  static QProgressDialog *Ventana() {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QProgressDialog *>(w);
          d && d->objectName() == QLatin1String("frmProgreso"))
        return d;
    return nullptr;
  }

private slots:
  // Quick work shows nothing; work that goes on shows its step and how
  // far it went, without a cancel button, and goes away with it.
  void ApareceSoloSiTarda() {
    {
      TProgreso progreso(nullptr, QStringLiteral("Copia de seguridad"));
      progreso.Fase(stProgresoComprimiendo);
      const TAvance avance = progreso.Avance();
      avance(10, 100);
      QVERIFY(!progreso.Mostrado());
      // The first report came at once and showed nothing; after this wait the next one must.
      QThread::msleep(450);
      avance(50, 100);
      QVERIFY(progreso.Mostrado());
      QProgressDialog *ventana = Ventana();
      QVERIFY(ventana && ventana->isVisible());
      QCOMPARE(ventana->labelText(), stProgresoComprimiendo);
      QCOMPARE(ventana->windowTitle(), QStringLiteral("Copia de seguridad"));
      // 50 of 100 is half, whatever maximum the window uses.
      QCOMPARE(ventana->value() * 2, ventana->maximum());
      QVERIFY(ventana->findChildren<QPushButton *>().isEmpty());
      QThread::msleep(60);
      progreso.Fase(stProgresoComprobando);
      progreso.Pulso()();
      QCOMPARE(ventana->labelText(), stProgresoComprobando);
    }
    QVERIFY(!Ventana());
  }
};

TIZARO_PRUEBA_MAIN(TstProgreso)
#include "tst_progreso.moc"
