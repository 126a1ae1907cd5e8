#pragma once

// The tests' one writer of raw ZIP archives, made byte by byte: archives of
// exactly the entries given (names as given, "../" included, as another
// program would write them), and what no ZIP library writes: damaged data,
// sizes and offsets that lie, entries that share a record, ZIP64.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <zlib.h>

inline quint32 Crc(const QByteArray &datos) {
  return quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(datos.constData()),
                       uInt(datos.size())));
}

struct EntradaCruda {
  QByteArray Nombre;
  QByteArray Datos; // as they lie in the archive
  quint16 Metodo = 0;
  quint32 Crc = 0;
  quint64 Tam = 0; // declared uncompressed size
  bool Zip64 = false;
  int MismoRegistro = -1; // >= 0: points at that entry's local record, not its own
  quint16 Banderas = 0;
  quint32 Atributos = quint32(0100644) << 16; // a regular file made on Unix
};

inline QByteArray Deflate(const QByteArray &datos, int nivel = 9) {
  if (datos.isEmpty())
    return QByteArray("\x03\x00", 2); // qCompress makes no stream for nothing
  const QByteArray z = qCompress(datos, nivel);
  return z.mid(6, z.size() - 10); // without qCompress's length, zlib's header and Adler-32
}

inline EntradaCruda Guardada(const QByteArray &nombre, const QByteArray &contenido) {
  return {nombre, contenido, 0, Crc(contenido), quint64(contenido.size())};
}

inline EntradaCruda Comprimida(const QByteArray &nombre, const QByteArray &contenido,
                               int nivel = 9) {
  return {nombre, Deflate(contenido, nivel), 8, Crc(contenido), quint64(contenido.size())};
}

inline void Pon(QByteArray &b, quint64 valor, int bytes) {
  for (int i = 0; i < bytes; ++i)
    b.append(char(valor >> (8 * i)));
}

struct ZipCrudo {
  QByteArray Bytes;
  QList<qint64> PosDatos; // where each entry's data starts
};

