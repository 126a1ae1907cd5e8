/*
 * Exercises date texts for SQL and for display, IIF, the settable clock, and the packing and
 * unpacking of ZIP archives. The date tests take their cases from the _data function that QtTest
 * runs before them. The archive tests work in a QTemporaryDir that is removed when the test ends.
 * Comprimir names entries by file name alone, so entries with paths or link attributes are written
 * straight through QuaZip before Descomprimir gets them. The default locale and the clock are
 * shared by the whole process, so the tests that change them set them back for those that follow.
 */
#include "shell/utiles.h"
#include "support/principal_prueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace {

// Creates the folder first, so a path such as "uno/Bd.bd" works before "uno" exists, and truncates
// a file already there. A failed QVERIFY marks the test as failed but returns from this helper
// only; the calling test goes on.
void Escribe(const QString &ruta, const QByteArray &datos) {
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  QFile f(ruta);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(datos);
}

struct Entrada {
  QString nombre;
  QByteArray datos;
  // ZIP external attributes; zero keeps what QuaZipNewInfo sets by itself.
  quint32 atributos = 0;
};

// Writes an archive with exactly these entries, names taken as given.
void EscribeZip(const QString &ruta, const QList<Entrada> &entradas) {
  QuaZip zip(ruta);
  QVERIFY(zip.open(QuaZip::mdCreate));
  for (const Entrada &e : entradas) {
    QuaZipNewInfo info(e.nombre);
    if (e.atributos)
      info.externalAttr = e.atributos;
    QuaZipFile f(&zip);
    QVERIFY(f.open(QIODevice::WriteOnly, info));
    f.write(e.datos);
    // An archive takes one open entry at a time, so this one is closed before the loop opens the
    // next.
    f.close();
  }
  // Closing writes the central directory, without which the archive cannot be read back.
  zip.close();
}

} // namespace

// Lets QList<Entrada> serve as a test data column. The macro specialises a Qt template and must
// stand at global scope, which is why the unnamed namespace closes before it and opens again after
// it.
Q_DECLARE_METATYPE(Entrada)

namespace {

QStringList Nombres(const QString &archivo) {
  QuaZip zip(archivo);
  // An archive that does not open gives an empty list, so the caller's comparison fails instead of
  // the test stopping here.
  if (!zip.open(QuaZip::mdUnzip))
    return {};
  return zip.getFileNameList();
}

} // namespace

class TstUtiles : public QObject {
  Q_OBJECT

private slots:
  void FechaSQL_data() {
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("first of January") << QDate(2013, 1, 1) << "'2013-01-01'";
    QTest::newRow("year below 1000") << QDate(987, 3, 9) << "'0987-03-09'";
    QTest::newRow("end of year") << QDate(2026, 12, 31) << "'2026-12-31'";
  }
  void FechaSQL() {
    QFETCH(QDate, fecha);
    QFETCH(QString, esperado);
    // The leading :: is needed: inside the class the slot of the same name hides the function
    // under test.
    QCOMPARE(::FechaSQL(fecha), esperado);
    // The time of day is dropped.
    QCOMPARE(::FechaSQL(QDateTime(fecha, QTime(23, 59, 59))), esperado);
  }

