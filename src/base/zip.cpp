// Packing and unpacking of ZIP archives (backups, the template archive).
#include "base/archivozip.h"
#include "base/limites.h"
#include "base/recursos.h"
#include "base/utiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <QtEndian>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr qint64 BLOQUE = 64 * 1024;
// zlib's own default level, as zip uses: libzip's default for deflate is
// the best compression, about four times slower on a database for one
// percent less.
constexpr zip_uint32_t NIVEL_DEFLATE = 6;

// A write to the archive being made failed: the disk, when it is full.
// `texto` names the archive as %1; `motivo` is the library's or the
// system's word for what failed.
ErrorArchivo NoSeEscribioZip(const QString &archivoZip, const QString &texto,
                             const QString &motivo = QString()) {
  return ErrorArchivo(
      texto.arg(archivoZip) + (motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo)) +
      QLatin1Char('.') + (DiscoLleno(archivoZip) ? QLatin1Char(' ') + stDiscoLleno : QString()));
}

ErrorArchivo NoSeLeyo(const QString &ruta, const QString &motivo) {
  return ErrorArchivo(QStringLiteral("No se pudo leer el archivo «%1»: %2").arg(ruta, motivo));
}

// ---- Packing, with libzip ---------------------------------------------------

// One file packed into the archive. libzip reads it through LeeOrigen while
// it writes the archive, so that the packing tells how far it went and a
// file that cannot be read is named.
struct TOrigen {
  QString Ruta;
  QFile Archivo;
  quint64 Tam = 0;
  time_t Modificado = 0;
  QString Fallo; // why it could not be read
  zip_error_t Error;
  std::function<void(quint64)> Leidos;

  TOrigen() { zip_error_init(&Error); }
  ~TOrigen() { zip_error_fini(&Error); }
  TOrigen(const TOrigen &) = delete;
  TOrigen &operator=(const TOrigen &) = delete;
};

zip_int64_t LeeOrigen(void *estado, void *datos, zip_uint64_t tam, zip_source_cmd_t orden) {
  TOrigen &o = *static_cast<TOrigen *>(estado);
  switch (orden) {
  case ZIP_SOURCE_OPEN:
    if (!o.Archivo.seek(0)) {
      o.Fallo = o.Archivo.errorString();
      zip_error_set(&o.Error, ZIP_ER_SEEK, errno);
      return -1;
    }
    return 0;
  case ZIP_SOURCE_READ: {
    const qint64 leido =
        o.Archivo.read(static_cast<char *>(datos), qint64(std::min<zip_uint64_t>(tam, BLOQUE)));
    if (leido < 0) {
      o.Fallo = o.Archivo.errorString();
      zip_error_set(&o.Error, ZIP_ER_READ, errno);
      return -1;
    }
    if (o.Leidos)
      o.Leidos(quint64(leido));
    return leido;
  }
  case ZIP_SOURCE_CLOSE:
  case ZIP_SOURCE_FREE:
    return 0;
  case ZIP_SOURCE_STAT: {
    zip_stat_t *st = ZIP_SOURCE_GET_ARGS(zip_stat_t, datos, tam, &o.Error);
    if (!st)
      return -1;
    zip_stat_init(st);
    st->size = o.Tam;
    st->mtime = o.Modificado;
    st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    return sizeof(zip_stat_t);
  }
  case ZIP_SOURCE_ERROR:
    return zip_error_to_data(&o.Error, datos, tam);
  case ZIP_SOURCE_SUPPORTS:
    return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                          ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                          ZIP_SOURCE_SUPPORTS, -1);
  default:
    zip_error_set(&o.Error, ZIP_ER_OPNOTSUPP, 0);
    return -1;
  }
}

