/*
 * Packs a snapshot of the open database into a one-entry archive in the chosen folder. The dialog
 * gathers and checks the folder, then EscribeBackup does the work and reports failure by throwing
 * ErrorBD. The data goes from the connection to a temporary folder, from there to a provisional
 * file, and last onto the destination. NombreArchivo changes meaning on the way: a bare name while
 * DatosValidos runs, a full path once it has passed.
 */
#include "files/backup.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "base/utilesex.h"
#include "data/datamodule.h"
#include "files/filaruta.h"
#include "files/progreso.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cerrno>

TfrmBackup *frmBackup = nullptr;

void EscribeBackup(const QString &destino, const QString &nombreEntrada, TProgreso *progreso) {
  const QString fallo = stBackupFallo.arg(destino);
  const QString carpeta = QFileInfo(destino).absolutePath();
  if (!QFileInfo(carpeta).isDir())
    throw ErrorBD(stCarpetaNoExiste.arg(carpeta));

  QTemporaryDir temporal;
  if (!temporal.isValid())
    throw ErrorBD(fallo, temporal.errorString());
  // The copy bears the entry's name on disk because Comprimir is given just this path, and the
  // check after packing expects exactly that name.
  const QString copia = temporal.filePath(nombreEntrada);
  if (progreso)
    progreso->Fase(stProgresoCopiando);
  try {
    DM->CopiaInstantanea(copia, progreso ? progreso->Pulso() : TDM::TPulso());
  } catch (const ErrorBD &e) {
    throw ErrorBD(fallo + QStringLiteral("\n\n") + QString::fromUtf8(e.what()), e.Detalle());
  }
  // The restore refuses what would expand beyond this: such a copy is not
  // written at all.
  if (quint64(QFileInfo(copia).size()) > MAX_EXTRAIDO)
    throw ErrorBD(stBackupGrande.arg(MAX_EXTRAIDO >> 30));

  TProvisional parcial(destino, QStringLiteral("copia"), QStringLiteral("tmp"));
  try {
    if (progreso)
      progreso->Fase(stProgresoComprimiendo);
    Comprimir(parcial.Ruta(), {copia}, progreso ? progreso->Avance() : TAvance());
    // Read back as the restore reads it.
    const QStringList entradas = EntradasZip(parcial.Ruta());
    if (entradas != QStringList{nombreEntrada})
      throw ErrorArchivo(QStringLiteral("El archivo escrito no contiene la base de datos."));
  } catch (const ErrorArchivo &e) {
    // The cause is looked for after the failure, the folder's permission first; a full disk is
    // tested for only when the folder can be written. The original text stays in the details.
    const bool sinPermiso = !QFileInfo(carpeta).isWritable();
    const bool lleno = !sinPermiso && DiscoLleno(carpeta);
    throw ErrorBD(sinPermiso ? stCarpetaNoEscribible.arg(carpeta)
                  : lleno    ? fallo + QStringLiteral("\n\n") + stDiscoLleno
                             : fallo,
                  QString::fromUtf8(e.what()));
  }
  // The day's archive is the old one or the new one, never a part.
  if (!parcial.Reemplaza())
    throw ErrorBD(fallo, qt_error_string(errno));
}

TfrmBackup::TfrmBackup(QWidget *padre) : TDialogo(padre) {
  setObjectName(QStringLiteral("frmBackup"));
  setWindowTitle(QStringLiteral("Copia de seguridad"));
  auto *campos = new QGridLayout;
  const TFilaRuta fila = CreaFilaRuta(this, campos, 0, "ediCarpeta",
                                      QStringLiteral("Carpeta para la copia de seguridad"));
  ediCarpeta = fila.Edicion;
  const TPanelBotones panel = CreaPanelBotones();
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addLayout(panel.capa);
  TamanoFijo();
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);

  Conecta(fila.Examinar, &QPushButton::clicked, this, &TfrmBackup::btnExaminarClick);
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmBackup::btnAceptarClick);
}

void TfrmBackup::FormShow() {
  // The folder of the last backup, where the teacher keeps them.
  ediCarpeta->setText(Config ? Config->CarpetaBackup() : QString());
  ediCarpeta->setFocus();
}

QString TfrmBackup::FormaNombreBackup() const {
  // Day, month and year take two digits each: day 5 of month 3 in year 24 gives Tizaro050324.bak.
  // A second backup that day in the same folder therefore meets the overwrite question in
  // DatosValidos.
  return QStringLiteral("Tizaro") + Hoy().toString(QStringLiteral("ddMMyy")) +
         QStringLiteral(".bak");
}

// An empty field would come back as "/", so DatosValidos turns it down before calling this. A
// folder already ending in a slash gets no second one.
QString TfrmBackup::Carpeta() const {
  const QString carpeta = ediCarpeta->text();
  return carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/');
}

bool TfrmBackup::DatosValidos() {
  ediCarpeta->setText(ediCarpeta->text().trimmed());
  const QString carpeta = ediCarpeta->text();
  if (!Comprueba({{carpeta.isEmpty(), stSinArchivoBackup, ediCarpeta},
                  {!QFileInfo(carpeta).isDir(), stCarpetaNoExiste.arg(carpeta), ediCarpeta}}))
    return false;
  const QString destino = Carpeta() + NombreArchivo;
  if (!QFileInfo::exists(destino))
    return true;
  // Said when the day's archive there is another database's copy.
  QString pregunta = stBackupExiste;
  const QString propia = QFileInfo(Archivos.value(0)).fileName();
  try {
    const QStringList entradas = EntradasZip(destino);
    if (!entradas.isEmpty() && entradas != QStringList{propia})
      pregunta += QLatin1Char(' ') + stBackupDeOtraBD.arg(entradas.join(QStringLiteral(", ")));
  } catch (const ErrorArchivo &) {
    // Not an archive that can be read: nothing more to say about it.
  }
  pregunta += QStringLiteral("\n\r") + stBackupSobreescribir;
  if (CuadroDlg(pregunta, mtConfirmation, mbYes | mbNo, 0) == mrYes)
    return true;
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
  // Built anew on each click: after a write that failed, NombreArchivo still holds a full path,
  // and DatosValidos would join the folder to it a second time.
  NombreArchivo = FormaNombreBackup();
  if (!DatosValidos())
    return;
  const QString carpeta = ediCarpeta->text();
  NombreArchivo = Carpeta() + NombreArchivo;
  // A failure reaches the error report and the dialog stays open, so the
  // teacher can pick another folder.
  {
    // The enclosing block destroys the progress object before the success message is shown, and
    // also when EscribeBackup throws.
    TProgreso progreso(this, windowTitle());
    EscribeBackup(NombreArchivo, QFileInfo(Archivos.value(0)).fileName(), &progreso);
  }
  if (Config) {
    // Reached only after a successful write, so a folder that failed is not remembered.
    Config->SetCarpetaBackup(QFileInfo(carpeta).absoluteFilePath());
    Config->GrabarConfig();
  }
  CuadroDlg(stBackupHecho.arg(NombreArchivo), mtInformation, mbOK, 0);
  accept();
}
