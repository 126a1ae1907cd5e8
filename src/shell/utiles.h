#pragma once

#include <QDateTime>
#include <QFlags>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

class QDialog;
class QMessageBox;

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
};

using TManejadorMensaje = std::function<quint16(const TMensaje &)>;

quint16 CuadroDlg(const QString &Msg, TMsgDlgType AType, TMsgDlgButtons AButtons,
                  qint32 HelpCtx = 0);
// The toolkit's standard message box with an icon of the given kind and OK.
void MensajeEstandar(const QString &Msg, TMsgDlgType AType);

// Replaces how messages are shown (tests answer them from a script).
// An empty handler restores the real message box.
void FijaManejadorMensaje(TManejadorMensaje manejador);

// The box CuadroDlg shows for a message, and the code of the button that
// was pressed in it (mrCancel when it was closed without one).
std::unique_ptr<QMessageBox> CreaCuadro(const TMensaje &m);
quint16 CodigoPulsado(const QMessageBox &caja);

// Shows a dialog modally and returns its result. Every command shows its
// dialogs through here, so that tests can drive the command loops.
using TManejadorModal = std::function<int(QDialog *)>;
int EjecutaModal(QDialog *dlg);
void FijaManejadorModal(TManejadorModal manejador);

// ---- Clock -----------------------------------------------------------------

QDateTime Ahora();
QDate Hoy();
// Fixes "now" (tests); an invalid value restores the system clock.
void FijaReloj(const QDateTime &ahora);

// ---- Dates and small helpers ---------------------------------------------

QString FechaSQL(const QDateTime &Fecha);
QString FechaSQL(const QDate &Fecha);
QString FechaLiteral(const QDateTime &Fecha, quint8 Formato);
QString FechaLiteral(const QDate &Fecha, quint8 Formato);

QString IIF(bool Expresion, const QString &Cadena1, const QString &Cadena2);
qint32 IIF(bool Expresion, qint32 N1, qint32 N2);
float IIF(bool Expresion, float N1, float N2);

// ---- ZIP archives ----------------------------------------------------------

// Raised when an archive cannot be written, read or safely extracted.
class ErrorArchivo : public std::runtime_error {
public:
  explicit ErrorArchivo(const QString &mensaje);
};

// Packs the files, each under its file name alone, into ArchivoZip
// (replacing it only once the new archive is complete).
void Comprimir(const QString &ArchivoZip, const QStringList &Archivos);
// Extracts every entry into CarpetaSalida. The whole archive is checked
// first: absolute names, names that climb out of the folder, links and
// archives that would expand out of all proportion are refused before
// anything is written.
void Descomprimir(const QString &ArchivoZip, const QString &CarpetaSalida);
