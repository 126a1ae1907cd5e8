// Faults that stop the program half-way: the program killed (SIGKILL, in a
// child process that is this same test program) while it saves a graded
// course, imports a workbook or restores a backup, and a disk that fills up
// during a backup, a restore or an export. Afterwards the file opens, is sound, and
// holds each change whole or not at all; the teacher's file is never lost.
#include "base/appsettings.h"
#include "base/provisional.h"
#include "base/recursos.h"
#include "base/utiles.h"
#include "base/utilesex.h"
#include "data/anioescolar.h"
#include "data/copiaseguridad.h"
#include "data/datamodule.h"
#include "data/exportacion.h"
#include "data/modulos.h"
#include "data/oovalores.h"
#include "files/backup.h"
#include "files/importarxls.h"
#include "grading/gridnotas.h"
#include "grading/revisiontarea.h"
#include "shell/principal.h"
#include "support/archivos.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/libros_prueba.h"
#include "support/principal_prueba.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStorageInfo>
#include <QThread>

#include <sqlite3.h>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

namespace {

// ---- The child: one operation, stopped where the parent wants it ---------

// The child says how far it got, one line at a time, on its output.
void Avisa(const char *linea) {
  const QByteArray texto = QByteArray(linea) + '\n';
  if (::write(STDOUT_FILENO, texto.constData(), size_t(texto.size())) < 0)
    _exit(3);
}

// After this many rows written, the child says so and waits to be killed,
// in the middle of the operation's transaction.
int PausaTras = 0;
int Escritas = 0;
void AlEscribir(void *, int, const char *, const char *, sqlite3_int64) {
  if (++Escritas == PausaTras) {
    Avisa("PAUSA");
    for (;;)
      ::pause();
  }
}

// The restore opens two files: the unpacked copy, to check it, and then
// the restored file in its place. The child can stop as either is opened:
// "copia" or "reemplazo". The check of the open file's pages, on a thread
// of its own, opens it too: not counted.
QByteArray AltoAlAbrir;
QByteArray RutaHijo;
int Aperturas = 0;
std::thread::id HiloHijo;
int AlAbrir(sqlite3 *bd, const char **, const sqlite3_api_routines *) {
  if (std::this_thread::get_id() != HiloHijo)
    return SQLITE_OK;
  const QByteArray archivo = sqlite3_db_filename(bd, "main");
  const bool copia = archivo.contains("/.tizaro-restaura-");
  const bool reemplazo = archivo == RutaHijo && ++Aperturas == 2;
  if ((AltoAlAbrir == "copia" && copia) || (AltoAlAbrir == "reemplazo" && reemplazo)) {
    Avisa("PAUSA");
    for (;;)
      ::pause();
  }
  return SQLITE_OK;
}

sqlite3 *Conexion(const QString &ruta) {
  for (const QString &nombre : QSqlDatabase::connectionNames()) {
    const QSqlDatabase bd = QSqlDatabase::database(nombre, false);
    if (bd.databaseName() == ruta)
      return *static_cast<sqlite3 *const *>(bd.driver()->handle().constData());
  }
  return nullptr;
}

// Scratch of the kinds a restore and an export make, in each of
// `carpetas`, held until the child is killed.
[[noreturn]] void HazProvisionales(const QStringList &carpetas) {
  std::vector<std::unique_ptr<TCarpetaProvisional>> restauras;
  std::vector<std::unique_ptr<TProvisional>> exportaciones;
  for (const QString &carpeta : carpetas) {
    restauras.push_back(std::make_unique<TCarpetaProvisional>(carpeta, QStringLiteral("restaura")));
    Escribe(restauras.back()->Archivo(QStringLiteral("prueba.db3")), "una copia entera");
    exportaciones.push_back(std::make_unique<TProvisional>(carpeta + QStringLiteral("/notas.xlsx"),
                                                           QStringLiteral("exporta"),
                                                           QStringLiteral("xlsx")));
    exportaciones.back()->Escribe("a medio escribir");
  }
  Avisa("PAUSA");
  for (;;)
    ::pause();
}

int Hijo(const QString &operacion) {
  const QString ruta = qEnvironmentVariable("TIZARO_HIJO_BD");
  const QString argumento = qEnvironmentVariable("TIZARO_HIJO_ARG");
  if (operacion == QLatin1String("provisionales"))
    HazProvisionales(argumento.split(QLatin1Char('\n')));
  PausaTras = qEnvironmentVariableIntValue("TIZARO_HIJO_PAUSA");
  AltoAlAbrir = qgetenv("TIZARO_HIJO_ALTO");
  RutaHijo = QFile::encodeName(QFileInfo(ruta).absoluteFilePath());
  HiloHijo = std::this_thread::get_id();
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(AlAbrir));
  CreaModulosDatos();
  try {
    DM->AbreBD(ruta);
  } catch (const ErrorBD &e) {
    qWarning("%s", e.what());
    return 2;
  }
  sqlite3_update_hook(Conexion(ruta), AlEscribir, nullptr);
  TGrabadora grabadora; // answers every message with OK, or what is scripted
  if (operacion == QLatin1String("notas")) {
    // Every grade of the activity typed anew, then saved.
    TfrmRevisionTarea dlg;
    dlg.CodTarea = argumento.toInt();
    dlg.show();
    auto *grid = Control<TGridNotas>(dlg, "grdNotas");
    for (int fila = 0; fila < grid->rowCount(); ++fila)
      grid->FijaNota(fila, QStringLiteral("9"));
    Avisa("INICIO");
    Pulsa(dlg, "btnAceptar");
  } else if (operacion == QLatin1String("importa")) {
    grabadora.Responde(mrYes);
    TfrmImportarXLS dlg;
    dlg.show();
    Escribe(dlg, "ediLibro", argumento);
    Avisa("INICIO");
    Pulsa(dlg, "btnAceptar");
  } else if (operacion == QLatin1String("restaura")) {
    Avisa("INICIO");
    try {
      RestauraBackup(argumento);
    } catch (const ErrorBD &e) {
      qWarning("%s", e.what());
      return 4;
    }
  }
  Avisa(grabadora.Textos().join(QLatin1Char(' ')).contains(QLatin1String("Error")) ? "ERROR"
                                                                                   : "HECHO");
  LiberaModulosDatos();
  return 0;
}

