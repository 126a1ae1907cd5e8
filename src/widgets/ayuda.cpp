/*
 * Finds a help page on disk and hands it to the browser. BuscaAyuda tries the folders of
 * CarpetasAyuda in order, so the first one that holds the page wins. When none does, MuestraAyuda
 * names those same folders in its error message. A handler kept in manejadorNavegador takes the
 * place of the desktop's browser while it is set.
 */
#include "widgets/ayuda.h"

#include "base/recursos.h"
#include "widgets/cuadrodlg.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {

TManejadorNavegador manejadorNavegador;

} // namespace

QStringList CarpetasAyuda() {
  QStringList carpetas{
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ayuda"))};
  const QString trabajo = QDir::current().filePath(QStringLiteral("ayuda"));
  // Started from its own folder, the program would otherwise search that folder twice and name it
  // twice in the error.
  if (QDir(trabajo) != QDir(carpetas.first()))
    carpetas << trabajo;
  return carpetas;
}

QString BuscaAyuda(const QString &pagina) {
  for (const QString &carpeta : CarpetasAyuda()) {
    const QFileInfo archivo(QDir(carpeta).filePath(pagina));
    // A folder with the page's name does not count as the page.
    if (archivo.isFile())
      return archivo.absoluteFilePath();
  }
  return QString();
}

void MuestraAyuda(QWidget *, const QString &pagina) {
  const QString ruta = BuscaAyuda(pagina);
  if (ruta.isEmpty()) {
    QStringList lugares;
    for (const QString &carpeta : CarpetasAyuda())
      lugares << QDir::toNativeSeparators(carpeta);
    CuadroDlg(stAyudaNoEncontrada.arg(pagina, lugares.join(QLatin1Char('\n'))), mtError, mbOK, 0);
    return;
  }
  // The page goes to the desktop's own browser as a file address: no shell
  // ever reads it.
  const QUrl direccion = QUrl::fromLocalFile(ruta);
  const bool abierta =
      manejadorNavegador ? manejadorNavegador(direccion) : QDesktopServices::openUrl(direccion);
  if (!abierta)
    CuadroDlg(stAyudaNoAbierta.arg(QDir::toNativeSeparators(ruta)), mtError, mbOK, 0);
}

void FijaManejadorNavegador(TManejadorNavegador manejador) {
  manejadorNavegador = std::move(manejador);
}
