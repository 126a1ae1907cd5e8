// The benchmark: builds teacher's files of growing size, times what a
// teacher waits for in each, and prints it beside what the same work costs
// the sqlite3 program, zip and unzip, and an empty window.
//
//   tizaro_bench [--semilla N] [--repeticiones N] [--vueltas N] [--carpeta DIR]
//                [--tamanos uno,diez,cien,estres,ajena]
#include "arranque.h"
#include "generador.h"
#include "medida.h"
#include "operaciones.h"
#include "tabla.h"

#include "base/reloj.h"
#include "base/utiles.h"
#include "data/copiaseguridad.h"
#include "data/datamodule.h"
#include "data/modulos.h"
#include "widgets/cuadrodlg.h"
#include "widgets/seleccion.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// A decade is 80 courses: one course is the smallest file, with its share
// of the observations; one year is a tenth. The last is the decade again,
// in a file another program made.
const TTamano ESCALAS[] = {
    {QStringLiteral("1 %"), QStringLiteral("uno"), 1, 1, 35, 40, 12, 40, 625},
    {QStringLiteral("10 %"), QStringLiteral("diez"), 1, 8, 35, 40, 12, 40, 5000},
    {QStringLiteral("100 %"), QStringLiteral("cien"), 10, 8, 35, 40, 12, 40, 50000},
    {QStringLiteral("2,800 in a course"), QStringLiteral("estres"), 1, 1, 2800, 2800, 12, 40,
     50000},
    {QStringLiteral("100 %, made elsewhere"), QStringLiteral("ajena"), 10, 8, 35, 40, 12, 40, 50000,
     true}};

// Bump when the generated data changes, so that old files are not reused.
constexpr int VERSION_DATOS = 2;

void Progreso(const QString &texto) {
  std::fprintf(stderr, "%s\n", qPrintable(texto));
  std::fflush(stderr);
}

// What the program said during a step: anything but a question is a fault
// of the benchmark's driving, and stops it.
QStringList Mensajes;

void SinMensajes(const QString &paso) {
  if (Mensajes.isEmpty())
    return;
  const QString texto = paso + QStringLiteral(": ") + Mensajes.join(QStringLiteral(" | "));
  Mensajes.clear();
  throw std::runtime_error(texto.toStdString());
}

// The offscreen platform warns about every dialog it cannot size by hints;
// the table must not drown in it.
QtMessageHandler AvisoAnterior = nullptr;

void FiltroAvisos(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto) {
  if (texto.contains(QLatin1String("propagateSizeHints")))
    return;
  if (AvisoAnterior)
    AvisoAnterior(tipo, contexto, texto);
  else
    std::fprintf(stderr, "%s\n", qPrintable(texto));
}

void InstalaManejadores() {
  AvisoAnterior = qInstallMessageHandler(FiltroAvisos);
  FijaManejadorMensaje([](const TMensaje &m) -> quint16 {
    if (m.Tipo == mtConfirmation)
      return mrYes;
    Mensajes << m.Texto;
    return mrOk;
  });
  // The only dialogs the windows open on their own are choosers: the
  // teacher takes the first row.
  FijaManejadorModal([](QDialog *dlg) -> int {
    auto *eleccion = qobject_cast<TfrmSeleccion *>(dlg);
    if (!eleccion) {
      Mensajes << QStringLiteral("diálogo inesperado: ") + dlg->objectName();
      return QDialog::Rejected;
    }
    Muestra(eleccion);
    eleccion->btnAceptarClick();
    const int resultado = eleccion->result();
    Oculta(eleccion);
    return resultado;
  });
}

struct TOpciones {
  quint32 Semilla = 2026;
  int Repeticiones = 7;
  int Vueltas = 3;
  QString Carpeta;
  QStringList Tamanos;
};

class TBanco {
public:
  TBanco(const TOpciones &opciones) : FOpciones(opciones) {
    QDir().mkpath(FOpciones.Carpeta);
    if (!FTemporal.isValid())
      throw std::runtime_error("sin carpeta temporal");
  }

  // Every size in turn, round after round: a moment when the machine is
  // busy with something else slows one round, not one size.
  void Corre() {
    for (int vuelta = 1; vuelta <= FOpciones.Vueltas; ++vuelta) {
      Progreso(QStringLiteral("Vuelta %1 de %2").arg(vuelta).arg(FOpciones.Vueltas));
      for (const TTamano &escala : ESCALAS)
        if (FOpciones.Tamanos.contains(escala.Archivo))
          Escala(escala, vuelta == 1);
    }
  }

