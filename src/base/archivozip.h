#pragma once

#include <QList>
#include <QString>

class QIODevice;

// One entry of a ZIP archive as its central directory describes it, with
// where its data lies in the archive (from its local header).
struct TEntradaZip {
  QString Nombre;
  quint16 VersionCreada = 0; // "version made by": the host system in the high byte
  quint16 Banderas = 0;      // general purpose bits
  quint16 Metodo = 0;        // 0 stored, 8 deflated
  quint32 Crc = 0;
  quint64 TamComprimido = 0;
  quint64 TamDescomprimido = 0;
  quint32 AtributosExternos = 0;
  quint64 PosCabecera = 0; // first byte of its local header
  quint64 PosDatos = 0;    // first byte of its compressed data

  bool EsCarpeta() const;
  bool EsEnlace() const;
  bool Cifrada() const { return Banderas & 0x0001; }
  bool NombreUtf8() const { return Banderas & 0x0800; }
  // One past its last byte of compressed data; never past the directory.
  quint64 FinDatos() const { return PosDatos + TamComprimido; }
};

// Reads the central directory of the archive open in `archivo` (seekable),
// ZIP64 records included, in the order the directory lists the entries.
// Every entry's data is checked to lie between the start of the archive and
// its directory. Raises ErrorArchivo, naming the archive by `nombre`, when
// the archive is not one or is malformed.
QList<TEntradaZip> LeeDirectorioZip(QIODevice &archivo, const QString &nombre);
