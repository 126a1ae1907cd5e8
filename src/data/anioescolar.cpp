#include "data/anioescolar.h"

#include "base/provisional.h"
#include "base/recursos.h"
#include "data/claves.h"
#include "data/datamodule.h"
#include "data/destino.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// A connection of its own to the new file: DM's stays on the file open
// now, which is only read. Whatever is not confirmed is rolled back, and
// the connection is closed and removed when this goes.
class TDestino {
public:
  TDestino(const QString &ruta, const QString &nombreFinal)
      : FConexion(QStringLiteral("tizaro-nuevoanio-") + QUuid::createUuid().toString()),
        FNombreFinal(nombreFinal) {
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConexion);
    bd.setDatabaseName(ruta);
    if (!bd.open() || !bd.transaction()) {
      // The destructor does not run for a constructor that throws.
      const ErrorBD error = Falla(bd.lastError());
      bd.close();
      bd = QSqlDatabase();
      QSqlDatabase::removeDatabase(FConexion);
      throw error;
    }
  }
  ~TDestino() {
    {
      QSqlDatabase bd = QSqlDatabase::database(FConexion, false);
      if (bd.isOpen()) {
        if (!FConfirmado)
          bd.rollback();
        bd.close();
      }
    }
    QSqlDatabase::removeDatabase(FConexion);
  }
  TDestino(const TDestino &) = delete;
  TDestino &operator=(const TDestino &) = delete;

  // Runs a change; returns the rows it touched.
  int Ejecuta(const QString &sql, const QVariantList &valores = {}) {
    QSqlQuery q(QSqlDatabase::database(FConexion, false));
    if (!q.prepare(sql))
      throw Falla(q.lastError());
    // Bound as read: a NULL stays NULL.
    for (const QVariant &v : valores)
      q.addBindValue(v);
    if (!q.exec())
      throw Falla(q.lastError());
    return q.numRowsAffected();
  }

  void Confirma() {
    // As a statement, whose error keeps the engine's code (a full disk);
    // the driver's commit() loses it.
    QSqlQuery q(QSqlDatabase::database(FConexion, false));
    if (!q.exec(QStringLiteral("COMMIT")))
      throw Falla(q.lastError());
    FConfirmado = true;
  }

  ErrorBD Falla(const QSqlError &error) const {
    // A disk that fills up while the file is filled is said, not hidden
    // under the details.
    const bool lleno = (error.nativeErrorCode().toInt() & 0xff) == 13; // SQLITE_FULL
    return ErrorBD(stNoSeCreoBD.arg(FNombreFinal) +
                       (lleno ? QStringLiteral("\n\n") + stDiscoLleno : QString()),
                   error.text().trimmed());
  }

private:
  QString FConexion;
  QString FNombreFinal;
  bool FConfirmado = false;
};

QVector<QVariantList> Lee(const QString &sql, const QVariantList &valores = {}) {
  return DM->Filas({sql, valores});
}

// Copies every row as it is read from the open file.
void Copia(TDestino &destino, const QVector<QVariantList> &filas, const QString &insercion) {
  for (const QVariantList &fila : filas)
    destino.Ejecuta(insercion, fila);
}

void FijaNumero(TDestino &destino, TClave clave, qint32 numero) {
  const QString nombre = NombreClave(clave);
  if (destino.Ejecuta(QStringLiteral("UPDATE valores SET Numero = ? WHERE Clave = ?"),
                      {numero, nombre}) == 0)
    destino.Ejecuta(QStringLiteral("INSERT INTO valores VALUES (?, ?, ?)"),
                    {nombre, numero, QStringLiteral("")});
}

// `texto` with the year open now moved on to the next: a whole number
// equal to `gestion` (not "12026"). "Notas 2026-2027" becomes
// "Notas 2027-2028": both years of a text that spans two move on. False
// when the text does not hold this year.
bool AvanzaAnio(const QString &texto, qint32 gestion, QString &avanzado) {
  const QString esteAnio = QString::number(gestion);
  const QString siguiente = QString::number(gestion + 1);
  static const QRegularExpression numero(QStringLiteral("(?<!\\d)\\d+(?!\\d)"));
  bool tieneAnio = false;
  for (auto m = numero.globalMatch(texto); m.hasNext();) {
    if (m.next().captured() == esteAnio)
      tieneAnio = true;
  }
  if (!tieneAnio)
    return false;
  avanzado.clear();
  qsizetype desde = 0;
  for (auto m = numero.globalMatch(texto); m.hasNext();) {
    const QRegularExpressionMatch n = m.next();
    const QString anio = n.captured();
    avanzado += texto.mid(desde, n.capturedStart() - desde);
    avanzado += anio == esteAnio    ? siguiente
                : anio == siguiente ? QString::number(gestion + 2)
                                    : anio;
    desde = n.capturedEnd();
  }
  avanzado += texto.mid(desde);
  return true;
}

