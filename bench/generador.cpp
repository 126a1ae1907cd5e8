/*
 * Builds a synthetic school database and later picks the records to work on in it. GeneraBD has
 * the file created from the template, opens it on a connection of its own and runs TGenerador in
 * one transaction; for a file in another program's style it strips the schema first and nulls
 * empty texts last. TGenerador writes settings and lookup rows, then the courses with their
 * pupils, subjects, tasks and grades, then the observations, linking tables by the row codes
 * SQLite returns. One seeded generator feeds the draws, so adding or moving one changes those
 * after it. BuscaObjetivo reads through DM instead, so the file must be open there.
 */
#include "generador.h"

#include "data/claves.h"
#include "data/datamodule.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Both surnames are drawn from here. Changing a text or the length of a drawn list changes what a
// seed produces, so VERSION_DATOS in main.cpp has to go up, or files already on disk are reused.
// The texts are read with QString::fromUtf8, so the source must stay UTF-8.
const char *const PATERNOS[] = {
    "Aguilar", "Álvarez", "Apaza",     "Arce",      "Benítez", "Cáceres", "Castro",   "Chávez",
    "Choque",  "Condori", "Cruz",      "D'Angelo",  "Díaz",    "Durán",   "Espinoza", "Fernández",
    "Flores",  "Gómez",   "González",  "Gutiérrez", "Herrera", "Huanca",  "Ibáñez",   "Jiménez",
    "Limachi", "López",   "Mamani",    "Martínez",  "Medina",  "Mendoza", "Montaño",  "Morales",
    "Muñoz",   "Núñez",   "Ortiz",     "Pacheco",   "Paz",     "Peña",    "Pérez",    "Quispe",
    "Ramírez", "Ríos",    "Rodríguez", "Rojas",     "Romero",  "Salazar", "Sánchez",  "Suárez",
    "Ticona",  "Torres",  "Úbeda",     "Vaca",      "Vargas",  "Vásquez", "Villca",   "Zárate"};

const char *const NOMBRES_F[] = {"Sofía",   "Camila Andrea", "Valentina", "María José", "Isabella",
                                 "Daniela", "Luciana",       "Renata",    "Ximena",     "Abril",
                                 "Mariana", "Ana Paula",     "Gabriela",  "Lucía",      "Fernanda",
                                 "Ángela",  "Noelia",        "Paola",     "Carla",      "Natalia",
                                 "Micaela", "Agustina",      "Emilia",    "Valeria"};

const char *const NOMBRES_M[] = {
    "Mateo",    "Diego Alejandro", "Luca",    "Ángel Gabriel", "José Luis", "Sebastián",
    "Joaquín",  "Tomás",           "Nicolás", "Santiago",      "Matías",    "Juan Pablo",
    "Emiliano", "Álvaro",          "Rodrigo", "Bruno",         "Adrián",    "Iñaki",
    "Martín",   "Benjamín",        "Gonzalo", "Ignacio",       "Óscar",     "Rubén"};

// Curso indexes this list with a literal 4, so an entry added here stays unused until that number
// changes.
const char *const CURSOS[] = {"Primero de secundaria", "Segundo de secundaria",
                              "Tercero de secundaria", "Cuarto de secundaria"};

// Taken in order, not drawn: subject 0 of a course is the first entry, and from the seventeenth
// subject on the names repeat.
const char *const ASIGNATURAS[] = {"Matemáticas", "Lenguaje y Literatura",
                                   "Física",      "Química",
                                   "Biología",    "Historia",
                                   "Geografía",   "Educación Física",
                                   "Música",      "Artes Plásticas",
                                   "Inglés",      "Informática",
                                   "Filosofía",   "Psicología",
                                   "Economía",    "Religión y Ética"};

// Words for task descriptions only. The type stored in tareatipo comes from the task's position,
// so a task described as "Examen" from this list can still count as handed-in work.
const char *const TIPOS[] = {"Práctica",    "Cuestionario", "Trabajo en grupo", "Exposición",
                             "Laboratorio", "Proyecto",     "Lectura",          "Examen"};

