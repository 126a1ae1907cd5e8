/*
 * Holds an INI file in memory: the constructor loads it, reads and changes touch only that copy,
 * and Graba writes the whole text back. A file that cannot be opened leaves the copy empty, so
 * reads fall back to their defaults.
 */
#include "base/archivoini.h"

#include "base/provisional.h"

#include <QFile>

// Values are UTF-8 and passed through as they are.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

struct TArchivoIni::TDatos : CSimpleIniA {
  // UTF-8 data, one value per key, no multi-line values; written as key=value without spaces.
  TDatos() : CSimpleIniA(true, false, false) { SetSpaces(false); }
};

TArchivoIni::TArchivoIni(const QString &ruta) : FRuta(ruta), FIni(std::make_unique<TDatos>()) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly))
    return;
  const QByteArray datos = archivo.readAll();
  FIni->LoadData(datos.constData(), size_t(datos.size()));
}

TArchivoIni::~TArchivoIni() = default;

QString TArchivoIni::Texto(const QString &seccion, const QString &clave,
                           const QString &defecto) const {
  const char *valor =
      FIni->GetValue(seccion.toUtf8().constData(), clave.toUtf8().constData(), nullptr);
  // Only a missing key gives the default; a key stored with an empty value gives an empty string.
  return valor ? QString::fromUtf8(valor) : defecto;
}

void TArchivoIni::FijaTexto(const QString &seccion, const QString &clave, const QString &valor) {
  FIni->SetValue(seccion.toUtf8().constData(), clave.toUtf8().constData(),
                 valor.toUtf8().constData());
}

bool TArchivoIni::Graba() const {
  std::string texto;
  if (FIni->Save(texto) < 0)
    return false;
  try {
    TProvisional archivo(FRuta, QStringLiteral("ini"), QStringLiteral("ini"));
    archivo.Escribe(texto.data(), qint64(texto.size()));
    archivo.Termina();
  } catch (const ErrorEscritura &) {
    return false; // the old file stays; nothing is left beside it
  }
  return true;
}
