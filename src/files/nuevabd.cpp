#include "files/nuevabd.h"

#include "base/recursos.h"
#include "data/datamodule.h"
#include "files/filaruta.h"
#include "widgets/cuadrodlg.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

TfrmNuevaBD::TfrmNuevaBD(QWidget *padre)
    : TDialogoRuta(padre, "frmNuevaBD", QStringLiteral("Creación de nueva base de datos"),
                   "ediArchivo", QStringLiteral("Nombre y ubicación de la nueva base de datos")),
      ediArchivo(Fila.Edicion) {
  TamanoFijo();
}

bool TfrmNuevaBD::DatosValidos() {
  // The name is used as typed: nothing is added to it.
  const QString fallo = FalloBDNueva(ediArchivo->text());
  return Comprueba({{!fallo.isEmpty(), fallo, ediArchivo}});
}

void TfrmNuevaBD::btnExaminarClick() { EligeBDNueva(this, ediArchivo, windowTitle()); }

void TfrmNuevaBD::btnAceptarClick() {
  if (!DatosValidos())
    return;
  const QString ruta = QFileInfo(ediArchivo->text()).absoluteFilePath();
  // A template that is missing or damaged, or a folder that cannot be
  // written, reaches the error report; the dialog stays open.
  DM->CreaBD(ruta);
  try {
    DM->AbreBD(ruta);
  } catch (const ErrorBD &e) {
    // The file just made is the program's, not the teacher's: it goes.
    QFile::remove(ruta);
    CuadroDlg(stErrorAlAbrir + QStringLiteral("\n\n") + QString::fromUtf8(e.what()), mtError, mbOK,
              0);
    ediArchivo->setFocus();
    return;
  }
  CuadroDlg(stBDAbierta, mtInformation, mbOK, 0);
  if (!DM->Avisos().isEmpty())
    CuadroDlg(DM->Avisos(), mtWarning, mbOK, 0);
  accept();
}
