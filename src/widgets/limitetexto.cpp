#include "widgets/limitetexto.h"

#include "base/utiles.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

// Both edits clear their undo history when the program sets their text and
// keep it for what the teacher types: that tells a loaded text from a typed
// one on every change, however the change arrived.

namespace {

// The limit of one edit, a child of it; a second call changes the limit.
class TLimite : public QObject {
public:
  using QObject::QObject;
  int Limite = 0;
  qsizetype Tope = 0; // the limit, or the loaded text's length when longer

  // The number of characters just typed that must go, or 0.
  qsizetype Sobran(const QString &texto, bool tecleado) {
    const qsizetype largo = Caracteres(texto);
    if (!tecleado) {
      Tope = qMax<qsizetype>(Limite, largo);
      return 0;
    }
    return qMax<qsizetype>(0, largo - Tope);
  }
};

TLimite *Limite(QObject *edicion, int limite, bool &nuevo) {
  TLimite *l = nullptr;
  for (QObject *hijo : edicion->children())
    if (!l)
      l = dynamic_cast<TLimite *>(hijo);
  nuevo = l == nullptr;
  if (nuevo)
    l = new TLimite(edicion);
  l->Limite = limite;
  l->Tope = limite;
  return l;
}

} // namespace

void LimitaTexto(QLineEdit *edicion, int limite) {
  bool nuevo = false;
  TLimite *l = Limite(edicion, limite, nuevo);
  l->Sobran(edicion->text(), false);
  if (!nuevo)
    return;
  QObject::connect(edicion, &QLineEdit::textChanged, l, [edicion, l]() {
    const QString texto = edicion->text();
    const qsizetype sobran = l->Sobran(texto, edicion->isUndoAvailable());
    if (sobran == 0)
      return;
    const int fin = edicion->cursorPosition();
    const int inicio = int(RetrocedeCaracteres(texto, fin, sobran));
    edicion->setSelection(inicio, fin - inicio);
    edicion->del();
  });
}

void LimitaTexto(QPlainTextEdit *edicion, int limite) {
  bool nuevo = false;
  TLimite *l = Limite(edicion, limite, nuevo);
  l->Sobran(edicion->toPlainText(), false);
  if (!nuevo)
    return;
  QObject::connect(edicion, &QPlainTextEdit::textChanged, l, [edicion, l]() {
    const QString texto = edicion->toPlainText();
    const qsizetype sobran = l->Sobran(texto, edicion->document()->isUndoAvailable());
    if (sobran == 0)
      return;
    QTextCursor cursor = edicion->textCursor();
    const int fin = cursor.position();
    cursor.setPosition(int(RetrocedeCaracteres(texto, fin, sobran)));
    cursor.setPosition(fin, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    edicion->setTextCursor(cursor);
  });
}
