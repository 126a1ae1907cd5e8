// The one way the program writes a file, and the scratch beside it.
#include "base/provisional.h"
#include "base/recursos.h"
#include "support/archivos.h"
#include "support/limitearchivos.h"
#include "support/principal_datos.h"
#include "support/vigia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

class TstProvisional : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;

  QString Ruta(const QString &nombre) const { return dir->filePath(nombre); }

private slots:
  void init() { dir = std::make_unique<QTemporaryDir>(); }
  void cleanup() { dir.reset(); }

  // A write that does not reach the file whole (here a limit on the size of
  // this process's files, which fails like a full disk and binds the
  // superuser too) fails at the latest when the file is finished, even
  // when the writer never looked at what its writes returned (as a PDF
  // writer does); the old file stays whole and nothing is left beside it.
  void EscrituraFallida_data() {
    QTest::addColumn<bool>("entero"); // written at once, or in pieces whose result is ignored
    QTest::addColumn<int>("bytes");   // how much of any file can be written
    QTest::newRow("at once, nothing") << true << 0;
    QTest::newRow("at once, half-way") << true << 5000;
    QTest::newRow("in pieces, nothing") << false << 0;
    QTest::newRow("in pieces, half-way") << false << 5000;
  }
  void EscrituraFallida() {
    QFETCH(bool, entero);
    QFETCH(int, bytes);
    const QString destino = Ruta(QStringLiteral("notas.csv"));
    Escribe(destino, "las notas de ayer");
    const QByteArray nuevo(20000, 'n');
    try {
      TProvisional archivo(destino, QStringLiteral("exporta"), QStringLiteral("csv"));
      const TLimiteArchivos limite{rlim_t(bytes)};
      QVERIFY(limite.Puesto());
      if (entero) {
        archivo.Escribe(nuevo);
      } else {
        for (int i = 0; i < nuevo.size(); i += 1000)
          archivo.Archivo().write(nuevo.mid(i, 1000));
      }
      archivo.Termina();
      QFAIL("a file cut short took the name");
    } catch (const ErrorEscritura &e) {
      QCOMPARE(QString::fromUtf8(e.what()), stArchivoGrandeParaDisco);
      QVERIFY(e.Detalle().contains(destino));
    }
    QCOMPARE(Contenido(destino), QByteArray("las notas de ayer"));
    QCOMPARE(Nombres(dir->path()), QStringList{QStringLiteral("notas.csv")});
  }

  // The file takes the name in one rename over the old one: the name is
  // never missing, not even for an instant (a reader of the folder sees
  // the old file or the new one).
  void ReemplazaEnUnPaso() {
    const QString destino = Ruta(QStringLiteral("tizaro.cdr"));
    Escribe(destino, "antes");
    TVigia vigia(dir->path());
    QVERIFY(vigia.Activo());
    TProvisional archivo(destino, QStringLiteral("ini"), QStringLiteral("ini"));
    archivo.Escribe("después");
    archivo.Termina();
    QCOMPARE(vigia.Sucesos(QStringLiteral("tizaro.cdr")), QStringList{QStringLiteral("llega")});
    QCOMPARE(Contenido(destino), QByteArray("después"));
    QCOMPARE(Nombres(dir->path()), QStringList{QStringLiteral("tizaro.cdr")});
  }

  // A file that must not replace one never does: a file that appeared
  // under the name meanwhile stays as it was.
  void SinReemplazar() {
    const QString destino = Ruta(QStringLiteral("2027.db3"));
    TProvisional archivo(destino, QStringLiteral("anio"), QStringLiteral("db3"));
    archivo.Escribe("nuevo año");
    Escribe(destino, "de otro programa");
    try {
      archivo.Termina(TProvisional::TColocacion::SinReemplazar);
      QFAIL("a file was replaced");
    } catch (const ErrorEscritura &e) {
      QCOMPARE(QString::fromUtf8(e.what()), stYaHayArchivo);
    }
    QCOMPARE(Contenido(destino), QByteArray("de otro programa"));
    TProvisional otro(Ruta(QStringLiteral("2028.db3")), QStringLiteral("anio"),
                      QStringLiteral("db3"));
    otro.Escribe("siguiente");
    otro.Termina(TProvisional::TColocacion::SinReemplazar);
    QCOMPARE(Contenido(Ruta(QStringLiteral("2028.db3"))), QByteArray("siguiente"));
  }

  // Replacing keeps what the teacher set on the file: its permissions, and
  // a link stays a link to the file it names, which is the one replaced.
  void ConservaPermisosYEnlaces() {
    const QString real = Ruta(QStringLiteral("real.ini"));
    const QString enlace = Ruta(QStringLiteral("enlace.ini"));
    Escribe(real, "antes");
    QVERIFY(::chmod(QFile::encodeName(real).constData(), 0640) == 0);
    QVERIFY(QFile::link(real, enlace));
    TProvisional archivo(enlace, QStringLiteral("ini"), QStringLiteral("ini"));
    archivo.Escribe("después");
    archivo.Termina();
    QVERIFY(QFileInfo(enlace).isSymLink());
    QCOMPARE(Contenido(real), QByteArray("después"));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(real).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
  }

  // A folder that takes no file says so, never that the disk is full: the
  // kernel's folders (which show no free space) and a folder that is not
  // there.
  void CarpetaSinArchivos_data() {
    QTest::addColumn<QString>("carpeta");
    QTest::addColumn<QString>("causa");
    QTest::newRow("/proc") << "/proc" << stCarpetaSinArchivos.arg(QStringLiteral("/proc"));
    QTest::newRow("/sys") << "/sys" << stCarpetaSinArchivos.arg(QStringLiteral("/sys"));
    QTest::newRow("missing") << "/no/existe" << stCarpetaNoExiste.arg(QStringLiteral("/no/existe"));
  }
  void CarpetaSinArchivos() {
    QFETCH(QString, carpeta);
    QFETCH(QString, causa);
    if (!QFileInfo(carpeta).isDir() && !carpeta.startsWith(QStringLiteral("/no/")))
      QSKIP("no such folder here");
    QVERIFY(!DiscoLleno(carpeta));
    try {
      TProvisional archivo(carpeta + QStringLiteral("/copia.bak"), QStringLiteral("copia"),
                           QStringLiteral("tmp"));
      archivo.Escribe("x");
      archivo.Termina();
      QFAIL("a file was written there");
    } catch (const ErrorCarpeta &e) {
      QCOMPARE(QString::fromUtf8(e.what()), causa);
      QCOMPARE(MensajeEscritura(QStringLiteral("No se guardó."), e), causa);
    }
  }

  // The scratch that no running copy holds goes, whatever it is (a file, a
  // folder with what it holds, what a library left beside it, a link, which
  // goes without what it names); scratch whose maker lives, and everything
  // else in the folder, stays.
  void LimpiaProvisionales() {
    const QString carpeta = dir->path();
    // Alive: held by this program now.
    const TCarpetaProvisional viva(carpeta, QStringLiteral("restaura"));
    Escribe(viva.Archivo(QStringLiteral("notas.db3")), "copia a medio restaurar");
    TProvisional vivo(Ruta(QStringLiteral("libro.xlsx")), QStringLiteral("exporta"),
                      QStringLiteral("xlsx"));
    vivo.Escribe("a medio escribir");
    // Left by a run that died: its lock is there, held by no one.
    Escribe(Ruta(QStringLiteral(".tizaro-zip-muerto.lock")), "");
    Escribe(Ruta(QStringLiteral(".tizaro-zip-muerto.zip")), "parte");
    Escribe(Ruta(QStringLiteral(".tizaro-zip-muerto.zip.AbC123")), "parte de libzip");
    // Made before scratch had locks.
    QVERIFY(QDir().mkpath(Ruta(QStringLiteral(".tizaro-nueva-Qx81Za/.tizaro-extrae-1"))));
    Escribe(Ruta(QStringLiteral(".tizaro-nueva-Qx81Za/Bd.bd")), "plantilla");
    QTemporaryDir fuera;
    Escribe(fuera.filePath(QStringLiteral("ajeno")), "no es de Tizaro");
    QVERIFY(QFile::link(fuera.path(), Ruta(QStringLiteral(".tizaro-enlace-1"))));
    // The teacher's.
    Escribe(Ruta(QStringLiteral("notas.db3")), "la base");
    Escribe(Ruta(QStringLiteral(".tizaro")), "no es scratch");
    Escribe(Ruta(QStringLiteral("tizaro-zip-x.zip")), "tampoco");

    const QStringList antes = Nombres(carpeta);
    QCOMPARE(::LimpiaProvisionales(carpeta), 5);
    QStringList quedan = antes;
    for (const char *nombre :
         {".tizaro-zip-muerto.lock", ".tizaro-zip-muerto.zip", ".tizaro-zip-muerto.zip.AbC123",
          ".tizaro-nueva-Qx81Za", ".tizaro-enlace-1"})
      quedan.removeOne(QString::fromLatin1(nombre));
    QCOMPARE(Nombres(carpeta), quedan);
    QCOMPARE(Contenido(viva.Archivo(QStringLiteral("notas.db3"))),
             QByteArray("copia a medio restaurar"));
    QCOMPARE(Contenido(fuera.filePath(QStringLiteral("ajeno"))), QByteArray("no es de Tizaro"));
    vivo.Termina();
    QCOMPARE(Contenido(Ruta(QStringLiteral("libro.xlsx"))), QByteArray("a medio escribir"));
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstProvisional)
#include "tst_provisional.moc"
