// The build step that makes the template archive and the sample database.
#include "base/utiles.h"
#include "data/datamodule.h"
#include "data/ooestudiante.h"
#include "data/oovalores.h"
#include "rutas_prueba.h"
#include "support/entradaszip.h"
#include "support/fixturedatos.h"
#include "support/principal_datos.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Runs the real tizaro_mkdata from the build folder, which must be built before these tests.
class TstPlantilla : public QObject {
  Q_OBJECT

  static int MkData(const QString &carpeta) {
    // Waits for the program to end and returns its exit code, or a negative number if it could not
    // start or crashed, so comparing with 0 covers those too.
    return QProcess::execute(
        QStringLiteral(TIZARO_DIR_BUILD "/tizaro_mkdata"),
        {carpeta, QStringLiteral(TIZARO_DIR_FUENTES "/resources/ejemplo.sql")});
  }

private slots:
  void ArchivoPlantillaYEjemplo() {
    QTemporaryDir dir;
    QCOMPARE(MkData(dir.path()), 0);
    QCOMPARE(NombresZip(dir.filePath(QStringLiteral("datos.paq"))), QStringList{"Bd.bd"});

    // AbreBD points this connection at another file, so fx.Dato reads whichever was opened last.
    // Declared after dir, it is destroyed before the folder is removed.
    TFixtureDatos fx; // the connection
    const QString plantilla = dir.filePath(QStringLiteral("plantilla"));
    Descomprimir(dir.filePath(QStringLiteral("datos.paq")), plantilla);
    QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(plantilla + QStringLiteral("/Bd.bd")));
    // The template has its tables and settings but no courses.
    QCOMPARE(fx.Dato(QStringLiteral("SELECT COUNT(*) FROM curso")).toInt(), 0);
    QCOMPARE(DMValores->GetNumero(TClave::NotaMaxima), 100);

    QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(dir.filePath(QStringLiteral("ejemplo.db3"))));
    QVERIFY(DMEstudiante->Cantidad() >= 50);
    QVERIFY(fx.Dato(QStringLiteral("SELECT COUNT(*) FROM evaluacion")).toInt() > 1000);
    QVERIFY(!DMValores->GetTexto(TClave::Linea1).isEmpty());
  }

  // A rebuild never replaces the teacher's sample database.
  void EjemploExistenteNoSeReemplaza() {
    QTemporaryDir dir;
    QFile ejemplo(dir.filePath(QStringLiteral("ejemplo.db3")));
    QVERIFY(ejemplo.open(QIODevice::WriteOnly));
    // Not a database at all, so any rewriting would show in the bytes.
    ejemplo.write("datos del docente");
    ejemplo.close();
    // A sample already there is no error, and the archive is still made.
    QCOMPARE(MkData(dir.path()), 0);
    QVERIFY(ejemplo.open(QIODevice::ReadOnly));
    QCOMPARE(ejemplo.readAll(), QByteArray("datos del docente"));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("datos.paq"))));
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstPlantilla)
#include "tst_plantilla.moc"