void Llena(TDestino &destino, const TNuevoAnio &datos) {
  // The template's own rows give way to the open file's.
  for (const char *tabla : {"evaluacion", "historial", "tarea", "estudiante", "asignatura",
                            "categoria", "curso", "valores"})
    destino.Ejecuta(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));

  const QVector<QVariantList> cursos =
      Lee(QStringLiteral("SELECT CodCurso, Nombre, Orden, Activo FROM curso"));
  Copia(destino, cursos,
        QStringLiteral("INSERT INTO curso (CodCurso, Nombre, Orden, Activo) VALUES (?, ?, ?, ?)"));
  Copia(
      destino,
      Lee(QStringLiteral("SELECT CodAsignatura, CodCurso, Nombre, Orden, Activo FROM asignatura")),
      QStringLiteral("INSERT INTO asignatura (CodAsignatura, CodCurso, Nombre, Orden, Activo) "
                     "VALUES (?, ?, ?, ?, ?)"));
  Copia(destino, Lee(QStringLiteral("SELECT CodCategoria, Nombre, Orden FROM categoria")),
        QStringLiteral("INSERT INTO categoria (CodCategoria, Nombre, Orden) VALUES (?, ?, ?)"));
  // The identification lines name the school year as the teacher wrote it
  // ("Gestión 2026"): they move on with it.
  QVector<QVariantList> valores = Lee(QStringLiteral("SELECT Clave, Numero, Texto FROM valores"));
  for (QVariantList &fila : valores) {
    const QString clave = fila.at(0).toString();
    QString avanzado;
    if ((clave == NombreClave(TClave::Linea1) || clave == NombreClave(TClave::Linea2) ||
         clave == NombreClave(TClave::Linea3)) &&
        AvanzaAnio(fila.at(2).toString(), datos.Gestion - 1, avanzado))
      fila[2] = avanzado;
  }
  Copia(destino, valores,
        QStringLiteral("INSERT INTO valores (Clave, Numero, Texto) VALUES (?, ?, ?)"));
  FijaNumero(destino, TClave::Gestion, datos.Gestion);
  FijaNumero(destino, TClave::Periodo, 1);

  if (!datos.PasarEstudiantes)
    return;
  QSet<qint32> codigos;
  for (const QVariantList &curso : cursos)
    codigos.insert(curso.at(0).toInt());
  const QVector<QVariantList> estudiantes =
      Lee(QStringLiteral("SELECT CodEstudiante, Paterno, Materno, Nombres, Identificacion, "
                         "Genero, Activo, CodCurso FROM estudiante WHERE Activo = ?"),
          {QStringLiteral("S")});
  for (QVariantList estudiante : estudiantes) {
    const qint32 nuevo = datos.Cursos.value(estudiante.at(7).toInt(), 0);
    if (nuevo == 0)
      continue;
    // Only a course the new file holds: a student filed under another
    // would be lost from every list.
    if (!codigos.contains(nuevo))
      throw ErrorBD(stNoSeCreoBD.arg(datos.Ruta), stCursoNuevoAnioFalta.arg(nuevo));
    estudiante[7] = nuevo;
    destino.Ejecuta(QStringLiteral("INSERT INTO estudiante (CodEstudiante, Paterno, Materno, "
                                   "Nombres, Identificacion, Genero, Activo, CodCurso) VALUES "
                                   "(?, ?, ?, ?, ?, ?, ?, ?)"),
                    estudiante);
  }
}

} // namespace

void CreaNuevoAnio(const TNuevoAnio &datos) {
  const QFileInfo destino(datos.Ruta);
  if (destino.exists() || destino.isSymLink())
    throw ErrorBD(stArchivoYaExiste.arg(datos.Ruta));
  CompruebaDestino(datos.Ruta);
  try {
    // Made under a name of its own beside the final one, as scratch that a
    // killed run leaves for the next start to remove.
    TProvisional temporal(datos.Ruta, QStringLiteral("anio"), QStringLiteral("db3"));
    try {
      DM->CreaBD(temporal.Ruta());
    } catch (const ErrorBD &e) {
      // The teacher knows the file by its own name, not the scratch's.
      throw ErrorBD(QString::fromUtf8(e.what()).replace(temporal.Ruta(), datos.Ruta), e.Detalle());
    }
    // What the engine left beside it on a failure goes with it.
    const auto diario = qScopeGuard([&temporal] {
      for (const char *sufijo : {"-journal", "-wal", "-shm"})
        QFile::remove(temporal.Ruta() + QLatin1String(sufijo));
    });
    {
      TDestino bd(temporal.Ruta(), datos.Ruta);
      Llena(bd, datos);
      bd.Confirma();
    }
    // Never over a file: one that appeared meanwhile stays as it is.
    temporal.Termina(TProvisional::TColocacion::SinReemplazar);
  } catch (const ErrorEscritura &e) {
    if (QFileInfo::exists(datos.Ruta) || QFileInfo(datos.Ruta).isSymLink())
      throw ErrorBD(stArchivoYaExiste.arg(datos.Ruta), e.Detalle());
    throw ErrorBD(MensajeEscritura(stNoSeCreoBD.arg(datos.Ruta), e), e.Detalle());
  }
}

QString NombreNuevoAnio(const QString &rutaActual, qint32 gestion) {
  const QFileInfo info(rutaActual);
  const QString base = info.completeBaseName();
  QString nombre;
  if (!AvanzaAnio(base, gestion, nombre))
    nombre = base + QLatin1Char(' ') + QString::number(gestion + 1);
  return QDir(info.absolutePath()).filePath(nombre + QStringLiteral(".db3"));
}
