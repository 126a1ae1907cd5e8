#include "base/provisional.h"

#include "base/recursos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QStorageInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Nativa(const QString &ruta) { return QFile::encodeName(ruta); }

// The file systems that only show the kernel's state: no place for a file.
bool SistemaVirtual(const QString &carpeta) {
  static const QList<QByteArray> virtuales{
      "proc",   "sysfs", "devpts",   "cgroup",  "cgroup2", "debugfs",  "tracefs",    "securityfs",
      "pstore", "bpf",   "configfs", "fusectl", "mqueue",  "efivarfs", "binfmt_misc"};
  const QStorageInfo disco(carpeta);
  return disco.isValid() && virtuales.contains(disco.fileSystemType());
}

bool MismoArchivo(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Puts the folder's entries on the disk after a rename into it; a file
// system that cannot (some refuse a folder's fsync) keeps what it has.
void SincronizaCarpeta(const QString &carpeta) {
  const int fd = ::open(Nativa(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

// Removes one entry, never following a link: a folder with all it holds.
void Quita(const QString &ruta) {
  struct stat st;
  if (::lstat(Nativa(ruta).constData(), &st) != 0)
    return;
  if (S_ISDIR(st.st_mode))
    QDir(ruta).removeRecursively();
  else
    ::unlink(Nativa(ruta).constData());
}

} // namespace

bool DiscoLleno(const QString &ruta) {
  // A write fails for want of room with less than a block or so left;
  // a megabyte keeps clear of the file system's own reserve.
  const QFileInfo info(ruta);
  const QString carpeta = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
  const QStorageInfo disco(carpeta);
  return disco.isValid() && !SistemaVirtual(carpeta) && disco.bytesTotal() > 0 &&
         disco.bytesAvailable() < 1024 * 1024;
}

namespace {

struct TCausa {
  QString Texto;
  bool DeCarpeta = false;
};

TCausa Causa(int sistema, const QString &carpeta) {
  const QString nativa = QDir::toNativeSeparators(carpeta);
  switch (sistema) {
  case ENOSPC:
  case EDQUOT:
    return {stDiscoLleno};
  case EFBIG:
    return {stArchivoGrandeParaDisco};
  case EROFS:
    return {stDiscoSoloLectura.arg(nativa), true};
  case EISDIR:
  case ENOTEMPTY:
    return {stRutaEsCarpeta};
  case EEXIST:
    return {stYaHayArchivo};
  case EIO:
    return {stDiscoNoResponde.arg(nativa)};
  default:
    break;
  }
  // A folder of the kernel's (/proc) refuses as a missing or forbidden name.
  if (SistemaVirtual(carpeta))
    return {stCarpetaSinArchivos.arg(nativa), true};
  switch (sistema) {
  case EACCES:
  case EPERM:
    return {stCarpetaNoEscribible.arg(nativa), true};
  case ENOENT:
  case ENOTDIR:
    return {QFileInfo(carpeta).isDir() ? stCarpetaSinArchivos.arg(nativa)
                                       : stCarpetaNoExiste.arg(nativa),
            true};
  default:
    return {stEscrituraFallida.arg(nativa)};
  }
}

} // namespace

void FallaEscritura(const QString &ruta, int sistema, const QString &detalle) {
  const TCausa causa = Causa(sistema, QFileInfo(ruta).absolutePath());
  const QString detalles = !detalle.isEmpty()
                               ? detalle
                               : QStringLiteral("No se pudo escribir «%1»: %2")
                                     .arg(QDir::toNativeSeparators(ruta), qt_error_string(sistema));
  if (causa.DeCarpeta)
    throw ErrorCarpeta(causa.Texto, detalles);
  throw ErrorEscritura(causa.Texto, detalles);
}

QString MensajeEscritura(const QString &fallo, const ErrorEscritura &e) {
  const QString causa = QString::fromUtf8(e.what());
  return dynamic_cast<const ErrorCarpeta *>(&e) ? causa : fallo + QStringLiteral("\n\n") + causa;
}

// ---- Locks -----------------------------------------------------------------

// The lock of one piece of scratch: the file "<Clave>.lock", made new and
// held with flock on an open descriptor for as long as this lives, then
// removed. The key is chosen here, so that no other scratch has it.
class TCandado {
public:
  TCandado(const QString &carpeta, const QString &clase) {
    const QString base = QDir(carpeta).absolutePath() + QStringLiteral("/.tizaro-") + clase + u'-';
    for (int intento = 0;; ++intento) {
      FClave = base + QUuid::createUuid().toString(QUuid::WithoutBraces);
      const QByteArray candado = Nativa(FClave + QStringLiteral(".lock"));
      FDescriptor =
          ::open(candado.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (FDescriptor < 0) {
        if (errno == EEXIST && intento < 8)
          continue;
        FallaEscritura(FClave, errno);
      }
      if (::flock(FDescriptor, LOCK_EX | LOCK_NB) != 0) {
        // Taken by a cleaner between its making and now: it is going away.
        if (errno == EWOULDBLOCK && intento < 8) {
          ::close(FDescriptor);
          continue;
        }
        // A file system without locks: the scratch lives unlocked, and no
        // cleaner ever takes it for abandoned there (it cannot lock either).
        return;
      }
      // A cleaner may have taken the lock and removed its name just before
      // it was locked here: only a lock that still has its name holds.
      struct stat abierto, nombrado;
      if (::fstat(FDescriptor, &abierto) == 0 && ::stat(candado.constData(), &nombrado) == 0 &&
          MismoArchivo(abierto, nombrado))
        return;
      ::close(FDescriptor);
      if (intento >= 8)
        FallaEscritura(FClave, EAGAIN);
    }
  }
  ~TCandado() {
    ::unlink(Nativa(FClave + QStringLiteral(".lock")).constData());
    ::close(FDescriptor);
  }
  TCandado(const TCandado &) = delete;
  TCandado &operator=(const TCandado &) = delete;

  const QString &Clave() const { return FClave; }

private:
  QString FClave;
  int FDescriptor = -1;
};

int LimpiaProvisionales(const QString &carpeta) {
  if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
    return 0;
  const QDir dir(carpeta);
  // The names of one piece of scratch share the part before their first
  // dot after the leading one: ".tizaro-zip-<id>.zip", what a library left
  // beside it (".tizaro-zip-<id>.zip.AbC123") and ".tizaro-zip-<id>.lock".
  QHash<QString, QStringList> grupos;
  for (const QString &nombre :
       dir.entryList({QStringLiteral(".tizaro-*")},
                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const qsizetype punto = nombre.indexOf(u'.', 1);
    grupos[punto < 0 ? nombre : nombre.left(punto)] << nombre;
  }
  int quitados = 0;
  for (auto g = grupos.cbegin(); g != grupos.cend(); ++g) {
    const QString nombreCandado = g.key() + QStringLiteral(".lock");
    const QByteArray candado = Nativa(dir.filePath(nombreCandado));
    const int fd = ::open(candado.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0) {
      struct stat abierto, nombrado;
      const bool libre = ::fstat(fd, &abierto) == 0 && S_ISREG(abierto.st_mode) &&
                         ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                         ::stat(candado.constData(), &nombrado) == 0 &&
                         MismoArchivo(abierto, nombrado);
      if (!libre) {
        ::close(fd);
        continue;
      }
    } else if (errno != ENOENT) {
      continue;
    }
    // Its maker made the lock before the scratch and removes it after:
    // scratch with a free lock, or with none, is nobody's.
    for (const QString &nombre : g.value())
      if (nombre != nombreCandado) {
        Quita(dir.filePath(nombre));
        ++quitados;
      }
    if (fd >= 0) {
      ::unlink(candado.constData());
      ::close(fd);
      ++quitados;
    }
  }
  return quitados;
}

// ---- The provisional file ----------------------------------------------------

// The file being written: every write goes straight to the system and is
// checked, and the first error stays, so that nothing after a lost write
// can make the file look whole.
class TProvisional::TArchivo : public QIODevice {
public:
  explicit TArchivo(int fd) : FDescriptor(fd) { QIODevice::open(WriteOnly | Unbuffered); }
  ~TArchivo() override {
    if (FDescriptor >= 0)
      ::close(FDescriptor);
  }

  int Fallo() const { return FFallo; }
  // Puts what was written on the disk and closes it; the errno of the
  // first step that failed, a write included, or 0.
  int Cierra() {
    QIODevice::close();
    if (FFallo == 0 && ::fsync(FDescriptor) != 0)
      FFallo = errno;
    if (::close(FDescriptor) != 0 && FFallo == 0)
      FFallo = errno;
    FDescriptor = -1;
    return FFallo;
  }

  bool isSequential() const override { return false; }
  bool seek(qint64 pos) override {
    if (FFallo != 0 || ::lseek(FDescriptor, off_t(pos), SEEK_SET) < 0)
      return false;
    return QIODevice::seek(pos);
  }
  qint64 size() const override {
    struct stat st;
    return ::fstat(FDescriptor, &st) == 0 ? qint64(st.st_size) : 0;
  }

protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *datos, qint64 tam) override {
    if (FFallo != 0)
      return -1;
    qint64 escritos = 0;
    while (escritos < tam) {
      const ssize_t n = ::write(FDescriptor, datos + escritos, size_t(tam - escritos));
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0) {
        FFallo = n < 0 ? errno : ENOSPC;
        setErrorString(qt_error_string(FFallo));
        return -1;
      }
      escritos += n;
    }
    return escritos;
  }

private:
  int FDescriptor;
  int FFallo = 0;
};

namespace {

// A link to a file is written through, to the file it names.
QString DestinoReal(const QString &destino) {
  const QFileInfo info(destino);
  if (info.isSymLink() && info.exists())
    return info.canonicalFilePath();
  return info.absoluteFilePath();
}

} // namespace

TProvisional::TProvisional(const QString &destino, const QString &clase, const QString &extension)
    : FDestino(DestinoReal(destino)),
      FCandado(std::make_unique<TCandado>(QFileInfo(FDestino).absolutePath(), clase)) {
  FRuta = extension.isEmpty() ? FCandado->Clave() : FCandado->Clave() + u'.' + extension;
}

TProvisional::~TProvisional() {
  FArchivo.reset();
  if (!FRuta.isEmpty())
    ::unlink(Nativa(FRuta).constData());
  FCandado.reset(); // the lock goes last
}

QIODevice &TProvisional::Archivo() {
  if (!FArchivo) {
    const int fd =
        ::open(Nativa(FRuta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
               0666); // the umask decides, as for any new file
    if (fd < 0)
      FallaEscritura(FDestino, errno);
    FArchivo = std::make_unique<TArchivo>(fd);
  }
  return *FArchivo;
}

void TProvisional::Escribe(const char *datos, qint64 tam) {
  QIODevice &archivo = Archivo();
  if (archivo.write(datos, tam) != tam)
    FallaEscritura(FDestino, FArchivo->Fallo() != 0 ? FArchivo->Fallo() : EIO);
}

void TProvisional::Escribe(const QByteArray &datos) { Escribe(datos.constData(), datos.size()); }

void TProvisional::Termina(TColocacion colocacion) {
  int fallo = 0;
  if (FArchivo) {
    fallo = FArchivo->Cierra();
  } else {
    // Written by a library: put on the disk here.
    const int fd = ::open(Nativa(FRuta).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 || ::fsync(fd) != 0)
      fallo = errno;
    if (fd >= 0)
      ::close(fd);
  }
  if (fallo != 0)
    FallaEscritura(FDestino, fallo);
  struct stat anterior;
  if (colocacion == TColocacion::Reemplaza &&
      ::stat(Nativa(FDestino).constData(), &anterior) == 0 && S_ISREG(anterior.st_mode))
    ::chmod(Nativa(FRuta).constData(), anterior.st_mode & 07777);
  const bool colocado = colocacion == TColocacion::Reemplaza ? Reemplaza() : ColocaSinReemplazar();
  if (!colocado)
    FallaEscritura(FDestino, errno);
  FRuta.clear();
  FCandado.reset(); // no scratch is left to hold
  SincronizaCarpeta(QFileInfo(FDestino).absolutePath());
}

bool TProvisional::Reemplaza() {
  // One rename: whenever the program stops, `destino` is the old file or
  // the new one.
  return std::rename(Nativa(FRuta).constData(), Nativa(FDestino).constData()) == 0;
}

bool TProvisional::ColocaSinReemplazar() {
  const QByteArray origen = Nativa(FRuta), destino = Nativa(FDestino);
  if (::renameat2(AT_FDCWD, origen.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE) ==
      0)
    return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
    return false;
  // A file system without that rename: a link fails on a name taken.
  if (::link(origen.constData(), destino.constData()) == 0) {
    ::unlink(origen.constData());
    return true;
  }
  if (errno != EPERM && errno != EOPNOTSUPP)
    return false;
  // Neither (a FAT memory stick): look, then rename.
  struct stat st;
  if (::lstat(destino.constData(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(origen.constData(), destino.constData()) == 0;
}

// ---- The scratch folder ------------------------------------------------------

TCarpetaProvisional::TCarpetaProvisional(const QString &carpeta, const QString &clase)
    : FCandado(std::make_unique<TCandado>(carpeta, clase)), FRuta(FCandado->Clave()) {
  if (::mkdir(Nativa(FRuta).constData(), 0700) != 0)
    FallaEscritura(FRuta, errno);
}

TCarpetaProvisional::~TCarpetaProvisional() {
  QDir(FRuta).removeRecursively();
  FCandado.reset();
}

void CopiaArchivo(const QString &origen, const QString &destino) {
  QFile entrada(origen);
  if (!entrada.open(QIODevice::ReadOnly))
    throw ErrorArchivo(QStringLiteral("No se pudo leer el archivo «%1»: %2")
                           .arg(QDir::toNativeSeparators(origen), entrada.errorString()));
  TProvisional copia(destino, QStringLiteral("copia"), QFileInfo(destino).suffix());
  QIODevice &salida = copia.Archivo();
  while (!entrada.atEnd()) {
    const QByteArray bloque = entrada.read(64 * 1024);
    if (bloque.isEmpty() && entrada.error() != QFileDevice::NoError)
      throw ErrorArchivo(QStringLiteral("No se pudo leer el archivo «%1»: %2")
                             .arg(QDir::toNativeSeparators(origen), entrada.errorString()));
    if (salida.write(bloque) != bloque.size())
      break; // Termina says why
  }
  copia.Termina(TProvisional::TColocacion::SinReemplazar);
}