// The file's permission bits as Unix keeps them, for the entry's external
// attributes: a regular file, never a link.
quint32 Modo(const QFileInfo &info) {
  const QFile::Permissions p = info.permissions();
  quint32 modo = 0100000;
  const std::pair<QFile::Permission, quint32> bits[] = {
      {QFile::ReadOwner, 0400}, {QFile::WriteOwner, 0200}, {QFile::ExeOwner, 0100},
      {QFile::ReadGroup, 040},  {QFile::WriteGroup, 020},  {QFile::ExeGroup, 010},
      {QFile::ReadOther, 04},   {QFile::WriteOther, 02},   {QFile::ExeOther, 01}};
  for (const auto &[permiso, bit] : bits)
    if (p & permiso)
      modo |= bit;
  return modo;
}

// libzip keeps the names of an archive unique, and Comprimir names each entry
// by its file name alone: a second file of a name already packed goes in
// under a stand-in of the same length (an ASCII byte of it changed, so that
// it is marked as UTF-8 exactly when the name is), put right once written.
QByteArray Sustituto(const QByteArray &nombre, const QSet<QByteArray> &usados) {
  static const QByteArray cifras = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (qsizetype i = 0; i < nombre.size(); ++i) {
    if (uchar(nombre.at(i)) >= 0x80)
      continue;
    for (const char c : cifras) {
      QByteArray otro = nombre;
      otro[i] = c;
      if (!usados.contains(otro))
        return otro;
    }
  }
  return {};
}

// Writes the real names over the stand-ins in the archive libzip wrote: in
// each entry's local header and in the central directory.
void PonNombres(const QString &ruta, const QString &archivoZip,
                const QHash<QByteArray, QByteArray> &cambios) {
  QFile archivo(ruta);
  const auto falla = [&] {
    return NoSeEscribioZip(archivoZip, QStringLiteral("No se pudo completar el archivo «%1»"),
                           archivo.errorString());
  };
  if (!archivo.open(QIODevice::ReadWrite))
    throw falla();
  const auto lee = [&](qint64 pos, qint64 tam) {
    QByteArray b;
    if (archivo.seek(pos))
      b = archivo.read(tam);
    if (b.size() != tam)
      throw falla();
    return b;
  };
  const auto escribe = [&](qint64 pos, const QByteArray &bytes) {
    if (!archivo.seek(pos) || archivo.write(bytes) != bytes.size())
      throw falla();
  };
  // libzip writes no archive comment: the end record closes the file.
  const qint64 posFin = archivo.size() - 22;
  const QByteArray fin = lee(posFin, 22);
  if (qFromLittleEndian<quint32>(fin.constData()) != 0x06054b50)
    throw falla();
  quint64 posDir = qFromLittleEndian<quint32>(fin.constData() + 16);
  if (posDir == 0xffffffff) {
    const QByteArray localizador = lee(posFin - 20, 20);
    posDir = qFromLittleEndian<quint64>(
        lee(qint64(qFromLittleEndian<quint64>(localizador.constData() + 8)), 56).constData() + 48);
  }
  // The directory lists the entries in the order the reader gives them.
  const QList<TEntradaZip> entradas = LeeDirectorioZip(archivo, archivoZip);
  qint64 pos = qint64(posDir);
  for (const TEntradaZip &e : entradas) {
    const QByteArray registro = lee(pos, 46);
    const int largo = qFromLittleEndian<quint16>(registro.constData() + 28);
    const auto cambio = cambios.constFind(lee(pos + 46, largo));
    if (cambio != cambios.constEnd()) {
      const qint64 local = qint64(e.PosCabecera);
      if (qFromLittleEndian<quint16>(lee(local, 30).constData() + 26) != largo ||
          lee(local + 30, largo) != cambio.key())
        throw falla();
      escribe(pos + 46, *cambio);
      escribe(local + 30, *cambio);
    }
    pos += 46 + largo + qFromLittleEndian<quint16>(registro.constData() + 30) +
           qFromLittleEndian<quint16>(registro.constData() + 32);
  }
  if (!archivo.flush())
    throw falla();
}

