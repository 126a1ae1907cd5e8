#include "base/archivoini.h"

#include <QFile>
#include <QSaveFile>

// Values are UTF-8 and passed through as they are.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

struct TArchivoIni::TDatos : CSimpleIniA {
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
  QSaveFile archivo(FRuta);
  if (!archivo.open(QIODevice::WriteOnly))
    return false;
  // commit() alone does not see a write cut short once the data has left
  // the buffer (a disk that fills up): it would put the cut file in place
  // of the old one. What does not reach the disk whole is never committed.
  const qint64 largo = qint64(texto.size());
  if (archivo.write(texto.data(), largo) != largo || !archivo.flush())
    return false; // the temporary file goes with `archivo`
  return archivo.commit();
}
