#include "data/exportacion.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "data/datamodule.h"
#include "data/ooasignatura.h"
#include "data/oocurso.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

QString &EscritorFijado() {
  static QString ruta;
  return ruta;
}

int &EsperaEscritor() {
  static int milisegundos = 60000;
  return milisegundos;
}

// ---- The workbook, as lines for the writer ---------------------------------

// A text cell's value with what would end it or the row escaped.
QString Escapa(QString texto) {
  return texto.replace(u'\\', QStringLiteral("\\\\"))
      .replace(u'\t', QStringLiteral("\\t"))
      .replace(u'\n', QStringLiteral("\\n"))
      .replace(u'\r', QStringLiteral("\\r"));
}

QString Texto(const QString &texto) { return QStringLiteral("s:") + Escapa(texto); }
QString Negrita(const QString &texto) { return QStringLiteral("b:") + Escapa(texto); }
QString Numero(double valor) { return QStringLiteral("n:") + QString::number(valor, 'g', 17); }

// A grade; one under the passing grade is marked, when `marcar`.
QString Nota(std::optional<double> nota, const TEscala &escala, bool marcar = true) {
  if (!nota)
    return QString();
  const bool reprobada = marcar && *nota < escala.Aprobacion;
  return (reprobada ? QStringLiteral("r:") : QStringLiteral("g:")) +
         QString::number(*nota, 'g', 17);
}

class THojas {
public:
  void Hoja(const QString &nombre) { Linea({QStringLiteral("@hoja"), Escapa(nombre)}); }
  void Linea(const QStringList &campos) { FTexto += campos.join(u'\t').toUtf8() + '\n'; }
  void Anchos(const QList<int> &anchos) {
    QStringList campos{QStringLiteral("@anchos")};
    for (const int ancho : anchos)
      campos << QString::number(ancho);
    Linea(campos);
  }
  QByteArray Texto() const { return FTexto; }

private:
  QByteArray FTexto;
};

// A column as wide as its longest text, within reason.
int Ancho(int caracteres, int minimo, int maximo) {
  return std::clamp(caracteres + 2, minimo, maximo);
}

// The title lines and the blank line above the header row.
void Titulo(THojas &hojas, const QString &titulo, const TExportacion &datos,
            const TEscala &escala) {
  hojas.Linea({Negrita(titulo)});
  hojas.Linea({Texto(stTituloCurso.arg(datos.Curso))});
  hojas.Linea({Texto(stTituloPeriodo.arg(datos.Periodo))});
  hojas.Linea({Texto(stLeyendaReprobadas.arg(escala.Muestra(escala.Aprobacion)))});
  hojas.Linea({});
  static_assert(FILA_ENCABEZADO_EXPORTACION == 5, "the title takes five lines");
}

void HojaResumen(THojas &hojas, const TExportacion &datos) {
  const TEscala &escala = datos.Cuadernos.front().Escala;
  hojas.Hoja(stHojaResumen);
  Titulo(hojas,
         stTituloResumen + QStringLiteral(" (") +
             (datos.Sumar() ? stColumnaSuma : stColumnaPromedio) + u')',
         datos, escala);
  QStringList encabezado{Negrita(stColumnaEstudiante)};
  QList<int> anchos{0};
  for (const QString &asignatura : datos.Asignaturas) {
    encabezado << Negrita(asignatura);
    anchos << Ancho(int(asignatura.size()), 10, 30);
  }
  int nombre = int(stColumnaEstudiante.size());
  for (const TEstudianteCuaderno &e : datos.Estudiantes())
    nombre = std::max(nombre, int(e.Nombre.size()));
  anchos[0] = Ancho(nombre, 12, 45);
  hojas.Anchos(anchos);
  hojas.Linea({QStringLiteral("@fija"), QString::number(FILA_ENCABEZADO_EXPORTACION + 1),
               QStringLiteral("1")});
  hojas.Linea(encabezado);
  for (int e = 0; e < int(datos.Estudiantes().size()); ++e) {
    QStringList fila{Texto(datos.Estudiantes()[e].Nombre)};
    for (int a = 0; a < int(datos.Cuadernos.size()); ++a)
      // A sum is not measured against the passing grade.
      fila << Nota(datos.Cifra(a, e), escala, !datos.Sumar());
    hojas.Linea(fila);
  }
}