// Packs `archivos` into `parcial` with libzip.
void Empaqueta(const QString &parcial, const QString &ArchivoZip, const QStringList &archivos,
               const TAvance &avance) {
  quint64 total = 0, hecho = 0, avisado = 0;
  std::vector<std::unique_ptr<TOrigen>> origenes;
  for (const QString &ruta : archivos) {
    auto o = std::make_unique<TOrigen>();
    o->Ruta = ruta;
    o->Archivo.setFileName(ruta);
    const QFileInfo info(ruta);
    if (!info.isFile() || !o->Archivo.open(QIODevice::ReadOnly))
      throw NoSeLeyo(ruta, o->Archivo.errorString());
    o->Tam = quint64(std::max<qint64>(0, o->Archivo.size()));
    o->Modificado = time_t(info.lastModified().toSecsSinceEpoch());
    total += o->Tam;
    // Told after every block, and once more at the end of each file.
    o->Leidos = [&](quint64 n) {
      hecho += n;
      if (avance && (n == 0 || hecho - avisado >= quint64(BLOQUE))) {
        avisado = hecho;
        avance(hecho, std::max(hecho, total));
      }
    };
    origenes.push_back(std::move(o));
  }

  // The sources belong to the archive once added; they are freed with it,
  // before the files they read.
  int codigo = 0;
  std::unique_ptr<zip_t, void (*)(zip_t *)> zip(
      zip_open(QFile::encodeName(parcial).constData(), ZIP_CREATE | ZIP_EXCL, &codigo),
      zip_discard);
  const auto motivo = [&] { return QString::fromLocal8Bit(zip_strerror(zip.get())); };
  if (!zip) {
    zip_error_t error;
    zip_error_init_with_code(&error, codigo);
    const QString texto = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    throw ErrorArchivo(
        QStringLiteral("No se pudo crear el archivo «%1»: %2").arg(ArchivoZip, texto));
  }
  QSet<QByteArray> usados;
  QHash<QByteArray, QByteArray> cambios;
  for (const auto &o : origenes) {
    const QByteArray nombre = QFileInfo(o->Ruta).fileName().toUtf8();
    QByteArray enZip = nombre;
    if (usados.contains(nombre)) {
      enZip = Sustituto(nombre, usados);
      if (enZip.isEmpty())
        throw ErrorArchivo(QStringLiteral("No se pudo escribir en «%1»: hay demasiados archivos "
                                          "llamados «%2».")
                               .arg(ArchivoZip, QFileInfo(o->Ruta).fileName()));
      cambios.insert(enZip, nombre);
    }
    usados.insert(enZip);
    zip_source_t *origen = zip_source_function(zip.get(), LeeOrigen, o.get());
    if (!origen)
      throw NoSeEscribioZip(ArchivoZip, QStringLiteral("No se pudo escribir en «%1»"), motivo());
    // ZIP_FL_ENC_UTF_8: general purpose bit 11, so that "Año" reads right elsewhere.
    const zip_int64_t indice = zip_file_add(zip.get(), enZip.constData(), origen, ZIP_FL_ENC_UTF_8);
    if (indice < 0) {
      zip_source_free(origen);
      throw NoSeEscribioZip(ArchivoZip, QStringLiteral("No se pudo escribir en «%1»"), motivo());
    }
    if (zip_set_file_compression(zip.get(), zip_uint64_t(indice), ZIP_CM_DEFLATE, NIVEL_DEFLATE) !=
            0 ||
        zip_file_set_external_attributes(zip.get(), zip_uint64_t(indice), 0, ZIP_OPSYS_UNIX,
                                         Modo(QFileInfo(o->Ruta)) << 16) != 0)
      throw NoSeEscribioZip(ArchivoZip, QStringLiteral("No se pudo escribir en «%1»"), motivo());
  }
  // Every byte is read, packed and written here: a full disk fails here too.
  if (zip_close(zip.get()) != 0) {
    for (const auto &o : origenes)
      if (!o->Fallo.isEmpty())
        throw NoSeLeyo(o->Ruta, o->Fallo);
    // What the system said when the archive was written, where it did.
    const zip_error_t *error = zip_get_error(zip.get());
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
      FallaEscritura(ArchivoZip, zip_error_code_system(error));
    throw NoSeEscribioZip(ArchivoZip, QStringLiteral("No se pudo completar el archivo «%1»"),
                          motivo());
  }
  zip.release();
  if (avance && avisado != hecho)
    avance(hecho, std::max(hecho, total));
  if (!cambios.isEmpty())
    PonNombres(parcial, ArchivoZip, cambios);
}

