// The program's one message box, and the modal hook that tests replace.
#include "widgets/cuadrodlg.h"

#include "base/utiles.h"
#include "base/utilesex.h"
#include "data/destino.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>

namespace {

// While one of these three is empty, the real Qt dialog is used; the FijaManejador functions
// replace them.
TManejadorMensaje manejadorMensaje;
TManejadorModal manejadorModal;
TManejadorArchivo manejadorArchivo;

// Ties a program button flag to its Qt button, its caption and the code returned for it.
// CreaCuadro and CodigoPulsado both walk the table of these, so a row added there is shown and
// recognised alike.
struct Boton {
  TMsgDlgBtn boton;
  QMessageBox::StandardButton estandar;
  const char *caption;
  TModalResult codigo;
};

const Boton BOTONES[] = {
    {mbYes, QMessageBox::Yes, "Si", mrYes},
    {mbNo, QMessageBox::No, "No", mrNo},
    {mbOK, QMessageBox::Ok, "Aceptar", mrOk},
    {mbCancel, QMessageBox::Cancel, "Cancelar", mrCancel},
    {mbAbort, QMessageBox::Abort, "Abortar", mrAbort},
    {mbRetry, QMessageBox::Retry, "Repetir", mrRetry},
    {mbIgnore, QMessageBox::Ignore, "Ignorar", mrIgnore},
    {mbAll, QMessageBox::YesToAll, "Todos", mrAll},
    {mbHelp, QMessageBox::Help, "Ayuda", mrNone},
};

QMessageBox::Icon Icono(TMsgDlgType tipo) {
  switch (tipo) {
  case mtWarning:
    return QMessageBox::Warning;
  case mtError:
    return QMessageBox::Critical;
  case mtInformation:
    return QMessageBox::Information;
  case mtConfirmation:
    return QMessageBox::Question;
  case mtCustom:
    break;
  }
  return QMessageBox::NoIcon;
}

QString Titulo(TMsgDlgType tipo) {
  switch (tipo) {
  case mtWarning:
    return QStringLiteral("Advertencia");
  case mtError:
    return QStringLiteral("Error");
  case mtInformation:
    return QStringLiteral("Información");
  case mtConfirmation:
    return QStringLiteral("Confirmación");
  case mtCustom:
    break;
  }
  return G_TITULO_APP;
}

// A line of a message past this many characters is shown cut in the
// middle: a path or a name thousands of characters long (a damaged
// settings file, a pasted text) made a box taller than any screen, which
// took half a minute to lay out.
constexpr qsizetype MAX_LINEA = 300;

// The limit applies to each line separately, so line breaks survive. A line of 1000 characters
// gives inicio 150 and fin 850: its first 150 and last 150 characters remain, joined by the
// ellipsis.
QString Abrevia(const QString &texto) {
  QStringList lineas = texto.split(QLatin1Char('\n'));
  for (QString &linea : lineas) {
    if (linea.size() <= MAX_LINEA)
      continue;
    qsizetype inicio = MAX_LINEA / 2, fin = linea.size() - MAX_LINEA / 2;
    // Never half a character written as a surrogate pair.
    if (linea.at(inicio - 1).isHighSurrogate())
      --inicio;
    // A cut between the two halves of a pair moves outwards on either side, dropping the whole
    // character.
    if (linea.at(fin).isLowSurrogate())
      ++fin;
    linea = linea.left(inicio) + QStringLiteral(" … ") + linea.mid(fin);
  }
  return lineas.join(QLatin1Char('\n'));
}

quint16 MuestraCuadro(const TMensaje &m) {
  const std::unique_ptr<QMessageBox> caja = CreaCuadro(m);
  caja->exec();
  // A standard box answers mrOk however it was closed; its buttons are not looked up in BOTONES.
  return m.Estandar ? quint16(mrOk) : CodigoPulsado(*caja);
}

} // namespace

// The active window becomes the parent, or none when no window of the program is active. The
// caller owns the box and must keep it alive while reading the pressed button.
std::unique_ptr<QMessageBox> CreaCuadro(const TMensaje &m) {
  auto caja = std::make_unique<QMessageBox>(Icono(m.Tipo), Titulo(m.Tipo), Abrevia(m.Texto),
                                            QMessageBox::NoButton, QApplication::activeWindow());
  // Messages quote stored names and descriptions, which are never markup.
  caja->setTextFormat(Qt::PlainText);
  if (!m.Detalle.isEmpty())
    caja->setDetailedText(m.Detalle);
  // This kind returns before the button table is used, so m.Botones has no effect on it and the
  // title by kind gives way to the application's.
  if (m.Estandar) {
    caja->setWindowTitle(G_TITULO_APP);
    caja->setStandardButtons(QMessageBox::Ok);
    return caja;
  }
  for (const Boton &b : BOTONES) {
    if (m.Botones.testFlag(b.boton))
      caja->addButton(b.estandar)->setText(QString::fromUtf8(b.caption));
  }
  return caja;
}

