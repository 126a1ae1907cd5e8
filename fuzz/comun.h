#pragma once

// What the fuzzing targets share: a folder of their own for the files they
// hand to the program (in memory when the system has /dev/shm), and a ZIP
// writer that stores parts as they are, so that the mutations reach the
// XML readers instead of dying on a checksum.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Called from LLVMFuzzerInitialize, before Qt makes any temporary file: the
// readers' own temporary folders go to memory too.
inline void PreparaTemporales() {
  if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
    qputenv("TMPDIR", "/dev/shm");
}

// This process's folder, removed when it ends normally.
inline QString Carpeta() {
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tizaro-fuzz-XXXXXX"));
  if (!dir.isValid()) {
    std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(dir.errorString()));
    std::abort();
  }
  return dir.path();
}

// Writes `datos` to `nombre` in the folder and gives its path.
inline QString EscribeEntrada(const QString &nombre, const QByteArray &datos) {
  const QString ruta = Carpeta() + u'/' + nombre;
  QSaveFile archivo(ruta);
  if (!archivo.open(QIODevice::WriteOnly) || archivo.write(datos) != datos.size() ||
      !archivo.commit()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
    std::abort();
  }
  return ruta;
}

inline QByteArray Bytes(const uint8_t *datos, size_t tam) {
  return QByteArray(reinterpret_cast<const char *>(datos), qsizetype(tam));
}

// The input cut at every NUL byte: the parts of a package, in a fixed order.
inline QList<QByteArray> Partes(const QByteArray &entrada) { return entrada.split('\0'); }

namespace fuzz_detalle {
inline void Pon(QByteArray &b, quint32 valor, int bytes) {
  for (int i = 0; i < bytes; ++i)
    b.append(char(valor >> (8 * i)));
}
} // namespace fuzz_detalle

// A ZIP archive holding these entries stored, with right sizes and
// checksums.
inline QByteArray ZipGuardado(const QList<QPair<QByteArray, QByteArray>> &entradas) {
  using fuzz_detalle::Pon;
  QByteArray b, directorio;
  for (const auto &entrada : entradas) {
    const QByteArray &nombre = entrada.first, &datos = entrada.second;
    const quint32 crc =
        quint32(crc32(0, reinterpret_cast<const Bytef *>(datos.constData()), uInt(datos.size())));
    const quint32 posLocal = quint32(b.size());
    const auto cabecera = [&](QByteArray &r, bool central) {
      Pon(r, central ? 0x02014b50 : 0x04034b50, 4);
      if (central)
        Pon(r, 20, 2); // version made by
      Pon(r, 20, 2);   // version needed
      Pon(r, 0, 2);    // flags
      Pon(r, 0, 2);    // stored
      Pon(r, 0, 2);    // time
      Pon(r, 0x21, 2); // 1980-01-01
      Pon(r, crc, 4);
      Pon(r, quint32(datos.size()), 4);
      Pon(r, quint32(datos.size()), 4);
      Pon(r, quint32(nombre.size()), 2);
      Pon(r, 0, 2); // extra field
      if (central) {
        Pon(r, 0, 2); // comment
        Pon(r, 0, 2); // disk
        Pon(r, 0, 2); // internal attributes
        Pon(r, 0, 4); // external attributes
        Pon(r, posLocal, 4);
      }
      r += nombre;
    };
    cabecera(b, false);
    b += datos;
    cabecera(directorio, true);
  }
  const quint32 posDirectorio = quint32(b.size());
  b += directorio;
  Pon(b, 0x06054b50, 4);
  Pon(b, 0, 2);
  Pon(b, 0, 2);
  Pon(b, quint32(entradas.size()), 2);
  Pon(b, quint32(entradas.size()), 2);
  Pon(b, quint32(directorio.size()), 4);
  Pon(b, posDirectorio, 4);
  Pon(b, 0, 2);
  return b;
}

// The input as a workbook package: as it is when it already is a ZIP
// archive (a real file from the seeds), otherwise its parts, cut at NUL
// bytes, stored under `nombres` in that order. An empty part is left out.
inline QByteArray Paquete(const QByteArray &entrada, const QList<QByteArray> &nombres) {
  if (entrada.startsWith("PK\x03\x04"))
    return entrada;
  const QList<QByteArray> partes = Partes(entrada);
  QList<QPair<QByteArray, QByteArray>> entradas;
  for (qsizetype i = 0; i < partes.size() && i < nombres.size(); ++i)
    if (!partes.at(i).isEmpty())
      entradas.append({nombres.at(i), partes.at(i)});
  return ZipGuardado(entradas);
}