const char *const TEMAS[] = {
    "repaso de la unidad",           "ejercicios del libro",     "problemas de aplicación",
    "resumen del capítulo",          "mapa conceptual",          "informe escrito",
    "preguntas de comprensión",      "resolución en la pizarra", "investigación en casa",
    "presentación con diapositivas", "trabajo de campo",         "evaluación de contenidos"};

const char *const CATEGORIAS[] = {"Conducta", "Asistencia", "Rendimiento académico",
                                  "Salud",    "Familia",    "Reconocimientos",
                                  "Atrasos",  "Otros"};

const char *const OBSERVACIONES[] = {
    "Interrumpe la clase con frecuencia. Se le llamó la atención verbalmente.",
    "Tres atrasos en la misma semana. Se comunicó a la familia por agenda.",
    "Muy buena participación en clase, ayuda a sus compañeros.",
    "No trajo el material de trabajo.",
    "Se reunió con el padre de familia para revisar su rendimiento.",
    "Faltó sin justificación.",
    "Presentó certificado médico por tres días de ausencia.",
    "Representó al curso en la feria de ciencias.",
    "Mejoró notablemente en el segundo trimestre.",
    "Discusión con un compañero durante el recreo; se conversó con ambos.",
    "Entregó los trabajos pendientes fuera de plazo.",
    "Se le felicitó por su esfuerzo y constancia.",
    "Dificultades de lectura; se sugiere apoyo en casa.",
    "Usó el celular en clase; se le retuvo hasta la salida.",
    "La familia informa un cambio de domicilio.",
    "Llegó tarde después del recreo."};

const char *const COMENTARIOS[] = {"Excelente trabajo",  "Entregó con retraso",
                                   "Trabajo incompleto", "Revisar procedimiento",
                                   "Buena presentación", "Debe rendir recuperatorio"};

// N is deduced from the array, so the bound follows the list's length. bounded(N) excludes N,
// giving an index from 0 to N - 1, and each call uses up a draw of the shared generator.
template <size_t N> const char *Elige(QRandomGenerator &azar, const char *const (&lista)[N]) {
  return lista[azar.bounded(int(N))];
}

