/*
 * Looks for a help page in each candidate folder in turn and hands the first match to an opener,
 * showing an error box when no page is found or the opener reports failure.
 */
#include "files/paginaayuda.h"

#include "base/recursos.h"
#include "widgets/cuadrodlg.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
// Empty until FijaAbreUrl fills it; an empty std::function tests false, which sends
// MuestraPaginaAyuda to QDesktopServices.
TAbreUrl abreUrl;
} // namespace

QStringList CarpetasAyuda() {
  return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ayuda")),
          QDir::current().absoluteFilePath(QStringLiteral("ayuda"))};
}

QString BuscaPaginaAyuda(const QString &pagina) {
  for (const QString &carpeta : CarpetasAyuda()) {
    const QFileInfo info(QDir(carpeta).filePath(pagina));
    // A folder with the page's name does not count, so the search goes on.
    if (info.isFile())
      return info.absoluteFilePath();
  }
  return QString();
}

void MuestraPaginaAyuda(const QString &pagina) {
  const QString ruta = BuscaPaginaAyuda(pagina);
  if (ruta.isEmpty()) {
    QStringList carpetas;
    for (const QString &c : CarpetasAyuda())
      carpetas << QDir::toNativeSeparators(c);
    CuadroDlg(stAyudaNoEncontrada.arg(pagina, carpetas.join(u'\n')), mtError, mbOK);
    return;
  }
  const QUrl url = QUrl::fromLocalFile(ruta);
  if (!(abreUrl ? abreUrl(url) : QDesktopServices::openUrl(url)))
    CuadroDlg(stAyudaNoAbierta.arg(QDir::toNativeSeparators(ruta)), mtError, mbOK);
}

void FijaAbreUrl(TAbreUrl abre) { abreUrl = std::move(abre); }
