#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

// The folders where help pages are looked for, in order: "ayuda" beside
// the program, then "ayuda" below the working folder.
QStringList CarpetasAyuda();
// The full path of the help page `pagina` ("importacion.html") in the
// first of those folders that has it; empty when none has.
QString BuscaPaginaAyuda(const QString &pagina);
// Opens the page in the web browser; when it is missing or the browser
// cannot be started, says so.
void MuestraPaginaAyuda(const QString &pagina);

// Replaces how an address is opened (tests record it instead of starting a
// browser); an empty one restores the desktop's.
using TAbreUrl = std::function<bool(const QUrl &)>;
void FijaAbreUrl(TAbreUrl abre);