void HojaAsignatura(THojas &hojas, const QString &hoja, const QString &asignatura,
                    const TExportacion &datos, const TCuaderno &c) {
  hojas.Hoja(hoja);
  Titulo(hojas, asignatura, datos, c.Escala);
  QStringList encabezado{Negrita(stColumnaEstudiante)};
  QList<int> anchos{0};
  for (const TTareaCuaderno &t : c.Tareas) {
    encabezado << Negrita(t.Descripcion);
    anchos << Ancho(int(t.Descripcion.size()), 10, 30);
  }
  encabezado << Negrita(c.Sumar ? stColumnaSuma : stColumnaPromedio);
  anchos << 11;
  int nombre = int(std::max(stColumnaEstudiante.size(), stFilaSinCalificar.size()));
  for (const TEstudianteCuaderno &e : c.Estudiantes)
    nombre = std::max(nombre, int(e.Nombre.size()));
  anchos[0] = Ancho(nombre, 12, 45);
  hojas.Anchos(anchos);
  hojas.Linea({QStringLiteral("@fija"), QString::number(FILA_ENCABEZADO_EXPORTACION + 1),
               QStringLiteral("1")});
  hojas.Linea(encabezado);
  for (int e = 0; e < int(c.Estudiantes.size()); ++e) {
    QStringList fila{Texto(c.Estudiantes[e].Nombre)};
    for (const std::optional<double> &nota : c.Estudiantes[e].Notas)
      fila << Nota(nota, c.Escala);
    fila << Nota(c.Cifra(e), c.Escala, !c.Sumar);
    hojas.Linea(fila);
  }
  std::vector<TEstadisticaTarea> estadisticas;
  for (int t = 0; t < int(c.Tareas.size()); ++t)
    estadisticas.push_back(c.Estadistica(t));
  const auto pie = [&](const QString &titulo, auto valor) {
    QStringList fila{Negrita(titulo)};
    for (const TEstadisticaTarea &e : estadisticas)
      fila << valor(e);
    hojas.Linea(fila);
  };
  const auto nota = [&](std::optional<double> TEstadisticaTarea::*campo) {
    return [&c, campo](const TEstadisticaTarea &e) { return Nota(e.*campo, c.Escala, false); };
  };
  pie(stFilaMedia, nota(&TEstadisticaTarea::Media));
  pie(stFilaMediana, nota(&TEstadisticaTarea::Mediana));
  pie(stFilaMinima, nota(&TEstadisticaTarea::Minima));
  pie(stFilaMaxima, nota(&TEstadisticaTarea::Maxima));
  pie(stFilaAprobados, [](const TEstadisticaTarea &e) { return Numero(e.Aprobados); });
  pie(stFilaSinCalificar, [](const TEstadisticaTarea &e) { return Numero(e.SinCalificar); });
}

// ---- The .csv --------------------------------------------------------------

QString CampoCsv(QString campo) {
  if (campo.contains(u';') || campo.contains(u'"') || campo.contains(u'\n') ||
      campo.contains(u'\r'))
    campo = u'"' + campo.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
  return campo;
}

// ---- Writing ---------------------------------------------------------------

