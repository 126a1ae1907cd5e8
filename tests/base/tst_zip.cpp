// Packing and unpacking of ZIP archives: backups, the template archive.
#include "base/archivozip.h"
#include "base/limites.h"
#include "base/recursos.h"
#include "base/utiles.h"
#include "support/entradaszip.h"
#include "support/limitearchivos.h"
#include "support/principal_datos.h"
#include "support/zipcrudo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QTest>
#include <algorithm>

namespace {

// Makes the parent folders first, so tests can name nested paths directly, and replaces whatever
// the file held.
void Escribe(const QString &ruta, const QByteArray &datos) {
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  QFile f(ruta);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(datos);
}

// An entry for archives that QuaZip writes: sound in structure, though the name or the attributes
// may be hostile. Broken structures are built with EntradaCruda instead.
struct Entrada {
  QString nombre;
  QByteArray datos;
  quint32 atributos = 0;
};

// Writes an archive with exactly these entries, names taken as given.
void EscribeEntradas(const QString &ruta, const QList<Entrada> &entradas) {
  QList<EntradaCruda> crudas;
  for (const Entrada &e : entradas) {
    crudas << Comprimida(e.nombre.toUtf8(), e.datos);
    if (e.atributos)
      crudas.last().Atributos = e.atributos;
  }
  Escribe(ruta, ArmaZip(crudas).Bytes);
}

} // namespace

// Lets QList<Entrada> travel as a test column. The macro must stand at global scope, which is why
// the unnamed namespace is closed before it and opened again after.
Q_DECLARE_METATYPE(Entrada)

namespace {

QStringList Nombres(const QString &archivo) { return NombresZip(archivo); }

// Text that deflate cannot shrink to nothing, so that a flipped byte lands
// in real Huffman-coded data.
QByteArray Texto(int lineas) {
  QByteArray t;
  for (int i = 0; i < lineas; ++i)
    t += QStringLiteral("Estudiante %1: nota %2, asistencia %3%\n")
             .arg(i)
             .arg(i * 37 % 101)
             .arg(i * 53 % 100)
             .toUtf8();
  return t;
}

// The message of the error Descomprimir raises; empty when it raises none.
QString ErrorAlDescomprimir(const QString &zip, const QString &salida) {
  // Only ErrorArchivo becomes text; an exception of another type goes on to the caller.
  try {
    Descomprimir(zip, salida);
  } catch (const ErrorArchivo &e) {
    return QString::fromStdString(e.what());
  }
  return {};
}

// Hidden names are listed too, so a leftover temporary file would show. The order is by name,
// which lets callers compare against a fixed list.
QStringList Contenido(const QString &carpeta) {
  return QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                 QDir::Name);
}

