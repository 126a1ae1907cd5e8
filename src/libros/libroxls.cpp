// The .xls reader (BIFF in an OLE compound file): the program tizaro-leexls
// reads it with FreeXL in a process of its own, with a memory limit and a
// time limit; its output is checked here, cell by cell, before any of it is
// placed. A program that crashes, runs out of time or hands back anything
// malformed leaves a damaged workbook and nothing else.
#include "libros/lectorxls.h"

#include "base/limites.h"
#include "base/recursos.h"
#include "libros/lectoreslibro.h"
#include "libros/salidaxls.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <cmath>

using namespace SalidaXls;

namespace {

// Holds the path that takes the place of the search in ProgramaXls; empty means search. It is
// handed out by reference so that FijaProgramaXls can assign through it.
QString &ProgramaFijado() {
  static QString ruta;
  return ruta;
}

// An empty function here means that LeeLibroXls runs the real program.
TLecturaXls &LecturaFijada() {
  static TLecturaXls lectura;
  return lectura;
}

// The program run on `ruta`, its output read as it comes, up to the limits.
QByteArray EjecutaPrograma(const QString &ruta, const QString &nombre) {
  const QString programa = ProgramaXls();
  if (programa.isEmpty())
    throw ErrorLibro(stLectorXlsFalta.arg(nombre, NOMBRE_LECTOR_XLS));
  const TLimites &limites = Limites();
  QProcess lector;
  lector.setProgram(programa);
  // The arguments go as a list, with no shell between, so a path with spaces needs no quoting.
  lector.setArguments({QString::number(limites.MemoriaLectorXls), ruta});
  lector.setStandardInputFile(QProcess::nullDevice());
  // The program's messages go to our own error channel, so `salida` holds nothing but its records.
  lector.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  lector.start(QIODevice::ReadOnly);
  if (!lector.waitForStarted(-1))
    throw ErrorLibro(stLectorXlsFalta.arg(nombre, NOMBRE_LECTOR_XLS), lector.errorString());

  // The clock starts once the program is running; the time taken to start it does not count.
  const QDeadlineTimer plazo(limites.MsLectorXls);
  const auto termina = [&] {
    lector.kill();
    lector.waitForFinished(-1);
  };
  QByteArray salida;
  for (;;) {
    salida += lector.readAllStandardOutput();
    if (salida.size() > limites.BytesLectorXls) {
      termina();
      throw HojaGrande(nombre);
    }
    // Tested before the deadline, so that a program which has already ended is judged by its exit
    // status and not as out of time.
    if (lector.state() == QProcess::NotRunning)
      break;
    if (plazo.hasExpired()) {
      termina();
      throw ErrorLibro(stLibroDanado.arg(nombre), stLectorXlsTiempo.arg(limites.MsLectorXls));
    }
    // The wait also fails when the program closes its output but goes on running; waiting for its
    // end then keeps this loop from spinning. The minimum of 1 ms matters because QProcess takes a
    // negative time as no limit.
    if (!lector.waitForReadyRead(int(std::max<qint64>(1, plazo.remainingTime()))) &&
        lector.state() != QProcess::NotRunning)
      lector.waitForFinished(int(std::max<qint64>(1, plazo.remainingTime())));
  }
  // Picks up bytes that arrived between the last read and the end of the process, so the size has
  // to be checked again.
  salida += lector.readAllStandardOutput();
  if (salida.size() > limites.BytesLectorXls)
    throw HojaGrande(nombre);
  if (lector.exitStatus() != QProcess::NormalExit || lector.exitCode() != 0)
    throw ErrorLibro(stLibroDanado.arg(nombre), lector.exitStatus() == QProcess::NormalExit
                                                    ? stLectorXlsEstado.arg(lector.exitCode())
                                                    : stLectorXlsFallo);
  return salida;
}

} // namespace

// The fixed path wins and is returned unchecked; then come the application's folder and the one
// set at build time. Empty when neither holds an executable file of that name.
QString ProgramaXls() {
  if (!ProgramaFijado().isEmpty())
    return ProgramaFijado();
  QStringList carpetas;
  if (QCoreApplication::instance())
    carpetas << QCoreApplication::applicationDirPath();
  carpetas << QStringLiteral(TIZARO_DIR_PROGRAMA);
  for (const QString &carpeta : std::as_const(carpetas)) {
    const QFileInfo programa(QDir(carpeta).filePath(NOMBRE_LECTOR_XLS));
    if (programa.isFile() && programa.isExecutable())
      return programa.filePath();
  }
  return QString();
}

void FijaProgramaXls(const QString &ruta) { ProgramaFijado() = ruta; }

void FijaLecturaXls(TLecturaXls lectura) { LecturaFijada() = std::move(lectura); }

// Cells are placed as their records are read, so when this throws `libro` may already hold some of
// them. The smallest output with one number is 25 bytes: 8 of signature, 15 of record and 2 of
// end.
void LeeSalidaXls(const QByteArray &salida, const QString &nombre, TLibro &libro) {
  const auto danado = [&] { return ErrorLibro(stLibroDanado.arg(nombre)); };
  if (!salida.startsWith(QByteArrayView(FIRMA, TAM_FIRMA)))
    throw danado();
  qsizetype p = TAM_FIRMA;
  // `bytes` must equal the size of `valor`, since the conversion reads that whole type. `p` never
  // passes the end, so the subtraction cannot go negative.
  const auto lee = [&](auto &valor, qsizetype bytes) {
    if (salida.size() - p < bytes)
      throw danado();
    valor = qFromLittleEndian<std::decay_t<decltype(valor)>>(salida.constData() + p);
    p += bytes;
  };
  for (;;) {
    if (p >= salida.size())
      throw danado(); // cut short before its end
    const char tipo = salida.at(p++);
    if (tipo == FIN) {
      quint8 resultado = 0;
      lee(resultado, 1);
      if (p != salida.size())
        throw danado();
      // Danado and any unknown result both fall to the default.
      switch (resultado) {
      case Leido:
        return;
      case Protegido:
        throw ErrorLibro(stLibroProtegido.arg(nombre));
      case SinHojas:
        throw ErrorLibro(stLibroSinHojas.arg(nombre));
      case SinMemoria:
        throw HojaGrande(nombre);
      default:
        throw danado();
      }
    }
    if (tipo != NUMERO && tipo != TEXTO)
      throw danado();
    quint32 fila = 0;
    quint16 columna = 0;
    lee(fila, 4);
    lee(columna, 2);
    if (fila >= FILAS || columna >= COLUMNAS)
      throw danado();
    if (tipo == NUMERO) {
      double valor = 0;
      lee(valor, 8);
      if (!std::isfinite(valor))
        throw danado();
      libro.Pon(qint32(fila), columna, TCelda::DeNumero(valor));
    } else {
      quint32 largo = 0;
      lee(largo, 4);
      // The length is checked against what is left before the bytes are touched; a length of 0
      // gives an empty text.
      if (largo > MAX_TEXTO || salida.size() - p < qsizetype(largo))
        throw danado();
      libro.Pon(qint32(fila), columna,
                TCelda::DeTexto(QString::fromUtf8(salida.constData() + p, qsizetype(largo))));
      p += largo;
    }
  }
}

// A fixed reading replaces only the run of the program: its bytes pass through the same checks.
void LeeLibroXls(const QString &ruta, const QString &nombre, TLibro &libro) {
  const QByteArray salida = LecturaFijada() ? LecturaFijada()(ruta) : EjecutaPrograma(ruta, nombre);
  LeeSalidaXls(salida, nombre, libro);
}
