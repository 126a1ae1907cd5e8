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
    // The destructor does not run for a constructor that throws.
    const auto falla = [&](const ErrorBD &error) {
      bd.close();
      bd = QSqlDatabase();
      QSqlDatabase::removeDatabase(FConexion);
      throw error;
    };
    if (!bd.open())
      falla(Falla(bd.lastError()));
    try {
      ProtegeConexion(bd);
    } catch (const ErrorBD &e) {
      falla(ErrorBD(stNoSeCreoBD.arg(FNombreFinal), e.Detalle()));
    }
    if (!bd.transaction())
      falla(Falla(bd.lastError()));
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

void Llena(TDestino &destino, const TNuevoAnio &datos) {
  // The template's own rows give way to the open file's.
  for (const char *tabla :
       {"evaluacion", "historial", "tarea", "estudiante", "asignatura", "categoria", "curso",
        "valores", "marca", "tareatipo", "tipoactividad", "nivelcualitativo"})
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
  // The kinds of activity with their weights: those for every subject, and
  // each subject's own, whose subject keeps its code in the new file. No
  // task goes, so neither does the kind of any.
  if (DM->TablaPropia(QStringLiteral("tipoactividad")))
    Copia(destino,
          Lee(QStringLiteral("SELECT CodTipo, CodAsignatura, Nombre, Peso, Orden FROM "
                             "tipoactividad WHERE ifnull(CodAsignatura, 0) = 0 OR CodAsignatura "
                             "IN (SELECT CodAsignatura FROM asignatura)")),
          QStringLiteral("INSERT INTO tipoactividad (CodTipo, CodAsignatura, Nombre, Peso, Orden) "
                         "VALUES (?, ?, ?, ?, ?)"));
  // The qualitative scale, as the school keeps it; a file without it (the
  // Spanish levels fitted to its scale) gives a new file without it too.
  if (DM->TablaPropia(QStringLiteral("nivelcualitativo")))
    Copia(destino,
          Lee(QStringLiteral("SELECT CodNivel, Nombre, Abreviatura, Desde FROM nivelcualitativo")),
          QStringLiteral("INSERT INTO nivelcualitativo (CodNivel, Nombre, Abreviatura, Desde) "
                         "VALUES (?, ?, ?, ?)"));
  // The year's rules are settings: they go with the rest of `valores`.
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

QVector<TCursoInactivo> CursosInactivosConEstudiantes(const TNuevoAnio &datos) {
  QVector<TCursoInactivo> inactivos;
  if (!datos.PasarEstudiantes)
    return inactivos;
  QHash<qint32, int> activos; // by course of this year
  for (const QVariantList &fila : Lee(QStringLiteral("SELECT CodCurso, count(*) FROM estudiante "
                                                     "WHERE Activo = ? GROUP BY CodCurso"),
                                      {QStringLiteral("S")}))
    activos.insert(fila.at(0).toInt(), fila.at(1).toInt());
  // Inactive as the course chooser sees it: anything but "S".
  for (const QVariantList &curso :
       Lee(QStringLiteral("SELECT CodCurso, Nombre FROM curso WHERE ifnull(Activo, '') <> ? "
                          "ORDER BY Orden, CodCurso"),
           {QStringLiteral("S")})) {
    TCursoInactivo inactivo{curso.at(0).toInt(), curso.at(1).toString(), 0};
    for (auto i = datos.Cursos.cbegin(); i != datos.Cursos.cend(); ++i) {
      if (i.value() == inactivo.CodCurso)
        inactivo.Estudiantes += activos.value(i.key());
    }
    if (inactivo.Estudiantes > 0)
      inactivos << inactivo;
  }
  return inactivos;
}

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

bool AvanzaAnio(const QString &texto, qint32 gestion, QString &avanzado) {
  // A whole number, and what may follow it to make a school year of two:
  // a dash or a slash, spaced or not, and the next year in full or its
  // last two digits.
  static const QRegularExpression numero(QStringLiteral("(?<!\\d)\\d+(?!\\d)"));
  static const QRegularExpression segundo(
      QStringLiteral("\\s*[-\\x{2010}-\\x{2014}/]\\s*(\\d{4}|\\d{2})(?!\\d)"));
  QString resultado;
  bool avanza = false;
  qsizetype desde = 0;
  for (auto m = numero.globalMatch(texto); m.hasNext();) {
    const QRegularExpressionMatch n = m.next();
    if (n.capturedStart() < desde)
      continue; // the second year of a school year already moved
    resultado += texto.mid(desde, n.capturedStart() - desde);
    desde = n.capturedEnd();
    const qint32 anio = n.captured().length() == 4 ? n.captured().toInt() : -1;
    const QRegularExpressionMatch s =
        segundo.match(texto, n.capturedEnd(), QRegularExpression::NormalMatch,
                      QRegularExpression::AnchorAtOffsetMatchOption);
    const QString siguiente = s.captured(1);
    if (anio > 0 && s.hasMatch() &&
        siguiente.toInt() == (siguiente.length() == 4 ? anio + 1 : (anio + 1) % 100)) {
      // A school year of two: both move on when it is this one, or it
      // stays as written.
      QString escolar = s.captured();
      if (anio == gestion - 1 || anio == gestion) {
        const QString nuevo = QString::number(anio + 2).right(siguiente.length());
        escolar.replace(s.capturedStart(1) - s.capturedStart(), siguiente.length(), nuevo);
        resultado += QString::number(anio + 1);
        avanza = true;
      } else {
        resultado += n.captured();
      }
      resultado += escolar;
      desde = s.capturedEnd();
    } else if (n.captured() == QString::number(gestion)) {
      resultado += QString::number(gestion + 1);
      avanza = true;
    } else {
      resultado += n.captured();
    }
  }
  if (!avanza)
    return false;
  avanzado = resultado + texto.mid(desde);
  return true;
}

QString NombreNuevoAnio(const QString &rutaActual, qint32 gestion) {
  const QFileInfo info(rutaActual);
  const QString base = info.completeBaseName();
  QString nombre;
  if (!AvanzaAnio(base, gestion, nombre))
    nombre = base + QLatin1Char(' ') + QString::number(gestion + 1);
  return QDir(info.absolutePath()).filePath(nombre + QStringLiteral(".db3"));
}
