/*
 * Runs the dialogs behind the database commands and, after an accepted one that changes the open
 * file, goes through Cambiada. That records DM's current path in the settings and then calls the
 * one stored action, so a dialog must already have opened its file by the time it accepts.
 */
#include "files/comandos.h"

#include "base/recursos.h"
#include "base/utilesex.h"
#include "data/datamodule.h"
#include "data/oovalores.h"
#include "files/abrir.h"
#include "files/backup.h"
#include "files/exportar.h"
#include "files/nuevabd.h"
#include "files/nuevoanio.h"
#include "files/restaura.h"
#include "widgets/cuadrodlg.h"
#include "widgets/instancia.h"

#include <QFileInfo>

#include <utility>

namespace {

std::function<void()> &AlCambiarBD() {
  static std::function<void()> accion;
  return accion;
}

// The file now open is the one the next start opens, and the program shows
// it.
bool Cambiada() {
  if (Config) {
    Config->SetBD(QFileInfo(DM->RutaBD()).absoluteFilePath());
    // A failed save only warns, because the database has already been switched.
    if (!Config->GrabarConfig())
      CuadroDlg(stConfigNoGrabada.arg(Config->Nombre()), mtWarning, mbOK, 0);
  }
  // Calling an empty std::function throws, so an unset action is skipped.
  if (AlCambiarBD())
    AlCambiarBD()();
  return true;
}

} // namespace

void FijaAlCambiarBD(std::function<void()> accion) { AlCambiarBD() = std::move(accion); }

bool AbrirBD(QWidget *padre) {
  TfrmAbrir dlg(padre);
  // The && keeps Cambiada from running after a cancelled dialog.
  return EjecutaModal(&dlg) == QDialog::Accepted && Cambiada();
}

bool NuevaBD(QWidget *padre) {
  TfrmNuevaBD dlg(padre);
  return EjecutaModal(&dlg) == QDialog::Accepted && Cambiada();
}

void CopiaSeguridad(QWidget *padre) {
  const TInstancia<TfrmBackup> dlg(frmBackup, padre);
  // Must come before the dialog runs: it takes the archive's entry name from the first path here.
  dlg->Archivos << DM->RutaBD();
  EjecutaModal(dlg.get());
}

bool RestauraCopia(QWidget *padre) {
  const TInstancia<TfrmRestaura> dlg(frmRestaura, padre);
  return EjecutaModal(dlg.get()) == QDialog::Accepted && Cambiada();
}

void ExportarCalificaciones(QWidget *padre) {
  TfrmExportar dlg(padre);
  EjecutaModal(&dlg);
}

bool NuevoAnioEscolar(QWidget *padre) {
  TfrmNuevoAnio dlg(padre);
  if (EjecutaModal(&dlg) != QDialog::Accepted)
    return false;
  Cambiada();
  CuadroDlg(
      stNuevoAnioAbierto.arg(QString::number(DMValores->GetNumero(TClave::Gestion)), DM->RutaBD()),
      mtInformation, mbOK, 0);
  return true;
}