// The sheets handed to the writer, which writes the workbook beside
// `destino`; only a finished workbook is moved onto it.
void EscribeXlsx(const TExportacion &datos, const QString &destino) {
  const QString fallo = stExportarFallo.arg(QDir::toNativeSeparators(destino));
  const QString escritor = RutaEscritorXlsx();
  if (escritor.isEmpty()) {
    QStringList carpetas;
    for (const QString &c :
         EscritorFijado().isEmpty() ? CarpetasEscritorXlsx() : QStringList{EscritorFijado()})
      carpetas << QDir::toNativeSeparators(c);
    throw ErrorBD(stEscritorXlsxFalta.arg(NOMBRE_ESCRITOR_XLSX, carpetas.join(u'\n')));
  }
  QTemporaryFile hojas;
  const QByteArray texto = HojasXlsx(datos);
  if (!hojas.open() || hojas.write(texto) != texto.size() || !hojas.flush())
    throw ErrorBD(fallo, hojas.errorString());
  hojas.close();

  const QString carpeta = QFileInfo(destino).absolutePath();
  TProvisional parcial(destino, QStringLiteral("exporta"), QStringLiteral("xlsx"));
  QProcess proceso;
  proceso.start(escritor, {parcial.Ruta(), hojas.fileName()});
  if (!proceso.waitForStarted(EsperaEscritor()))
    throw ErrorBD(fallo + QStringLiteral("\n\n") +
                      stEscritorXlsxFallo.arg(QDir::toNativeSeparators(escritor)),
                  proceso.errorString());
  if (!proceso.waitForFinished(EsperaEscritor())) {
    proceso.kill();
    proceso.waitForFinished(5000);
    throw ErrorBD(fallo + QStringLiteral("\n\n") +
                  stEscritorXlsxTarda.arg(QDir::toNativeSeparators(escritor))
                      .arg(std::max(1, EsperaEscritor() / 1000)));
  }
  const QString detalle = QString::fromLocal8Bit(proceso.readAllStandardError()).trimmed();
  if (proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0 ||
      !QFileInfo(parcial.Ruta()).isFile()) {
    if (!QFileInfo(carpeta).isWritable())
      throw ErrorBD(stCarpetaNoEscribible.arg(QDir::toNativeSeparators(carpeta)), detalle);
    throw ErrorBD(fallo + QStringLiteral("\n\n") +
                      stEscritorXlsxFallo.arg(QDir::toNativeSeparators(escritor)),
                  detalle);
  }
  // On the disk before it takes the name, so that a power cut leaves the old
  // file or the whole new one.
  {
    QFile escrito(parcial.Ruta());
    if (!escrito.open(QIODevice::ReadWrite) || ::fsync(escrito.handle()) != 0)
      throw ErrorBD(fallo, escrito.errorString());
  }
  if (!parcial.Reemplaza())
    throw ErrorBD(fallo, qt_error_string(errno));
}

void EscribeCsv(const TExportacion &datos, const QString &destino) {
  const QString fallo = stExportarFallo.arg(QDir::toNativeSeparators(destino));
  const QByteArray texto = TextoCsv(datos);
  QSaveFile archivo(destino);
  if (!archivo.open(QIODevice::WriteOnly) || archivo.write(texto) != texto.size() ||
      !archivo.commit()) {
    const QString carpeta = QFileInfo(destino).absolutePath();
    if (!QFileInfo(carpeta).isWritable())
      throw ErrorBD(stCarpetaNoEscribible.arg(QDir::toNativeSeparators(carpeta)),
                    archivo.errorString());
    throw ErrorBD(fallo, archivo.errorString());
  }
}

} // namespace

TExportacion TExportacion::Lee(qint32 CodCurso, int Periodo) {
  TExportacion datos;
  datos.CodCurso = CodCurso;
  datos.Curso = DMCurso->GetNombre(CodCurso);
  datos.Periodo = Periodo;
  for (const TItemLista &asignatura : DMAsignatura->GetTabla(CodCurso)) {
    datos.Asignaturas << asignatura.Nombre;
    datos.Cuadernos.push_back(TCuaderno::Lee(CodCurso, asignatura.Codigo, Periodo));
  }
  return datos;
}

const std::vector<TEstudianteCuaderno> &TExportacion::Estudiantes() const {
  static const std::vector<TEstudianteCuaderno> ninguno;
  return Cuadernos.empty() ? ninguno : Cuadernos.front().Estudiantes;
}

std::optional<double> TExportacion::Cifra(int asignatura, int estudiante) const {
  const TCuaderno &c = Cuadernos.at(std::size_t(asignatura));
  const qint32 CodEstudiante = Estudiantes().at(std::size_t(estudiante)).CodEstudiante;
  // Every book lists the same students in the same order; the search is
  // for one read while the course changed.
  if (estudiante < int(c.Estudiantes.size()) &&
      c.Estudiantes[estudiante].CodEstudiante == CodEstudiante)
    return c.Cifra(estudiante);
  for (int e = 0; e < int(c.Estudiantes.size()); ++e)
    if (c.Estudiantes[e].CodEstudiante == CodEstudiante)
      return c.Cifra(e);
  return std::nullopt;
}

