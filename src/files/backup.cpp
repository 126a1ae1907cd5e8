/*
 * Writes a database copy into an archive named after the current day, inside a folder the teacher
 * types or picks. FormShow starts from the folder remembered for copies, and accepting builds the
 * name, validates the target, writes it and then remembers the folder. The caller has to fill
 * Archivos first, as its first entry gives the name expected inside the archive. NombreArchivo is
 * shared between the steps and changes meaning on the way, so DatosValidos depends on
 * btnAceptarClick having just set it.
 */
#include "files/backup.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "base/utilesex.h"
#include "data/copiaseguridad.h"
#include "data/datamodule.h"
#include "data/destino.h"
#include "files/filaruta.h"
#include "files/progreso.h"
#include "widgets/cuadrodlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cerrno>

TfrmBackup *frmBackup = nullptr;

TfrmBackup::TfrmBackup(QWidget *padre)
    : TDialogoRuta(padre, "frmBackup", QStringLiteral("Copia de seguridad"), "ediCarpeta",
                   QStringLiteral("Carpeta para la copia de seguridad")),
      ediCarpeta(Fila.Edicion) {
  TamanoFijo();
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
}

void TfrmBackup::FormShow() {
  // The folder of the last backup, where the teacher keeps them.
  ediCarpeta->setText(UltimaCarpeta(TRolCarpeta::Copias));
  ediCarpeta->setFocus();
}

QString TfrmBackup::FormaNombreBackup() const {
  // Day, month and year take two digits each, so day 7 of month 3 in 2031 gives
  // "Tizaro070331.bak". A second backup on the same day gets the same name, which is why
  // DatosValidos may have to ask about replacing it.
  return QStringLiteral("Tizaro") + Hoy().toString(QStringLiteral("ddMMyy")) +
         QStringLiteral(".bak");
}

QString TfrmBackup::Carpeta() const {
  const QString carpeta = ediCarpeta->text();
  // The slash is added only when missing: "copias" becomes "copias/", while the root "/" stays as
  // it is.
  return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

bool TfrmBackup::DatosValidos() {
  ediCarpeta->setText(ediCarpeta->text().trimmed());
  const QString carpeta = ediCarpeta->text();
  if (!Comprueba({{carpeta.isEmpty(), stSinArchivoBackup, ediCarpeta},
                  {!QFileInfo(carpeta).isDir(), stCarpetaNoExiste.arg(carpeta), ediCarpeta}}))
    return false;
  // NombreArchivo must still be the bare file name here. After a failed write it holds a full
  // path, and btnAceptarClick sets it afresh on each attempt for that reason.
  const QString destino = Carpeta() + NombreArchivo;
  const QString vedado = DestinoVedado(destino);
  if (!Comprueba({{!vedado.isEmpty(), vedado, ediCarpeta}}))
    return false;
  if (!QFileInfo::exists(destino))
    return true;
  // Said when the day's archive there is another database's copy.
  QString pregunta = stBackupExiste;
  const QString propia = QFileInfo(Archivos.value(0)).fileName();
  try {
    const QStringList entradas = EntradasZip(destino);
    // Other names are mentioned unless the archive holds exactly this database's entry. With
    // "notas.db3" open, an archive listing "otra.db3" adds that name to the question, and one
    // listing just "notas.db3" adds nothing.
    if (!entradas.isEmpty() && entradas != QStringList{propia})
      pregunta += QLatin1Char(' ') + stBackupDeOtraBD.arg(entradas.join(QStringLiteral(", ")));
  } catch (const ErrorArchivo &) {
    // Not an archive that can be read: nothing more to say about it.
  }
  pregunta += QStringLiteral("\n\r") + stBackupSobreescribir;
  if (CuadroDlg(pregunta, mtConfirmation, mbYes | mbNo, 0) == mrYes)
    return true;
  // Answering No takes the same route as a failed check: the condition is fixed at true, so the
  // dialog stays open with the folder box as the field at fault.
  return Comprueba({{true, stSinArchivoBackup, ediCarpeta}});
}

void TfrmBackup::btnExaminarClick() {
  TPideArchivo pedido;
  pedido.Tipo = TTipoArchivo::Carpeta;
  pedido.Titulo = windowTitle();
  pedido.Ruta = ediCarpeta->text();
  const QString carpeta = PideArchivo(this, pedido);
  if (!carpeta.isEmpty())
    ediCarpeta->setText(carpeta);
}

void TfrmBackup::btnAceptarClick() {
  NombreArchivo = FormaNombreBackup();
  if (!DatosValidos())
    return;
  const QString carpeta = ediCarpeta->text();
  NombreArchivo = Carpeta() + NombreArchivo;
  // A failure reaches the error report and the dialog stays open, so the
  // teacher can pick another folder.
  {
    // The block ends the progress display before the success message appears. If writing throws,
    // the lines after the block are skipped, so the folder is not remembered and the dialog is not
    // accepted.
    TProgreso progreso(this, windowTitle());
    EscribeBackup(NombreArchivo, QFileInfo(Archivos.value(0)).fileName(), &progreso);
  }
  RecuerdaCarpeta(TRolCarpeta::Copias, carpeta);
  CuadroDlg(stBackupHecho.arg(NombreArchivo), mtInformation, mbOK, 0);
  accept();
}