  const TTabla &Tabla() const { return FTabla; }

private:
  QString Generado(const TTamano &escala) {
    const QString ruta = FOpciones.Carpeta + QStringLiteral("/tizaro-%1-%2-v%3.db3")
                                                 .arg(escala.Archivo)
                                                 .arg(FOpciones.Semilla)
                                                 .arg(VERSION_DATOS);
    if (!QFile::exists(ruta)) {
      Progreso(QStringLiteral("Generando %1…").arg(ruta));
      QElapsedTimer reloj;
      reloj.start();
      GeneraBD(ruta, escala, FOpciones.Semilla);
      Progreso(QStringLiteral("  hecho en %1 s").arg(reloj.elapsed() / 1000.0, 0, 'f', 1));
    }
    return ruta;
  }

  QString CopiaDeTrabajo(const QString &original) {
    const QString trabajo = FOpciones.Carpeta + QStringLiteral("/trabajo.db3");
    QFile::remove(trabajo);
    if (!QFile::copy(original, trabajo))
      throw std::runtime_error("no se pudo copiar " + original.toStdString());
    return trabajo;
  }

  void Escala(const TTamano &escala, bool primeraVuelta) {
    const QString trabajo = CopiaDeTrabajo(Generado(escala));
    Progreso(QStringLiteral("Midiendo %1").arg(escala.Nombre));
    Arranque(escala, trabajo);
    Apertura(escala, trabajo);
    DM->AbreBD(trabajo);
    // The windows are timed on a file whose check has answered, as a
    // teacher meets it a moment after it opens.
    DM->EsperaRevision();
    {
      TOperaciones operaciones(BuscaObjetivo());
      for (const TOperacion &op : operaciones.Lista())
        Mide(escala, trabajo, op);
    }
    DM->CierraBD();
    // Minutes of zip and unzip: once is enough to compare.
    if (escala.Archivo == QLatin1String("cien") && primeraVuelta)
      Archivo(escala, trabajo);
  }

  void Mide(const TTamano &escala, const QString &bd, const TOperacion &op) {
    // The statements of two runs, for the sqlite3 program: a save writes
    // something else each time.
    QVector<QVector<TSentencia>> corridas(2);
    for (QVector<TSentencia> &registro : corridas) {
      op.Pasos.Preparar();
      DM->FijaRegistro(&registro);
      try {
        op.Pasos.Accion();
      } catch (...) {
        DM->FijaRegistro(nullptr);
        throw;
      }
      DM->FijaRegistro(nullptr);
      op.Pasos.Terminar();
      SinMensajes(op.Nombre);
    }

    const double nuestro = MideMs(op.Pasos, FOpciones.Repeticiones);
    SinMensajes(op.Nombre);
    std::optional<double> piso;
    if (op.TrabajaConBD) {
      if (corridas.first().isEmpty())
        throw std::runtime_error("sin sentencias: " + op.Nombre.toStdString());
      piso = PisoSqlite(bd, corridas, 5, FTemporal.path());
    }
    if (op.PisoSinBD.Accion)
      piso = piso.value_or(0) + MideMs(op.PisoSinBD, FOpciones.Repeticiones);
    FTabla.Anota(op.Nombre, escala.Nombre, nuestro, piso);
    Progreso(QStringLiteral("  %1: %2 ms").arg(op.Nombre).arg(nuestro, 0, 'f', 2));
  }