QStringList NombresHojas(const QStringList &asignaturas) {
  constexpr int LARGO = 31;
  QSet<QString> usados{stHojaResumen.toCaseFolded()};
  QStringList nombres;
  for (const QString &asignatura : asignaturas) {
    QString base;
    for (const QChar c : asignatura)
      base +=
          QStringLiteral("[]:*?/\\").contains(c) || c.category() == QChar::Other_Control ? u'-' : c;
    base = base.simplified();
    while (base.startsWith(u'\'') || base.endsWith(u'\''))
      base = (base.startsWith(u'\'') ? base.mid(1) : base.chopped(1)).trimmed();
    if (base.isEmpty())
      base = stHojaAsignatura;
    // Cut by characters, never through a pair of surrogates.
    const auto corta = [](const QString &texto, int largo) {
      QString corto = texto.left(largo);
      if (corto.size() < texto.size() && corto.back().isHighSurrogate())
        corto.chop(1);
      return corto.trimmed();
    };
    QString nombre = corta(base, LARGO);
    for (int n = 2; usados.contains(nombre.toCaseFolded()); ++n) {
      const QString sufijo = QStringLiteral(" (%1)").arg(n);
      nombre = corta(base, LARGO - int(sufijo.size())) + sufijo;
    }
    usados.insert(nombre.toCaseFolded());
    nombres << nombre;
  }
  return nombres;
}

QByteArray HojasXlsx(const TExportacion &datos) {
  THojas hojas;
  const int decimales = datos.Cuadernos.empty() ? 0 : datos.Cuadernos.front().Escala.Precision();
  hojas.Linea({QStringLiteral("@decimales"), QString::number(decimales)});
  if (datos.Cuadernos.empty())
    return hojas.Texto();
  HojaResumen(hojas, datos);
  const QStringList nombres = NombresHojas(datos.Asignaturas);
  for (int a = 0; a < int(datos.Cuadernos.size()); ++a)
    HojaAsignatura(hojas, nombres.at(a), datos.Asignaturas.at(a), datos, datos.Cuadernos[a]);
  return hojas.Texto();
}

QByteArray TextoCsv(const TExportacion &datos) {
  QStringList campos{CampoCsv(stColumnaEstudiante)};
  for (const QString &asignatura : datos.Asignaturas)
    campos << CampoCsv(asignatura);
  QString texto = campos.join(u';') + QStringLiteral("\r\n");
  for (int e = 0; e < int(datos.Estudiantes().size()); ++e) {
    campos = QStringList{CampoCsv(datos.Estudiantes()[e].Nombre)};
    for (int a = 0; a < int(datos.Cuadernos.size()); ++a)
      campos << CampoCsv(datos.Cuadernos[a].MuestraCifra(datos.Cifra(a, e)));
    texto += campos.join(u';') + QStringLiteral("\r\n");
  }
  return QByteArrayLiteral("\xEF\xBB\xBF") + texto.toUtf8();
}

void Exporta(const TExportacion &datos, TFormatoExportacion formato, const QString &destino) {
  const QString carpeta = QFileInfo(destino).absolutePath();
  if (!QFileInfo(carpeta).isDir())
    throw ErrorBD(stCarpetaNoExiste.arg(QDir::toNativeSeparators(carpeta)));
  if (formato == TFormatoExportacion::Xlsx)
    EscribeXlsx(datos, destino);
  else
    EscribeCsv(datos, destino);
}

QStringList CarpetasEscritorXlsx() {
  QStringList carpetas;
  const QString programa = QCoreApplication::applicationDirPath();
  if (!programa.isEmpty())
    carpetas << programa;
#ifdef TIZARO_DIR_INSTALADO
  const QString instalado = QStringLiteral(TIZARO_DIR_INSTALADO);
  if (!carpetas.contains(instalado))
    carpetas << instalado;
#endif
  return carpetas;
}

QString RutaEscritorXlsx() {
  if (!EscritorFijado().isEmpty())
    return QFileInfo(EscritorFijado()).isExecutable() ? EscritorFijado() : QString();
  for (const QString &carpeta : CarpetasEscritorXlsx()) {
    const QFileInfo escritor(QDir(carpeta).filePath(NOMBRE_ESCRITOR_XLSX));
    if (escritor.isFile() && escritor.isExecutable())
      return escritor.absoluteFilePath();
  }
  return QString();
}

void FijaEscritorXlsx(const QString &ruta) { EscritorFijado() = ruta; }

void FijaEsperaEscritorXlsx(int milisegundos) { EsperaEscritor() = milisegundos; }
