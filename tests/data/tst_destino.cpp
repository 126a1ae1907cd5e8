// The files the program never writes over, whatever path names them: the
// open database, what SQLite keeps beside it, the program's own files; and
// every operation that writes a file refuses them itself.
#include "base/plantillareporte.h"
#include "base/recursos.h"
#include "base/utilesex.h"
#include "data/anioescolar.h"
#include "data/copiaseguridad.h"
#include "data/datamodule.h"
#include "data/destino.h"
#include "data/exportacion.h"
#include "support/archivos.h"
#include "support/fixturedatos.h"
#include "support/principal_datos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

// Each row names its case in words; Ruta turns them into a real path inside the fixture and
// Esperado turns the reason into the exact message due. Both tests share these words, so renaming
// a case means changing Ruta and the rows that use it.
class TstDestino : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixtureDatos> fx;
  // A folder apart from the database's own: a link made here shares neither folder nor file name
  // with the database, so comparing paths as text cannot recognise it.
  std::unique_ptr<QTemporaryDir> fuera;

  // The path a case names, made as it needs.
  QString Ruta(const QString &caso) {
    const QString bd = fx->RutaBD();
    const QString carpeta = fx->Carpeta();
    if (caso == QLatin1String("the database"))
      return bd;
    if (caso == QLatin1String("through ..")) {
      // "sub" has to exist for "sub/.." to lead anywhere in the file system. Names are appended to
      // carpeta without a separator, so Carpeta() must end in one.
      QDir().mkpath(carpeta + QStringLiteral("sub"));
      return carpeta + QStringLiteral("sub/../prueba.db3");
    }
    if (caso == QLatin1String("a link to it")) {
      const QString enlace = fuera->filePath(QStringLiteral("mis notas.db3"));
      QFile::link(bd, enlace);
      return enlace;
    }
    if (caso == QLatin1String("a hard link to it")) {
      // A hard link has no target to follow: its resolved path is still "otro nombre.db3", and
      // only the identity of the file gives it away. Hard links cannot cross file systems, so both
      // temporary folders must be on the same one.
      const QString enlace = fuera->filePath(QStringLiteral("otro nombre.db3"));
      ::link(QFile::encodeName(bd).constData(), QFile::encodeName(enlace).constData());
      return enlace;
    }
    if (caso == QLatin1String("its log"))
      return bd + QStringLiteral("-wal");
    if (caso == QLatin1String("its shared memory"))
      return bd + QStringLiteral("-shm");
    // No file exists under this name, so the refusal has to come from the name alone.
    if (caso == QLatin1String("its journal, not there"))
      return bd + QStringLiteral("-journal");
    // Expected to be refused even where the file system tells capitals apart, so the comparison of
    // names must ignore case.
    if (caso == QLatin1String("its journal, in capitals"))
      return carpeta + QStringLiteral("PRUEBA.DB3-JOURNAL");
    // The journal does not exist and cannot be resolved itself; only its folder can.
    // "carpeta/prueba.db3-journal" must be recognised by following the link "carpeta" and then
    // comparing the name.
    if (caso == QLatin1String("its journal, through a linked folder")) {
      const QString enlace = fuera->filePath(QStringLiteral("carpeta"));
      QFile::link(QDir(carpeta).absolutePath(), enlace);
      return enlace + QStringLiteral("/prueba.db3-journal");
    }
    if (caso == QLatin1String("the template archive"))
      return RutaPlantilla();
    if (caso == QLatin1String("the sample"))
      return carpeta + QStringLiteral("ejemplo.db3");
    if (caso == QLatin1String("the session settings"))
      return carpeta + QStringLiteral("tizaro.cdr");
    if (caso == QLatin1String("the settings beside the program"))
      return QCoreApplication::applicationDirPath() + QStringLiteral("/tizaro.ini");
    if (caso == QLatin1String("the program"))
      return QCoreApplication::applicationFilePath();
    if (caso == QLatin1String("a report template"))
      return QDir::current().filePath(QStringLiteral("Boletin.lrf"));
    // Not a name the program could know beforehand, and with its extension in capitals: templates
    // in the working folder have to be recognised by extension, not from a list.
    if (caso == QLatin1String("a school's own template"))
      return QDir::current().filePath(QStringLiteral("Nuestro Boletín.LRF"));
    if (caso == QLatin1String("an export beside the database"))
      return carpeta + QStringLiteral("prueba.db3.csv");
    // "-walter.csv" begins with "-wal", so a test by prefix would refuse this harmless export; the
    // whole suffix has to match.
    if (caso == QLatin1String("a name that only begins like the log"))
      return carpeta + QStringLiteral("prueba.db3-walter.csv");
    if (caso == QLatin1String("a template's name elsewhere"))
      return fuera->filePath(QStringLiteral("Boletin.lrf"));
    return QString();
  }

  QString Esperado(const QString &motivo, const QString &ruta) {
    // absoluteFilePath() does not follow links, so the message for "mis notas.db3" names the link
    // the user chose and not the database behind it.
    const QString nativa = QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath());
    if (motivo == QLatin1String("bd"))
      return stDestinoEsLaBD.arg(nativa);
    // Both values go in one arg() call, which replaces them in a single pass: a "%2" inside the
    // first path is not taken for a place marker.
    if (motivo == QLatin1String("parte"))
      return stDestinoEsDeLaBD.arg(nativa, fx->RutaBD());
    if (motivo == QLatin1String("programa"))
      return stDestinoEsDelPrograma.arg(nativa);
    // An empty reason stands for an allowed path, for which DestinoVedado returns an empty
    // message.
    return QString();
  }