ErrorArchivo Rechazado(const QString &archivoZip, const QString &motivo) {
  return ErrorArchivo(
      QStringLiteral("El archivo comprimido «%1» %2. No se extrajo nada.").arg(archivoZip, motivo));
}

ErrorArchivo Danado(const QString &archivoZip, const QString &entrada, const QString &motivo) {
  return Rechazado(archivoZip,
                   QStringLiteral("está dañado (la entrada «%1» %2)").arg(entrada, motivo));
}

// The entry name as a path relative to the output folder, or an error when
// it is not one.
QString RutaSegura(const QString &nombreEntrada) {
  QString nombre = nombreEntrada;
  nombre.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const bool absoluta = nombre.startsWith(QLatin1Char('/')) ||
                        (nombre.size() >= 2 && nombre.at(1) == QLatin1Char(':'));
  QStringList partes = nombre.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  partes.removeAll(QStringLiteral("."));
  if (absoluta || partes.contains(QStringLiteral("..")) || partes.isEmpty() ||
      nombre.contains(QChar(0)))
    throw ErrorArchivo(QStringLiteral("El archivo comprimido contiene una entrada con un nombre "
                                      "no permitido: «%1». No se extrajo nada.")
                           .arg(nombreEntrada));
  return partes.join(QLatin1Char('/'));
}

// Every check that needs no more than the directory: names, links, how the
// entries are stored, how far the archive would expand, entries sharing
// their data. Returns each entry's path inside the output folder.
QStringList Revisa(const QList<TEntradaZip> &entradas, quint64 tamArchivo,
                   const QString &archivoZip) {
  // Against archives built to fill the disk when extracted.
  const TLimites &limites = Limites();
  if (entradas.size() > limites.EntradasZip)
    throw Rechazado(archivoZip,
                    QStringLiteral("tiene demasiadas entradas (%1)").arg(entradas.size()));
  QStringList rutas;
  QSet<QString> archivos, carpetas;
  quint64 total = 0;
  for (const TEntradaZip &e : entradas) {
    const QString ruta = RutaSegura(e.Nombre);
    rutas << ruta;
    if (e.EsEnlace())
      throw ErrorArchivo(QStringLiteral("El archivo comprimido contiene un enlace simbólico "
                                        "(«%1»). No se extrajo nada.")
                             .arg(e.Nombre));
    if (e.Cifrada())
      throw Rechazado(
          archivoZip,
          QStringLiteral("tiene entradas protegidas con contraseña («%1»)").arg(e.Nombre));
    if (e.Metodo != Z_DEFLATED && e.Metodo != 0)
      throw Rechazado(archivoZip, QStringLiteral("usa un método de compresión que Tizaro no "
                                                 "admite («%1»)")
                                      .arg(e.Nombre));
    if (e.Metodo == 0 && e.TamComprimido != e.TamDescomprimido)
      throw Danado(archivoZip, e.Nombre, QStringLiteral("no tiene la longitud que declara"));

    // Compared before adding, so no declared size can wrap the total.
    if (e.TamDescomprimido > limites.BytesExtraidos - total)
      throw Rechazado(
          archivoZip,
          QStringLiteral("ocuparía más de %1 GiB al extraerse").arg(limites.BytesExtraidos >> 30));
    total += e.TamDescomprimido;
    if (e.TamDescomprimido > limites.BytesSinRatio &&
        e.TamDescomprimido / std::max<quint64>(1, e.TamComprimido) > limites.RatioZip)
      throw Rechazado(archivoZip, QStringLiteral("se expandiría de forma desmedida"));

    QStringList partes = ruta.split(QLatin1Char('/'));
    if (!e.EsCarpeta())
      archivos << ruta;
    else
      partes << QString();
    for (qsizetype n = 1; n < partes.size(); ++n)
      carpetas << QStringList(partes.mid(0, n)).join(QLatin1Char('/'));
  }
  // The archive as a whole: many modest entries can make a bomb as well.
  if (total > limites.BytesSinRatio && total / limites.RatioZip > tamArchivo)
    throw Rechazado(archivoZip, QStringLiteral("se expandiría de forma desmedida"));

  for (const QString &ruta : std::as_const(archivos))
    if (carpetas.contains(ruta))
      throw Rechazado(archivoZip,
                      QStringLiteral("contiene «%1» como archivo y como carpeta").arg(ruta));

  // Each entry's local header and data, one after another: an entry whose
  // data is also another entry's would extract the same bytes many times.
  QList<std::pair<quint64, quint64>> tramos;
  for (const TEntradaZip &e : entradas)
    tramos.append({e.PosCabecera, e.FinDatos()});
  std::sort(tramos.begin(), tramos.end());
  for (qsizetype n = 1; n < tramos.size(); ++n)
    if (tramos.at(n).first < tramos.at(n - 1).second)
      throw Rechazado(archivoZip, QStringLiteral("tiene entradas que comparten sus datos"));
  return rutas;
}

