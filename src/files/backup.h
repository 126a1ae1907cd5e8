#pragma once

#include "files/filaruta.h"

#include <QStringList>

class QLineEdit;

// Backs the open database up into the day's archive, "TizaroDDMMYY.bak",
// in a folder the teacher chooses.
class TfrmBackup : public TDialogoRuta {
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
  void btnExaminarClick() override;
  void btnAceptarClick() override;

private:
  QString Carpeta() const;
  QLineEdit *ediCarpeta;
};

extern TfrmBackup *frmBackup;