// Local records, central directory and end record; with `fin64` the ZIP64
// end record and its locator too, the plain one marked as overflowing.
inline ZipCrudo ArmaZip(const QList<EntradaCruda> &entradas, bool fin64 = false) {
  constexpr quint32 DESBORDA = 0xffffffff;
  ZipCrudo zip;
  QByteArray &b = zip.Bytes;
  QList<qint64> posLocal;
  for (const EntradaCruda &e : entradas) {
    if (e.MismoRegistro >= 0) {
      posLocal << posLocal.at(e.MismoRegistro);
      zip.PosDatos << zip.PosDatos.at(e.MismoRegistro);
      continue;
    }
    posLocal << b.size();
    Pon(b, 0x04034b50, 4);
    Pon(b, e.Zip64 ? 45 : 20, 2);
    Pon(b, e.Banderas, 2);
    Pon(b, e.Metodo, 2);
    Pon(b, 0, 2);    // time
    Pon(b, 0x21, 2); // 1980-01-01
    Pon(b, e.Crc, 4);
    Pon(b, e.Zip64 ? DESBORDA : quint64(e.Datos.size()), 4);
    Pon(b, e.Zip64 ? DESBORDA : e.Tam, 4);
    Pon(b, quint64(e.Nombre.size()), 2);
    Pon(b, e.Zip64 ? 20 : 0, 2);
    b += e.Nombre;
    if (e.Zip64) {
      Pon(b, 0x0001, 2);
      Pon(b, 16, 2);
      Pon(b, e.Tam, 8);
      Pon(b, quint64(e.Datos.size()), 8);
    }
    zip.PosDatos << b.size();
    b += e.Datos;
  }

  const qint64 posDir = b.size();
  for (qsizetype i = 0; i < entradas.size(); ++i) {
    const EntradaCruda &e = entradas.at(i);
    Pon(b, 0x02014b50, 4);
    Pon(b, 0x0300 | (e.Zip64 ? 45 : 20), 2); // made on Unix
    Pon(b, e.Zip64 ? 45 : 20, 2);
    Pon(b, e.Banderas, 2);
    Pon(b, e.Metodo, 2);
    Pon(b, 0, 2);
    Pon(b, 0x21, 2);
    Pon(b, e.Crc, 4);
    Pon(b, e.Zip64 ? DESBORDA : quint64(e.Datos.size()), 4);
    Pon(b, e.Zip64 ? DESBORDA : e.Tam, 4);
    Pon(b, quint64(e.Nombre.size()), 2);
    Pon(b, e.Zip64 ? 28 : 0, 2);
    Pon(b, 0, 2); // comment
    Pon(b, 0, 2); // disk
    Pon(b, 0, 2); // internal attributes
    Pon(b, e.Atributos, 4);
    Pon(b, e.Zip64 ? DESBORDA : quint64(posLocal.at(i)), 4);
    b += e.Nombre;
    if (e.Zip64) {
      Pon(b, 0x0001, 2);
      Pon(b, 24, 2);
      Pon(b, e.Tam, 8);
      Pon(b, quint64(e.Datos.size()), 8);
      Pon(b, quint64(posLocal.at(i)), 8);
    }
  }
  const qint64 tamDir = b.size() - posDir;
  const quint64 n = quint64(entradas.size());

  if (fin64) {
    const qint64 pos64 = b.size();
    Pon(b, 0x06064b50, 4);
    Pon(b, 44, 8); // what follows this field
    Pon(b, 45, 2);
    Pon(b, 45, 2);
    Pon(b, 0, 4);
    Pon(b, 0, 4);
    Pon(b, n, 8);
    Pon(b, n, 8);
    Pon(b, quint64(tamDir), 8);
    Pon(b, quint64(posDir), 8);
    Pon(b, 0x07064b50, 4);
    Pon(b, 0, 4);
    Pon(b, quint64(pos64), 8);
    Pon(b, 1, 4);
  }
  Pon(b, 0x06054b50, 4);
  Pon(b, 0, 2);
  Pon(b, 0, 2);
  Pon(b, fin64 ? 0xffff : n, 2);
  Pon(b, fin64 ? 0xffff : n, 2);
  Pon(b, fin64 ? DESBORDA : quint64(tamDir), 4);
  Pon(b, fin64 ? DESBORDA : quint64(posDir), 4);
  Pon(b, 0, 2);
  return zip;
}

// Little-endian field of `bytes` at `pos` (from the end when negative).
inline quint32 Campo(const QByteArray &bytes, qint64 pos, int tam) {
  if (pos < 0)
    pos += bytes.size();
  quint32 valor = 0;
  for (int i = tam - 1; i >= 0; --i)
    valor = (valor << 8) | quint8(bytes.at(pos + i));
  return valor;
}
inline void FijaCampo(QByteArray &bytes, qint64 pos, int tam, quint32 valor) {
  if (pos < 0)
    pos += bytes.size();
  for (int i = 0; i < tam; ++i)
    bytes[pos + i] = char(valor >> (8 * i));
}

// Writes an archive of these entries, deflated, names as given (marked as
// UTF-8 when they are not plain ASCII).
inline void EscribeZip(const QString &ruta, const QList<QPair<QString, QByteArray>> &entradas) {
  QList<EntradaCruda> crudas;
  for (const auto &[nombre, datos] : entradas) {
    crudas << Comprimida(nombre.toUtf8(), datos);
    for (const QChar c : nombre)
      if (c.unicode() >= 0x80)
        crudas.last().Banderas = 0x0800;
  }
  QFile archivo(ruta);
  const QByteArray bytes = ArmaZip(crudas).Bytes;
  if (!archivo.open(QIODevice::WriteOnly) || archivo.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(ruta));
}
