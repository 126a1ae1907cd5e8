#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

// The help pages: the folder "ayuda" beside the program, where the install
// puts it, else below the working folder.
QStringList CarpetasAyuda();
// The full path of the help page `pagina` ("index.html"), or empty when no
// folder holds it.
QString BuscaAyuda(const QString &pagina);
// Opens the help page in the web browser, without waiting for it; says so
// when the page is missing or the browser cannot be started.
void MuestraAyuda(QWidget *padre, const QString &pagina);

// Replaces how a page is handed to the browser (tests record it instead of
// starting one); an empty handler restores the browser.
using TManejadorNavegador = std::function<bool(const QUrl &)>;
void FijaManejadorNavegador(TManejadorNavegador manejador);
