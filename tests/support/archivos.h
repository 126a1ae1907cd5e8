#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTest>

// Files as the tests make and inspect them: written whole, read back,
// fingerprinted, and the names a folder holds.

inline void Escribe(const QString &ruta, const QByteArray &datos) {
  QFile f(ruta);
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(datos), datos.size());
}

// Empty when the file cannot be read.
inline QByteArray Contenido(const QString &ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// SHA-256 of the file's bytes; empty when it cannot be read.
inline QByteArray Huella(const QString &ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly))
    return QByteArray();
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(&f);
  return h.result();
}

// The names in `carpeta`, hidden ones included, by name.
inline QStringList Nombres(const QString &carpeta) {
  return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                 QDir::Name);
}

// Everything below `carpeta`, hidden and special files and subfolders
// included, as paths relative to it, sorted.
inline QStringList Arbol(const QString &carpeta) {
  QStringList nombres;
  QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    nombres << QDir(carpeta).relativeFilePath(it.next());
  nombres.sort();
  return nombres;
}