  void FechaLiteral_data() {
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<int>("formato");
    QTest::addColumn<QString>("esperado");
    const QDate mayo(2012, 5, 7); // a Monday
    QTest::newRow("1") << mayo << 1 << "07/05/12";
    QTest::newRow("2") << mayo << 2 << "07/may/12";
    QTest::newRow("2 September") << QDate(2013, 9, 3) << 2 << "03/sep/13";
    QTest::newRow("3") << mayo << 3 << "mayo 07, 2012";
    QTest::newRow("4") << mayo << 4 << "7 de mayo de 2012";
    QTest::newRow("4 two-digit day") << QDate(2026, 12, 15) << 4 << "15 de diciembre de 2026";
    QTest::newRow("6") << mayo << 6 << "Lunes, 7 de mayo de 2012";
    QTest::newRow("6 Sunday") << QDate(2026, 12, 13) << 6 << "Domingo, 13 de diciembre de 2026";
    QTest::newRow("6 Wednesday") << QDate(2026, 12, 16) << 6
                                 << "Miércoles, 16 de diciembre de 2026";
    QTest::newRow("1 year 2000") << QDate(2000, 1, 2) << 1 << "02/01/00";
    // 0 and 7 lie just outside the formats tried and give an empty text. Format 5 depends on the
    // default locale and has its own test.
    QTest::newRow("0") << mayo << 0 << "";
    QTest::newRow("7") << mayo << 7 << "";
  }
  void FechaLiteral() {
    QFETCH(QDate, fecha);
    QFETCH(int, formato);
    QFETCH(QString, esperado);
    QCOMPARE(::FechaLiteral(fecha, quint8(formato)), esperado);
  }

  void FechaLiteralSeparadorRegional() {
    // A default-constructed QLocale copies the current default, kept here to be restored at the
    // end.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(::FechaLiteral(QDate(2012, 5, 7), 5), QStringLiteral("07.05.2012"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QCOMPARE(::FechaLiteral(QDate(2012, 5, 7), 5), QStringLiteral("07/05/2012"));
    QLocale::setDefault(anterior);
  }