// clickedButton() is null when the box was closed without a button, and button() is null for a
// button the box does not have. Without the test on pulsado, those two nulls would match and
// return the code of the first absent button instead of mrCancel.
quint16 CodigoPulsado(const QMessageBox &caja) {
  const auto *pulsado = caja.clickedButton();
  for (const Boton &b : BOTONES) {
    if (pulsado && pulsado == caja.button(b.estandar))
      return b.codigo;
  }
  return mrCancel;
}

// CuadroDlg and MensajeEstandar both end here, so one handler receives the messages of either,
// with Estandar telling them apart.
quint16 MuestraMensaje(const TMensaje &m) {
  return manejadorMensaje ? manejadorMensaje(m) : MuestraCuadro(m);
}

quint16 CuadroDlg(const QString &Msg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                  qint32 /*HelpCtx*/) {
  TMensaje m;
  m.Texto = Msg;
  m.Tipo = AType;
  m.Botones = AButtons;
  return MuestraMensaje(m);
}

void MensajeEstandar(const QString &Msg, TMsgDlgType AType) {
  TMensaje m;
  m.Texto = Msg;
  m.Tipo = AType;
  m.Estandar = true;
  MuestraMensaje(m);
}

void FijaManejadorMensaje(TManejadorMensaje manejador) { manejadorMensaje = std::move(manejador); }

// A handler gets the dialog before it is shown, and its return value stands for the dialog's
// result.
int EjecutaModal(QDialog *dlg) { return manejadorModal ? manejadorModal(dlg) : dlg->exec(); }

void FijaManejadorModal(TManejadorModal manejador) { manejadorModal = std::move(manejador); }

QString PideArchivo(QWidget *padre, const TPideArchivo &pedido) {
  if (manejadorArchivo)
    return manejadorArchivo(pedido);
  switch (pedido.Tipo) {
  case TTipoArchivo::Abrir:
    return QFileDialog::getOpenFileName(padre, pedido.Titulo, pedido.Ruta, pedido.Filtro);
  case TTipoArchivo::Guardar:
    return QFileDialog::getSaveFileName(padre, pedido.Titulo, pedido.Ruta, pedido.Filtro);
  // A folder request leaves the switch for the directory chooser below, which also gives the
  // function a return on every path.
  case TTipoArchivo::Carpeta:
    break;
  }
  return QFileDialog::getExistingDirectory(padre, pedido.Titulo, pedido.Ruta);
}

void FijaManejadorArchivo(TManejadorArchivo manejador) { manejadorArchivo = std::move(manejador); }

// The request is taken by value, so the changes to its kind and path stay out of the caller's
// copy.
QString PideDestino(QWidget *padre, TPideArchivo pedido, const QString &extension) {
  pedido.Tipo = TTipoArchivo::Guardar;
  for (;;) {
    const QString elegida = PideArchivo(padre, pedido);
    if (elegida.isEmpty())
      return QString();
    const QString ruta = ConExtension(elegida, extension);
    // The check runs on the name with its extension, since that is the file to be written: "notas"
    // picked for "pdf" is tested as "notas.pdf".
    const QString vedado = DestinoVedado(ruta);
    if (vedado.isEmpty())
      return ruta;
    CuadroDlg(vedado, mtError, mbOK, 0);
    pedido.Ruta = ruta;
  }
}

namespace {

QString CarpetaDocumentos() {
  const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Qt may name a documents folder that does not exist, or return an empty path; isDir() is false
  // for both, and the home folder is used.
  return QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

// The folders of this session, by kind; empty until one is used.
QHash<TRolCarpeta, QString> &CarpetasSesion() {
  static QHash<TRolCarpeta, QString> carpetas;
  return carpetas;
}

} // namespace

// The backups' folder comes from Config, and is empty while Config is null. The other kinds come
// from the session table, where a kind not yet remembered yields an empty string and so the
// documents folder.
QString UltimaCarpeta(TRolCarpeta rol) {
  if (rol == TRolCarpeta::Copias)
    return Config ? Config->CarpetaBackup() : QString();
  const QString carpeta = CarpetasSesion().value(rol);
  return carpeta.isEmpty() ? CarpetaDocumentos() : carpeta;
}

void RecuerdaCarpeta(TRolCarpeta rol, const QString &carpeta) {
  // Made absolute before it is kept, so a relative path does not come to mean another folder if
  // the working folder changes.
  const QString absoluta = QFileInfo(carpeta).absoluteFilePath();
  if (rol != TRolCarpeta::Copias) {
    CarpetasSesion().insert(rol, absoluta);
  } else if (Config) {
    // The setting is written out at once rather than at exit; with Config null, nothing is
    // remembered for this kind.
    Config->SetCarpetaBackup(absoluta);
    Config->GrabarConfig();
  }
}