  // From starting the process to the painted main window, against an empty
  // window; the two take turns so that both see the same machine.
  void Arranque(const TTamano &escala, const QString &bd) {
    const QString carpeta = FTemporal.filePath(QStringLiteral("arranque"));
    QDir().mkpath(carpeta);
    QFile sesion(carpeta + QStringLiteral("/tizaro.cdr"));
    if (!sesion.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw std::runtime_error("no se pudo escribir tizaro.cdr");
    sesion.write("[Sesion]\nBD=" + bd.toUtf8() + "\n");
    sesion.close();
    const QString yo = QCoreApplication::applicationFilePath();
    // On an X server when there is one, as a teacher starts it.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   x11 ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    QVector<double> nuestro, piso;
    for (int i = 0; i <= FOpciones.Repeticiones; ++i) {
      const double t = MideProceso(yo, {QStringLiteral("--arranque"), carpeta}, entorno);
      const double v = MideProceso(yo, {QStringLiteral("--ventana-vacia")}, entorno);
      if (i > 0) {
        nuestro << t;
        piso << v;
      }
    }
    FTabla.Anota(x11 ? QStringLiteral("Start-up to the painted main window (X11)")
                     : QStringLiteral("Start-up to the painted main window (offscreen)"),
                 escala.Nombre, Mediana(nuestro), Mediana(piso));
    Progreso(QStringLiteral("  arranque: %1 ms").arg(Mediana(nuestro), 0, 'f', 1));
  }

  // Opening a file as start-up and "&Abrir" do: its schema compared with
  // the program's, which is what the window waits for, and every page
  // checked on the check's own thread, until the answer is in; against the
  // page check alone in the sqlite3 program.
  void Apertura(const TTamano &escala, const QString &bd) {
    QVector<double> esquema, nuestro, piso;
    for (int i = 0; i <= FOpciones.Repeticiones; ++i) {
      DM->CierraBD();
      QElapsedTimer reloj;
      reloj.start();
      DM->AbreBD(bd);
      const double abierta = double(reloj.nsecsElapsed()) / 1e6;
      DM->EsperaRevision();
      const double t = double(reloj.nsecsElapsed()) / 1e6;
      DM->CierraBD();
      const double v =
          MideProceso(QStringLiteral("sqlite3"), {bd, QStringLiteral("PRAGMA quick_check")});
      if (i > 0) {
        esquema << abierta;
        nuestro << t;
        piso << v;
      }
    }
    FTabla.Anota(
        QStringLiteral("Open a database file: schema compared (what the window waits for)"),
        escala.Nombre, Mediana(esquema), std::nullopt);
    FTabla.Anota(QStringLiteral("Open a database file: schema compared, every page checked"),
                 escala.Nombre, Mediana(nuestro), Mediana(piso));
    Progreso(QStringLiteral("  apertura: %1 ms, revisada: %2 ms")
                 .arg(Mediana(esquema), 0, 'f', 1)
                 .arg(Mediana(nuestro), 0, 'f', 1));
  }

  // The archive a backup writes and a restore reads, against zip and unzip.
  void Archivo(const TTamano &escala, const QString &bd) {
    const QString zip = FTemporal.filePath(QStringLiteral("copia.zip"));
    const QString zipPiso = FTemporal.filePath(QStringLiteral("copia-piso.zip"));
    const QString salida = FTemporal.filePath(QStringLiteral("salida"));
    QVector<double> comprime, comprimePiso, extrae, extraePiso;
    constexpr int VECES = 3;
    for (int i = 0; i < VECES; ++i) {
      QFile::remove(zip);
      QFile::remove(zipPiso);
      QElapsedTimer reloj;
      reloj.start();
      Comprimir(zip, {bd});
      comprime << double(reloj.nsecsElapsed()) / 1e6;
      comprimePiso << MideProceso(QStringLiteral("zip"),
                                  {QStringLiteral("-q"), QStringLiteral("-j"), zipPiso, bd});

      QDir(salida).removeRecursively();
      QDir().mkpath(salida);
      reloj.restart();
      Descomprimir(zip, salida);
      extrae << double(reloj.nsecsElapsed()) / 1e6;
      QDir(salida).removeRecursively();
      QDir().mkpath(salida);
      extraePiso << MideProceso(
          QStringLiteral("unzip"),
          {QStringLiteral("-q"), QStringLiteral("-o"), zipPiso, QStringLiteral("-d"), salida});
    }
    FTabla.Anota(QStringLiteral("Backup archive of the file (zip)"), escala.Nombre,
                 Mediana(comprime), Mediana(comprimePiso));
    FTabla.Anota(QStringLiteral("Restore: archive checked and extracted (unzip)"), escala.Nombre,
                 Mediana(extrae), Mediana(extraePiso));
    QDir(salida).removeRecursively();

    // The commands' whole work on the open file: a consistent copy taken
    // through the connection, packed and read back; the archive checked,
    // unpacked, the file checked page by page, swapped in and opened.
    DM->AbreBD(bd);
    DM->EsperaRevision();
    const QString copia = FTemporal.filePath(QStringLiteral("Tizaro151226.bak"));
    QVector<double> respalda, restaura;
    for (int i = 0; i < VECES; ++i) {
      QElapsedTimer reloj;
      reloj.start();
      EscribeBackup(copia, QFileInfo(bd).fileName());
      respalda << double(reloj.nsecsElapsed()) / 1e6;
      reloj.restart();
      const QString guardada = RestauraBackup(copia);
      restaura << double(reloj.nsecsElapsed()) / 1e6;
      QFile::remove(guardada);
    }
    DM->CierraBD();
    QFile::remove(copia);
    FTabla.Anota(QStringLiteral("Backup command: consistent copy, zipped, read back (zip)"),
                 escala.Nombre, Mediana(respalda), Mediana(comprimePiso));
    FTabla.Anota(
        QStringLiteral("Restore command: checked, extracted, checked, swapped, opened (unzip)"),
        escala.Nombre, Mediana(restaura), Mediana(extraePiso));
  }

  TOpciones FOpciones;
  QTemporaryDir FTemporal;
  TTabla FTabla;
};

QString Procesador() {
  QFile f(QStringLiteral("/proc/cpuinfo"));
  if (f.open(QIODevice::ReadOnly))
    for (const QByteArray &linea : f.readAll().split('\n'))
      if (linea.startsWith("model name"))
        return QString::fromUtf8(linea.mid(linea.indexOf(':') + 1).trimmed());
  return QStringLiteral("?");
}

QString Encabezado(const TOpciones &o) {
  return QStringLiteral("Seed %1; %2, %3 cores; Qt %4, SQLite %5. Each time is the lowest of "
                        "%8 rounds' medians of at least %6 runs (quick ones until they add up "
                        "to 200 ms); windows offscreen, start-up on %7.")
      .arg(o.Semilla)
      .arg(Procesador())
      .arg(QThread::idealThreadCount())
      .arg(QString::fromLatin1(qVersion()), QString::fromLatin1(sqlite3_libversion()))
      .arg(o.Repeticiones)
      .arg(qEnvironmentVariableIsEmpty("DISPLAY") ? QStringLiteral("the offscreen platform")
                                                  : QStringLiteral("the X server"))
      .arg(o.Vueltas);
}

TOpciones LeeOpciones(const QCoreApplication &app) {
  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("Tizaro: tiempos a escala de un colegio"));
  p.addHelpOption();
  const QCommandLineOption semilla(QStringLiteral("semilla"),
                                   QStringLiteral("Semilla de los datos generados."),
                                   QStringLiteral("N"), QStringLiteral("2026"));
  const QCommandLineOption repeticiones(QStringLiteral("repeticiones"),
                                        QStringLiteral("Repeticiones de cada medida."),
                                        QStringLiteral("N"), QStringLiteral("7"));
  const QCommandLineOption carpeta(
      QStringLiteral("carpeta"), QStringLiteral("Carpeta de las bases generadas."),
      QStringLiteral("DIR"), QCoreApplication::applicationDirPath() + QStringLiteral("/datos"));
  const QCommandLineOption tamanos(
      QStringLiteral("tamanos"), QStringLiteral("Tamaños: uno, diez, cien, estres, ajena."),
      QStringLiteral("LISTA"), QStringLiteral("uno,diez,cien,estres,ajena"));
  const QCommandLineOption vueltas(QStringLiteral("vueltas"),
                                   QStringLiteral("Vueltas por todos los tamaños."),
                                   QStringLiteral("N"), QStringLiteral("3"));
  p.addOptions({semilla, repeticiones, vueltas, carpeta, tamanos});
  p.process(app);
  TOpciones o;
  o.Semilla = p.value(semilla).toUInt();
  o.Repeticiones = std::max(1, p.value(repeticiones).toInt());
  o.Vueltas = std::max(1, p.value(vueltas).toInt());
  o.Carpeta = QDir(p.value(carpeta)).absolutePath();
  o.Tamanos = p.value(tamanos).split(QLatin1Char(','));
  return o;
}

} // namespace

int main(int argc, char *argv[]) {
  // The children of the start-up measure.
  if (argc == 3 && qstrcmp(argv[1], "--arranque") == 0)
    return ArranqueTizaro(argc, argv, QString::fromLocal8Bit(argv[2]));
  if (argc == 2 && qstrcmp(argv[1], "--ventana-vacia") == 0)
    return ArranqueVentanaVacia(argc, argv);

  // Windows are timed offscreen, whatever the display; only start-up is
  // timed on the X server when there is one.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const TOpciones opciones = LeeOpciones(app);
  FijaReloj(QDateTime(QDate(2026, 11, 20), QTime(10, 0)));
  InstalaManejadores();
  CreaModulosDatos();
  int resultado = 0;
  try {
    TBanco banco(opciones);
    banco.Corre();
    std::printf("%s", qPrintable(banco.Tabla().Markdown(Encabezado(opciones))));
  } catch (const std::exception &e) {
    std::fprintf(stderr, "tizaro_bench: %s\n", e.what());
    resultado = 1;
  }
  LiberaModulosDatos();
  return resultado;
}
