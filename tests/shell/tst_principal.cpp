/*
 * Exercises the main window from start-up to its commands: labels, recorded messages, dialogs,
 * shortcut and enabled state. A typical test writes a session file naming a database, calls Inicia
 * or shows the window, then compares the labels, the message recorder and the data modules with
 * what that file should give. The configuration object and the data modules are reached through
 * globals, so init builds them anew and cleanup takes them down in the reverse order. The session
 * has to be written before the window starts, because starting is what reads it. Modal dialogs are
 * answered by a script queued beforehand, since the call that opens one returns only after it
 * closes.
 */
#include "base/appsettings.h"
#include "base/recursos.h"
#include "base/utilesex.h"
#include "data/datamodule.h"
#include "data/oovalores.h"
#include "shell/principal.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

// QtTest calls init before and cleanup after each test slot, and once per row for a slot with a
// _data partner, so no row sees the settings or files of the row before it.
class TstPrincipal : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;
  // Declared after the fixture: members are destroyed in reverse order, so the window goes before
  // the data it uses.
  std::unique_ptr<TfrmPrincipal> frm;

  // The session settings name the database at `ruta`.
  void Sesion(const QString &ruta) {
    // File names are appended to Carpeta() with no separator between them, so the folder string is
    // expected to end in one.
    QFile f(fx->Carpeta() + QStringLiteral("tizaro.cdr"));
    // QVERIFY returns from this helper only. A failure here marks the test as failed, yet the
    // caller carries on with its next line.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // WriteOnly empties the file first, so a second call replaces the earlier session instead of
    // adding to it. The file is flushed and closed when f goes out of scope, before the caller can
    // run Inicia.
    f.write("[Sesion]\nBD=" + ruta.toUtf8() + "\n");
  }

  QString Texto(const char *etiqueta) {
    // The name must be the object name of a label in the window, because the result of the search
    // is used directly.
    return frm->findChild<QLabel *>(QString::fromLatin1(etiqueta))->text();
  }

