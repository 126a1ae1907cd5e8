/*
 * Checks how the two settings classes read and write their ini files, and when the sample database
 * is copied. The tests share one temporary folder, which init empties before each of them and also
 * sets as the database folder. Most write a file by hand, load it through TConfig or
 * TConfigurations, save it and look at the resulting text or load it again. The failure cases make
 * the write impossible or cut it short, and then check that what was on disk is unchanged.
 */
#include "base/appsettings.h"
#include "base/utilesex.h"
#include "support/archivos.h"
#include "support/principal_datos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// A file that is missing or cannot be opened gives an empty string, so a comparison with expected
// text fails instead of stopping the run.
QString Lee(const QString &ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TstAppSettings : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QString Ruta(const char *nombre) const { return dir.filePath(QString::fromLatin1(nombre)); }

private slots:
  void init() {
    QVERIFY(dir.isValid());
    // The slash is part of the value, because file names are appended to it directly, as in the
    // default database path checked below.
    G_CARPETA_BD = dir.path() + QLatin1Char('/');
    // The temporary folder lives as long as the test object, so it has to be emptied for each
    // test. This call removes the folder itself too, hence the mkpath after it.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
  }

  void SesionSinArchivoTomaLosValoresPorDefecto() {
    TConfig c(Ruta("tizaro.cdr"));
    c.LeerConfig();
    QCOMPARE(c.BD(), G_CARPETA_BD + QStringLiteral("ejemplo.db3"));
    QCOMPARE(c.Usuario(), QStringLiteral("Tizaro"));
    QCOMPARE(c.Host(), QStringLiteral("localhost"));
    QCOMPARE(c.Path(), QString());
    QCOMPARE(c.Password(), QString());
    QCOMPARE(c.Logo(), QString());
    QCOMPARE(c.AjustarLogo(), false);
    QCOMPARE(c.Ejecuciones(), 0);
    QVERIFY(!QFile::exists(Ruta("tizaro.cdr"))); // reading creates nothing
  }

  // The value counts as a number: 1 and 10 switch the option on, 0 switches it off, and text that
  // is no number, even "true", gives false.
  void AjustarLogo_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("esperado");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("10") << "10" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("true") << "true" << false;
    QTest::newRow("empty") << "" << false;
  }
  void AjustarLogo() {
    QFETCH(QString, valor);
    QFETCH(bool, esperado);
    Escribe(Ruta("tizaro.cdr"), "[Imagenes]\nAjustarLogo=" + valor.toUtf8() + "\n");
    TConfig c(Ruta("tizaro.cdr"));
    c.LeerConfig();
    QCOMPARE(c.AjustarLogo(), esperado);
  }

  void GrabarConservaValoresOrdenYClavesAjenas() {
    // The key Clave stands in two sections with different values, so a reader or writer that
    // ignored the section would mix them up. Extra and the section Propia are unknown to the
    // program and must survive the save.
    Escribe(Ruta("tizaro.cdr"), "; comentario del usuario\n"
                                "[Sesion]\n"
                                "Usuario=profe\n"
                                "Clave=s3cr=to\n"
                                "Extra=se conserva\n"
                                "BD=/datos/Año 2026.db3\n"
                                "[Otros]\n"
                                "Ejecuciones=12\n"
                                "[Propia]\n"
                                "Clave=valor\n");
    TConfig c(Ruta("tizaro.cdr"));
    c.LeerConfig();
    QCOMPARE(c.Password(), QStringLiteral("s3cr=to")); // "=" inside a value
    QCOMPARE(c.BD(), QStringLiteral("/datos/Año 2026.db3"));
    QCOMPARE(c.Ejecuciones(), 12);
    QVERIFY(c.GrabarConfig());

    const QString texto = Lee(Ruta("tizaro.cdr"));
    QVERIFY(texto.contains(QStringLiteral("Usuario=profe")));
    QVERIFY(texto.contains(QStringLiteral("Clave=s3cr=to")));
    QVERIFY(texto.contains(QStringLiteral("Extra=se conserva")));
    // The line break in the expected text proves that the key still stands directly under its own
    // section.
    QVERIFY(texto.contains(QStringLiteral("[Propia]\nClave=valor")));
    // This key was not in the file; saving adds it with its default.
    QVERIFY(texto.contains(QStringLiteral("AjustarLogo=0")));
    QVERIFY(texto.contains(QStringLiteral("Ejecuciones=12")));

    // A second object reads from disk, so the values compared have really gone through the file.
    TConfig otra(Ruta("tizaro.cdr"));
    otra.LeerConfig();
    QCOMPARE(otra.BD(), c.BD());
    QCOMPARE(otra.Usuario(), QStringLiteral("profe"));
  }

  void GrabarArchivoNuevoEnElOrdenDeLasClaves() {
    TConfig c(Ruta("tizaro.cdr"));
    c.LeerConfig();
    QVERIFY(c.GrabarConfig());
    const QString texto = Lee(Ruta("tizaro.cdr"));
    const QStringList claves = {"[Sesion]",       "Path=",   "Clave=",       "Usuario=Tizaro",
                                "Host=localhost", "BD=",     "[Imagenes]",   "Logo=",
                                "AjustarLogo=0",  "[Otros]", "Ejecuciones=0"};
    int desde = 0;
    for (const QString &clave : claves) {
      const int pos = texto.indexOf(clave, desde);
      QVERIFY2(pos >= 0, qPrintable(clave + QStringLiteral(" missing or out of order")));
      // Each search starts just after the beginning of the last match, which enforces the order.
      // "Logo=" is also found inside "AjustarLogo=0": if the Logo line were missing, the match
      // would fall there and the next search, starting past that point, would fail.
      desde = pos + 1;
    }
  }

  void ArchivoConBasura() {
    // The first BD stands under a header that is never closed, the second under a proper one; the
    // second has to be the result.
    Escribe(Ruta("tizaro.cdr"), "sin sección\n=sin clave\n[Sesion\nBD=/x/y.db3\n\x01\x02\n"
                                "[Sesion]\nHost\nBD=/otra/bd.db3\n");
    TConfig c(Ruta("tizaro.cdr"));
    c.LeerConfig();
    QCOMPARE(c.BD(), QStringLiteral("/otra/bd.db3"));
    // Host has no "=" in the file, so it counts as not given and the default stays.
    QCOMPARE(c.Host(), QStringLiteral("localhost"));
  }

  void GrabarSinPermisoNoRompe() {
    // A folder that cannot take the file (here a plain file stands in the
    // way, which stops even the superuser).
    Escribe(Ruta("estorbo"), "x");
    TConfig c(Ruta("estorbo") + QStringLiteral("/tizaro.cdr"));
    c.LeerConfig();
    QVERIFY(!c.GrabarConfig());
    // The file standing in the way must not be altered by the failed save.
    QCOMPARE(Lee(Ruta("estorbo")), QStringLiteral("x"));
  }

  void AplicacionIni() {
    // Only the default paths are checked on the fresh object. The file path is then moved to the
    // temporary folder, so that the test neither reads nor writes beside the program.
    TConfigurations conf;
    const QString exe = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    QCOMPARE(conf.ResourcesPath, exe);
    QCOMPARE(conf.ConfigFilePath, exe + QStringLiteral("tizaro.ini"));

    conf.ConfigFilePath = Ruta("tizaro.ini");
    conf.ReadFromFile();
    QCOMPARE(conf.ResourcesPath, exe);                  // missing file: the default
    conf.ResourcesPath = QStringLiteral("/srv/tizaro"); // used as given, no separator added
    QVERIFY(conf.Save());
    // Trimmed because only the content matters here, not the line break at the end.
    QCOMPARE(Lee(Ruta("tizaro.ini")).trimmed(),
             QStringLiteral("[UNIX]\nResourcesPath=/srv/tizaro"));

    Escribe(Ruta("tizaro.ini"), "[UNIX]\nResourcesPath=/otra/carpeta/\nOtra=1\n");
    conf.ReadFromFile();
    // The final slash is kept, just as none was added to the path saved before.
    QCOMPARE(conf.ResourcesPath, QStringLiteral("/otra/carpeta/"));
    QVERIFY(conf.Save());
    QVERIFY(Lee(Ruta("tizaro.ini")).contains(QStringLiteral("Otra=1")));
    // The ini file is a plain file, so a path below it cannot be created.
    conf.ConfigFilePath = Ruta("tizaro.ini/no"); // the destructor's save fails quietly
  }

  // A disk that fills up half-way through the write (here a limit on the size
  // of the files this process writes, which binds the superuser too): the
  // old file stays whole under its name and nothing is left beside it.
  void EscrituraFallidaConservaElArchivo() {
    // The 8000 letters alone exceed the limit of 4096 bytes set below, so rewriting this file in
    // full cannot succeed.
    const QByteArray antes =
        "[Sesion]\nBD=/datos/Año 2025.db3\n[Propia]\nNotas=" + QByteArray(8000, 'x') + "\n";
    Escribe(Ruta("tizaro.cdr"), antes);
    TConfig c(Ruta("tizaro.cdr"));
    c.LeerConfig();

    constexpr rlim_t LIMITE = 4096; // below what the new file needs
    rlimit anterior{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &anterior), 0);
    const auto senal = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
    // Only the soft limit is lowered. The hard limit stays as it was, which lets the process raise
    // the soft one again without special rights.
    rlimit limite = anterior;
    limite.rlim_cur = LIMITE;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    // The result is kept and checked after the limit and the signal are restored: a failing
    // QVERIFY returns at once and would leave both in force for the tests that follow.
    const bool grabado = c.GrabarConfig();
    setrlimit(RLIMIT_FSIZE, &anterior);
    std::signal(SIGXFSZ, senal);

    QVERIFY(!grabado);
    QFile archivo(Ruta("tizaro.cdr"));
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    // Compared as raw bytes, so a change in encoding or line ends would show as well.
    QCOMPARE(archivo.readAll(), antes);
    // Hidden files are listed too, so a temporary file whose name starts with a dot would be
    // noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("tizaro.cdr")});
  }

  // The sample database is copied only into the user's data folder of an
  // installed program, once; a resources path anywhere else (a USB stick
  // not plugged in) gets nothing created in it.
  void EjemploSoloEnLaCarpetaDelUsuario() {
    const QString programa = Ruta("programa");
    const QString usuario = Ruta("usuario/tizaro");
    QVERIFY(QDir().mkpath(programa));
    Escribe(programa + QStringLiteral("/ejemplo.db3"), "muestra");

    const QString usb = Ruta("usb/Colegio/");
    // The resources path is not the user's folder, so the call returns false and creates neither
    // of the two folders.
    QVERIFY(!CopiaEjemploInicial(programa, usuario, usb));
    QVERIFY(!QFileInfo::exists(usb));
    QVERIFY(!QFileInfo::exists(usuario));

    // Here the resources path is the user's folder, written with a final slash; the later call
    // leaves it out, and both forms must count as the same folder. The folder does not exist yet
    // and is created by the copy.
    QVERIFY(CopiaEjemploInicial(programa, usuario, usuario + QLatin1Char('/')));
    QCOMPARE(Lee(usuario + QStringLiteral("/ejemplo.db3")), QStringLiteral("muestra"));
    // Different content stands for the teacher's work, so that a second copy over it would be
    // seen.
    Escribe(usuario + QStringLiteral("/ejemplo.db3"), "notas del docente");
    QVERIFY(!CopiaEjemploInicial(programa, usuario, usuario)); // never over the teacher's copy
    QCOMPARE(Lee(usuario + QStringLiteral("/ejemplo.db3")), QStringLiteral("notas del docente"));
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstAppSettings)
#include "tst_appsettings.moc"
