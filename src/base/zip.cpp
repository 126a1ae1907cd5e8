// Packing and unpacking of ZIP archives (backups, the template archive).
#include "base/utiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// Limits against archives built to fill the disk when extracted.
constexpr qint64 MAX_TOTAL = qint64(8) * 1024 * 1024 * 1024; // 8 GiB in all
constexpr qint64 MAX_SIN_RATIO = qint64(64) * 1024 * 1024;   // small entries pass
constexpr qint64 MAX_RATIO = 200;                            // expansion factor
constexpr qint64 BLOQUE = 64 * 1024;

void Copia(QIODevice &origen, QIODevice &destino, qint64 limite, const QString &nombre) {
  QByteArray buf;
  qint64 total = 0;
  for (;;) {
    buf = origen.read(BLOQUE);
    if (buf.isEmpty())
      break;
    total += buf.size();
    if (total > limite)
      throw ErrorArchivo(QStringLiteral("La entrada «%1» ocupa más de lo que declara el archivo "
                                        "comprimido; no se extrae.")
                             .arg(nombre));
    if (destino.write(buf) != buf.size())
      throw ErrorArchivo(
          QStringLiteral("No se pudo escribir «%1»: %2").arg(nombre, destino.errorString()));
  }
}

// The entry name as a path relative to the output folder, or an error when
// it is not one.
QString RutaSegura(const QString &nombreEntrada) {
  QString nombre = nombreEntrada;
  nombre.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const bool absoluta = nombre.startsWith(QLatin1Char('/')) ||
                        (nombre.size() >= 2 && nombre.at(1) == QLatin1Char(':'));
  const QStringList partes = nombre.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (absoluta || partes.contains(QStringLiteral("..")) || partes.isEmpty())
    throw ErrorArchivo(QStringLiteral("El archivo comprimido contiene una entrada con un nombre "
                                      "no permitido: «%1». No se extrajo nada.")
                           .arg(nombreEntrada));
  return partes.join(QLatin1Char('/'));
}

bool EsEnlace(const QuaZipFileInfo64 &info) {
  constexpr quint32 TIPO = 0170000, ENLACE = 0120000;
  return info.isSymbolicLink() || ((info.externalAttr >> 16) & TIPO) == ENLACE;
}

} // namespace

ErrorArchivo::ErrorArchivo(const QString &mensaje) : std::runtime_error(mensaje.toStdString()) {}

void Comprimir(const QString &ArchivoZip, const QStringList &Archivos) {
  const QFileInfo destino(ArchivoZip);
  QTemporaryFile temporal(destino.absolutePath() + QStringLiteral("/.tizaro-XXXXXX.tmp"));
  if (!temporal.open())
    throw ErrorArchivo(QStringLiteral("No se pudo crear el archivo «%1»: %2")
                           .arg(ArchivoZip, temporal.errorString()));
  temporal.close();

  {
    QuaZip zip(temporal.fileName());
    if (!zip.open(QuaZip::mdCreate))
      throw ErrorArchivo(QStringLiteral("No se pudo crear el archivo «%1».").arg(ArchivoZip));
    for (const QString &ruta : Archivos) {
      QFile origen(ruta);
      if (!origen.open(QIODevice::ReadOnly))
        throw ErrorArchivo(
            QStringLiteral("No se pudo leer el archivo «%1»: %2").arg(ruta, origen.errorString()));
      QuaZipFile entrada(&zip);
      if (!entrada.open(QIODevice::WriteOnly, QuaZipNewInfo(QFileInfo(ruta).fileName(), ruta)))
        throw ErrorArchivo(QStringLiteral("No se pudo escribir en «%1».").arg(ArchivoZip));
      Copia(origen, entrada, std::numeric_limits<qint64>::max(), ruta);
      entrada.close();
      if (entrada.getZipError() != 0)
        throw ErrorArchivo(QStringLiteral("No se pudo escribir en «%1».").arg(ArchivoZip));
    }
    zip.close();
    if (zip.getZipError() != 0)
      throw ErrorArchivo(QStringLiteral("No se pudo completar el archivo «%1».").arg(ArchivoZip));
  }

  // Only a complete archive takes the real name.
  if (std::rename(QFile::encodeName(temporal.fileName()).constData(),
                  QFile::encodeName(destino.absoluteFilePath()).constData()) != 0)
    throw ErrorArchivo(QStringLiteral("No se pudo guardar el archivo «%1».").arg(ArchivoZip));
  temporal.setAutoRemove(false);
}

void Descomprimir(const QString &ArchivoZip, const QString &CarpetaSalida) {
  QuaZip zip(ArchivoZip);
  if (!zip.open(QuaZip::mdUnzip))
    throw ErrorArchivo(
        QStringLiteral("No se pudo leer el archivo comprimido «%1».").arg(ArchivoZip));

  // Check everything before writing anything.
  const QList<QuaZipFileInfo64> entradas = zip.getFileInfoList64();
  if (zip.getZipError() != 0)
    throw ErrorArchivo(
        QStringLiteral("No se pudo leer el archivo comprimido «%1».").arg(ArchivoZip));
  qint64 total = 0;
  QStringList rutas;
  for (const QuaZipFileInfo64 &info : entradas) {
    rutas << RutaSegura(info.name);
    if (EsEnlace(info))
      throw ErrorArchivo(QStringLiteral("El archivo comprimido contiene un enlace simbólico "
                                        "(«%1»). No se extrajo nada.")
                             .arg(info.name));
    const auto tam = qint64(info.uncompressedSize);
    total += tam;
    const bool desproporcion =
        tam > MAX_SIN_RATIO && tam / std::max<qint64>(1, qint64(info.compressedSize)) > MAX_RATIO;
    if (total > MAX_TOTAL || desproporcion)
      throw ErrorArchivo(QStringLiteral("El archivo comprimido «%1» se expandiría de forma "
                                        "desmedida. No se extrajo nada.")
                             .arg(ArchivoZip));
  }

  const QDir carpeta(CarpetaSalida);
  int i = 0;
  for (bool hay = zip.goToFirstFile(); hay && i < entradas.size(); hay = zip.goToNextFile(), ++i) {
    const QuaZipFileInfo64 &info = entradas.at(i);
    const QString destino = carpeta.absoluteFilePath(rutas.at(i));
    if (info.name.endsWith(QLatin1Char('/')) || info.name.endsWith(QLatin1Char('\\'))) {
      carpeta.mkpath(rutas.at(i));
      continue;
    }
    carpeta.mkpath(QFileInfo(rutas.at(i)).path());
    QuaZipFile entrada(&zip);
    if (!entrada.open(QIODevice::ReadOnly))
      throw ErrorArchivo(
          QStringLiteral("No se pudo leer «%1» en el archivo comprimido.").arg(info.name));
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly))
      throw ErrorArchivo(
          QStringLiteral("No se pudo escribir «%1»: %2").arg(destino, salida.errorString()));
    Copia(entrada, salida, qint64(info.uncompressedSize), info.name);
    entrada.close();
    if (entrada.getZipError() != 0)
      throw ErrorArchivo(QStringLiteral("El contenido de «%1» está dañado.").arg(info.name));
    if (!salida.commit())
      throw ErrorArchivo(
          QStringLiteral("No se pudo escribir «%1»: %2").arg(destino, salida.errorString()));
  }
}