private slots:
  void init() {
    // The fixture comes first because the configuration paths below are built from its folder.
    fx = std::make_unique<TFixture>();
    vConfigurations = new TConfigurations;
    vConfigurations->ConfigFilePath = fx->Carpeta() + QStringLiteral("tizaro.ini");
    vConfigurations->ResourcesPath = fx->Carpeta();
    // The window comes last, so it lives only while both the fixture and the configuration exist.
    frm = std::make_unique<TfrmPrincipal>();
  }
  void cleanup() {
    frm.reset();
    delete vConfigurations;
    // Cleared as well as deleted, so that the global does not point at a freed object between
    // tests.
    vConfigurations = nullptr;
    fx.reset();
  }

  void InicioConUnaBaseValida() {
    // Linea1 and Linea3 are stored and Linea2 is left alone, so the test covers both a filled line
    // and an empty one.
    DMValores->SetTexto(TClave::Linea1, QStringLiteral("Unidad Educativa O'Higgins"));
    DMValores->SetTexto(TClave::Linea3, QStringLiteral("Gestión 2026"));
    Sesion(fx->RutaBD());
    QVERIFY(frm->Inicia());
    QCOMPARE(frm->windowTitle(), QStringLiteral("Tizaro - v1.1.0"));
    QCOMPARE(Texto("lblId1"), QStringLiteral("Unidad Educativa O'Higgins"));
    QCOMPARE(Texto("lblId2"), QString());
    QCOMPARE(Texto("lblId3"), QStringLiteral("Gestión 2026"));
    QCOMPARE(Texto("lblEstado"), QStringLiteral("Base de datos: ") + fx->RutaBD());
    // A normal start is silent: a single recorded message would fail here.
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(G_CONFIG_GRAL, fx->Carpeta() + QStringLiteral("tizaro.cdr"));
  }

  // The session settings live with the data modules: read at start-up,
  // read again when start-up runs again, freed with the modules.
  void ConfigConLosModulos() {
    Sesion(fx->RutaBD());
    QVERIFY(frm->Inicia());
    QCOMPARE(Config->BD(), fx->RutaBD());
    // A copy under another path has the same contents, so only the path reported by Config can
    // tell whether the session was read a second time.
    const QString otra = fx->Carpeta() + QStringLiteral("otra.db3");
    QVERIFY(QFile::copy(fx->RutaBD(), otra));
    Sesion(otra);
    QVERIFY(frm->Inicia());
    QCOMPARE(Config->BD(), otra);
    // The window and the fixture are released early to look at the global afterwards. The resets
    // in cleanup then act on empty pointers and do nothing.
    frm.reset();
    fx.reset();
    QVERIFY(!Config);
  }

  void SinSesionAbreElEjemplo() {
    // No session file is written here, so start-up has only the sample in the resources folder,
    // which init points at the fixture's folder.
    QVERIFY(QFile::copy(fx->RutaBD(), fx->Carpeta() + QStringLiteral("ejemplo.db3")));
    QVERIFY(frm->Inicia());
    QCOMPARE(DM->RutaBD(), fx->Carpeta() + QStringLiteral("ejemplo.db3"));
    // Falling back to the sample must not leave a session file behind, or the next start would no
    // longer count as one without a session.
    QVERIFY(!QFile::exists(fx->Carpeta() + QStringLiteral("tizaro.cdr")));
  }

  void ValoresPorDefecto_data() {
    QTest::addColumn<TClave>("clave");
    QTest::addColumn<QVariant>("guardado"); // invalid: no row
    QTest::addColumn<int>("esperado");
    QTest::addRow("%s missing", qPrintable(NombreClave(TClave::Periodos)))
        << TClave::Periodos << QVariant() << 3;
    // For this setting a stored 0 counts as absent and becomes 3, while a stored 5 is kept.
    // Compare the SoloNota row, where 0 must survive.
    QTest::addRow("%s 0", qPrintable(NombreClave(TClave::Periodos)))
        << TClave::Periodos << QVariant(0) << 3;
    QTest::addRow("%s kept", qPrintable(NombreClave(TClave::Periodos)))
        << TClave::Periodos << QVariant(5) << 5;
    QTest::addRow("%s missing", qPrintable(NombreClave(TClave::Gestion)))
        << TClave::Gestion << QVariant() << 2026;
    QTest::addRow("%s kept", qPrintable(NombreClave(TClave::Gestion)))
        << TClave::Gestion << QVariant(2025) << 2025;
    QTest::addRow("%s missing", qPrintable(NombreClave(TClave::Periodo)))
        << TClave::Periodo << QVariant() << 1;
    QTest::addRow("%s kept", qPrintable(NombreClave(TClave::Periodo)))
        << TClave::Periodo << QVariant(2) << 2;
    QTest::addRow("%s missing", qPrintable(NombreClave(TClave::SoloNota)))
        << TClave::SoloNota << QVariant() << 1;
    // The default is 1 but 0 is a valid answer, so a test for zero cannot stand in for a test for
    // a missing row.
    QTest::addRow("%s 0 is a choice", qPrintable(NombreClave(TClave::SoloNota)))
        << TClave::SoloNota << QVariant(0) << 0;
    QTest::addRow("%s missing", qPrintable(NombreClave(TClave::SumarNotas)))
        << TClave::SumarNotas << QVariant() << 0;
    QTest::addRow("%s kept", qPrintable(NombreClave(TClave::SumarNotas)))
        << TClave::SumarNotas << QVariant(1) << 1;
  }
  void ValoresPorDefecto() {
    QFETCH(TClave, clave);
    QFETCH(QVariant, guardado);
    QFETCH(int, esperado);
    // QVariant(0) is valid and does write a row; only a default-made QVariant leaves the row out.
    // That is what separates the "0" rows from the "missing" ones.
    if (guardado.isValid())
      DMValores->SetNumero(clave, guardado.toInt());
    Sesion(fx->RutaBD());
    QVERIFY(frm->Inicia());
    QCOMPARE(DMValores->GetNumero(clave), esperado);
    const QString nombre = NombreClave(clave);
    // One row exactly: a missing setting is inserted at start-up, and one already there is not
    // duplicated.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM valores WHERE Clave=?"), {nombre}), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Texto FROM valores WHERE Clave=?"), {nombre}),
             QVariant(QString()));
  }

  // A file made elsewhere, without the program's own tables, gets them at
  // start-up; one that cannot be written is left as it is.
  void TablasPropiasAlIniciar_data() {
    QTest::addColumn<bool>("soloLectura");
    QTest::newRow("writable") << false;
    QTest::newRow("read-only") << true;
  }
  void TablasPropiasAlIniciar() {
    QFETCH(bool, soloLectura);
    // Dropping the three tables makes the fixture's database look like one made elsewhere, while
    // its other tables stay.
    for (const char *tabla : {"marca", "tipoactividad", "tareatipo"})
      fx->Sql(QStringLiteral("DROP TABLE %1").arg(QLatin1String(tabla)));
    // Closed before the permissions change, so that Inicia opens the file afresh under the new
    // ones instead of going on with a writable connection.
    DM->CierraBD();
    if (soloLectura)
      QVERIFY(QFile::setPermissions(fx->RutaBD(), QFileDevice::ReadOwner));
    Sesion(fx->RutaBD());
    QVERIFY(frm->Inicia());
    QCOMPARE(DM->SoloLectura(), soloLectura);
    // All or nothing: 3 tables when the file is writable, 0 when it is read-only. The start
    // succeeds in both cases.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                     "('marca', 'tipoactividad', 'tareatipo')")),
             QVariant(soloLectura ? 0 : 3));
    QCOMPARE(DM->TablasPropias(), !soloLectura);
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
    // With empty contents the file is never created, which gives the "missing file" row its case.
    if (!contenido.isEmpty()) {
      QFile f(ruta);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(contenido);
    }
    Sesion(ruta);
    DM->CierraBD(); // at start-up nothing is open yet
    QVERIFY(!frm->Inicia());
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(fx->Grabadora.Mensajes[0].Texto.startsWith(mensaje));
    QVERIFY(fx->Grabadora.Mensajes[0].Texto.contains(ruta));
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    QCOMPARE(Texto("lblEstado"), QString());
    QVERIFY(!DM->Abierta());
    // SQLite by default creates a missing file when it opens it, so a failed start must also be
    // shown not to have left a new, empty database at the mistyped path.
    QCOMPARE(QFile::exists(ruta), !contenido.isEmpty());
  }

  // Shown on a database that cannot be opened, the window ends the program.
  void InicioFallidoTerminaElPrograma() {
    Sesion(fx->Carpeta() + QStringLiteral("no-existe.db3"));
    QEventLoop bucle;
    // A time limit for the test: if the window never ends the program, the loop stops after 5
    // seconds with 99, and the comparison with 1 fails instead of hanging.
    QTimer::singleShot(5000, &bucle, [&] { bucle.exit(99); });
    frm->show();
    // Showing the window is enough to run start-up. An application exit request also ends this
    // local loop and hands it the exit code, here 1.
    QCOMPARE(bucle.exec(), 1);
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(fx->Grabadora.Mensajes[0].Texto.startsWith(stErrorConexion));
  }

  // A resources path that names a missing folder (a USB stick not plugged
  // in) fails with its path; nothing is created there and the sample
  // database is not opened in place of the teacher's file.
  void CarpetaDeRecursosAusente() {
    const QString usb = fx->Carpeta() + QStringLiteral("usb/Colegio/");
    // Changed after init but before Inicia, and with no session file, so start-up looks for the
    // sample in this folder.
    vConfigurations->ResourcesPath = usb;
    QVERIFY(!frm->Inicia());
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY(fx->Grabadora.Mensajes[0].Texto.contains(usb + QStringLiteral("ejemplo.db3")));
    QVERIFY(fx->Grabadora.Mensajes[0].Texto.contains(stArchivoInexistente));
    // Checks the upper of the two missing folders, so creating either level would be noticed.
    QVERIFY(!QFileInfo::exists(fx->Carpeta() + QStringLiteral("usb")));
  }

  // With every setting in place, starting only reads: another program in
  // the middle of writing the file does not make it wait or fail.
  void InicioNoEsperaAOtroPrograma() {
    Sesion(fx->RutaBD());
    QVERIFY(frm->Inicia()); // writes the missing defaults
    // Connection names are global to the process; a fresh UUID cannot clash with the one the data
    // module uses.
    const QString otra = QUuid::createUuid().toString();
    {
      // The connection and its query live in an inner block because removeDatabase needs both gone
      // before it is called.
      QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), otra);
      bd.setDatabaseName(fx->RutaBD());
      QVERIFY(bd.open());
      QSqlQuery q(bd);
      // BEGIN IMMEDIATE takes the write lock at once. Other connections can still read, but a
      // write from one of them would have to wait for the lock.
      QVERIFY(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
      QVERIFY(q.prepare(QStringLiteral("UPDATE valores SET Texto='x' WHERE Clave=?")));
      q.addBindValue(NombreClave(TClave::Linea2));
      QVERIFY(q.exec());
      // Forgets what the first start recorded, so that the later check speaks only of the second.
      fx->Grabadora.Limpia();
      TfrmPrincipal segunda;
      QElapsedTimer reloj;
      reloj.start();
      QVERIFY(segunda.Inicia());
      // A start that tried to write would sit out the 200 ms wait before giving up, so anything
      // under 150 ms shows that it did not block on the lock.
      QVERIFY(reloj.elapsed() < 150); // the busy timeout is 200 ms
      QVERIFY(fx->Grabadora.Mensajes.isEmpty());
      // Releases the lock and discards the 'x' text, leaving the settings as they were.
      QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(otra);
  }

  // A file that cannot be written opens, says so in the status line, and
  // start-up writes nothing into it.
  void InicioSoloLectura() {
    // Takes away a setting that start-up would normally fill with 3, so that any write into the
    // copy would show as this row coming back.
    fx->Sql(QStringLiteral("DELETE FROM valores WHERE Clave=?"), {NombreClave(TClave::Periodos)});
    const QString ruta = fx->Carpeta() + QStringLiteral("copia.db3");
    QVERIFY(QFile::copy(fx->RutaBD(), ruta));
    // Only the copy loses its write permission; the fixture's own file stays as it was.
    QVERIFY(QFile::setPermissions(ruta, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup));
    Sesion(ruta);
    QVERIFY(frm->Inicia());
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(Texto("lblEstado"),
             QStringLiteral("Base de datos: ") + ruta + QStringLiteral(" (solo lectura)"));
    QVERIFY(!DMValores->Existe(TClave::Periodos));
  }

  void VentanaCentrada() {
    // Written before show, because showing the window is what starts it here.
    Sesion(fx->RutaBD());
    frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    const QPoint centro = frm->screen()->availableGeometry().center();
    // Horizontal and vertical distances are added: 2 and 2 pixels off still passes, 3 and 2 does
    // not.
    QVERIFY2((frm->geometry().center() - centro).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2")
                            .arg(frm->geometry().center().x())
                            .arg(frm->geometry().center().y())));
  }

  // The lines change at once after the configuration is saved, and stay
  // when it is cancelled.
  void ConfiguracionRefrescaLasLineas() {
    Sesion(fx->RutaBD());
    QVERIFY(frm->Inicia());
    TGuionModal guion;
    // The steps are used in order, one per dialog: the first ConfiguracionClick is accepted and
    // the second cancelled. The first text has accents, angle quotes and an apostrophe, which must
    // come through saving unchanged.
    guion
        .Luego([](QDialog *d) {
          Escribe(*d, "ediLinea1", QStringLiteral("Colegio «San José» d'Arequipa"));
          Pulsa(*d, "btnAceptar");
          return d->result();
        })
        .Luego([](QDialog *d) {
          Escribe(*d, "ediLinea1", QStringLiteral("descartado"));
          d->reject();
          return d->result();
        });
    frm->ConfiguracionClick();
    QCOMPARE(Texto("lblId1"), QStringLiteral("Colegio «San José» d'Arequipa"));
    frm->ConfiguracionClick();
    // Still the first text: "descartado" was typed into the dialog and then rejected.
    QCOMPARE(Texto("lblId1"), QStringLiteral("Colegio «San José» d'Arequipa"));
  }

  // The identification lines and the file's path are shown as they are,
  // never as markup.
  void TextosGuardadosSinMarcado_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("comparison signs") << "a<b y b>c";
    QTest::newRow("tags") << "<b>Ana</b>";
  }
  void TextosGuardadosSinMarcado() {
    QFETCH(QString, texto);
    for (TClave linea : {TClave::Linea1, TClave::Linea2, TClave::Linea3})
      DMValores->SetTexto(linea, texto);
    // The text becomes part of the path. In the "tags" row the slash of "</b>" splits it, giving a
    // folder "<b>Ana<" that holds the file "b>.db3".
    const QString ruta = fx->Carpeta() + texto + QStringLiteral(".db3");
    // Creates that extra folder when there is one; QFile::copy does not make folders itself.
    QVERIFY(QDir().mkpath(QFileInfo(ruta).absolutePath()));
    QVERIFY(QFile::copy(fx->RutaBD(), ruta));
    Sesion(ruta);
    QVERIFY(frm->Inicia());
    const QList<QPair<const char *, QString>> etiquetas = {
        {"lblId1", texto},
        {"lblId2", texto},
        {"lblId3", texto},
        {"lblEstado", QStringLiteral("Base de datos: ") + ruta}};
    for (const auto &[nombre, mostrado] : etiquetas) {
      const auto *etiqueta = frm->findChild<QLabel *>(QString::fromLatin1(nombre));
      // text() returns the stored string even when the label would render it as markup, so the
      // format has to be checked as well as the text.
      QCOMPARE(etiqueta->textFormat(), Qt::PlainText);
      QCOMPARE(etiqueta->text(), mostrado);
    }
  }

  // Every tool button's picture has the bar's size, and a greyed form that
  // differs from the normal one for a disabled command.
  void IconosDeLaBarra() {
    for (QToolButton *b : frm->findChildren<QToolButton *>()) {
      // Skips tool buttons that Qt makes for itself, such as a tool bar's extension button, which
      // do not carry this prefix.
      if (!b->objectName().startsWith(QLatin1String("btn")))
        continue;
      const QImage normal = b->icon().pixmap(32, 32, QIcon::Normal).toImage();
      const QImage gris = b->icon().pixmap(32, 32, QIcon::Disabled).toImage();
      // QIcon may return a pixmap smaller than asked but does not enlarge one, so a small picture
      // fails here. One side of 32 is enough: 32 by 20 passes.
      QVERIFY2(normal.width() == 32 || normal.height() == 32, qPrintable(b->objectName()));
      QVERIFY2(normal != gris, qPrintable(b->objectName()));
    }
  }

  void CtrlSCierraLaVentana() {
    Sesion(fx->RutaBD());
    frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    frm->activateWindow();
    // Shortcuts are delivered only to the active window, so the key press has to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(frm.get()));
    QTest::keyClick(frm.get(), Qt::Key_S, Qt::ControlModifier);
    // Polls instead of checking once, so a close that needs another turn of the event loop still
    // counts.
    QTRY_VERIFY(!frm->isVisible());
  }

  // The about box: the program's name, only a close box in its title
  // bar, and "&Aceptar" closes it.
  void AcercaDe() {
    TGuionModal guion;
    // This step runs while AcercaDeClick is still blocked inside the dialog.
    guion.Luego([](QDialog *d) {
      // The checks sit in their own void lambda because a failing QCOMPARE does a bare return,
      // which a lambda with a result cannot contain. A failure also leaves only this inner part,
      // so the button below is still pressed and the dialog closes.
      [&] {
        QCOMPARE(d->windowTitle(), QStringLiteral("Acerca de"));
        QVERIFY(d->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!d->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!d->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(Control<QLabel>(*d, "Label4")->text(), QStringLiteral("Tizaro"));
        QCOMPARE(Control<QLabel>(*d, "Label5")->text(), QStringLiteral("Vendaluz"));
        QVERIFY(!Control<QLabel>(*d, "Image1")->pixmap().isNull());
      }();
      Pulsa(*d, "btnAceptar");
      return d->result();
    });
    frm->AcercaDeClick();
    QCOMPARE(guion.Mostrados, QStringList{"TfrmAcercaDe"});
  }

  // Commands that are not built yet are disabled, never faked.
  void SoloLosComandosConstruidosEstanHabilitados() {
    QStringList habilitados;
    for (QAction *a : frm->findChildren<QAction *>()) {
      // Leaves out unnamed actions, separators and the entries that merely open a submenu, so that
      // what remains are commands.
      if (!a->objectName().isEmpty() && !a->isSeparator() && !a->menu() && a->isEnabled())
        habilitados << a->objectName();
    }
    for (QToolButton *b : frm->findChildren<QToolButton *>()) {
      if (b->objectName().startsWith(QLatin1String("btn")) && b->isEnabled())
        habilitados << b->objectName();
    }
    // findChildren follows the object tree, so the names are sorted to make the comparison
    // independent of it. Capitals sort before small letters, which puts the btn names last.
    habilitados.sort();
    // Enabling or disabling a command in the window means changing this list too, keeping it in
    // sorted order.
    QCOMPARE(habilitados, QStringList({"Abrir",
                                       "AcercaDe",
                                       "ActaEvaluacion1",
                                       "AnotacionEnHistorial1",
                                       "Asignaturas1",
                                       "Backup",
                                       "BoletinAnual1",
                                       "BoletinCalificaciones1",
                                       "Configuracion",
                                       "Contenido1",
                                       "CuadernoAnual1",
                                       "CuadernoNotas1",
                                       "Cursos1",
                                       "DetalleEvaluaciones1",
                                       "ExportarCalificaciones1",
                                       "Importacion1",
                                       "MenuItem5",
                                       "ModificacionAnotacion1",
                                       "ModificacionConsultaActividad",
                                       "ModificacionConsultaDatosAlumno",
                                       "NivelesCualitativos1",
                                       "NuevaActividad",
                                       "Nuevo",
                                       "NuevoAlumno",
                                       "NuevoAnioEscolar1",
                                       "ReglasAnio1",
                                       "ReporteHistorial1",
                                       "Restaura",
                                       "RevisionTareas1",
                                       "Salir",
                                       "TiposActividad1",
                                       "btnAbrir",
                                       "btnBackup",
                                       "btnBoletin",
                                       "btnConfiguracion",
                                       "btnCuaderno",
                                       "btnHistorial",
                                       "btnImprimeHistorial",
                                       "btnNotas",
                                       "btnSalir",
                                       "btnTarea"}));
  }
};

// The .moc file is included last because the Q_OBJECT class is defined in this .cpp and its
// meta-object code needs the full definition.
TIZARO_PRUEBA_MAIN(TstPrincipal)
#include "tst_principal.moc"
