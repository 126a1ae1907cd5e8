// Build step: writes datos.paq (the template database Bd.bd, zipped) into
// the output folder, and the sample database ejemplo.db3 when none exists
// there yet, so that a rebuild never replaces a teacher's data.
#include "base/utiles.h"
#include "data/datamodule.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "uso: tizaro_mkdata CARPETA_SALIDA ejemplo.sql\n");
    return 2;
  }
  const QString salida = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
  const QString ejemplo = QString::fromLocal8Bit(argv[2]);
  try {
    QTemporaryDir temporal;
    const QString plantilla = temporal.filePath(QStringLiteral("Bd.bd"));
    CreaBDDesdePlantilla(plantilla);
    Comprimir(salida + QStringLiteral("datos.paq"), {plantilla});

    const QString destino = salida + QStringLiteral("ejemplo.db3");
    if (!QFileInfo::exists(destino)) {
      const QString nuevo = temporal.filePath(QStringLiteral("ejemplo.db3"));
      CreaBDDesdePlantilla(nuevo, {ejemplo});
      if (!QFile::copy(nuevo, destino))
        throw ErrorBD(QStringLiteral("No se pudo escribir «%1».").arg(destino));
    }
  } catch (const std::exception &e) {
    std::fprintf(stderr, "tizaro_mkdata: %s\n", e.what());
    return 1;
  }
  return 0;
}