// ---- The parent ------------------------------------------------------------

// This program run again as a child doing `operacion` on `ruta`.
class THijo {
public:
  THijo(const QString &operacion, const QString &ruta, const QString &argumento, int pausa = 0,
        const QString &alto = QString()) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TIZARO_HIJO"), operacion);
    entorno.insert(QStringLiteral("TIZARO_HIJO_BD"), ruta);
    entorno.insert(QStringLiteral("TIZARO_HIJO_ARG"), argumento);
    entorno.insert(QStringLiteral("TIZARO_HIJO_PAUSA"), QString::number(pausa));
    entorno.insert(QStringLiteral("TIZARO_HIJO_ALTO"), alto);
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    FProceso.setProcessEnvironment(entorno);
    FProceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProceso.start(QCoreApplication::applicationFilePath(), {});
  }
  ~THijo() {
    if (FProceso.state() != QProcess::NotRunning) {
      FProceso.kill();
      FProceso.waitForFinished(10000);
    }
  }
  THijo(const THijo &) = delete;
  THijo &operator=(const THijo &) = delete;

  // Waits for the child to say `linea`; false when it ended or went quiet.
  bool Espera(const QByteArray &linea, int ms = 60000) {
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < ms) {
      while (FProceso.canReadLine()) {
        const QByteArray leida = FProceso.readLine().trimmed();
        FLineas << QString::fromLatin1(leida);
        if (leida == linea)
          return true;
      }
      if (FProceso.state() == QProcess::NotRunning)
        return false;
      FProceso.waitForReadyRead(100);
    }
    return false;
  }
  void Mata() {
    FProceso.kill(); // SIGKILL: nothing of the program runs after it
    FProceso.waitForFinished(10000);
  }
  bool Termina() { return FProceso.waitForFinished(60000) && FProceso.exitCode() == 0; }
  QString Dicho() const { return FLineas.join(QLatin1Char(',')); }

private:
  QProcess FProceso;
  QStringList FLineas;
};

