#pragma once

// An OLE compound file, the container of an .xls, read from memory by our
// own code: every sector number, chain and size is checked before it is
// followed, so that a broken container is refused here and FreeXL only
// ever reads the clean one that ContenedorOle writes.

#include <QByteArray>
#include <QString>
#include <QVector>

class TContenedorOle {
public:
  // False when `archivo` is not a container whose header, allocation table
  // and directory can be walked.
  bool Abre(const QByteArray &archivo);

  // Whether the root holds a stream of that name (letter case aside).
  bool Tiene(const QString &nombre) const { return Busca(nombre) >= 0; }
  // The bytes of the stream of that name at the root; false when there is
  // none or its chain is broken.
  bool Lee(const QString &nombre, QByteArray &datos) const;

private:
  struct TEntrada {
    QString Nombre;
    quint8 Tipo = 0;
    quint32 Inicio = 0;
    quint32 Tamano = 0;
  };
  qsizetype Busca(const QString &nombre) const;
  bool Cadena(const QVector<quint32> &tabla, quint32 inicio, qint64 tamSector, qint64 tamano,
              const QByteArray &origen, qint64 base, QByteArray &datos) const;

  QByteArray FArchivo;
  qint64 FTamSector = 512;
  quint32 FCorte = 4096;
  QVector<quint32> FTabla;     // the allocation table
  QVector<quint32> FTablaMini; // the mini stream's
  QByteArray FMini;            // the mini stream
  QVector<TEntrada> FRaiz;     // the entries at the root
};

// A container of one stream, "Workbook", that holds `flujo`, laid out
// plainly (4,096-byte sectors, no mini stream) for FreeXL to read. Empty
// when the stream is too long for such a container.
QByteArray ContenedorOle(const QByteArray &flujo);
