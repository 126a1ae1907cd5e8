#pragma once

#include "widgets/dialogo.h"

#include <QStringList>

class QLineEdit;
class TProgreso;

// Backs the open database up into the day's archive, "TizaroDDMMYY.bak",
// in a folder the teacher chooses.
class TfrmBackup : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmBackup(QWidget *padre = nullptr);

  // The database that goes into the archive, set by the caller: the open
  // one, whose file name its entry takes.
  QStringList Archivos;
  // The archive's file name, then its full path.
  QString NombreArchivo;

  void FormShow() override;
  QString FormaNombreBackup() const;
  bool DatosValidos();
  void btnExaminarClick();
  void btnAceptarClick();

private:
  QString Carpeta() const;
  QLineEdit *ediCarpeta;
};

// Writes the backup archive `destino` of the open database, its one entry
// named `nombreEntrada`: a consistent copy taken through the connection
// (what waits in its log included), packed beside `destino` and moved onto
// it only once the restore would accept it. Nothing is left behind on
// failure, and the database stays open. Throws ErrorBD with a message for
// the user and the cause under its details.
// Each step is shown in `progreso`, if given.
void EscribeBackup(const QString &destino, const QString &nombreEntrada,
                   TProgreso *progreso = nullptr);

extern TfrmBackup *frmBackup;
