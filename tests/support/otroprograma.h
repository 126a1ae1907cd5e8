#pragma once

#include <QString>

// Another program with the same database file open, on a connection of its
// own: it can run statements, hold the file while it writes (no one else
// reads or writes until it lets go), or keep a read open (no one else can
// commit a change).
class TOtroPrograma {
public:
  explicit TOtroPrograma(const QString &ruta);
  ~TOtroPrograma();
  TOtroPrograma(const TOtroPrograma &) = delete;
  TOtroPrograma &operator=(const TOtroPrograma &) = delete;

  bool Ejecuta(const QString &sql);
  // A number from the settings as this program reads it; -1 when missing.
  int Numero(const QString &clave);
  // Takes the whole file (an exclusive transaction); true when it holds it.
  bool Retiene();
  // Starts a read that stays open; true when it is reading.
  bool Lee();
  // Ends what Retiene or Lee started.
  void Suelta();

private:
  QString FNombre;
};
