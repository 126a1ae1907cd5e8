#include "files/abrir.h"

#include "base/recursos.h"
#include "data/datamodule.h"
#include "files/filaruta.h"
#include "widgets/cuadrodlg.h"

#include <QFileInfo>
#include <QLineEdit>

TfrmAbrir::TfrmAbrir(QWidget *padre)
    : TDialogoRuta(padre, "frmAbrir", QStringLiteral("Abrir nueva base de datos"), "ediArchivo",
                   QStringLiteral("Base de datos a abrir")),
      ediArchivo(Fila.Edicion) {
  TamanoFijo();
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
}

bool TfrmAbrir::DatosValidos() {
  const QString ruta = ediArchivo->text();
  // A pipe or a device is refused when it is opened, with its reason.
  const QFileInfo info(ruta);
  return Comprueba({{ruta.isEmpty(), stSinArchivo, ediArchivo},
                    {!info.exists() || info.isDir(), stArchivoNoEncontrado, ediArchivo}});
}

void TfrmAbrir::btnExaminarClick() {
  TPideArchivo pedido;
  pedido.Tipo = TTipoArchivo::Abrir;
  pedido.Titulo = windowTitle();
  pedido.Ruta = ediArchivo->text();
  pedido.Filtro = stFiltroBD;
  const QString ruta = PideArchivo(this, pedido);
  // An empty result leaves the typed path as it was.
  if (!ruta.isEmpty())
    ediArchivo->setText(ruta);
}

void TfrmAbrir::btnAceptarClick() {
  if (!DatosValidos())
    return;
  // The file is checked before the one open now is closed: a file that is
  // not a grade book leaves the teacher where they were, and the dialog
  // open to pick another.
  try {
    DM->AbreBD(QFileInfo(ediArchivo->text()).absoluteFilePath());
  } catch (const ErrorBD &e) {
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
