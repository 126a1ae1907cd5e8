#pragma once

#include <QString>
#include <memory>

// An INI file held in memory: keeps the order of its keys and the keys the
// program does not know, and is written back whole through a temporary file.
class TArchivoIni {
public:
  // Reads the file; a missing or unreadable file reads as empty.
  explicit TArchivoIni(const QString &ruta);
  ~TArchivoIni();

  QString Texto(const QString &seccion, const QString &clave, const QString &defecto) const;
  void FijaTexto(const QString &seccion, const QString &clave, const QString &valor);

  // Returns false when the file could not be written; the old file stays.
  bool Graba() const;

private:
  QString FRuta;
  struct TDatos;
  std::unique_ptr<TDatos> FIni;
};