// A small disk of its own (tmpfs), for as long as the object lives; only
// where the test may mount one (root on Linux).
class TDiscoChico {
public:
  explicit TDiscoChico(int kib) {
    const QByteArray opciones = "size=" + QByteArray::number(kib) + "k";
    FMontado =
        FDir.isValid() && ::mount("tizaro-prueba", QFile::encodeName(FDir.path()).constData(),
                                  "tmpfs", 0, opciones.constData()) == 0;
  }
  ~TDiscoChico() {
    if (FMontado)
      ::umount2(QFile::encodeName(FDir.path()).constData(), MNT_DETACH);
  }
  TDiscoChico(const TDiscoChico &) = delete;
  TDiscoChico &operator=(const TDiscoChico &) = delete;

  bool Montado() const { return FMontado; }
  QString Ruta(const QString &nombre = QString()) const {
    return nombre.isEmpty() ? FDir.path() : FDir.filePath(nombre);
  }
  // Fills the disk until only `kib` are free.
  bool Llena(int kib) {
    QStorageInfo disco(FDir.path());
    const qint64 sobra = disco.bytesAvailable() - qint64(kib) * 1024;
    QFile relleno(FDir.filePath(QStringLiteral("relleno")));
    if (sobra <= 0 || !relleno.open(QIODevice::WriteOnly))
      return false;
    const QByteArray bloque(64 * 1024, 'x');
    for (qint64 escritos = 0; escritos < sobra;) {
      const qint64 n =
          relleno.write(bloque.constData(), qMin<qint64>(bloque.size(), sobra - escritos));
      if (n <= 0)
        return false;
      escritos += n;
    }
    return relleno.flush();
  }

private:
  QTemporaryDir FDir;
  bool FMontado = false;
};

} // namespace

