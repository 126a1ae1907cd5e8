#pragma once

#include "widgets/dialogo.h"

class QLineEdit;
class QListWidget;
class TProgreso;

// Puts a backup archive back in place of the open database, which is kept
// beside it under a new name.
class TfrmRestaura : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmRestaura(QWidget *padre = nullptr);

  void FormShow() override;
  bool DatosValidos();
  void btnExaminarClick();
  void btnAceptarClick();
  void lstCopiasChange();

private:
  void ListaCopias();
  QLineEdit *ediArchivo;
  QListWidget *lstCopias;
};

// Restores the backup archive `archivoZip` in place of the open database:
// its one entry is unpacked under a name of its own and checked (a sound
// database of this program), the open file is closed once nothing but it
// is left beside it, kept under "NAME.bak" (".bak.1", ".bak.2"... when that
// exists), and the restored file takes its name and is opened. Returns the
// path of the kept file. On any failure the original is put back and
// opened again, and ErrorBD says what happened.
// Each step is shown in `progreso`, if given.
QString RestauraBackup(const QString &archivoZip, TProgreso *progreso = nullptr);

// The backup archives of `carpeta`, newest first: by the day their name
// gives, then by when they were written.
QStringList CopiasDeCarpeta(const QString &carpeta);

extern TfrmRestaura *frmRestaura;