// Writes the entry's data, inflated, to `destino`, checking its length and
// checksum against the directory, and every write; nothing is left at
// `destino` on failure.
void Extrae(QIODevice &archivo, const TEntradaZip &e, const QString &destino,
            const QString &archivoZip, const std::function<void(quint64)> &leidos) {
  TProvisional salida(destino, QStringLiteral("entrada"), QStringLiteral("tmp"));
  salida.Archivo();
  if (!archivo.seek(qint64(e.PosDatos)))
    throw Danado(archivoZip, e.Nombre, QStringLiteral("no se puede leer"));

  quint64 restante = e.TamComprimido, escritos = 0;
  uLong crc = crc32(0, nullptr, 0);
  QByteArray entrada;
  const auto lee = [&] {
    entrada = archivo.read(qint64(std::min<quint64>(restante, BLOQUE)));
    if (entrada.isEmpty())
      throw Danado(archivoZip, e.Nombre, QStringLiteral("está incompleta"));
    restante -= quint64(entrada.size());
    if (leidos)
      leidos(quint64(entrada.size()));
  };
  const auto escribe = [&](const char *datos, qint64 tam) {
    if (quint64(tam) > e.TamDescomprimido - escritos)
      throw Danado(archivoZip, e.Nombre, QStringLiteral("no tiene la longitud que declara"));
    crc = crc32(crc, reinterpret_cast<const Bytef *>(datos), uInt(tam));
    salida.Escribe(datos, tam);
    escritos += quint64(tam);
  };

  if (e.Metodo == 0) {
    while (restante > 0) {
      lee();
      escribe(entrada.constData(), entrada.size());
    }
  } else {
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
      throw ErrorArchivo(
          QStringLiteral("No se pudo preparar la descompresión de «%1».").arg(destino));
    const std::unique_ptr<z_stream, int (*)(z_stream *)> fin(&z, inflateEnd);
    QByteArray bloque(BLOQUE, Qt::Uninitialized);
    // A full output block may leave more inside zlib after the input has
    // run out: inflate again before asking for input.
    bool lleno = false;
    for (int r = Z_OK; r != Z_STREAM_END;) {
      if (z.avail_in == 0 && !lleno) {
        if (restante == 0)
          throw Danado(archivoZip, e.Nombre, QStringLiteral("está incompleta"));
        lee();
        z.next_in = reinterpret_cast<Bytef *>(entrada.data());
        z.avail_in = uInt(entrada.size());
      }
      z.next_out = reinterpret_cast<Bytef *>(bloque.data());
      z.avail_out = uInt(bloque.size());
      r = inflate(&z, Z_NO_FLUSH);
      if (r == Z_BUF_ERROR && z.avail_in == 0)
        r = Z_OK; // nothing was held back; it wants input
      if (r != Z_OK && r != Z_STREAM_END)
        throw Danado(archivoZip, e.Nombre, QStringLiteral("no se puede descomprimir"));
      lleno = z.avail_out == 0;
      escribe(bloque.constData(), bloque.size() - qint64(z.avail_out));
    }
  }
  // minizip only checks the checksum once the declared length was read;
  // here a short entry fails as well.
  if (escritos != e.TamDescomprimido)
    throw Danado(archivoZip, e.Nombre, QStringLiteral("no tiene la longitud que declara"));
  if (quint32(crc) != e.Crc)
    throw Danado(archivoZip, e.Nombre, QStringLiteral("no coincide con su suma de comprobación"));
  salida.Termina();
}

