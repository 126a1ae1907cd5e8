#include "base/plantillareporte.h"

#include "base/limites.h"
#include "base/recursos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <kainjow/mustache.hpp>

#include <algorithm>
#include <cctype>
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
    // A line break becomes a tag and a carriage return vanishes, so "a\r\nb" gives "a<br/>b" with
    // a single break.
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

// What the tags of a template are, found as the mustache parser finds
// them: the same delimiters, changed where the template changes them.
struct TExamen {
  int Anidamiento = 0; // the deepest nesting of sections
  // The text before the first tag that prints something (a variable) or
  // opens something (a section, a partial), printed once; and the longest
  // stretch of the template between two such tags or after the last: all
  // the text the renderer can add between asking for one name and the next.
  qint64 Inicio = -1;
  qint64 Tramo = 0;
};

std::string Recorta(const std::string &texto) {
  const auto blanco = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  size_t inicio = 0;
  size_t fin = texto.size();
  while (inicio < fin && blanco(texto[inicio]))
    ++inicio;
  while (fin > inicio && blanco(texto[fin - 1]))
    --fin;
  return texto.substr(inicio, fin - inicio);
}

// "{{=<% %>=}}": the new delimiters, as the parser reads them; false for a
// tag the parser refuses.
bool LeeDelimitadores(const std::string &contenido, std::string &abre, std::string &cierra) {
  if (contenido.size() < 5 || contenido.back() != '=')
    return false;
  const std::string dentro = Recorta(contenido.substr(1, contenido.size() - 2));
  const size_t blanco = dentro.find(' ');
  if (blanco == std::string::npos)
    return false;
  const size_t segundo = dentro.find_first_not_of(' ', blanco + 1);
  if (segundo == std::string::npos)
    return false;
  const std::string nuevoAbre = dentro.substr(0, blanco);
  const std::string nuevoCierra = dentro.substr(segundo);
  for (const std::string *d : {&nuevoAbre, &nuevoCierra})
    for (const char c : *d)
      if (c == '=' || std::isspace(static_cast<unsigned char>(c)))
        return false;
  abre = nuevoAbre;
  cierra = nuevoCierra;
  return true;
}

// Walks the template's tags without building anything, so that a template
// nested too deep is refused before the parser, whose work and memory grow
// with the square of the nesting, ever sees it. Stops where the parser
// would stop with an error (the parser then reports it), or as soon as the
// nesting passes `tope`.
TExamen Examina(const std::string &texto, int tope) {
  static const std::string llaves = "{{";
  static const std::string cierreTriple = "}}}";
  std::string abre = llaves;
  std::string cierra = "}}";
  bool sonLlaves = true;
  TExamen examen;
  int nivel = 0;
  size_t posicion = 0;
  size_t finUltima = 0; // where the last tag that prints or opens ended
  for (;;) {
    const size_t inicio = texto.find(abre, posicion);
    if (inicio == std::string::npos)
      break;
    size_t contenido = inicio + abre.size();
    const bool triple = sonLlaves && inicio != texto.size() - 2 && texto.at(contenido) == abre[0];
    if (triple)
      ++contenido;
    const std::string &fin = triple ? cierreTriple : cierra;
    const size_t final = texto.find(fin, contenido);
    if (final == std::string::npos)
      break;
    const std::string etiqueta = Recorta(texto.substr(contenido, final - contenido));
    posicion = final + fin.size();
    if (!etiqueta.empty() && etiqueta[0] == '=') {
      if (!LeeDelimitadores(etiqueta, abre, cierra))
        break;
      sonLlaves = abre == llaves && cierra == "}}";
      continue;
    }
    const char tipo = triple || etiqueta.empty() ? '\0' : etiqueta[0];
    if (tipo == '/') {
      nivel = std::max(0, nivel - 1);
      continue;
    }
    if (tipo == '!')
      continue;
    if (examen.Inicio < 0)
      examen.Inicio = qint64(inicio);
    else
      examen.Tramo = std::max(examen.Tramo, qint64(inicio - finUltima));
    finUltima = posicion;
    if (tipo == '#' || tipo == '^') {
      examen.Anidamiento = std::max(examen.Anidamiento, ++nivel);
      if (nivel > tope)
        return examen;
    }
  }
  if (examen.Inicio < 0)
    examen.Inicio = qint64(texto.size());
  else
    examen.Tramo = std::max(examen.Tramo, qint64(texto.size() - finUltima));
  return examen;
}

