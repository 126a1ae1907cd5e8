#pragma once

// The one way the program writes a file, and the scratch its work leaves
// beside the teacher's files while it runs.

#include "base/error.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;

// Raised when an archive cannot be written, read or safely extracted.
class ErrorArchivo : public ErrorTizaro {
public:
  using ErrorTizaro::ErrorTizaro;
};

// A file could not be written: what() is why, in the teacher's words (the
// disk is full, the file is too large for that disk...), to follow the
// sentence that names what was being saved; Detalle() names the file and
// gives the system's own words.
class ErrorEscritura : public ErrorArchivo {
public:
  using ErrorArchivo::ErrorArchivo;
};

// The folder takes no file (it cannot be written, it is missing, on a
// read-only disk, or a folder of the kernel's such as /proc): what() is a
// whole sentence that names the folder and says what to do.
class ErrorCarpeta : public ErrorEscritura {
public:
  using ErrorEscritura::ErrorEscritura;
};

// Throws the error of a failed write of `ruta` with the system's error
// `sistema` (errno): ErrorCarpeta or ErrorEscritura, with the cause in the
// teacher's words and `detalle` (by default the path and the system's
// words) under it.
[[noreturn]] void FallaEscritura(const QString &ruta, int sistema,
                                 const QString &detalle = QString());

// The message for the teacher when saving something failed with `e`:
// `fallo`, the sentence that says what could not be saved, then the cause;
// a folder that takes no file says it all alone.
QString MensajeEscritura(const QString &fallo, const ErrorEscritura &e);

// Whether the disk that holds `ruta` (a file or a folder) is nearly full,
// for a write that failed where no system error tells why. A folder of the
// kernel's (/proc) has no room and is never a full disk.
bool DiscoLleno(const QString &ruta);

class TCandado;

// Scratch: every file and folder the program makes for its own work is
// named ".tizaro-<clase>-<id>" (a file adds ".<extension>") and has beside
// it the lock ".tizaro-<clase>-<id>.lock", which its maker holds (flock)
// for as long as the scratch lives. The kernel lets go of the lock when
// the process dies, so LimpiaProvisionales can tell scratch that no
// running copy of the program holds.

// A file written under a hidden name of its own beside `destino`
// (".tizaro-<clase>-<uuid>.<extension>") and put in its place in one step
// once complete, so that `destino` is always the old file or the whole new
// one; removed when it never is. A `destino` that is a link to a file is
// written through: the file it names is replaced, as an editor does.
//
// The file is written either through Archivo() or Escribe(), every write
// checked, or by a library to which Ruta() is given; Termina then checks
// that everything reached the disk before the file takes the name. Throws
// ErrorEscritura when the folder does not take the file.
class TProvisional {
public:
  TProvisional(const QString &destino, const QString &clase, const QString &extension);
  ~TProvisional();
  TProvisional(const TProvisional &) = delete;
  TProvisional &operator=(const TProvisional &) = delete;

  const QString &Ruta() const { return FRuta; }
  // The file, made new and open for writing (every write goes straight to
  // the system and is checked). A write that fails makes every later one
  // and Termina fail too.
  QIODevice &Archivo();
  // Writes `datos` through Archivo(); throws ErrorEscritura when they do
  // not all reach the file.
  void Escribe(const QByteArray &datos);
  void Escribe(const char *datos, qint64 tam);

  enum class TColocacion { Reemplaza, SinReemplazar };
  // Checks that every write reached the file, puts it on the disk (fsync),
  // keeps the permissions of the file it replaces, and only then gives it
  // the name `destino` in one step: over the file there (Reemplaza), or
  // never over one (SinReemplazar: a file that appeared meanwhile stays,
  // and EEXIST is the error). Throws ErrorEscritura; `destino` is then as
  // it was.
  void Termina(TColocacion colocacion = TColocacion::Reemplaza);

private:
  bool Reemplaza();
  bool ColocaSinReemplazar();

  class TArchivo;
  QString FDestino;
  QString FRuta;
  std::unique_ptr<TCandado> FCandado;
  std::unique_ptr<TArchivo> FArchivo;
};

// A folder of scratch ".tizaro-<clase>-<id>" inside `carpeta`, for work
// whose files are then moved out of it by a rename; removed with all it
// holds when this goes. Throws ErrorEscritura when it cannot be made.
class TCarpetaProvisional {
public:
  TCarpetaProvisional(const QString &carpeta, const QString &clase);
  ~TCarpetaProvisional();
  TCarpetaProvisional(const TCarpetaProvisional &) = delete;
  TCarpetaProvisional &operator=(const TCarpetaProvisional &) = delete;

  const QString &Ruta() const { return FRuta; }
  QString Archivo(const QString &nombre) const { return FRuta + u'/' + nombre; }

private:
  std::unique_ptr<TCandado> FCandado;
  QString FRuta;
};

// Removes from `carpeta` (not below it) the scratch that no running copy
// of the program holds: left by a run that was killed or lost its power,
// or made before scratch had locks. Scratch whose lock is held, or whose
// lock cannot be tried, stays. Returns how many names it removed.
int LimpiaProvisionales(const QString &carpeta);

// Copies `origen` to `destino`, which must not exist, through a provisional
// file. Throws ErrorArchivo when `origen` cannot be read and ErrorEscritura
// when the copy cannot be written.
void CopiaArchivo(const QString &origen, const QString &destino);
