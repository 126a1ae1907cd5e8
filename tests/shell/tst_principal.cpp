#include "data/datamodule.h"
#include "data/oovalores.h"
#include "shell/appsettings.h"
#include "shell/principal.h"
#include "shell/recursos.h"
#include "shell/utilesex.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QAction>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

class TstPrincipal : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;
  std::unique_ptr<TfrmPrincipal> frm;

  // The session settings name the database at `ruta`.
  void Sesion(const QString &ruta) {
    QFile f(fx->Carpeta() + QStringLiteral("tizaro.cdr"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Sesion]\nBD=" + ruta.toUtf8() + "\n");
  }

  QString Texto(const char *etiqueta) {
    return frm->findChild<QLabel *>(QString::fromLatin1(etiqueta))->text();
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    vConfigurations = new TConfigurations;
    vConfigurations->ConfigFilePath = fx->Carpeta() + QStringLiteral("tizaro.ini");
    vConfigurations->ResourcesPath = fx->Carpeta();
    frm = std::make_unique<TfrmPrincipal>();
  }
  void cleanup() {
    frm.reset();
    delete vConfigurations;
    vConfigurations = nullptr;
    delete Config;
    Config = nullptr;
    fx.reset();
  }

  void InicioConUnaBaseValida() {
    DMValores->SetTexto(QStringLiteral("LINEA1"), QStringLiteral("Unidad Educativa O'Higgins"));
    DMValores->SetTexto(QStringLiteral("LINEA3"), QStringLiteral("Gestión 2026"));
    Sesion(fx->RutaBD());
    QVERIFY(frm->Inicia());
    QCOMPARE(frm->windowTitle(), QStringLiteral("Tizaro - v1.1.0"));
    QCOMPARE(Texto("lblId1"), QStringLiteral("Unidad Educativa O'Higgins"));
    QCOMPARE(Texto("lblId2"), QString());
    QCOMPARE(Texto("lblId3"), QStringLiteral("Gestión 2026"));
    QCOMPARE(Texto("lblEstado"), QStringLiteral("Base de datos: ") + fx->RutaBD());
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(G_CONFIG_GRAL, fx->Carpeta() + QStringLiteral("tizaro.cdr"));
  }

  void SinSesionAbreElEjemplo() {
    QVERIFY(QFile::copy(fx->RutaBD(), fx->Carpeta() + QStringLiteral("ejemplo.db3")));
    QVERIFY(frm->Inicia());
    QCOMPARE(DM->RutaBD(), fx->Carpeta() + QStringLiteral("ejemplo.db3"));
    QVERIFY(!QFile::exists(fx->Carpeta() + QStringLiteral("tizaro.cdr")));
  }

  void ValoresPorDefecto_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QVariant>("guardado"); // invalid: no row
    QTest::addColumn<int>("esperado");
    QTest::newRow("PERIODOS missing") << "PERIODOS" << QVariant() << 3;
    QTest::newRow("PERIODOS 0") << "PERIODOS" << QVariant(0) << 3;
    QTest::newRow("PERIODOS kept") << "PERIODOS" << QVariant(5) << 5;
    QTest::newRow("GESTION missing") << "GESTION" << QVariant() << 2026;
    QTest::newRow("GESTION kept") << "GESTION" << QVariant(2025) << 2025;
    QTest::newRow("PERIODO missing") << "PERIODO" << QVariant() << 1;
    QTest::newRow("PERIODO kept") << "PERIODO" << QVariant(2) << 2;
    QTest::newRow("SOLONOTA missing") << "SOLONOTA" << QVariant() << 1;
    QTest::newRow("SOLONOTA 0 is a choice") << "SOLONOTA" << QVariant(0) << 0;
    QTest::newRow("SUMARNOTAS missing") << "SUMARNOTAS" << QVariant() << 0;
    QTest::newRow("SUMARNOTAS kept") << "SUMARNOTAS" << QVariant(1) << 1;
  }
  void ValoresPorDefecto() {
    QFETCH(QString, clave);
    QFETCH(QVariant, guardado);
    QFETCH(int, esperado);
    if (guardado.isValid())
      DMValores->SetNumero(clave, guardado.toInt());
    Sesion(fx->RutaBD());
    QVERIFY(frm->Inicia());
    QCOMPARE(DMValores->GetNumero(clave), esperado);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM valores WHERE Clave=?"), {clave}), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Texto FROM valores WHERE Clave=?"), {clave}),
             QVariant(QString()));
  }

  void InicioFallido_data() {
    QTest::addColumn<QByteArray>("contenido"); // empty: no file at all
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("missing file") << QByteArray() << stErrorConexion;
    QTest::newRow("not a database") << QByteArray("hola\n") << stNoEsBDTizaro;
  }
  void InicioFallido() {
    QFETCH(QByteArray, contenido);
    QFETCH(QString, mensaje);
    const QString ruta = fx->Carpeta() + QStringLiteral("otra.db3");
    if (!contenido.isEmpty()) {
      QFile f(ruta);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(contenido);
    }
    Sesion(ruta);
    QVERIFY(!frm->Inicia());
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(fx->Grabadora.Mensajes[0].Texto.startsWith(mensaje));
    QCOMPARE(Texto("lblEstado"), QString());
    QVERIFY(!DM->Abierta());
    QCOMPARE(QFile::exists(ruta), !contenido.isEmpty());
  }

  // Shown on a database that cannot be opened, the window ends the program.
  void InicioFallidoTerminaElPrograma() {
    Sesion(fx->Carpeta() + QStringLiteral("no-existe.db3"));
    QEventLoop bucle;
    QTimer::singleShot(5000, &bucle, [&] { bucle.exit(99); });
    frm->show();
    QCOMPARE(bucle.exec(), 1);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stErrorConexion});
  }

  void CtrlSCierraLaVentana() {
    Sesion(fx->RutaBD());
    frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    frm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    QTest::keyClick(frm.get(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!frm->isVisible());
  }

  // Commands that are not built yet are disabled, never faked.
  void SoloLosComandosConstruidosEstanHabilitados() {
    QStringList habilitados;
    for (QAction *a : frm->findChildren<QAction *>()) {
      if (!a->objectName().isEmpty() && !a->isSeparator() && !a->menu() && a->isEnabled())
        habilitados << a->objectName();
    }
    for (QToolButton *b : frm->findChildren<QToolButton *>()) {
      if (b->objectName().startsWith(QLatin1String("btn")) && b->isEnabled())
        habilitados << b->objectName();
    }
    habilitados.sort();
    QCOMPARE(habilitados,
             QStringList({"Asignaturas1", "Cursos1", "MenuItem5", "ModificacionConsultaDatosAlumno",
                          "NuevoAlumno", "Salir", "btnSalir"}));
  }
};

TIZARO_PRUEBA_MAIN(TstPrincipal)
#include "tst_principal.moc"