// Where the rendered HTML goes, with a bound of what the renderer holds but
// has not handed over yet: it hands over a line at a time, and a line with
// loops in it can grow without end. The bound grows, before the renderer
// adds anything, by the most it can add until it next asks for a name or
// enters a section; the work stops as soon as the bound passes the cap, so
// a template that multiplies its text never gets to build it.
class TSalida {
public:
  TSalida(qint64 maximo, const TExamen &examen, std::function<void()> excedida)
      : FMaximo(maximo), FTramo(examen.Tramo), FPendiente(examen.Inicio),
        FExcedida(std::move(excedida)) {}

  TSalida &operator<<(const std::string &parte) {
    Texto += parte;
    FPendiente = FTramo;
    Revisa();
    return *this;
  }
  // The renderer asks for a name or enters a section: what follows, and
  // `valor` bytes of the answer once escaped.
  void Anota(qint64 valor) {
    Avanza(valor);
    Revisa();
  }
  // Leaving a section, while the renderer may be unwinding: no check here.
  void Avanza(qint64 valor = 0) { FPendiente += FTramo + valor; }

  std::string Texto;

private:
  void Revisa() const {
    if (qint64(Texto.size()) + FPendiente > FMaximo)
      FExcedida();
  }

  qint64 FMaximo;
  qint64 FTramo;
  qint64 FPendiente;
  std::function<void()> FExcedida;
};

// The rows first, then whatever the program answers when the template asks.
// Answers are kept, so each name is asked once per report. Every step of
// the renderer is measured against the cap.
class TContexto : public mustache::context<std::string> {
public:
  TContexto(const mustache::data *datos, const TPideVariable &variables, TSalida &salida)
      : mustache::context<std::string>(datos), FVariables(variables), FSalida(salida) {}

  void push(const mustache::data *datos) override {
    FSalida.Anota(0);
    mustache::context<std::string>::push(datos);
  }
  void pop() override {
    mustache::context<std::string>::pop();
    FSalida.Avanza();
  }
  const mustache::data *get(const std::string &nombre) const override {
    const mustache::data *d = Busca(nombre);
    // An escaped character takes at most six ("&quot;").
    FSalida.Anota(d && d->is_string() ? qint64(d->string_value().size()) * 6 : 0);
    return d;
  }
  // A template includes nothing else.
  const mustache::data *get_partial(const std::string &) const override {
    FSalida.Anota(0);
    return nullptr;
  }

private:
  const mustache::data *Busca(const std::string &nombre) const {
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

  TPideVariable FVariables;
  TSalida &FSalida;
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
    // A missing file, or a folder of that name, moves the search on; a file that exists but is
    // unusable throws instead of falling back to the next folder.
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
    // A zero byte is valid UTF-8, so the decoder does not report it and it needs its own test.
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
                           const TPideVariable &variables, qint64 anteriores) {
  const TLimites &limites = Limites();
  const std::string fuente = Utf8(texto);
  const TExamen examen = Examina(fuente, limites.AnidamientoPlantilla);
  if (examen.Anidamiento > limites.AnidamientoPlantilla)
    throw ErrorPlantilla(stPlantillaAnidada.arg(nombre).arg(limites.AnidamientoPlantilla));

  mustache::mustache plantilla(fuente);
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

  TSalida salida(limites.BytesReporte - anteriores, examen, [&] {
    throw ErrorPlantilla(
        stReporteGrande.arg(nombre).arg(double(limites.BytesReporte) / (1024 * 1024), 0, 'g', 3));
  });
  TContexto contexto(&raiz, variables, salida);
  plantilla.render(contexto, salida);
  if (!plantilla.is_valid())
    throw ErrorPlantilla(
        stPlantillaInvalida.arg(nombre, QString::fromStdString(plantilla.error_message())));
  return QString::fromStdString(salida.Texto);
}
