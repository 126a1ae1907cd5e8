#pragma once

class QLineEdit;
class QPlainTextEdit;

// Keeps what the teacher types into an edit within `limite` characters,
// counted as a reader counts them, so that a cut never splits one. What
// the program puts into the edit (a text loaded from the file) is kept
// whole however long it is: the teacher may correct or shorten it, but
// typing or pasting never takes it past the limit or, when it was loaded
// longer, past its loaded length. What would go past is dropped from what
// was just typed, not from the end of the text. Calling it again on the
// same edit changes its limit.
void LimitaTexto(QLineEdit *edicion, int limite);
void LimitaTexto(QPlainTextEdit *edicion, int limite);
