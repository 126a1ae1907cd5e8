#pragma once

#include <QFlags>
#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QMessageBox;
class QWidget;

// ---- The one message box -------------------------------------------------

// Message kinds, numbered 0 to 4 in this order.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned {
  mbYes = 0x001,
  mbNo = 0x002,
  mbOK = 0x004,
  mbCancel = 0x008,
  mbAbort = 0x010,
  mbRetry = 0x020,
  mbIgnore = 0x040,
  mbAll = 0x080,
  mbHelp = 0x100,
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// Codes returned for the button pressed.
enum TModalResult : quint16 {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
};

// What is about to be shown; handed to the message handler.
struct TMensaje {
  QString Texto;
  TMsgDlgType Tipo = mtInformation;
  TMsgDlgButtons Botones = mbOK;
  // The toolkit's own box (its title and OK button), used in a few places
  // instead of CuadroDlg.
  bool Estandar = false;
  // What the box keeps under its details (the engine's own words behind an
  // explanation); nothing when empty.
  QString Detalle;
};

using TManejadorMensaje = std::function<quint16(const TMensaje &)>;

quint16 CuadroDlg(const QString &Msg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                  qint32 HelpCtx = 0);
// Shows a message as it is given, details included, and returns the code of
// the button pressed.
quint16 MuestraMensaje(const TMensaje &m);
// The toolkit's standard message box with an icon of the given kind and OK.
void MensajeEstandar(const QString &Msg, TMsgDlgType AType);

// Replaces how messages are shown (tests answer them from a script).
// An empty handler restores the real message box.
void FijaManejadorMensaje(TManejadorMensaje manejador);

// The box CuadroDlg shows for a message (a line of it longer than a few
// hundred characters cut in the middle), and the code of the button that
// was pressed in it (mrCancel when it was closed without one).
std::unique_ptr<QMessageBox> CreaCuadro(const TMensaje &m);
quint16 CodigoPulsado(const QMessageBox &caja);

// ---- Modal dialogs ---------------------------------------------------------

// Shows a dialog modally and returns its result. Every command shows its
// dialogs through here, so that tests can drive the command loops.
using TManejadorModal = std::function<int(QDialog *)>;
int EjecutaModal(QDialog *dlg);
void FijaManejadorModal(TManejadorModal manejador);

// ---- File and folder choosers ---------------------------------------------

enum class TTipoArchivo { Abrir, Guardar, Carpeta };

struct TPideArchivo {
  TTipoArchivo Tipo = TTipoArchivo::Abrir;
  QString Titulo;
  QString Ruta;   // folder or file proposed
  QString Filtro; // "Bases de datos (*.db3)", empty for folders
};

using TManejadorArchivo = std::function<QString(const TPideArchivo &)>;

// Asks the user for a file or a folder; empty when cancelled. Every file,
// folder and save chooser of the program goes through here.
QString PideArchivo(QWidget *padre, const TPideArchivo &pedido);
// Replaces the chooser (tests answer from a script); empty restores it.
void FijaManejadorArchivo(TManejadorArchivo manejador);
// The save chooser for a file of `extension` (without its dot): the name
// picked gets the extension unless it already ends with it ("1ro. A" too),
// and a name the program must never write over (the open database, its
// side files, the program's own files) is refused with the reason and the
// chooser opens again on it. Empty when cancelled. Every save chooser of
// the program goes through here.
QString PideDestino(QWidget *padre, TPideArchivo pedido, const QString &extension);

// The folders the choosers start in, one per kind of file: the one last
// used for it. The exports and the PDF files start in the documents folder
// (the home folder where there is none) and are remembered for the session;
// the backups' folder is kept in the session settings file, for the next
// start too.
enum class TRolCarpeta { Exportacion, Pdf, Copias };
QString UltimaCarpeta(TRolCarpeta rol);
void RecuerdaCarpeta(TRolCarpeta rol, const QString &carpeta);
