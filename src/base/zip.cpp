// Packing and unpacking of ZIP archives (backups, the template archive).
#include "base/archivozip.h"
#include "base/limites.h"
#include "base/recursos.h"
#include "base/utiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr qint64 BLOQUE = 64 * 1024;

ErrorArchivo NoSeEscribio(const QString &ruta, const QString &motivo) {
  return ErrorArchivo(QStringLiteral("No se pudo escribir «%1»: %2")
                          .arg(ruta, DiscoLleno(ruta) ? stDiscoLleno : motivo));
}

// A write to the archive being made failed: the disk, when it is full.
ErrorArchivo NoSeEscribioZip(const QString &archivoZip, const QString &texto) {
  return ErrorArchivo(texto.arg(archivoZip) +
                      (DiscoLleno(archivoZip) ? QLatin1Char(' ') + stDiscoLleno : QString()));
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
// checksum against the directory; nothing is left at `destino` on failure.
void Extrae(QIODevice &archivo, const TEntradaZip &e, const QString &destino,
            const QString &archivoZip, const std::function<void(quint64)> &leidos) {
  QSaveFile salida(destino);
  if (!salida.open(QIODevice::WriteOnly))
    throw NoSeEscribio(destino, salida.errorString());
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
    if (salida.write(datos, tam) != tam)
      throw NoSeEscribio(destino, salida.errorString());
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
      throw NoSeEscribio(destino, QStringLiteral("no se pudo preparar la descompresión"));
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
  if (!salida.commit())
    throw NoSeEscribio(destino, salida.errorString());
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
      throw NoSeEscribio(r, QStringLiteral("no se pudo crear la carpeta"));
    deshacer.Carpeta(r);
  }
  if (!QFileInfo(absoluta).isDir())
    throw NoSeEscribio(absoluta, QStringLiteral("ya existe un archivo con ese nombre"));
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

bool DiscoLleno(const QString &ruta) {
  // A write fails for want of room with less than a block or so left;
  // a megabyte keeps clear of the file system's own reserve.
  QFileInfo info(ruta);
  const QStorageInfo disco(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
  return disco.isValid() && disco.bytesAvailable() < 1024 * 1024;
}

void Comprimir(const QString &ArchivoZip, const QStringList &Archivos, const TAvance &avance) {
  quint64 total = 0, hecho = 0;
  for (const QString &ruta : Archivos)
    total += quint64(std::max<qint64>(0, QFileInfo(ruta).size()));
  // QSaveFile gives the archive its name only on commit(). It is opened
  // here, and QuaZip told not to close it: its close() aborts the program.
  QSaveFile destino(ArchivoZip);
  if (!destino.open(QIODevice::WriteOnly))
    throw ErrorArchivo(QStringLiteral("No se pudo crear el archivo «%1»: %2")
                           .arg(ArchivoZip, destino.errorString()));
  {
    QuaZip zip(&destino);
    zip.setAutoClose(false);
    zip.setUtf8Enabled(true); // general purpose bit 11, so that "Año" reads right elsewhere
    if (!zip.open(QuaZip::mdCreate))
      throw ErrorArchivo(QStringLiteral("No se pudo crear el archivo «%1».").arg(ArchivoZip));
    for (const QString &ruta : Archivos) {
      QFile origen(ruta);
      if (!origen.open(QIODevice::ReadOnly))
        throw ErrorArchivo(
            QStringLiteral("No se pudo leer el archivo «%1»: %2").arg(ruta, origen.errorString()));
      QuaZipFile entrada(&zip);
      if (!entrada.open(QIODevice::WriteOnly, QuaZipNewInfo(QFileInfo(ruta).fileName(), ruta)))
        throw NoSeEscribioZip(ArchivoZip, QStringLiteral("No se pudo escribir en «%1»."));
      for (QByteArray bloque; !(bloque = origen.read(BLOQUE)).isEmpty();) {
        if (entrada.write(bloque) != bloque.size())
          throw NoSeEscribioZip(ArchivoZip, QStringLiteral("No se pudo escribir en «%1»."));
        hecho += quint64(bloque.size());
        if (avance)
          avance(hecho, std::max(hecho, total));
      }
      if (origen.error() != QFileDevice::NoError)
        throw ErrorArchivo(
            QStringLiteral("No se pudo leer el archivo «%1»: %2").arg(ruta, origen.errorString()));
      entrada.close();
      if (entrada.getZipError() != ZIP_OK)
        throw NoSeEscribioZip(ArchivoZip, QStringLiteral("No se pudo escribir en «%1»."));
    }
    zip.close();
    if (zip.getZipError() != ZIP_OK)
      throw NoSeEscribioZip(ArchivoZip, QStringLiteral("No se pudo completar el archivo «%1»."));
  }
  if (!destino.commit())
    throw ErrorArchivo(
        QStringLiteral("No se pudo guardar el archivo «%1»: %2")
            .arg(ArchivoZip, DiscoLleno(ArchivoZip) ? stDiscoLleno : destino.errorString()));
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
  QTemporaryDir temporal(carpeta.filePath(QStringLiteral(".tizaro-XXXXXX")));
  if (!temporal.isValid())
    throw NoSeEscribio(carpeta.path(), temporal.errorString());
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
      Extrae(archivo, entradas.at(i), temporal.filePath(QString::number(i)), ArchivoZip, leidos);

  // Files of the same name replace each other in archive order.
  for (qsizetype i = 0; i < entradas.size(); ++i) {
    const QString destino = carpeta.filePath(rutas.at(i));
    if (entradas.at(i).EsCarpeta()) {
      CreaCarpeta(destino, deshacer);
      continue;
    }
    CreaCarpeta(QFileInfo(destino).path(), deshacer);
    const bool nuevo = !Existe(destino);
    if (std::rename(QFile::encodeName(temporal.filePath(QString::number(i))).constData(),
                    QFile::encodeName(destino).constData()) != 0)
      throw NoSeEscribio(destino, qt_error_string(errno));
    if (nuevo)
      deshacer.Archivo(destino);
  }
  deshacer.Hecho();
}