// What this extraction placed in the output folder, taken away again unless
// it completes: new files and the folders it made, deepest first. Files it
// replaced cannot be given back.
class TDeshacer {
public:
  ~TDeshacer() {
    if (FHecho)
      return;
    for (auto i = FArchivos.crbegin(); i != FArchivos.crend(); ++i)
      QFile::remove(*i);
    for (auto i = FCarpetas.crbegin(); i != FCarpetas.crend(); ++i)
      QDir().rmdir(*i);
  }
  void Archivo(const QString &ruta) { FArchivos << ruta; }
  void Carpeta(const QString &ruta) { FCarpetas << ruta; }
  void Hecho() { FHecho = true; }

private:
  QStringList FArchivos, FCarpetas;
  bool FHecho = false;
};

bool Existe(const QString &ruta) {
  const QFileInfo info(ruta);
  return info.exists() || info.isSymLink();
}

// Makes the folder `ruta` and the ones above it that are missing.
void CreaCarpeta(const QString &ruta, TDeshacer &deshacer) {
  const QString absoluta = QDir::cleanPath(QDir(ruta).absolutePath());
  QStringList faltan;
  for (QString r = absoluta; !Existe(r) && r != QFileInfo(r).path(); r = QFileInfo(r).path())
    faltan.prepend(r);
  for (const QString &r : std::as_const(faltan)) {
    if (!QDir().mkdir(r))
      FallaEscritura(r, errno);
    deshacer.Carpeta(r);
  }
  if (!QFileInfo(absoluta).isDir())
    throw ErrorArchivo(
        QStringLiteral("No se pudo escribir «%1»: ya existe un archivo con ese nombre")
            .arg(absoluta));
}

// What is already in the output folder may stand in the way of the
// archive: a file where it needs a folder, or the other way round.
void CompruebaSitio(const QDir &carpeta, const QList<TEntradaZip> &entradas,
                    const QStringList &rutas, const QString &archivoZip) {
  for (qsizetype i = 0; i < entradas.size(); ++i) {
    const QStringList partes = rutas.at(i).split(QLatin1Char('/'));
    QString ruta = carpeta.path();
    for (qsizetype n = 0; n < partes.size(); ++n) {
      ruta += QLatin1Char('/') + partes.at(n);
      const bool esCarpeta = n + 1 < partes.size() || entradas.at(i).EsCarpeta();
      if (Existe(ruta) && QFileInfo(ruta).isDir() != esCarpeta)
        throw Rechazado(archivoZip, QStringLiteral("no cabe en «%1»: ya hay %2 «%3»")
                                        .arg(carpeta.path(),
                                             esCarpeta ? QStringLiteral("un archivo llamado")
                                                       : QStringLiteral("una carpeta llamada"),
                                             partes.mid(0, n + 1).join(QLatin1Char('/'))));
    }
  }
}

} // namespace