class TstFallos : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;
  std::unique_ptr<QTemporaryDir> dir;

  QString Integridad() { return fx->Dato(QStringLiteral("PRAGMA integrity_check")).toString(); }

  // The file opened again, as the next start opens it.
  bool Reabre(const QString &ruta) {
    DM->CierraBD();
    try {
      DM->AbreBD(ruta);
      return true;
    } catch (const ErrorBD &e) {
      qWarning("%s", e.what());
      return false;
    }
  }

  // A course of `alumnos` students, all graded 5 in one activity; history
  // rows that add `relleno` KiB of text that hardly compresses.
  void Curso(int alumnos, int relleno = 0) {
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (1, 1, 'Matemáticas', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO categoria VALUES (1, 'Conducta', 0)"));
    fx->Sql(QStringLiteral("INSERT INTO tarea VALUES (1, 1, 'Prueba', '2026-03-02', "
                           "'2026-03-09', 10, 1, 'A')"));
    fx->Sql(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?) "
                       "INSERT INTO estudiante SELECT i, 'Paterno' || i, 'Materno', 'Nombre', "
                       "'', 'F', 'S', 1 FROM n"),
        {alumnos});
    fx->Sql(
        QStringLiteral("INSERT INTO evaluacion SELECT CodEstudiante, 1, 5, '' FROM estudiante"));
    if (relleno > 0)
      fx->Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                             "i<?) INSERT INTO historial SELECT i, 1, '2026-11-10', 1, 1, "
                             "hex(randomblob(512)) FROM n"),
              {relleno});
  }

  QString Notas() {
    return fx
        ->Dato(QStringLiteral("SELECT COUNT(*) || ':' || CAST(MIN(Nota) AS INTEGER) || '-' || "
                              "CAST(MAX(Nota) AS INTEGER) "
                              "FROM evaluacion WHERE CodTarea=1"))
        .toString();
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    dir = std::make_unique<QTemporaryDir>();
  }
  void cleanup() {
    dir.reset();
    fx.reset();
  }

  // Killed in the middle of its transaction, a save or an import leaves
  // nothing of itself; let through, it is all there.
  void MuerteEnMedio_data() {
    QTest::addColumn<QString>("operacion");
    QTest::addColumn<bool>("mata");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("despues");
    QTest::newRow("grid save, killed") << "notas" << true << "300:5-5"
                                       << "300:5-5";
    QTest::newRow("grid save, finished") << "notas" << false << "300:5-5"
                                         << "300:9-9";
    QTest::newRow("import, killed") << "importa" << true << "300"
                                    << "300";
    QTest::newRow("import, finished") << "importa" << false << "300"
                                      << "700";
  }
  void MuerteEnMedio() {
    QFETCH(QString, operacion);
    QFETCH(bool, mata);
    QFETCH(QString, antes);
    QFETCH(QString, despues);
    Curso(300);
    QString argumento = QStringLiteral("1");
    const auto estado = [&] {
      return operacion == QLatin1String("notas")
                 ? Notas()
                 : fx->Dato(QStringLiteral("SELECT COUNT(*) FROM estudiante")).toString();
    };
    if (operacion == QLatin1String("importa")) {
      THoja hoja = {{QStringLiteral("Paterno"), QStringLiteral("Materno"),
                     QStringLiteral("Nombres"), QStringLiteral("Id."), QStringLiteral("Género"),
                     QStringLiteral("Curso")}};
      for (int i = 0; i < 400; ++i)
        hoja << QVariantList{QStringLiteral("Nuevo%1").arg(i),
                             QStringLiteral("Quispe"),
                             QStringLiteral("Eva"),
                             QVariant(),
                             QStringLiteral("F"),
                             1.0};
      argumento = dir->filePath(QStringLiteral("lista.xlsx"));
      EscribeXlsx(argumento, {hoja});
    }
    QCOMPARE(estado(), antes);
    DM->CierraBD();
    {
      THijo hijo(operacion, fx->RutaBD(), argumento, mata ? 150 : 0);
      if (mata) {
        QVERIFY2(hijo.Espera("PAUSA"), qPrintable(hijo.Dicho()));
        hijo.Mata();
      } else {
        QVERIFY2(hijo.Espera("HECHO"), qPrintable(hijo.Dicho()));
        QVERIFY(hijo.Termina());
      }
    }
    QVERIFY(Reabre(fx->RutaBD()));
    QCOMPARE(Integridad(), QStringLiteral("ok"));
    QCOMPARE(estado(), despues);
  }

  // Killed at any moment of a restore, the teacher's file is still there
  // under its name, whole: the original while the backup is unpacked and
  // checked (for an instant also under ".bak"), then the restored file with
  // the original kept beside it as ".bak".
  void MuerteAlRestaurar_data() {
    QTest::addColumn<QString>("alto");          // where the child stops; empty: at a time
    QTest::addColumn<int>("cuartos");           // the time, in quarters of a whole restore
    QTest::addColumn<QStringList>("esperados"); // the file, then its ".bak"
    // A kill at a time falls where the work has got to on this machine:
    // either sound state may follow.
    const QStringList cualquiera{"original/ok+", "original/ok+original/ok", "copia/ok+original/ok"};
    QTest::newRow("a quarter in") << QString() << 1 << cualquiera;
    QTest::newRow("half-way") << QString() << 2 << cualquiera;
    QTest::newRow("checking the unpacked file") << "copia" << 0 << QStringList{"original/ok+"};
    QTest::newRow("opening the restored file")
        << "reemplazo" << 0 << QStringList{"copia/ok+original/ok"};
  }
  void MuerteAlRestaurar() {
    QFETCH(QString, alto);
    QFETCH(int, cuartos);
    QFETCH(QStringList, esperados);
    Curso(50, 20000); // about 20 MB, so the restore takes a while
    DMValores->SetTexto(TClave::Linea1, QStringLiteral("copia"));
    const QString zip = dir->filePath(QStringLiteral("Tizaro151226.bak"));
    EscribeBackup(zip, QStringLiteral("prueba.db3"));
    DMValores->SetTexto(TClave::Linea1, QStringLiteral("original"));
    DM->CierraBD();
    const QString bak = fx->RutaBD() + QStringLiteral(".bak");
    const auto linea1 = [&](const QString &ruta) {
      if (!QFileInfo::exists(ruta))
        return QString();
      if (!Reabre(ruta))
        return QStringLiteral("cannot open");
      const QString linea = DMValores->GetTexto(TClave::Linea1) + QLatin1Char('/') + Integridad();
      DM->CierraBD();
      return linea;
    };
    const QString original = dir->filePath(QStringLiteral("original.db3"));
    QVERIFY(QFile::copy(fx->RutaBD(), original));

    qint64 duracion = 0;
    if (alto.isEmpty()) { // how long a whole restore takes here
      THijo hijo(QStringLiteral("restaura"), fx->RutaBD(), zip);
      QVERIFY2(hijo.Espera("INICIO"), qPrintable(hijo.Dicho()));
      QElapsedTimer reloj;
      reloj.start();
      QVERIFY2(hijo.Espera("HECHO"), qPrintable(hijo.Dicho()));
      duracion = reloj.elapsed();
      QCOMPARE(linea1(fx->RutaBD()) + QLatin1Char('+') + linea1(bak),
               QStringLiteral("copia/ok+original/ok"));
      QVERIFY(QFile::remove(bak) && QFile::remove(fx->RutaBD()));
      QVERIFY(QFile::copy(original, fx->RutaBD()));
    }
    {
      THijo hijo(QStringLiteral("restaura"), fx->RutaBD(), zip, 0, alto);
      QVERIFY2(hijo.Espera("INICIO"), qPrintable(hijo.Dicho()));
      if (alto.isEmpty())
        QThread::msleep(duracion * cuartos / 4);
      else
        QVERIFY2(hijo.Espera("PAUSA"), qPrintable(hijo.Dicho()));
      hijo.Mata();
    }
    const QString visto = linea1(fx->RutaBD()) + QLatin1Char('+') + linea1(bak);
    QVERIFY2(esperados.contains(visto), qPrintable(visto));
  }

  // A disk that fills up during a backup: a clear message, the teacher's
  // file as it was, and no half-written archive, nor one under the day's
  // name; an archive of earlier that day stays as it was.
  // The cause is in the message even when the disk has room again once the
  // half-written archive is gone.
  void DiscoLlenoAlCopiar_data() {
    QTest::addColumn<int>("disco");   // KiB
    QTest::addColumn<int>("libres");  // KiB left
    QTest::addColumn<int>("relleno"); // KiB of history, half of it once compressed
    QTest::newRow("a little room") << 4096 << 256 << 3000;
    QTest::newRow("room once the archive is gone") << 8192 << 3072 << 12000;
  }
  void DiscoLlenoAlCopiar() {
    QFETCH(int, disco);
    QFETCH(int, libres);
    QFETCH(int, relleno);
    TDiscoChico chico(disco);
    if (!chico.Montado())
      QSKIP("No small disk can be mounted here (root on Linux only)");
    Curso(50, relleno);
    const QString delDia = chico.Ruta(QStringLiteral("Tizaro151226.bak"));
    {
      QFile anterior(delDia);
      QVERIFY(anterior.open(QIODevice::WriteOnly));
      anterior.write("la copia de esta mañana");
    }
    QVERIFY(chico.Llena(libres));
    const QByteArray huella = Huella(fx->RutaBD());
    fx->Grabadora.Responde(mrYes); // replace the day's archive
    TfrmBackup dlg;
    dlg.Archivos << fx->RutaBD();
    dlg.show();
    Escribe(dlg, "ediCarpeta", chico.Ruta());
    Pulsa(dlg, "btnAceptar");
    QVERIFY(dlg.isVisible());
    const QStringList textos = fx->Grabadora.Textos();
    QCOMPARE(textos.size(), 2);
    QCOMPARE(textos[1], stBackupFallo.arg(delDia) + QStringLiteral("\n\n") + stDiscoLleno);
    QCOMPARE(Arbol(chico.Ruta()), QStringList({"Tizaro151226.bak", "relleno"}));
    QFile anterior(delDia);
    QVERIFY(anterior.open(QIODevice::ReadOnly));
    QCOMPARE(anterior.readAll(), QByteArray("la copia de esta mañana"));
    QCOMPARE(Integridad(), QStringLiteral("ok"));
    DM->CierraBD();
    QCOMPARE(Huella(fx->RutaBD()), huella);
  }

  // A disk that fills up while the grades are exported: a clear message,
  // the workbook or the .csv that was there as it was, and nothing left
  // beside it.
  void DiscoLlenoAlExportar_data() {
    QTest::addColumn<bool>("csv");
    QTest::newRow("xlsx") << false;
    QTest::newRow("csv") << true;
  }
  void DiscoLlenoAlExportar() {
    QFETCH(bool, csv);
    TDiscoChico disco(1024);
    if (!disco.Montado())
      QSKIP("No small disk can be mounted here (root on Linux only)");
    Curso(2000); // a file far larger than what is left
    const QString nombre = csv ? QStringLiteral("notas.csv") : QStringLiteral("notas.xlsx");
    const QString libro = disco.Ruta(nombre);
    {
      QFile anterior(libro);
      QVERIFY(anterior.open(QIODevice::WriteOnly));
      anterior.write("el libro de ayer");
    }
    QVERIFY(disco.Llena(8));
    try {
      Exporta(TExportacion::Lee(1, 1), csv ? TFormatoExportacion::Csv : TFormatoExportacion::Xlsx,
              libro);
      QFAIL("The export went through on a full disk");
    } catch (const ErrorBD &e) {
      QCOMPARE(QString::fromUtf8(e.what()),
               stExportarFallo.arg(libro) + QStringLiteral("\n\n") + stDiscoLleno);
    }
    QCOMPARE(Arbol(disco.Ruta()), QStringList({nombre, "relleno"}));
    QCOMPARE(Contenido(libro), QByteArray("el libro de ayer"));
  }

  // A disk that fills up while the backup is unpacked beside the file: a
  // clear message, the original open and unchanged, nothing left beside it.
  void DiscoLlenoAlRestaurar() {
    TDiscoChico disco(8192);
    if (!disco.Montado())
      QSKIP("No small disk can be mounted here (root on Linux only)");
    Curso(50, 3000);
    const QString zip = dir->filePath(QStringLiteral("Tizaro151226.bak"));
    EscribeBackup(zip, QStringLiteral("notas.db3"));
    const QString ruta = disco.Ruta(QStringLiteral("notas.db3"));
    DM->CierraBD();
    QVERIFY(QFile::copy(fx->RutaBD(), ruta));
    QVERIFY(Reabre(ruta));
    QVERIFY(disco.Llena(1024));
    const QByteArray huella = Huella(ruta);
    const QStringList antes = Arbol(disco.Ruta());
    try {
      RestauraBackup(zip);
      QFAIL("The restore went through on a full disk");
    } catch (const ErrorBD &e) {
      const QString texto = QString::fromUtf8(e.what()) + QLatin1Char('\n') + e.Detalle();
      QVERIFY2(texto.contains(stDiscoLleno), qPrintable(texto));
      QVERIFY2(texto.contains(stRestauraFallo), qPrintable(texto));
    }
    QCOMPARE(DM->RutaBD(), ruta);
    QCOMPARE(Integridad(), QStringLiteral("ok"));
    QCOMPARE(Arbol(disco.Ruta()), antes);
    DM->CierraBD();
    QCOMPARE(Huella(ruta), huella);
  }

  // A new school year on a disk that is nearly full, whether the template
  // does not fit or the file cannot be filled: the disk is named as the
  // cause (never a damaged template), nothing is left on it, and the year
  // open now stays open.
  void DiscoLlenoAlCrearElAnio_data() {
    QTest::addColumn<bool>("cabe"); // the template fits, with 128 KiB to spare; or 64 KiB left
    QTest::newRow("64 KiB") << false;
    QTest::newRow("the template fits") << true;
  }
  void DiscoLlenoAlCrearElAnio() {
    QFETCH(bool, cabe);
    TDiscoChico disco(4096);
    if (!disco.Montado())
      QSKIP("No small disk can be mounted here (root on Linux only)");
    Curso(10000); // students who need far more than what is left
    const QString bd = dir->filePath(QStringLiteral("Bd.bd"));
    CreaBDDesdePlantilla(bd);
    const QString paquete = dir->filePath(QStringLiteral("datos.paq"));
    Comprimir(paquete, {bd});
    FijaRutaPlantilla(paquete);
    const auto sinPlantilla = qScopeGuard([] { FijaRutaPlantilla(QString()); });
    const int plantilla = int(QFileInfo(bd).size() / 1024);
    QVERIFY(plantilla > 64);
    QVERIFY(disco.Llena(cabe ? plantilla + 128 : 64));
    const QString ruta = disco.Ruta(QStringLiteral("Notas 2027.db3"));
    TNuevoAnio datos;
    datos.Ruta = ruta;
    datos.Gestion = 2027;
    datos.PasarEstudiantes = true;
    datos.Cursos.insert(1, 1);
    try {
      CreaNuevoAnio(datos);
      QFAIL("The new year was made on a full disk");
    } catch (const ErrorBD &e) {
      QCOMPARE(QString::fromUtf8(e.what()),
               stNoSeCreoBD.arg(ruta) + QStringLiteral("\n\n") + stDiscoLleno);
    }
    QCOMPARE(Arbol(disco.Ruta()), QStringList{QStringLiteral("relleno")});
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    QCOMPARE(Integridad(), QStringLiteral("ok"));
  }

  // The scratch of a run that was killed (a restore's unpacked copy, an
  // export half-written) is removed when the program starts, in the
  // database's folder and the backups' folder; the scratch of a copy of
  // the program still at work stays, and goes once that copy is killed.
  void ProvisionalesDeUnaEjecucionMuerta() {
    const QString carpetaBD = QFileInfo(fx->RutaBD()).absolutePath();
    const QString copias = dir->filePath(QStringLiteral("copias"));
    QVERIFY(QDir().mkpath(copias));
    const QString carpetas = carpetaBD + QLatin1Char('\n') + copias;
    const auto provisionales = [&](const QString &carpeta) {
      return Nombres(carpeta).filter(QRegularExpression(QStringLiteral("^\\.tizaro-")));
    };
    // The teacher's files, whatever the start writes of its own settings.
    const auto delMaestro = [&] {
      QStringList nombres = Nombres(carpetaBD);
      for (const QString &n : provisionales(carpetaBD) + QStringList{"tizaro.cdr", "tizaro.ini"})
        nombres.removeAll(n);
      return nombres;
    };
    const QStringList antes = delMaestro();
    {
      THijo muerto(QStringLiteral("provisionales"), fx->RutaBD(), carpetas);
      QVERIFY2(muerto.Espera("PAUSA"), qPrintable(muerto.Dicho()));
      muerto.Mata();
    }
    // Each: the folder, the file and their locks.
    const QStringList muertos = provisionales(carpetaBD) + provisionales(copias);
    QCOMPARE(muertos.size(), 8);
    THijo vivo(QStringLiteral("provisionales"), fx->RutaBD(), carpetas);
    QVERIFY2(vivo.Espera("PAUSA"), qPrintable(vivo.Dicho()));
    const auto delVivo = [&](const QString &carpeta) {
      QStringList nombres = provisionales(carpeta);
      for (const QString &n : muertos)
        nombres.removeAll(n);
      return nombres;
    };
    const QStringList vivosBD = delVivo(carpetaBD), vivosCopias = delVivo(copias);
    QCOMPARE(vivosBD.size() + vivosCopias.size(), 8);

    // The program starts on that database, its backups kept in `copias`.
    Escribe(fx->Carpeta() + QStringLiteral("tizaro.cdr"),
            "[Sesion]\nBD=" + fx->RutaBD().toUtf8() +
                "\n[Otros]\nCarpetaBackup=" + copias.toUtf8() + "\n");
    vConfigurations = new TConfigurations;
    vConfigurations->ConfigFilePath = fx->Carpeta() + QStringLiteral("tizaro.ini");
    vConfigurations->ResourcesPath = fx->Carpeta();
    const auto sinConfiguracion = qScopeGuard([] {
      delete vConfigurations;
      vConfigurations = nullptr;
    });
    const auto inicia = [] {
      TfrmPrincipal frm;
      return frm.Inicia();
    };
    QVERIFY(inicia());
    QCOMPARE(provisionales(carpetaBD), vivosBD);
    QCOMPARE(provisionales(copias), vivosCopias);

    vivo.Mata();
    QVERIFY(inicia());
    QCOMPARE(provisionales(carpetaBD), QStringList());
    QCOMPARE(provisionales(copias), QStringList());
    QCOMPARE(delMaestro(), antes);
    QCOMPARE(Integridad(), QStringLiteral("ok"));
  }
};

int main(int argc, char *argv[]) {
  TIZARO_PRUEBA_INICIO
  const QString hijo = qEnvironmentVariable("TIZARO_HIJO");
  if (!hijo.isEmpty())
    return Hijo(hijo);
  TIZARO_PRUEBA_DOS_ORIGENES(TstFallos)
}

#include "tst_fallos.moc"
