#pragma once

// Archives read back as another ZIP reader sees them: libzip, not the
// program's own checked reader.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <zip.h>

#include <memory>

// Every entry of the archive in its order: name and data. Empty when libzip
// cannot open it; an entry it cannot read has no data.
inline QList<QPair<QString, QByteArray>> LeeZip(const QString &ruta) {
  QList<QPair<QString, QByteArray>> entradas;
  int error = 0;
  const std::unique_ptr<zip_t, void (*)(zip_t *)> zip(
      zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &error), zip_discard);
  if (!zip)
    return entradas;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip.get(), 0); ++i) {
    const char *nombre = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
    QByteArray datos;
    zip_stat_t st;
    if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
      const std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> entrada(
          zip_fopen_index(zip.get(), zip_uint64_t(i), 0), zip_fclose);
      datos.resize(qsizetype(st.size));
      if (!entrada || zip_fread(entrada.get(), datos.data(), st.size) != zip_int64_t(st.size))
        datos.clear();
    }
    entradas.append({QString::fromUtf8(nombre ? nombre : ""), datos});
  }
  return entradas;
}

inline QStringList NombresZip(const QString &ruta) {
  QStringList nombres;
  for (const auto &entrada : LeeZip(ruta))
    nombres << entrada.first;
  return nombres;
}

// The data of the entry named `nombre`; empty when there is none.
inline QByteArray ParteZip(const QString &ruta, const QString &nombre) {
  for (const auto &entrada : LeeZip(ruta))
    if (entrada.first == nombre)
      return entrada.second;
  return QByteArray();
}