// A file that cannot be opened reads as an empty array.
QByteArray Lee(const QString &ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstZip : public QObject {
  Q_OBJECT

private slots:
  void ComprimirYDescomprimir() {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("uno/Bd.bd"));
    const QString b = dir.filePath(QStringLiteral("dos/Bd.bd"));
    const QString c = dir.filePath(QStringLiteral("uno/notas ñ.txt"));
    // The pattern repeats every 251 bytes. A block of 65536 bytes is no multiple of that (it
    // leaves 25), so a block repeated or put in the wrong place would change the content.
    QByteArray grande(300000, '\0');
    for (int i = 0; i < grande.size(); ++i)
      grande[i] = char(i * 7 % 251);
    Escribe(a, grande);
    Escribe(b, "segundo");
    Escribe(c, "tercero");
    const QString zip = dir.filePath(QStringLiteral("copia.bak"));
    // The target already exists and is no archive: Comprimir must replace it whole, not add to it.
    Escribe(zip, "un archivo anterior que se reemplaza");

    // The two files named Bd.bd are first and last in the list, with another between them, so the
    // order of the entries can be seen.
    Comprimir(zip, {a, c, b});
    // Entries are named by the file name alone, in list order; two files of
    // the same name give two entries of that name.
    QCOMPARE(Nombres(zip), QStringList({"Bd.bd", "notas ñ.txt", "Bd.bd"}));
    // A second opinion from another program, only where it is installed. `-t` tests the entries
    // against their checksums and exits with 0 when all is well.
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
      QCOMPARE(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip}), 0);

    const QString salida = dir.filePath(QStringLiteral("salida"));
    QDir().mkpath(salida);
    // An ordinary file of the same name is overwritten, unlike the clashes between file and folder
    // tested further down.
    Escribe(salida + QStringLiteral("/notas ñ.txt"), "se sobrescribe");
    Descomprimir(zip, salida);
    QFile f(salida + QStringLiteral("/notas ñ.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("tercero"));
    QFile bd(salida + QStringLiteral("/Bd.bd"));
    QVERIFY(bd.open(QIODevice::ReadOnly));
    QCOMPARE(bd.readAll(), QByteArray("segundo")); // the later entry wins
  }

  // Sizes about the edges of the blocks data is read and inflated in: an
  // entry's last bytes may still be inside zlib when its input has run out.
  void ComprimirYDescomprimirTamanos_data() {
    QTest::addColumn<QByteArray>("contenido");
    // A line has at least 36 bytes, so 8000 lines give at least 288000, enough for the largest
    // size below, 196613.
    const QByteArray texto = Texto(8000);
    // Nothing, one byte, then one below, exactly at and one above 65536, ten above it, and three
    // blocks with five bytes over.
    for (const int tam : {0, 1, 65535, 65536, 65537, 65546, 3 * 65536 + 5}) {
      // Zeros shrink to very little, so a small input swells into many output blocks. Text shrinks
      // less and spreads over more input.
      QTest::addRow("%d zeros", tam) << QByteArray(tam, '\0');
      QTest::addRow("%d of text", tam) << texto.left(tam);
    }
  }
  void ComprimirYDescomprimirTamanos() {
    QFETCH(QByteArray, contenido);
    QTemporaryDir dir;
    const QString bd = dir.filePath(QStringLiteral("Bd.bd"));
    Escribe(bd, contenido);
    const QString zip = dir.filePath(QStringLiteral("copia.bak"));
    Comprimir(zip, {bd});
    // This folder is not created here: Descomprimir has to make it, even for the empty entry.
    const QString salida = dir.filePath(QStringLiteral("salida"));
    Descomprimir(zip, salida);
    QCOMPARE(Lee(salida + QStringLiteral("/Bd.bd")), contenido);
  }

  // Long work says how far it went: growing, and all of it at the end.
  void ComprimirYDescomprimirInformanElAvance() {
    QTemporaryDir dir;
    const QString bd = dir.filePath(QStringLiteral("Bd.bd"));
    // More than 1.4 MB of text, so that the work takes several steps and reports more than once.
    Escribe(bd, Texto(40000));
    const QString zip = dir.filePath(QStringLiteral("copia.bak"));
    // The order matters: the first pass writes the archive that the second unpacks.
    for (const bool comprime : {true, false}) {
      QList<quint64> hechos;
      quint64 total = 0;
      // The total is overwritten at each report, and the last one is compared with the last amount
      // done.
      const TAvance avance = [&](quint64 hecho, quint64 de) {
        hechos << hecho;
        total = de;
      };
      if (comprime)
        Comprimir(zip, {bd}, avance);
      else
        Descomprimir(zip, dir.filePath(QStringLiteral("salida")), avance);
      QVERIFY(hechos.size() > 1);
      // Equal neighbours pass, so a repeated figure is fine and a step backwards is not.
      QVERIFY(std::is_sorted(hechos.begin(), hechos.end()));
      QCOMPARE(hechos.last(), total);
      // Bytes read: the file packed, or the compressed data unpacked.
      if (comprime)
        QCOMPARE(total, quint64(QFileInfo(bd).size()));
      else
        QVERIFY(total > 0 && total < quint64(QFileInfo(zip).size()));
    }
  }

  // Also once an entry has gone into the archive being written.
  void ComprimirArchivoFaltanteNoTocaElAnterior_data() {
    QTest::addColumn<QStringList>("archivos");
    QTest::newRow("the only file") << QStringList{"no-existe.db3"};
    // The first file is the old archive itself. It can be read and packed before the missing one
    // is reached, so the target must stay unchanged until everything has been packed.
    QTest::newRow("the second file") << QStringList{"copia.bak", "no-existe.db3"};
  }
  void ComprimirArchivoFaltanteNoTocaElAnterior() {
    QFETCH(QStringList, archivos);
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("copia.bak"));
    Escribe(zip, "anterior");
    // The table holds bare names, because the temporary folder exists only once the test runs. The
    // loop takes references to change the list in place.
    for (QString &a : archivos)
      a = dir.filePath(a);
    QVERIFY_THROWS_EXCEPTION(ErrorArchivo, Comprimir(zip, archivos));
    QFile f(zip);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("anterior"));
    // The old archive must be the only file, hidden ones included: an unfinished temporary copy
    // would fail here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"copia.bak"});
  }

  // The archive cannot be written whole: an error, never a short archive
  // taken for a good one; the old archive as it was, nothing left beside it.
  void ComprimirFallaAlEscribir_data() {
    QTest::addColumn<int>("bytes"); // how much of any file can be written
    QTest::newRow("nothing") << 0;
    QTest::newRow("fails half-way") << 64 * 1024;
  }
  void ComprimirFallaAlEscribir() {
    QFETCH(int, bytes);
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("copia.bak"));
    const QString bd = dir.filePath(QStringLiteral("Bd.bd"));
    Escribe(zip, "anterior");
    // Noise, which deflate cannot shrink below the limit.
    QByteArray datos(300000, '\0');
    quint32 x = 2463534242u;
    for (char &c : datos) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      c = char(x);
    }
    Escribe(bd, datos);
    {
      const TLimiteArchivos limite{rlim_t(bytes)};
      QVERIFY(limite.Puesto());
      QVERIFY_THROWS_EXCEPTION(ErrorArchivo, Comprimir(zip, {bd}));
    }
    QCOMPARE(Lee(zip), QByteArray("anterior"));
    QCOMPARE(Contenido(dir.path()), QStringList({"Bd.bd", "copia.bak"}));
  }

  // An entry that cannot be written whole (a disk that fills up: here a
  // limit on the size of this process's files) fails the extraction, even
  // when only its last bytes, the ones a buffered write would keep until
  // the file is closed, do not fit; the file that was there stays whole and
  // nothing of the archive is left.
  void DescomprimirFallaAlEscribir_data() {
    QTest::addColumn<bool>("comprimida");
    QTest::addColumn<int>("bytes"); // how much of any file can be written
    QTest::newRow("stored, its last bytes") << false << 65536 + 100;
    QTest::newRow("deflated, its last bytes") << true << 65536 + 100;
    QTest::newRow("stored, nothing") << false << 0;
  }
  void DescomprimirFallaAlEscribir() {
    QFETCH(bool, comprimida);
    QFETCH(int, bytes);
    QTemporaryDir dir;
    QByteArray datos(65536 + 1000, '\0');
    for (int i = 0; i < datos.size(); ++i)
      datos[i] = char(i * 7 % 251);
    const QString zip = dir.filePath(QStringLiteral("datos.paq"));
    Escribe(zip,
            ArmaZip({comprimida ? Comprimida("Bd.bd", datos) : Guardada("Bd.bd", datos)}).Bytes);
    const QString salida = dir.filePath(QStringLiteral("salida"));
    Escribe(salida + QStringLiteral("/Bd.bd"), "anterior");
    try {
      const TLimiteArchivos limite{rlim_t(bytes)};
      QVERIFY(limite.Puesto());
      Descomprimir(zip, salida);
      QFAIL("an entry cut short was extracted");
    } catch (const ErrorEscritura &e) {
      QCOMPARE(QString::fromUtf8(e.what()), stArchivoGrandeParaDisco);
    }
    QCOMPARE(QDir(salida).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Bd.bd")});
    QFile f(salida + QStringLiteral("/Bd.bd"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("anterior"));
  }

  // Files of one name, packed together: an entry each under that name, in
  // list order, marked as UTF-8 when the name needs it; the last one wins
  // when unpacked.
  void ComprimirNombresRepetidos_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("veces");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("ASCII, three times") << QStringLiteral("Bd.bd") << 3 << false;
    QTest::newRow("UTF-8, twice") << QStringLiteral("Año 3ºB.db3") << 2 << true;
  }
  void ComprimirNombresRepetidos() {
    QFETCH(QString, nombre);
    QFETCH(int, veces);
    QFETCH(bool, utf8);
    QTemporaryDir dir;
    QStringList archivos;
    for (int i = 0; i < veces; ++i) {
      archivos << dir.filePath(QStringLiteral("%1/%2").arg(i).arg(nombre));
      Escribe(archivos.last(), QByteArray::number(i));
    }
    const QString zip = dir.filePath(QStringLiteral("copia.bak"));
    Comprimir(zip, archivos);
    QCOMPARE(Nombres(zip), QStringList(veces, nombre));
    QFile leido(zip);
    QVERIFY(leido.open(QIODevice::ReadOnly));
    for (const TEntradaZip &e : LeeDirectorioZip(leido, zip)) {
      QCOMPARE(e.Nombre, nombre);
      QCOMPARE(e.NombreUtf8(), utf8);
    }
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
      QCOMPARE(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip}), 0);
    const QString salida = dir.filePath(QStringLiteral("salida"));
    Descomprimir(zip, salida);
    QCOMPARE(Lee(salida + u'/' + nombre), QByteArray::number(veces - 1));
  }

  void DescomprimirRechazaArchivosHostiles_data() {
    QTest::addColumn<QList<Entrada>>("entradas");
    const Entrada buena{QStringLiteral("Bd.bd"), "datos"};
    QTest::newRow("absolute") << QList<Entrada>{buena, {"/tmp/tizaro-fuera.txt", "x"}};
    QTest::newRow("drive letter") << QList<Entrada>{buena, {"C:/fuera.txt", "x"}};
    QTest::newRow("parent") << QList<Entrada>{buena, {"../fuera.txt", "x"}};
    QTest::newRow("nested parent") << QList<Entrada>{buena, {"a/../../fuera.txt", "x"}};
    QTest::newRow("backslash parent") << QList<Entrada>{buena, {"..\\fuera.txt", "x"}};
    QTest::newRow("symbolic link")
        << QList<Entrada>{buena, {"enlace", "/etc/passwd", quint32(0120777) << 16}};
    QTest::newRow("file and folder of one name") << QList<Entrada>{buena, {"Bd.bd/otro", "x"}};
  }
  void DescomprimirRechazaArchivosHostiles() {
    QFETCH(QList<Entrada>, entradas);
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("hostil.zip"));
    EscribeEntradas(zip, entradas);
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
    EscribeEntradas(zip, {{QStringLiteral("Bd.bd"), QByteArray(80 * 1024 * 1024, '\0')}});
    QVERIFY(QFileInfo(zip).size() < 1024 * 1024);
    const QString salida = dir.filePath(QStringLiteral("salida"));
    QDir().mkpath(salida);
    QVERIFY_THROWS_EXCEPTION(ErrorArchivo, Descomprimir(zip, salida));
    QVERIFY(QDir(salida).isEmpty());
  }

  void ComprimirMarcaLosNombresUtf8() {
    QTemporaryDir dir;
    const QString nombre = QStringLiteral("Año 2026 – 3ºB.db3");
    Escribe(dir.filePath(nombre), "notas");
    const QString zip = dir.filePath(QStringLiteral("copia.bak"));
    Comprimir(zip, {dir.filePath(nombre)});

    QFile leido(zip);
    QVERIFY(leido.open(QIODevice::ReadOnly));
    const QList<TEntradaZip> infos = LeeDirectorioZip(leido, zip);
    QCOMPARE(infos.size(), 1);
    QCOMPARE(infos.at(0).Nombre, nombre);
    QVERIFY(infos.at(0).Banderas & 0x0800);
    QCOMPARE(NombresZip(zip), QStringList{nombre});
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
      QCOMPARE(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip}), 0);
  }

  // Damaged archives and bombs that pass a per-entry look. Each one is
  // refused by the check named in `motivo`, with nothing left behind, not
  // even its harmless first entry nor an output folder it had to make.
  void DescomprimirRechazaArchivosArmados_data() {
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QString>("motivo");
    // The harmless entry at index 0 of each archive below, which puts the damaged one at index 1.
    const EntradaCruda leeme = Guardada("Leeme.txt", "Copia de seguridad");
    const QByteArray texto = Texto(2000);

    // Damages the archive after it is built, so sizes and checksum still describe the sound data.
    // An XOR with 0x55 changes the byte whatever its value was, and the middle of the data is far
    // from the headers.
    const auto volteado = [&](const EntradaCruda &e) {
      ZipCrudo z = ArmaZip({leeme, e});
      z.Bytes[z.PosDatos.at(1) + e.Datos.size() / 2] ^= 0x55;
      return z.Bytes;
    };
    QTest::newRow("deflated, byte flipped")
        << volteado(Comprimida("Bd.bd", texto)) << QStringLiteral("dañado");
    // Stored data has no structure to break, so only the checksum can show the change.
    QTest::newRow("stored, byte flipped")
        << volteado(Guardada("Bd.bd", texto)) << QStringLiteral("dañado");
    // The declared size is one more than the stream yields: the data ends well but too soon.
    EntradaCruda larga = Comprimida("Bd.bd", texto);
    ++larga.Tam;
    QTest::newRow("deflated, one byte short of its size")
        << ArmaZip({leeme, larga}).Bytes << QStringLiteral("dañado");
    // The reverse: the stream still has a byte to give when the declared size is reached.
    EntradaCruda corta = Comprimida("Bd.bd", texto);
    --corta.Tam;
    QTest::newRow("deflated, one byte over its size")
        << ArmaZip({leeme, corta}).Bytes << QStringLiteral("dañado");
    // Without its last 8 bytes the stream never reaches its end mark, so the input runs out in the
    // middle of it.
    EntradaCruda cortada = Comprimida("Bd.bd", texto);
    cortada.Datos.chop(8);
    QTest::newRow("deflated, stream cut short")
        << ArmaZip({leeme, cortada}).Bytes << QStringLiteral("dañado");

    // An empty entry that declares 2^63 bytes: as a signed size it is
    // negative, and two of them add up to zero.
    EntradaCruda enorme = Comprimida("Bd.bd", {});
    enorme.Tam = quint64(1) << 63;
    // A 32-bit size field cannot hold 2^63, so the size has to go in the ZIP64 extra field.
    enorme.Zip64 = true;
    QTest::newRow("entry declaring 2^63 bytes")
        << ArmaZip({leeme, enorme}).Bytes << QStringLiteral("ocuparía");
    // In 64 bits, 2^63 + 2^63 wraps round to 0, so a limit checked only on the plain sum would let
    // this pair through.
    EntradaCruda otraEnorme = enorme;
    otraEnorme.Nombre = "Bd2.bd";
    QTest::newRow("two entries of 2^63 bytes")
        << ArmaZip({leeme, enorme, otraEnorme}).Bytes << QStringLiteral("ocuparía");

    // Big enough an archive for the ratio (stored deflate blocks), each
    // entry within the ratio too, over the total all the same.
    const QByteArray relleno(6 * 1024 * 1024, '\0');
    // Level 0 stores without shrinking, about 6 MiB per entry. Each declares 1100 MiB, a ratio
    // near 183, and the two add up to 2200 MiB, above the 2048 of 2 GiB.
    EntradaCruda mitad = Comprimida("Bd.bd", relleno, 0);
    mitad.Tam = quint64(1100) * 1024 * 1024;
    EntradaCruda otraMitad = mitad;
    otraMitad.Nombre = "Bd2.bd";
    QTest::newRow("over 2 GiB declared")
        << ArmaZip({leeme, mitad, otraMitad}).Bytes << QStringLiteral("ocuparía");

    QList<EntradaCruda> ceros{leeme};
    // Compressed once and copied under 80 names. One entry unpacks to just 1 MiB; it is the sum,
    // 80 MiB out of a tiny archive, that is out of proportion.
    const EntradaCruda mega = Comprimida({}, QByteArray(1024 * 1024, '\0'));
    for (int i = 0; i < 80; ++i) {
      ceros << mega;
      ceros.last().Nombre = QByteArray("Bd") + QByteArray::number(i) + ".bd";
    }
    QTest::newRow("80 entries of 1 MiB of zeros")
        << ArmaZip(ceros).Bytes << QStringLiteral("desmedida");

    // Small, so that nothing but where the data lies tells them apart.
    EntradaCruda b = Guardada("b.txt", "hola"), c = Guardada("c.txt", "hola");
    // The 1 is the position of a.txt in the list below, counting from 0, so b.txt and c.txt refer
    // to its record instead of having their own.
    b.MismoRegistro = c.MismoRegistro = 1;
    QTest::newRow("three entries sharing one record")
        << ArmaZip({leeme, Guardada("a.txt", "hola"), b, c}).Bytes << QStringLiteral("comparten");

    // The entries hold no data, so neither the total size nor the ratio can refuse them: only
    // their number can.
    QList<EntradaCruda> muchas{leeme};
    for (int i = 0; i < 10000; ++i)
      muchas << Guardada(QByteArray::number(i), {});
    QTest::newRow("10001 empty entries") << ArmaZip(muchas).Bytes << QStringLiteral("demasiadas");
  }
  void DescomprimirRechazaArchivosArmados() {
    QFETCH(QByteArray, zip);
    QFETCH(QString, motivo);
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("armado.zip"));
    Escribe(archivo, zip);

    // First round: the output folder exists, and it must still be there, and empty, after the
    // refusal.
    const QString existente = dir.filePath(QStringLiteral("salida"));
    QDir().mkpath(existente);
    QString error = ErrorAlDescomprimir(archivo, existente);
    QVERIFY2(error.contains(motivo), qPrintable(error));
    QCOMPARE(Contenido(existente), QStringList());

    // Second round: neither `nueva` nor the folder inside it exists. Both must be absent
    // afterwards, so the list shows only the archive and the folder of the first round.
    error = ErrorAlDescomprimir(archivo, dir.filePath(QStringLiteral("nueva/salida")));
    QVERIFY2(error.contains(motivo), qPrintable(error));
    QCOMPARE(Contenido(dir.path()), QStringList({"armado.zip", "salida"}));
  }

  // What is already in the output folder is in the way: nothing moves.
  void DescomprimirNoPisaLoQueEstorba_data() {
    QTest::addColumn<QString>("existente");
    QTest::addColumn<bool>("esCarpeta");
    QTest::addColumn<QList<Entrada>>("entradas");
    const Entrada leeme{QStringLiteral("Leeme.txt"), "hola"};
    QTest::newRow("a file where a folder goes")
        << QStringLiteral("datos") << false << QList<Entrada>{leeme, {"datos/Bd.bd", "x"}};
    QTest::newRow("a folder where a file goes")
        << QStringLiteral("Bd.bd") << true << QList<Entrada>{leeme, {"Bd.bd", "x"}};
  }
  void DescomprimirNoPisaLoQueEstorba() {
    QFETCH(QString, existente);
    QFETCH(bool, esCarpeta);
    QFETCH(QList<Entrada>, entradas);
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("copia.zip"));
    EscribeEntradas(zip, entradas);
    const QString salida = dir.filePath(QStringLiteral("salida"));
    if (esCarpeta)
      QDir().mkpath(salida + QLatin1Char('/') + existente);
    else
      Escribe(salida + QLatin1Char('/') + existente, "del docente");

    const QString error = ErrorAlDescomprimir(zip, salida);
    QVERIFY2(error.contains(QStringLiteral("no cabe")), qPrintable(error));
    QCOMPARE(Contenido(salida), QStringList{existente});
    if (!esCarpeta)
      QCOMPARE(Lee(salida + QLatin1Char('/') + existente), QByteArray("del docente"));
  }

  // Sizes and offsets in ZIP64 extra fields and the ZIP64 end record, a
  // folder entry and a nested path, into an output folder yet to be made.
  void DescomprimirZip64() {
    QTemporaryDir dir;
    const QByteArray texto = Texto(500);
    // Two folders that have no entries of their own, so they must be created on the way to the
    // file.
    EntradaCruda notas = Comprimida("informes/2026/notas.txt", texto);
    notas.Zip64 = true;
    EntradaCruda bd = Guardada("Bd.bd", "hola");
    bd.Zip64 = true;
    const QString zip = dir.filePath(QStringLiteral("copia.zip"));
    // The slash at the end of `vacia/` makes it a folder entry, and it must become a folder
    // although no file goes into it.
    Escribe(zip, ArmaZip({Guardada("vacia/", {}), notas, bd}, true).Bytes);
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
      QCOMPARE(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-tq"), zip}), 0);

    // Neither `a` nor `b` exists yet.
    const QString salida = dir.filePath(QStringLiteral("a/b"));
    Descomprimir(zip, salida);
    QCOMPARE(Contenido(salida), QStringList({"Bd.bd", "informes", "vacia"}));
    QCOMPARE(Lee(salida + QStringLiteral("/informes/2026/notas.txt")), texto);
    QCOMPARE(Lee(salida + QStringLiteral("/Bd.bd")), QByteArray("hola"));
    QVERIFY(QFileInfo(salida + QStringLiteral("/vacia")).isDir());
  }

  // Names with and without the UTF-8 flag: our own older archives wrote
  // UTF-8 without it; other tools write code page 437.
  void DescomprimirCodificacionDeNombres_data() {
    QTest::addColumn<QByteArray>("bruto");
    QTest::addColumn<quint16>("banderas");
    // The bytes c3 b1 are ñ in UTF-8. All three rows must give the same name on disk, Año.db3.
    QTest::newRow("UTF-8, flagged") << QByteArray("A\xc3\xb1o.db3") << quint16(0x0800);
    QTest::newRow("UTF-8, not flagged") << QByteArray("A\xc3\xb1o.db3") << quint16(0);
    // In code page 437 ñ is the single byte a4. Alone it is not valid UTF-8, which is what sets
    // this row apart from the one before, as neither has the flag.
    QTest::newRow("code page 437") << QByteArray("A\xa4o.db3") << quint16(0);
  }
  void DescomprimirCodificacionDeNombres() {
    QFETCH(QByteArray, bruto);
    QFETCH(quint16, banderas);
    QTemporaryDir dir;
    EntradaCruda e = Guardada(bruto, "notas");
    e.Banderas = banderas;
    const QString zip = dir.filePath(QStringLiteral("copia.zip"));
    Escribe(zip, ArmaZip({e}).Bytes);
    const QString salida = dir.filePath(QStringLiteral("salida"));
    Descomprimir(zip, salida);
    QCOMPARE(Contenido(salida), QStringList{QStringLiteral("Año.db3")});
    QCOMPARE(Lee(salida + QStringLiteral("/Año.db3")), QByteArray("notas"));
  }

  // Directories that cannot be read as they stand: refused before anything
  // is written, whatever a field points at.
  void DescomprimirDirectorioRoto_data() {
    QTest::addColumn<QByteArray>("zip");
    // A sound archive of two entries. Each row below spoils one thing in a copy, so the refusal
    // has a single cause.
    const QByteArray bueno =
        ArmaZip({Guardada("Leeme.txt", "hola"), Guardada("Bd.bd", "datos")}).Bytes;
    // The end record is the last 22 bytes: entries at -12, directory size
    // at -10 and offset at -6.
    QByteArray z = bueno;
    // Leaves the first 12 bytes of the end record, signature included, but takes away the
    // directory's size, its offset and the comment length.
    z.chop(10);
    QTest::newRow("cut short") << z;
    z = bueno;
    FijaCampo(z, -6, 4, Campo(z, -6, 4) + 1);
    QTest::newRow("directory one byte off") << z;
    z = bueno;
    // Close to 4 GiB, far beyond this small file, yet not 0xffffffff, which would mean that the
    // true value is in a ZIP64 record.
    FijaCampo(z, -6, 4, 0xfffffff0);
    QTest::newRow("directory past the end") << z;
    z = bueno;
    // The count is stored twice, for this disk and in total. Both become 3, so they agree with
    // each other and only the directory, with two records, contradicts them.
    FijaCampo(z, -14, 2, 3);
    FijaCampo(z, -12, 2, 3);
    QTest::newRow("more entries than the directory holds") << z;
    z = bueno;
    // At byte 42 a directory record holds the offset of its local header. Here the first record
    // points to the directory itself, where a different signature stands.
    FijaCampo(z, Campo(z, -6, 4) + 42, 4, quint32(Campo(z, -6, 4)));
    QTest::newRow("local header where the directory is") << z;
    z = bueno;
    // At byte 20 of a directory record is the compressed size. With 1000 bytes the data would run
    // past the start of the directory.
    FijaCampo(z, Campo(z, -6, 4) + 20, 4, 1000);
    QTest::newRow("data running into the directory") << z;
    EntradaCruda sinExtra = Guardada("Bd.bd", "datos");
    // This value says that the real size is in a ZIP64 extra field, and the entry has none.
    sinExtra.Tam = 0xffffffff;
    QTest::newRow("ZIP64 size without its extra field") << ArmaZip({sinExtra}).Bytes;
  }
  void DescomprimirDirectorioRoto() {
    QFETCH(QByteArray, zip);
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("roto.zip"));
    Escribe(archivo, zip);
    const QString salida = dir.filePath(QStringLiteral("salida"));
    const QString error = ErrorAlDescomprimir(archivo, salida);
    QVERIFY2(error.contains(QStringLiteral("No se pudo leer")), qPrintable(error));
    // The output folder did not exist before and must not have been created.
    QCOMPARE(Contenido(dir.path()), QStringList{"roto.zip"});
  }

  // An archive comment may hold the end record's signature itself.
  void DescomprimirConComentario() {
    QTemporaryDir dir;
    QByteArray z = ArmaZip({Guardada("Bd.bd", "datos")}).Bytes;
    // A search from the end of the file meets this false signature before the real one, so finding
    // the four bytes is not enough to have found the end record.
    const QByteArray comentario("PK\x05\x06 copia de seguridad del 3.º B, diciembre");
    // The comment length is the last field of the archive. It must be set before the comment is
    // appended, because -2 counts from the end. The size is in bytes, and `º` takes two.
    FijaCampo(z, -2, 2, quint32(comentario.size()));
    z += comentario;
    const QString archivo = dir.filePath(QStringLiteral("copia.zip"));
    Escribe(archivo, z);
    const QString salida = dir.filePath(QStringLiteral("salida"));
    Descomprimir(archivo, salida);
    QCOMPARE(Lee(salida + QStringLiteral("/Bd.bd")), QByteArray("datos"));
  }

  void DescomprimirArchivoIlegible() {
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("roto.bak"));
    // Text with no ZIP structure at all, and below an archive that does not exist: both must raise
    // ErrorArchivo, so a caller needs to handle only one type.
    Escribe(zip, "esto no es un zip");
    QVERIFY_THROWS_EXCEPTION(ErrorArchivo, Descomprimir(zip, dir.path()));
    QVERIFY_THROWS_EXCEPTION(ErrorArchivo,
                             Descomprimir(dir.filePath(QStringLiteral("falta.bak")), dir.path()));
  }

  // Each limit on an archive, lowered, refuses a small archive that goes
  // past it before anything is written; the same archive extracts under
  // the defaults.
  void LimitesRebajados_data() {
    QTest::addColumn<QString>("limite");
    QTest::newRow("entries") << "entradas";
    QTest::newRow("total size") << "total";
    QTest::newRow("expansion") << "ratio";
  }
  void LimitesRebajados() {
    QFETCH(QString, limite);
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a/ceros.bd"));
    const QString b = dir.filePath(QStringLiteral("b/texto.txt"));
    Escribe(a, QByteArray(200000, '\0'));
    Escribe(b, "poco");
    const QString zip = dir.filePath(QStringLiteral("copia.bak"));
    Comprimir(zip, {a, b});
    const QString salida = dir.filePath(QStringLiteral("salida"));
    QDir().mkpath(salida);
    Descomprimir(zip, salida);
    QVERIFY(QDir(salida).removeRecursively() && QDir().mkpath(salida));

    TLimites limites;
    if (limite == u"entradas") {
      limites.EntradasZip = 1;
    } else if (limite == u"total") {
      limites.BytesExtraidos = 100000;
    } else {
      limites.BytesSinRatio = 1000;
      limites.RatioZip = 20; // 200,000 zeros pack into a few hundred bytes
    }
    FijaLimites(limites);
    const auto restaura = qScopeGuard([] { FijaLimites(TLimites()); });
    QVERIFY_THROWS_EXCEPTION(ErrorArchivo, EntradasZip(zip));
    QVERIFY_THROWS_EXCEPTION(ErrorArchivo, Descomprimir(zip, salida));
    QVERIFY(QDir(salida).isEmpty());
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstZip)
#include "tst_zip.moc"
