#include "base/plantillareporte.h"

#include "base/recursos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <kainjow/mustache.hpp>

#include <map>

namespace mustache = kainjow::mustache;

namespace {

// A template is a page or two of HTML; a file far bigger is not one.
constexpr qint64 TAMANO_MAXIMO = 4 * 1024 * 1024;

std::string Utf8(const QString &texto) { return texto.toUtf8().toStdString(); }

// Escapes a value for HTML, keeping its line breaks.
std::string Escapa(const std::string &texto) {
  std::string salida;
  salida.reserve(texto.size() + texto.size() / 8);
  for (const char c : texto) {
    switch (c) {
    case '&':
      salida += "&amp;";
      break;
    case '<':
      salida += "&lt;";
      break;
    case '>':
      salida += "&gt;";
      break;
    case '"':
      salida += "&quot;";
      break;
    case '\'':
      salida += "&#39;";
      break;
    case '\n':
      salida += "<br/>";
      break;
    case '\r':
      break;
    default:
      salida += c;
    }
  }
  return salida;
}

// The rows first, then whatever the program answers when the template asks.
// Answers are kept, so each name is asked once per report.
class TContexto : public mustache::context<std::string> {
public:
  TContexto(const mustache::data *datos, const TPideVariable &variables)
      : mustache::context<std::string>(datos), FVariables(variables) {}

  const mustache::data *get(const std::string &nombre) const override {
    if (const mustache::data *d = mustache::context<std::string>::get(nombre))
      return d;
    const auto hallado = FRespuestas.find(nombre);
    if (hallado != FRespuestas.end())
      return hallado->second ? &*hallado->second : nullptr;
    std::optional<mustache::data> respuesta;
    if (FVariables) {
      const QVariant valor = FVariables(QString::fromStdString(nombre));
      if (valor.typeId() == QMetaType::Bool)
        respuesta = mustache::data(valor.toBool());
      else if (valor.isValid())
        respuesta = mustache::data(Utf8(valor.toString()));
    }
    const auto insertado = FRespuestas.emplace(nombre, std::move(respuesta)).first;
    return insertado->second ? &*insertado->second : nullptr;
  }

private:
  TPideVariable FVariables;
  mutable std::map<std::string, std::optional<mustache::data>> FRespuestas;
};

} // namespace

QStringList CarpetasPlantillas() {
  QStringList carpetas{QDir::currentPath()};
  const QString programa = QCoreApplication::applicationDirPath();
  if (!programa.isEmpty() && QDir(programa) != QDir::current())
    carpetas << programa;
  return carpetas;
}

QString LeePlantilla(const QString &nombre, const QStringList &carpetas) {
  for (const QString &carpeta : carpetas) {
    QFile archivo(QDir(carpeta).filePath(nombre));
    if (!QFileInfo(archivo).isFile())
      continue;
    if (archivo.size() > TAMANO_MAXIMO)
      throw ErrorPlantilla(stPlantillaGrande.arg(QDir::toNativeSeparators(archivo.fileName())));
    if (!archivo.open(QIODevice::ReadOnly))
      throw ErrorPlantilla(stPlantillaIlegible.arg(QDir::toNativeSeparators(archivo.fileName()),
                                                   archivo.errorString()));
    const QByteArray bytes = archivo.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(bytes);
    if (utf8.hasError() || bytes.contains('\0'))
      throw ErrorPlantilla(stPlantillaNoTexto.arg(QDir::toNativeSeparators(archivo.fileName())));
    return texto;
  }
  QStringList lugares;
  for (const QString &carpeta : carpetas)
    lugares << QDir::toNativeSeparators(carpeta);
  throw ErrorPlantilla(stPlantillaNoEncontrada.arg(nombre, lugares.join(QLatin1Char('\n'))));
}

QString RenderizaPlantilla(const QString &texto, const QString &nombre, const TFilasReporte &filas,
                           const TPideVariable &variables) {
  mustache::mustache plantilla(Utf8(texto));
  if (!plantilla.is_valid())
    throw ErrorPlantilla(
        stPlantillaInvalida.arg(nombre, QString::fromStdString(plantilla.error_message())));
  plantilla.set_custom_escape(Escapa);

  std::vector<std::string> columnas;
  for (const QString &c : filas.Columnas)
    columnas.push_back(Utf8(c));
  mustache::data lista(mustache::data::type::list);
  for (const QStringList &fila : filas.Filas) {
    mustache::data objeto;
    for (size_t i = 0; i < columnas.size(); ++i)
      objeto.set(columnas[i], Utf8(int(i) < fila.size() ? fila.at(int(i)) : QString()));
    lista.push_back(objeto);
  }
  mustache::data raiz;
  raiz.set("filas", filas.Filas.isEmpty() ? mustache::data(false) : lista);
  raiz.set("ConFilas", mustache::data(!filas.Filas.isEmpty()));

  TContexto contexto(&raiz, variables);
  const std::string html = plantilla.render(contexto);
  if (!plantilla.is_valid())
    throw ErrorPlantilla(
        stPlantillaInvalida.arg(nombre, QString::fromStdString(plantilla.error_message())));
  return QString::fromStdString(html);
}