void Comprimir(const QString &ArchivoZip, const QStringList &Archivos, const TAvance &avance) {
  TProvisional parcial(ArchivoZip, QStringLiteral("zip"), QStringLiteral("zip"));
  if (Archivos.isEmpty())
    // libzip writes no archive without entries: the end record alone.
    parcial.Escribe(QByteArrayLiteral("PK\x05\x06") + QByteArray(18, '\0'));
  else
    Empaqueta(parcial.Ruta(), ArchivoZip, Archivos, avance);
  parcial.Termina();
}

QStringList EntradasZip(const QString &ArchivoZip) {
  QFile archivo(ArchivoZip);
  if (!archivo.open(QIODevice::ReadOnly))
    throw ErrorArchivo(QStringLiteral("No se pudo abrir el archivo comprimido «%1»: %2")
                           .arg(ArchivoZip, archivo.errorString()));
  const QList<TEntradaZip> entradas = LeeDirectorioZip(archivo, ArchivoZip);
  Revisa(entradas, quint64(archivo.size()), ArchivoZip);
  QStringList nombres;
  for (const TEntradaZip &e : entradas)
    nombres << e.Nombre;
  return nombres;
}

void Descomprimir(const QString &ArchivoZip, const QString &CarpetaSalida, const TAvance &avance) {
  QFile archivo(ArchivoZip);
  if (!archivo.open(QIODevice::ReadOnly))
    throw ErrorArchivo(QStringLiteral("No se pudo abrir el archivo comprimido «%1»: %2")
                           .arg(ArchivoZip, archivo.errorString()));
  const QList<TEntradaZip> entradas = LeeDirectorioZip(archivo, ArchivoZip);
  const QStringList rutas = Revisa(entradas, quint64(archivo.size()), ArchivoZip);
  const QDir carpeta(QDir(CarpetaSalida).absolutePath());
  CompruebaSitio(carpeta, entradas, rutas, ArchivoZip);

  // Everything is extracted and verified in a folder of our own inside the
  // output folder, so that moving each file into place is a rename.
  TDeshacer deshacer; // outlives the temporary folder, which must go first
  CreaCarpeta(carpeta.path(), deshacer);
  const TCarpetaProvisional temporal(carpeta.path(), QStringLiteral("extrae"));
  quint64 total = 0, hecho = 0;
  for (const TEntradaZip &e : entradas)
    total += e.TamComprimido;
  const auto leidos = [&](quint64 n) {
    hecho += n;
    if (avance)
      avance(hecho, std::max(hecho, total));
  };
  for (qsizetype i = 0; i < entradas.size(); ++i)
    if (!entradas.at(i).EsCarpeta())
      Extrae(archivo, entradas.at(i), temporal.Archivo(QString::number(i)), ArchivoZip, leidos);

  // Files of the same name replace each other in archive order.
  for (qsizetype i = 0; i < entradas.size(); ++i) {
    const QString destino = carpeta.filePath(rutas.at(i));
    if (entradas.at(i).EsCarpeta()) {
      CreaCarpeta(destino, deshacer);
      continue;
    }
    CreaCarpeta(QFileInfo(destino).path(), deshacer);
    const bool nuevo = !Existe(destino);
    if (std::rename(QFile::encodeName(temporal.Archivo(QString::number(i))).constData(),
                    QFile::encodeName(destino).constData()) != 0)
      FallaEscritura(destino, errno);
    if (nuevo)
      deshacer.Archivo(destino);
  }
  deshacer.Hecho();
}
