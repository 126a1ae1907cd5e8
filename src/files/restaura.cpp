#include "files/restaura.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "base/utilesex.h"
#include "data/copiaseguridad.h"
#include "data/datamodule.h"
#include "files/filaruta.h"
#include "files/progreso.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <unistd.h>

TfrmRestaura *frmRestaura = nullptr;

TfrmRestaura::TfrmRestaura(QWidget *padre)
    : TDialogoRuta(padre, "frmRestaura", QStringLiteral("Restaura copia de seguridad"),
                   "ediArchivo", QStringLiteral("Archivo de copia de seguridad")),
      ediArchivo(Fila.Edicion) {
  lstCopias = new QListWidget(this);
  lstCopias->setObjectName(QStringLiteral("lstCopias"));
  auto *rotulo = new QLabel(QStringLiteral("Copias de la carpeta de copias de seguridad, de la "
                                           "más reciente a la más antigua"),
                            this);
  rotulo->setBuddy(lstCopias);
  Campos->addWidget(rotulo, 2, 0, 1, 2);
  Campos->addWidget(lstCopias, 3, 0, 1, 2);
  // Below the path, before the buttons made with it.
  setTabOrder(Fila.Examinar, lstCopias);
  Conecta(lstCopias, &QListWidget::currentRowChanged, this, &TfrmRestaura::lstCopiasChange);
}

void TfrmRestaura::FormShow() {
  ediArchivo->clear();
  ListaCopias();
  ediArchivo->setFocus();
}

void TfrmRestaura::ListaCopias() {
  const QSignalBlocker bloqueo(lstCopias);
  lstCopias->clear();
  for (const QString &ruta : CopiasDeCarpeta(UltimaCarpeta(TRolCarpeta::Copias))) {
    auto *item = new QListWidgetItem(QFileInfo(ruta).fileName(), lstCopias);
    item->setData(Qt::UserRole, ruta);
    // A folder's name is never markup: a path Qt would take for markup is
    // written out (a rich tip may wrap); any other stays plain, on one line.
    item->setToolTip(Qt::mightBeRichText(ruta) ? Qt::convertFromPlainText(ruta) : ruta);
  }
}

void TfrmRestaura::lstCopiasChange() {
  if (const QListWidgetItem *item = lstCopias->currentItem())
    ediArchivo->setText(item->data(Qt::UserRole).toString());
}

bool TfrmRestaura::DatosValidos() {
  ediArchivo->setText(ediArchivo->text().trimmed());
  const QString ruta = ediArchivo->text();
  return Comprueba({{ruta.isEmpty(), stSinArchivoBackup, ediArchivo},
                    {!QFileInfo(ruta).isFile(), stArchivoNoEncontrado, ediArchivo}});
}

void TfrmRestaura::btnExaminarClick() {
  TPideArchivo pedido;
  pedido.Tipo = TTipoArchivo::Abrir;
  pedido.Titulo = windowTitle();
  pedido.Ruta =
      ediArchivo->text().isEmpty() ? UltimaCarpeta(TRolCarpeta::Copias) : ediArchivo->text();
  pedido.Filtro = stFiltroCopia;
  const QString ruta = PideArchivo(this, pedido);
  if (!ruta.isEmpty())
    ediArchivo->setText(ruta);
}

void TfrmRestaura::btnAceptarClick() {
  if (!DatosValidos())
    return;
  // A failure puts the original back and reaches the error report; the
  // dialog stays open.
  const QString abierta = DM->RutaBD();
  QString guardada;
  {
    TProgreso progreso(this, windowTitle());
    // A copy of another database file is said and asked about, as the
    // backup says of the day's archive it would write over.
    const auto confirma = [&](const QString &entrada) {
      progreso.Oculta();
      return CuadroDlg(stBackupDeOtraBD.arg(entrada) + QLatin1Char(' ') +
                           stRestaurarOtraBD.arg(abierta),
                       mtConfirmation, mbYes | mbNo, 0) == mrYes;
    };
    guardada =
        RestauraBackup(QFileInfo(ediArchivo->text()).absoluteFilePath(), &progreso, confirma);
  }
  if (guardada.isEmpty()) {
    // Declined: the open database as it was, the archive still named.
    ediArchivo->setFocus();
    return;
  }
  CuadroDlg(QString(stRenombrado).replace(QStringLiteral("%s"), guardada), mtInformation, mbOK, 0);
  // A backup from elsewhere whose file holds what the program never makes
  // is the teacher's own all the same: restored, and opened for reading.
  if (!DM->Avisos().isEmpty())
    CuadroDlg(DM->Avisos(), mtWarning, mbOK, 0);
  accept();
}