// A prepared statement of the generator's own connection.
class TInsercion {
public:
  TInsercion(sqlite3 *bd, const char *sql) : FBd(bd) {
    // A missing table or a bad statement fails here, before a row is bound. The handle is left
    // null on error, so nothing leaks although a throwing constructor skips the destructor.
    if (sqlite3_prepare_v2(bd, sql, -1, &FSentencia, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(bd));
  }
  // Has to run before the connection closes, because sqlite3_close refuses while a statement is
  // not finalized. The generator's statements are locals of its methods, so they are gone by then,
  // also when an exception unwinds the stack.
  ~TInsercion() { sqlite3_finalize(FSentencia); }
  // A copy would finalize the same handle twice.
  TInsercion(const TInsercion &) = delete;
  TInsercion &operator=(const TInsercion &) = delete;

  // Each binder fills the next placeholder, counting from 1, so a chain of calls must follow the
  // order of the question marks. A placeholder left out would keep the previous row's value, since
  // sqlite3_reset does not clear bindings.
  TInsercion &Entero(qint64 v) {
    sqlite3_bind_int64(FSentencia, ++FIndice, v);
    return *this;
  }
  TInsercion &Real(double v) {
    sqlite3_bind_double(FSentencia, ++FIndice, v);
    return *this;
  }
  TInsercion &Texto(const QString &v) {
    const QByteArray utf8 = v.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 dies when this method returns. A
    // null QString is stored as '' and not as NULL, since constData() still gives a valid pointer;
    // TextosNulos relies on that.
    sqlite3_bind_text(FSentencia, ++FIndice, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // ISO text, such as 2026-02-02, sorts in date order.
  TInsercion &Fecha(const QDate &v) { return Texto(v.toString(Qt::ISODate)); }
  // Runs the statement and returns the new row's code.
  qint64 Ejecuta() {
    // The statements used here return no rows, so a single step must end in SQLITE_DONE; a
    // violated constraint, for example, throws.
    if (sqlite3_step(FSentencia) != SQLITE_DONE)
      throw std::runtime_error(sqlite3_errmsg(FBd));
    sqlite3_reset(FSentencia);
    FIndice = 0;
    // Means something after an INSERT only. After the DELETE in Valores it is the code of an
    // earlier insert, and it is ignored there.
    return sqlite3_last_insert_rowid(FBd);
  }

private:
  sqlite3 *FBd;
  sqlite3_stmt *FSentencia = nullptr;
  int FIndice = 0;
};

// Runs one or more statements separated by semicolons and stops at the first that fails. SQLite
// allocates the error text, so it is copied before being freed and thrown.
void Ejecuta(sqlite3 *bd, const char *sql) {
  char *error = nullptr;
  if (sqlite3_exec(bd, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string texto = error ? error : "error";
    sqlite3_free(error);
    throw std::runtime_error(texto);
  }
}

// Takes away what only our template has: the indexes, the `notas` view and
// the program's own tables.
void QuitaLoNuestro(sqlite3 *bd) {
  sqlite3_stmt *consulta = nullptr;
  // Indexes that SQLite creates itself for UNIQUE or PRIMARY KEY have a NULL sql and cannot be
  // dropped, so they are left out.
  if (sqlite3_prepare_v2(bd,
                         "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL",
                         -1, &consulta, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(bd));
  // The names are gathered and the query finalized before anything is dropped: SQLite refuses to
  // drop an index while a SELECT is still running on the connection.
  QStringList indices;
  while (sqlite3_step(consulta) == SQLITE_ROW)
    indices << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(consulta, 0)));
  sqlite3_finalize(consulta);
  for (const QString &indice : std::as_const(indices))
    Ejecuta(bd, QStringLiteral("DROP INDEX \"%1\"").arg(indice).toUtf8().constData());
  Ejecuta(bd, "DROP VIEW notas; CREATE TABLE notas (CodAsignatura INTEGER, CodEstudiante INTEGER, "
              "CodTarea INTEGER, Nota)");
  // Nothing may write to these tables from here on. FTipos staying empty is what keeps Asignatura
  // away from tareatipo and marca.
  Ejecuta(bd, "DROP TABLE marca; DROP TABLE tipoactividad; DROP TABLE tareatipo; "
              "DROP TABLE recuperacion; DROP TABLE notafinal; DROP TABLE nivelcualitativo");
}

// Empty optional texts stored as NULL, as another program leaves them.
void TextosNulos(sqlite3 *bd) {
  // Has to run after the rows are in, since TInsercion stores an empty text as ''. In valores this
  // reaches the numeric settings, whose text is empty.
  Ejecuta(bd, "UPDATE estudiante SET Materno = NULL WHERE Materno = '';"
              "UPDATE estudiante SET Identificacion = NULL WHERE Identificacion = '';"
              "UPDATE evaluacion SET Obs = NULL WHERE Obs = '';"
              "UPDATE valores SET Texto = NULL WHERE Texto = ''");
}

// What later steps need of a course already written: its code, its year to compute dates, and its
// pupils' codes for grades and observations.
struct TCursoGenerado {
  qint64 Codigo;
  int Anio;
  QVector<qint64> Alumnos;
};

// Fills one database and is meant for a single Genera call, as its lists only grow. The caller
// owns the connection and the transaction, and the TTamano must outlive the object because only a
// reference is kept.
class TGenerador {
public:
  TGenerador(sqlite3 *bd, const TTamano &escala, quint32 semilla)
      : FBd(bd), FEscala(escala), FAzar(semilla) {}

  void Genera() {
    // The order matters: Asignatura looks at FTipos to decide which tables to fill, and
    // Anotaciones draws from FCategorias and FCursos.
    Valores();
    Categorias();
    if (!FEscala.Ajena)
      Tipos();
    const int ultimo = 2026; // the current school year
    // Keeps counting across the years, so the oldest course has Orden 0.
    int orden = 0;
    // With Anios = 10 the years run from 2017 to 2026, and only the courses of 2026 are active.
    for (int anio = ultimo - FEscala.Anios + 1; anio <= ultimo; ++anio)
      for (int c = 0; c < FEscala.CursosPorAnio; ++c)
        Curso(anio, c, orden++, anio == ultimo);
    Anotaciones();
  }

private:
  void Valores() {
    TInsercion quita(FBd, "DELETE FROM valores WHERE Clave = ?");
    TInsercion v(FBd, "INSERT INTO valores VALUES (?, ?, ?)");
    // Settings that carry a text have -1 as their number; the numeric ones have an empty text.
    const struct {
      TClave clave;
      int numero;
      const char *texto;
    } valores[] = {{TClave::NotaMaxima, 1000, ""},
                   {TClave::NotaMinima, 10, ""},
                   {TClave::NotaAprobacion, 510, ""},
                   {TClave::Linea1, -1, "Unidad Educativa San Martín de Porres"},
                   {TClave::Linea2, -1, "Prof. Lucía Fernández Quispe"},
                   {TClave::Linea3, -1, "Gestión 2026"},
                   {TClave::Periodos, 3, ""},
                   {TClave::Gestion, 2026, ""},
                   {TClave::Periodo, 3, ""},
                   {TClave::SoloNota, 1, ""},
                   {TClave::SumarNotas, 0, ""}};
    // Whether the template gave the key a row or not, it ends with one.
    for (const auto &c : valores) {
      quita.Texto(NombreClave(c.clave)).Ejecuta();
      v.Texto(NombreClave(c.clave)).Entero(c.numero).Texto(QString::fromUtf8(c.texto)).Ejecuta();
    }
  }

  // The kinds of activity every subject weighs, as a school publishes
  // them; a file made elsewhere has none.
  void Tipos() {
    TInsercion t(FBd, "INSERT INTO tipoactividad (CodAsignatura, Nombre, Peso, Orden) "
                      "VALUES (NULL, ?, ?, ?)");
    const struct {
      const char *nombre;
      double peso;
    } tipos[] = {{"Exámenes", 60}, {"Trabajos", 30}, {"Actitud", 10}};
    int orden = 0;
    // Asignatura picks from FTipos by position: 0 is Exámenes, 1 Trabajos, 2 Actitud. Reordering
    // the list above would reassign the tasks without any error.
    for (const auto &tipo : tipos)
      FTipos << t.Texto(QString::fromUtf8(tipo.nombre)).Real(tipo.peso).Entero(++orden).Ejecuta();
  }

  void Categorias() {
    TInsercion c(FBd, "INSERT INTO categoria (Nombre, Orden) VALUES (?, ?)");
    // Orden starts at 0 here; in Tipos the pre-increment makes it start at 1.
    int orden = 0;
    for (const char *nombre : CATEGORIAS)
      FCategorias << c.Texto(QString::fromUtf8(nombre)).Entero(orden++).Ejecuta();
  }

  void Curso(int anio, int indice, int orden, bool actual) {
    TInsercion curso(FBd, "INSERT INTO curso (Nombre, Orden, Activo) VALUES (?, ?, ?)");
    // Two parallel groups per grade, then new letters every eight courses: indice 0 gives "Primero
    // de secundaria A", 1 the same with B, 7 "Cuarto de secundaria B", and 8 "Primero de
    // secundaria C", each followed by the year.
    const QString nombre = QStringLiteral("%1 %2 %3")
                               .arg(QString::fromUtf8(CURSOS[(indice / 2) % 4]))
                               .arg(QChar(u'A' + indice % 2 + 2 * (indice / 8)))
                               .arg(anio);
    TCursoGenerado generado{curso.Texto(nombre)
                                .Entero(orden)
                                .Texto(actual ? QStringLiteral("S") : QStringLiteral("N"))
                                .Ejecuta(),
                            anio,
                            {}};
    // Only the first course of the last year takes the measured size. It is also the first active
    // course written, the one BuscaObjetivo looks for by lowest code. Pupils go in before subjects
    // because Asignatura grades the codes collected in generado.Alumnos.
    Alumnos(generado, actual && indice == 0 ? FEscala.AlumnosCursoMedido : FEscala.AlumnosPorCurso,
            actual);
    for (int a = 0; a < FEscala.AsignaturasPorCurso; ++a)
      Asignatura(generado, a, actual);
    // Stored once the pupil list is complete, since this keeps a copy.
    FCursos << generado;
  }

  void Alumnos(TCursoGenerado &curso, int cantidad, bool actual) {
    TInsercion alumno(FBd, "INSERT INTO estudiante (Paterno, Materno, Nombres, Identificacion, "
                           "Genero, Activo, CodCurso) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < cantidad; ++i) {
      const bool mujer = FAzar.bounded(2) == 0;
      // A few students have one surname only, or no identity number yet.
      const QString materno =
          FAzar.bounded(20) == 0 ? QString() : QString::fromUtf8(Elige(FAzar, PATERNOS));
      // Fourteen pupils in fifteen get a number from 13000000 to 13699999, and about a quarter of
      // those also the suffix.
      QString identificacion;
      if (FAzar.bounded(15) != 0)
        identificacion = QString::number(13000000 + FAzar.bounded(700000)) +
                         (FAzar.bounded(4) == 0 ? QStringLiteral(" LP") : QString());
      // In the current year every pupil is active and the short circuit skips that draw; in
      // earlier years about one in ten is inactive.
      curso.Alumnos << alumno.Texto(QString::fromUtf8(Elige(FAzar, PATERNOS)))
                           .Texto(materno)
                           .Texto(QString::fromUtf8(mujer ? Elige(FAzar, NOMBRES_F)
                                                          : Elige(FAzar, NOMBRES_M)))
                           .Texto(identificacion)
                           .Texto(mujer ? QStringLiteral("F") : QStringLiteral("M"))
                           .Texto(actual || FAzar.bounded(10) != 0 ? QStringLiteral("S")
                                                                   : QStringLiteral("N"))
                           .Entero(curso.Codigo)
                           .Ejecuta();
      // A base grade from 40 to 84, appended in insertion order so that entry code - 1 belongs to
      // the pupil. This needs student codes that run 1, 2, 3 without gaps, so estudiante must be
      // empty at the start.
      FHabilidad << 40 + FAzar.bounded(45);
    }
  }

  void Asignatura(const TCursoGenerado &curso, int indice, bool actual) {
    TInsercion asignatura(FBd, "INSERT INTO asignatura (CodCurso, Nombre, Orden, Activo) "
                               "VALUES (?, ?, ?, 'S')");
    TInsercion tarea(FBd, "INSERT INTO tarea (CodAsignatura, Descripcion, FechaAsignacion, "
                          "FechaEntrega, Nota, Periodo, Estado) VALUES (?, ?, ?, ?, 100, ?, ?)");
    TInsercion nota(FBd, "INSERT INTO evaluacion (CodEstudiante, CodTarea, Nota, Obs) "
                         "VALUES (?, ?, ?, ?)");
    // Preparing a statement on a dropped table would throw, so tipo and marca exist only when
    // Tipos has run, that is, when the file is not Ajena.
    const bool propias = !FTipos.isEmpty();
    std::unique_ptr<TInsercion> tipo, marca;
    if (propias) {
      tipo = std::make_unique<TInsercion>(
          FBd, "INSERT INTO tareatipo (CodTarea, CodTipo, Peso) VALUES (?, ?, NULL)");
      marca = std::make_unique<TInsercion>(
          FBd, "INSERT INTO marca (CodEstudiante, CodTarea, Marca) VALUES (?, ?, ?)");
    }
    const qint64 codAsignatura =
        asignatura.Entero(curso.Codigo)
            .Texto(QString::fromUtf8(ASIGNATURAS[indice % int(std::size(ASIGNATURAS))]))
            .Entero(indice)
            .Ejecuta();
    const int tareas = FEscala.TareasPorAsignatura;
    // The current year has its last activities still open or planned.
    const int evaluadas = actual ? tareas * 3 / 4 : tareas;
    // With 40 tasks in the current year, tasks 0 to 29 are E, 30 to 33 are A and 34 to 39 are P.
    // In earlier years both limits equal tareas, so each task is E.
    const int asignadas = actual ? tareas * 17 / 20 : tareas;
    const QDate inicio(curso.Anio, 2, 2);
    for (int t = 0; t < tareas; ++t) {
      // Spreads the tasks over 40 weeks whatever their number: with 40 there is one a week, with
      // 20 one every two weeks. indice % 5 shifts each subject by 0 to 4 days, so they do not all
      // fall on the same date.
      const QDate asignacion = inicio.addDays(7 * (t * 40 / tareas) + indice % 5);
      // Tasks 9, 19, 29 and so on. None of them is a multiple of 5, so an exam cannot also match
      // the attitude rule below.
      const bool examen = t % 10 == 9;
      const QString descripcion = examen ? QStringLiteral("Examen del periodo")
                                         : QStringLiteral("%1 %2: %3")
                                               .arg(QString::fromUtf8(Elige(FAzar, TIPOS)))
                                               .arg(t + 1)
                                               .arg(QString::fromUtf8(Elige(FAzar, TEMAS)));
      const QString estado = t < evaluadas   ? QStringLiteral("E")
                             : t < asignadas ? QStringLiteral("A")
                                             : QStringLiteral("P");
      // An exam is due the next day, other work after a week. The period splits the tasks into
      // thirds: with 40, tasks 0 to 13 give 1, 14 to 26 give 2 and 27 to 39 give 3.
      const qint64 codTarea = tarea.Entero(codAsignatura)
                                  .Texto(descripcion)
                                  .Fecha(asignacion)
                                  .Fecha(asignacion.addDays(examen ? 1 : 7))
                                  .Entero(1 + t * 3 / tareas)
                                  .Texto(estado)
                                  .Ejecuta();
      // Exams, then one activity in five for the pupils' attitude, the
      // rest handed-in work.
      if (propias)
        tipo->Entero(codTarea).Entero(FTipos[examen ? 0 : t % 5 == 0 ? 2 : 1]).Ejecuta();
      // Only P tasks are left without results; those in state A are graded like those in E.
      if (estado == QLatin1String("P"))
        continue;
      for (int i = 0; i < curso.Alumnos.size(); ++i) {
        const qint64 alumno = curso.Alumnos[i];
        // Where the program keeps marks, one pupil in fifty did not hand
        // it in and one in a hundred is excused.
        const int azar = FAzar.bounded(100);
        // The number is drawn for an Ajena file too, but ignored there. Otherwise 0 and 1 give NP
        // and 2 gives EX, and the pupil gets a row in marca in place of one in evaluacion.
        if (propias && azar < 3) {
          marca->Entero(alumno)
              .Entero(codTarea)
              .Texto(azar < 2 ? QStringLiteral("NP") : QStringLiteral("EX"))
              .Ejecuta();
          continue;
        }
        // The pupil's base grade moved by -20 to +20, so results cluster around each pupil's
        // level. A base of 84 with +20 gives 104, which is cut to 100, the maximum written in the
        // task.
        const int valor = std::clamp(FHabilidad[int(alumno - 1)] + FAzar.bounded(41) - 20, 1, 100);
        const QString obs =
            FAzar.bounded(12) == 0 ? QString::fromUtf8(Elige(FAzar, COMENTARIOS)) : QString();
        nota.Entero(alumno).Entero(codTarea).Real(valor).Texto(obs).Ejecuta();
      }
    }
  }

  void Anotaciones() {
    TInsercion anotacion(FBd, "INSERT INTO historial (CodEstudiante, Fecha, Periodo, "
                              "CodCategoria, Obs) VALUES (?, ?, ?, ?, ?)");
    for (int i = 0; i < FEscala.Anotaciones; ++i) {
      const TCursoGenerado &curso = FCursos[FAzar.bounded(int(FCursos.size()))];
      // An empty course uses up its turn, so fewer rows than FEscala.Anotaciones may be written.
      if (curso.Alumnos.isEmpty())
        continue;
      const qint64 alumno = curso.Alumnos[FAzar.bounded(int(curso.Alumnos.size()))];
      const QDate fecha = QDate(curso.Anio, 2, 2).addDays(FAzar.bounded(280));
      // February to April give 1, May to July 2, August to October 3. The 280 days reach into
      // November, where the formula gives 4, hence the cap at 3.
      const int periodo = std::min(3, 1 + (fecha.month() - 2) / 3);
      anotacion.Entero(alumno)
          .Fecha(fecha)
          .Entero(periodo)
          .Entero(FCategorias[FAzar.bounded(int(FCategorias.size()))])
          .Texto(QString::fromUtf8(Elige(FAzar, OBSERVACIONES)))
          .Ejecuta();
    }
  }

  sqlite3 *FBd;
  const TTamano &FEscala;
  QRandomGenerator FAzar;
  QVector<qint64> FCategorias;
  QVector<qint64> FTipos; // none in a file made elsewhere
  QVector<TCursoGenerado> FCursos;
  QVector<int> FHabilidad; // per student code, from 1
};

} // namespace

void GeneraBD(const QString &ruta, const TTamano &escala, quint32 semilla) {
  QFile::remove(ruta);
  CreaBDDesdePlantilla(ruta);
  sqlite3 *bd = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
  if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &bd, SQLITE_OPEN_READWRITE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it must be closed as well.
    sqlite3_close(bd);
    throw std::runtime_error("no se pudo abrir " + ruta.toStdString());
  }
  try {
    // Written once, in one go: nothing to recover from a crash here.
    Ejecuta(bd, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN");
    // Dropping the indexes before the inserts also spares SQLite from maintaining them row by row.
    if (escala.Ajena)
      QuitaLoNuestro(bd);
    TGenerador(bd, escala, semilla).Genera();
    if (escala.Ajena)
      TextosNulos(bd);
    Ejecuta(bd, "COMMIT");
  } catch (...) {
    // Without a journal the transaction cannot be rolled back, so the half-written file is
    // deleted. Left behind, it would be taken for a finished one by the benchmark, which reuses
    // any file that exists.
    sqlite3_close(bd);
    QFile::remove(ruta);
    throw;
  }
  sqlite3_close(bd);
}

// Goes from the course to its subject and then to a task of that subject, each query using a code
// found before, so the order of the steps is fixed.
TObjetivo BuscaObjetivo() {
  // min() over no rows still returns one row, holding NULL, which toInt() turns into 0. Codes
  // start at 1, so 0 means nothing was found and throws with the query's text.
  auto valor = [](const char *sql, const QVariantList &valores) {
    const qint32 codigo = DM->Valor(QString::fromLatin1(sql), valores, QStringLiteral("c")).toInt();
    if (codigo <= 0)
      throw std::runtime_error(std::string("sin datos: ") + sql);
    return codigo;
  };
  TObjetivo o;
  o.CodCurso = valor("SELECT min(CodCurso) AS c FROM curso WHERE Activo = 'S'", {});
  o.CodAsignatura =
      valor("SELECT min(CodAsignatura) AS c FROM asignatura WHERE CodCurso = ?", {o.CodCurso});
  o.CodTarea =
      valor("SELECT min(CodTarea) AS c FROM tarea WHERE CodAsignatura = ? AND Estado = 'E'",
            {o.CodAsignatura});
  o.CodEstudiante =
      valor("SELECT min(CodEstudiante) AS c FROM estudiante WHERE CodCurso = ?", {o.CodCurso});
  // Searches the whole course, because observations are dealt out at random and the first pupil
  // may have none. The one found can therefore belong to a pupil other than CodEstudiante.
  o.CodHistorial = valor("SELECT min(CodHistorial) AS c FROM historial WHERE CodEstudiante IN "
                         "(SELECT CodEstudiante FROM estudiante WHERE CodCurso = ?)",
                         {o.CodCurso});
  return o;
}
