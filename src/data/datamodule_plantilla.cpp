/*
 * Makes new database files by two routes. TDM::CreaBD unpacks a ready-made template archive into a
 * temporary folder and renames the result into place, running no SQL of its own. The other route
 * reads SQL scripts, turns them into a list of statements and has EscribeBD run that list in one
 * transaction on a fresh file. The template's path is shared state: once fixed, it holds for later
 * calls of CreaBD.
 */
#include "data/datamodule_interno.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "data/claves.h"
#include "data/destino.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

using namespace DMInterno;

namespace {

// Returned by reference, so FijaRutaPlantilla assigns through it. While it is empty, RutaPlantilla
// falls back to datos.paq beside the program.
QString &PlantillaFijada() {
  static QString ruta;
  return ruta;
}

// Statements of a script are separated by ";;" at the end of a line.
QStringList Sentencias(const QString &guion) {
  QStringList resultado;
  // The cut is made before comments are dropped, so a script must not hold ";;" inside a comment
  // or a literal. A single ";" does not split: "-- x\nCREATE TABLE t (a);;\n" gives the one
  // statement "CREATE TABLE t (a)", and the blank tail is discarded.
  for (const QString &parte : guion.split(QStringLiteral(";;"))) {
    QStringList lineas;
    for (const QString &linea : parte.split(QLatin1Char('\n'))) {
      // Only lines that begin with "--" go; a comment after SQL on the same line stays, and
      // joining with line breaks keeps it from swallowing the next line.
      if (!linea.trimmed().startsWith(QStringLiteral("--")))
        lineas << linea;
    }
    const QString sentencia = lineas.join(QLatin1Char('\n')).trimmed();
    if (!sentencia.isEmpty())
      resultado << sentencia;
  }
  return resultado;
}

QString LeeGuion(const QString &ruta) {
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::ReadOnly))
    throw ErrorBD(QStringLiteral("No se pudo leer «%1».").arg(ruta));
  return QString::fromUtf8(archivo.readAll());
}

QVector<TSentencia> SentenciasDe(const QStringList &guionesSql) {
  QVector<TSentencia> sentencias;
  for (const QString &guion : guionesSql)
    for (const QString &sentencia : SentenciasGuion(guion))
      sentencias.append({sentencia, {}});
  return sentencias;
}

// The settings rows a new file starts with, from the list of keys, so that
// they cannot drift from what the program reads and writes.
QVector<TSentencia> FilasPlantilla() {
  QVector<TSentencia> filas;
  for (const TDefClave &d : DefinicionesClaves()) {
    if (d.Origen != TOrigenClave::Plantilla)
      continue;
    const bool numero = d.Tipo == TTipoClave::Numero;
    // A numeric key stores its initial value; any other stores -1. The null QString reaches the
    // table as an empty text, because ValorEnlazado converts it.
    filas.append({QStringLiteral("INSERT INTO valores VALUES (?, ?, ?)"),
                  {NombreClave(d.Clave), numero ? ValorInicial(d.Clave) : -1, QString()}});
  }
  return filas;
}

void EscribeBD(const QString &ruta, const QVector<TSentencia> &sentencias) {
  // The failure paths below delete `ruta`, so it must be a file this call made.
  if (QFileInfo::exists(ruta))
    throw ErrorBD(QStringLiteral("El archivo «%1» ya existe.").arg(ruta));
  const QString nombre = QStringLiteral("tizaro-plantilla-") + QUuid::createUuid().toString();
  // Declared outside the inner block so that it runs after `bd` and the query are destroyed; Qt
  // requires that before a connection is removed.
  struct Quita {
    QString nombre;
    ~Quita() { QSqlDatabase::removeDatabase(nombre); }
  } quita{nombre};
  {
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    bd.setDatabaseName(ruta);
    if (!bd.open())
      throw Error(bd.lastError());
    try {
      ProtegeConexion(bd);
    } catch (const ErrorBD &) {
      bd.close();
      QFile::remove(ruta);
      throw;
    }
    bd.transaction();
    QSqlQuery q(bd);
    for (const TSentencia &s : sentencias) {
      bool hecho = true;
      if (s.Valores.isEmpty()) {
        hecho = q.exec(s.Sql);
      } else {
        hecho = q.prepare(s.Sql);
        for (const QVariant &v : s.Valores)
          q.addBindValue(ValorEnlazado(v));
        hecho = hecho && q.exec();
      }
      if (!hecho) {
        // Taken before the cleanup, which could replace the query's last error.
        const ErrorBD error = Error(q.lastError());
        q.finish();
        bd.rollback();
        bd.close();
        QFile::remove(ruta);
        throw error;
      }
    }
    q.finish();
    if (!bd.commit())
      throw Error(bd.lastError());
    bd.close();
  }
}

} // namespace

QStringList DMInterno::SentenciasGuion(const QString &ruta) { return Sentencias(LeeGuion(ruta)); }

QString RutaPlantilla() {
  const QString fijada = PlantillaFijada();
  return fijada.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/datos.paq")
                          : fijada;
}

void FijaRutaPlantilla(const QString &ruta) { PlantillaFijada() = ruta; }

void TDM::CreaBD(const QString &Archivo) {
  const QFileInfo destino(Archivo);
  // exists() follows links and is false for a broken one, hence the second test.
  if (destino.exists() || destino.isSymLink())
    throw ErrorBD(stArchivoYaExiste.arg(Archivo));
  const QString carpeta = destino.absolutePath();
  if (!QFileInfo(carpeta).isDir())
    throw ErrorBD(stCarpetaNoExiste.arg(carpeta));
  CompruebaDestino(Archivo);
  const QString plantilla = RutaPlantilla();
  if (!QFileInfo(plantilla).isFile())
    throw ErrorBD(stPlantillaBDFalta.arg(plantilla));

  // Unpacked in a folder of its own beside the new file, so that nothing of
  // the teacher's is touched and moving it into place is a rename.
  try {
    const TCarpetaProvisional temporal(carpeta, QStringLiteral("nueva"));
    try {
      Descomprimir(plantilla, temporal.Ruta());
    } catch (const ErrorEscritura &) {
      throw; // the disk, not the template
    } catch (const ErrorArchivo &e) {
      throw ErrorBD(stPlantillaBDIlegible.arg(plantilla), QString::fromUtf8(e.what()));
    }
    const QString bd = temporal.Archivo(QStringLiteral("Bd.bd"));
    if (!QFileInfo(bd).isFile() || !CabeceraSQLite(bd))
      throw ErrorBD(stPlantillaBDIlegible.arg(plantilla));
    // Never over a file: one that appeared meanwhile stays as it is.
    QFile nuevo(bd);
    if (!nuevo.rename(Archivo))
      throw ErrorBD(stNoSeCreoBD.arg(Archivo), nuevo.errorString());
  } catch (const ErrorEscritura &e) {
    throw ErrorBD(MensajeEscritura(stNoSeCreoBD.arg(Archivo), e), e.Detalle());
  }
}

void CreaBDDesdePlantilla(const QString &ruta, const QStringList &guionesExtra) {
  // Order matters: the rows need the table `valores`, and the extra scripts can build on both. All
  // share one transaction, so a failing extra statement leaves no file.
  EscribeBD(ruta, SentenciasDe({GUION_ESQUEMA, GUION_PROPIAS}) + FilasPlantilla() +
                      SentenciasDe(guionesExtra));
}

void CreaBDDesdeGuiones(const QString &ruta, const QStringList &guionesSql) {
  EscribeBD(ruta, SentenciasDe(guionesSql));
}