  void IIF() {
    QCOMPARE(::IIF(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
    QCOMPARE(::IIF(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
    QCOMPARE(::IIF(true, qint32(-1), qint32(2)), -1);
    QCOMPARE(::IIF(false, qint32(-1), qint32(2)), 2);
    QCOMPARE(::IIF(true, 1.5f, 2.5f), 1.5f);
    QCOMPARE(::IIF(false, 1.5f, 2.5f), 2.5f);
  }

  void RelojFijo() {
    FijaReloj(QDateTime(QDate(2020, 2, 29), QTime(8, 0)));
    QCOMPARE(Hoy(), QDate(2020, 2, 29));
    // A null date and time releases the fixed clock, so Hoy follows the system date again.
    FijaReloj(QDateTime());
    QCOMPARE(Hoy(), QDate::currentDate());
  }

  void ComprimirYDescomprimir() {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("uno/Bd.bd"));
    const QString b = dir.filePath(QStringLiteral("dos/Bd.bd"));
    const QString c = dir.filePath(QStringLiteral("uno/notas ñ.txt"));
    QByteArray grande(300000, '\0');
    // Gives non-constant content that repeats after 251 bytes: i = 35 gives 245, i = 36 gives 252
    // % 251 = 1.
    for (int i = 0; i < grande.size(); ++i)
      grande[i] = char(i * 7 % 251);
    Escribe(a, grande);
    Escribe(b, "segundo");
    Escribe(c, "tercero");
    const QString zip = dir.filePath(QStringLiteral("copia.bak"));
    // The target already exists, so Comprimir has to replace it; leftovers of this text would
    // spoil the archive.
    Escribe(zip, "un archivo anterior que se reemplaza");

    Comprimir(zip, {a, c, b});
    // Entries are named by the file name alone, in list order; two files of
    // the same name give two entries of that name.
    QCOMPARE(Nombres(zip), QStringList({"Bd.bd", "notas ñ.txt", "Bd.bd"}));
    // "unzip -t" reads each entry and checks its CRC, an opinion independent of QuaZip. Where the
    // tool is not installed the check is left out.
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
      QCOMPARE(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip}), 0);

    const QString salida = dir.filePath(QStringLiteral("salida"));
    QDir().mkpath(salida);
    Escribe(salida + QStringLiteral("/notas ñ.txt"), "se sobrescribe");
    Descomprimir(zip, salida);
    QFile f(salida + QStringLiteral("/notas ñ.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("tercero"));
    QFile bd(salida + QStringLiteral("/Bd.bd"));
    QVERIFY(bd.open(QIODevice::ReadOnly));
    QCOMPARE(bd.readAll(), QByteArray("segundo")); // the later entry wins
  }

  void ComprimirArchivoFaltanteNoTocaElAnterior() {
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("copia.bak"));
    Escribe(zip, "anterior");
    QVERIFY_THROWS_EXCEPTION(ErrorArchivo,
                             Comprimir(zip, {dir.filePath(QStringLiteral("no-existe.db3"))}));
    QFile f(zip);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("anterior"));
    // Hidden files are listed too, so a temporary file left behind by the failed call would show
    // up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"copia.bak"});
  }

  void DescomprimirRechazaArchivosHostiles_data() {
    QTest::addColumn<QList<Entrada>>("entradas");
    // Each row starts with this acceptable entry, so an unpacker that checks and writes entry by
    // entry would leave it on disk before reaching the bad one.
    const Entrada buena{QStringLiteral("Bd.bd"), "datos"};
    QTest::newRow("absolute") << QList<Entrada>{buena, {"/tmp/tizaro-fuera.txt", "x"}};
    QTest::newRow("drive letter") << QList<Entrada>{buena, {"C:/fuera.txt", "x"}};
    QTest::newRow("parent") << QList<Entrada>{buena, {"../fuera.txt", "x"}};
    // From a/salida this resolves to a/fuera.txt: the inner "a" and the first ".." cancel out, and
    // the second ".." leaves the output folder.
    QTest::newRow("nested parent") << QList<Entrada>{buena, {"a/../../fuera.txt", "x"}};
    QTest::newRow("backslash parent") << QList<Entrada>{buena, {"..\\fuera.txt", "x"}};
    // The high 16 bits of the attributes hold the Unix mode; octal 0120777 is a symbolic link with
    // full permissions, and the entry's data is the link's target.
    QTest::newRow("symbolic link")
        << QList<Entrada>{buena, {"enlace", "/etc/passwd", quint32(0120777) << 16}};
  }
  void DescomprimirRechazaArchivosHostiles() {
    QFETCH(QList<Entrada>, entradas);
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("hostil.zip"));
    EscribeZip(zip, entradas);
    // The output folder sits two levels down, so an entry that climbs one or two levels still
    // lands inside the temporary folder, where the checks below look for it.
    const QString salida = dir.filePath(QStringLiteral("a/salida"));
    QDir().mkpath(salida);
    QVERIFY_THROWS_EXCEPTION(ErrorArchivo, Descomprimir(zip, salida));
    // Nothing at all was written, not even the harmless first entry.
    QVERIFY(QDir(salida).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a/fuera.txt"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("fuera.txt"))));
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/tizaro-fuera.txt")));
  }

  void DescomprimirRechazaBombas() {
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("bomba.zip"));
    EscribeZip(zip, {{QStringLiteral("Bd.bd"), QByteArray(80 * 1024 * 1024, '\0')}});
    // The 80 MiB of zeros shrink to less than 1 MiB, so the size of the archive file alone does
    // not give away how much it expands to.
    QVERIFY(QFileInfo(zip).size() < 1024 * 1024);
    const QString salida = dir.filePath(QStringLiteral("salida"));
    QDir().mkpath(salida);
    QVERIFY_THROWS_EXCEPTION(ErrorArchivo, Descomprimir(zip, salida));
    QVERIFY(QDir(salida).isEmpty());
  }

  void DescomprimirArchivoIlegible() {
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("roto.bak"));
    Escribe(zip, "esto no es un zip");
    // Text that is not a ZIP and a file that does not exist must both end in ErrorArchivo.
    QVERIFY_THROWS_EXCEPTION(ErrorArchivo, Descomprimir(zip, dir.path()));
    QVERIFY_THROWS_EXCEPTION(ErrorArchivo,
                             Descomprimir(dir.filePath(QStringLiteral("falta.bak")), dir.path()));
  }
};

TIZARO_PRUEBA_MAIN(TstUtiles)
#include "tst_utiles.moc"