private slots:
  // Qt Test runs this before each data row, so no row sees the links or folders another one made.
  void init() {
    fx = std::make_unique<TFixtureDatos>();
    fuera = std::make_unique<QTemporaryDir>();
    // The log and its index beside the file, as while a teacher works.
    fx->Sql(QStringLiteral("INSERT INTO curso (Nombre, Orden, Activo) VALUES ('1ro. A', 1, 'S')"));
  }
  void cleanup() {
    fuera.reset();
    fx.reset();
  }

  // Qt Test calls the _data functions before init(), when fx and fuera are still null. That is why
  // the rows carry words and the path is made later, in the test itself.
  void DestinoVedado_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo"); // "bd", "parte", "programa"; empty: may be written
    for (const char *caso : {"the database", "through ..", "a link to it", "a hard link to it"})
      QTest::newRow(caso) << caso << "bd";
    for (const char *caso : {"its log", "its shared memory", "its journal, not there",
                             "its journal, in capitals", "its journal, through a linked folder"})
      QTest::newRow(caso) << caso << "parte";
    for (const char *caso : {"the template archive", "the sample", "the session settings",
                             "the settings beside the program", "the program", "a report template",
                             "a school's own template"})
      QTest::newRow(caso) << caso << "programa";
    for (const char *caso : {"an export beside the database",
                             "a name that only begins like the log", "a template's name elsewhere"})
      QTest::newRow(caso) << caso << "";
  }
  void DestinoVedado() {
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    const QString ruta = Ruta(caso);
    // Stops a misspelt case, which Ruta answers with an empty string, before it can pass as a path
    // that may be written.
    QVERIFY(!ruta.isEmpty());
    // The "::" is needed: inside the class the plain name means this slot, which hides the
    // function under test.
    QCOMPARE(::DestinoVedado(ruta), Esperado(motivo, ruta));
  }

  // Each operation that writes a file refuses them on its own, before
  // anything is written: the database and its folder stay as they were.
  void LasOperacionesRehusan_data() {
    QTest::addColumn<QString>("operacion");
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("export over the database") << "exporta"
                                              << "the database"
                                              << "bd";
    QTest::newRow("export over a link to it") << "exporta"
                                              << "a link to it"
                                              << "bd";
    QTest::newRow("backup over the database") << "copia"
                                              << "the database"
                                              << "bd";
    QTest::newRow("backup as its journal") << "copia"
                                           << "its journal, not there"
                                           << "parte";
    QTest::newRow("new database as its journal") << "nueva"
                                                 << "its journal, not there"
                                                 << "parte";
    QTest::newRow("new year as its journal") << "anio"
                                             << "its journal, not there"
                                             << "parte";
    QTest::newRow("new year as the sample") << "anio"
                                            << "the sample"
                                            << "programa";
  }
  void LasOperacionesRehusan() {
    QFETCH(QString, operacion);
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    // Ruta may create links or folders, so it runs before the fingerprint and the list of names
    // are taken; what it makes is then not counted as a change.
    const QString ruta = Ruta(caso);
    const QByteArray huella = Huella(fx->RutaBD());
    const QStringList antes = Nombres(fx->Carpeta());
    try {
      if (operacion == QLatin1String("exporta")) {
        Exporta(TExportacion::Lee(1, 1), TFormatoExportacion::Csv, ruta);
      } else if (operacion == QLatin1String("copia")) {
        EscribeBackup(ruta, QStringLiteral("prueba.db3"));
      } else if (operacion == QLatin1String("nueva")) {
        DM->CreaBD(ruta);
      } else {
        TNuevoAnio datos;
        datos.Ruta = ruta;
        datos.Gestion = 2027;
        CreaNuevoAnio(datos);
      }
      // Reached only if the operation threw nothing. QFAIL returns from the test, so the checks
      // below run only after a refusal.
      QFAIL("the file was written");
    } catch (const ErrorBD &e) {
      // The whole text is compared because ErrorBD can have other causes: a failed read in
      // TExportacion::Lee would be caught here too, and must not count as a refusal.
      QCOMPARE(QString::fromUtf8(e.what()), Esperado(motivo, ruta));
    }
    QCOMPARE(Huella(fx->RutaBD()), huella);
    // Shows up a file created before the refusal, such as a new "prueba.db3-journal", which the
    // database's own fingerprint would miss.
    QCOMPARE(Nombres(fx->Carpeta()), antes);
    // A refused CreaBD or CreaNuevoAnio must also leave the same database open, not one half
    // switched to the new path.
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
  }
};

TIZARO_PRUEBA_DATOS_SIN_VENTANAS_MAIN(TstDestino)
#include "tst_destino.moc"
