#pragma once

#include "base/error.h"
#include "base/progreso.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QSqlQueryModel;
class QSqlDatabase;
class QSqlError;

// A statement that failed, or a database file that cannot be opened or
// made. what() is the plain Spanish explanation of what a teacher can meet
// (busy, read-only, disk full, damaged file, I/O error), or the engine's own
// text for anything else; Detalle() is the engine's text behind an
// explanation (empty when there is none).
class ErrorBD : public ErrorTizaro {
public:
  using ErrorTizaro::ErrorTizaro;
};

// A statement and the values bound to its "?" placeholders, in order. This
// is how a statement travels from one window to another.
struct TSentencia {
  QString Sql;
  QVariantList Valores;
};

// One entry of a list of names: what a drop-down list or an editor shows.
struct TItemLista {
  QString Nombre;
  qint32 Codigo = 0;
  bool operator==(const TItemLista &o) const { return Nombre == o.Nombre && Codigo == o.Codigo; }
};
using TLista = QVector<TItemLista>;

// The name of the collation that orders names by Spanish rules. It exists on
// the program's connection only and is never written into the schema.
inline const QString COLACION = QStringLiteral("ESPANOL");

// What decides how a database file is opened: what the program may write
// beside it, and how the file keeps its changes.
struct TEstadoArchivo {
  bool ArchivoEscribible = true;
  bool CarpetaEscribible = true;
  // The file keeps its changes in a log ("-wal") beside it, with an index
  // ("-shm") that every reader shares.
  bool Wal = false;
  // The "-wal" beside the file is not empty: it may hold changes that are
  // not in the file yet.
  bool WalConDatos = false;
  // A "-wal" or "-shm" beside the file that the program may not write.
  bool AuxiliaresBloqueados = false;
  // The "-wal" beside the file would damage it (it is another database's)
  // and could not be moved aside: the file is read as it is on disk.
  bool WalAjeno = false;
};

// How the connection opens a file.
struct TApertura {
  QString NombreBD; // what the driver opens: the path, or a URI for reading only
  QString Opciones; // the driver's connect options
  bool SoloLectura = false;
  // Read as the file is on disk, without locks and without making a "-wal"
  // or "-shm" beside it.
  bool Inmutable = false;
};

// How the file `ruta` in the state `estado` is opened; a busy file is
// waited for `esperaMs` milliseconds.
TApertura DecideApertura(const QString &ruta, const TEstadoArchivo &estado, int esperaMs);

// What the program learns about the open file after AbreBD returned, for
// the window that tells the teacher. It lives in the thread that made the
// TDM, and signals there.
class TAvisosBD : public QObject {
  Q_OBJECT

signals:
  // The check of its pages found the open file damaged: it is now open for
  // reading only, and `aviso` is what the teacher is told (what Avisos()
  // says of a damaged file).
  void Danada(const QString &aviso);
};

// The one database connection of the program. Nothing else touches it.
//
// Every value of a statement is bound: codes, numbers, texts and dates (a
// QDate is stored as 'YYYY-MM-DD'). Every failure throws ErrorBD.
class TDM {
public:
  TDM();
  ~TDM();
  TDM(const TDM &) = delete;
  TDM &operator=(const TDM &) = delete;

  // Switches the program to the database file BD ("ejemplo.db3" in the
  // application folder when empty): start-up, opening, creating and
  // restoring all go through here, and every module reads the new file
  // afterwards. The file is opened and checked (a database of this
  // program) on a connection of its own before the one open now is
  // closed: when it fails, throws ErrorBD with the message for the user,
  // and whatever was open stays open. A file that cannot be written (or
  // whose folder cannot) is opened for reading only, and such a session
  // leaves nothing new beside the file.
  //
  // Only regular files are opened. Nothing of the file's schema runs on
  // the connection (see ProtegeConexion). A file whose schema holds what
  // could run on the program's statements (triggers, virtual tables, views
  // but `notas`, columns of its own that fill themselves) is opened for
  // reading only, and saving says why. A "-wal" beside the file is first
  // tried on a copy: one that would damage the file is moved aside under a
  // name of its own, never deleted. What the teacher must be told about it
  // is in Avisos().
  //
  // Every page of the file is checked after AbreBD returns, on a thread and
  // a connection of their own, so that a large file does not keep the
  // window waiting (a file the last RevisaBD found sound, unchanged, is not
  // checked again). Nothing reaches the file before the check has answered:
  // every change waits for it (see EsperaRevision). A damaged file is then
  // opened again for reading only, saving says so, and AvisosRevision()
  // signals what the teacher is told.
  void AbreBD(const QString &BD);
  // Waits for the check of the open file's pages, when it has not answered
  // yet, and takes its answer in: a damaged file is open for reading only
  // once it returns (AvisosRevision() signals it a moment later, from the
  // event loop). A check that could not read the file (another program
  // held it) is run again here, and throws ErrorBD when it still cannot.
  // Every change calls it first.
  void EsperaRevision();
  // Signals what the check of the pages found, when it answers.
  TAvisosBD *AvisosRevision() const { return FAvisosRevision.get(); }
  // Tests: called on the check's thread before it reads the file, and
  // then every so many of its steps (to make it slow, or hold it).
  void FijaPasoRevision(std::function<void()> paso) { FPasoRevision = std::move(paso); }
  // What the last AbreBD that succeeded has to tell the teacher (the file
  // opened for reading only and why, a "-wal" moved aside); empty when
  // nothing.
  QString Avisos() const { return FAvisos; }
  void CierraBD();
  bool Abierta() const;
  // The open file cannot be changed: saving fails with a plain message.
  bool SoloLectura() const { return FSesion.SoloLectura; }
  // Full path of the database file of the connection (of the last one that
  // opened, once closed).
  QString RutaBD() const { return FRuta; }

  // Makes the new database file `Archivo` from the template archive
  // (RutaPlantilla) and leaves it closed. Never replaces a file: an
  // existing `Archivo` is refused, and the template is unpacked under a
  // name of its own. Throws ErrorBD with a message for the user.
  void CreaBD(const QString &Archivo);
  // Called now and then while a long statement runs.
  using TPulso = ::TPulso;
  // Writes a consistent copy of the open database, changes waiting in its
  // log included, to the new file `destino`, once its pages were checked.
  void CopiaInstantanea(const QString &destino, const TPulso &pulso = {});
  // Checks that `ruta` is a sound database of this program: opened as the
  // program opens it, on a connection of its own, with every page checked.
  // When not, throws ErrorBD with the message for the user. Returns what its
  // schema holds that would make AbreBD open it for reading only, each
  // named for the teacher (empty: nothing).
  QStringList RevisaBD(const QString &ruta, const TPulso &pulso = {});
  // Closes the connection so that the file can be replaced, once its log
  // was written into it (never into a file found damaged). Returns the
  // files still beside it ("-wal", "-shm", "-journal": another program
  // holds it, or left changes behind).
  QStringList CierraParaReemplazar();

  // Whether the open file holds all the program's own tables (propias.sql:
  // marks beside grades, kinds of activity...). A file made elsewhere may
  // have none, one made by an earlier version some; every reader works
  // without them.
  bool TablasPropias();
  // Whether the open file holds the program's own table `tabla` (lower case).
  bool TablaPropia(const QString &tabla);
  // Makes the program's own tables in the open file when it lacks them; on
  // a file opened for reading only, throws as every change does. Waits for
  // the check of the pages, as every change does.
  void CreaTablasPropias();

  // Runs a statement that changes data.
  void Ejecuta(const QString &sql, const QVariantList &valores = {});
  // Runs a read and returns it positioned before its first row.
  QSqlQuery Consulta(const QString &sql, const QVariantList &valores = {});
  // Runs a read and returns column `campo` of its first row; an invalid
  // value when there is no row.
  QVariant Valor(const QString &sql, const QVariantList &valores, const QString &campo);
  // Runs a read and returns every row, each as its columns' values in order.
  QVector<QVariantList> Filas(const TSentencia &sentencia);
  // Runs a read into a list model (choosers) and loads all of its rows, so
  // that searching the list never goes back to the database.
  void AbreModelo(QSqlQueryModel *modelo, const TSentencia &sentencia);

  // How long a statement waits for a database locked by another program.
  void SetEsperaOcupada(int milisegundos) { FEsperaMs = milisegundos; }
  // Every statement run from now on is appended to `registro` (null: none).
  // Tests and the benchmark look at what an operation really ran.
  void FijaRegistro(QVector<TSentencia> *registro) { FRegistro = registro; }

private:
  friend class TTransaccion;

  // One connection to one file, and what closing it must tidy up.
  struct TSesion {
    QString Conexion; // the name of its connection; empty when none
    QString Ruta;
    TApertura Apertura; // how it was opened
    bool SoloLectura = false;
    // A read-only session removes, when it ends, the "-wal" and "-shm"
    // that were not beside the file when it began.
    bool VigilaAuxiliares = false;
    bool HabiaWal = false;
    bool HabiaShm = false;
    // Why a file that could be written was opened for reading only: what a
    // save is told. Empty when it was not.
    QString Motivo;
  };
  // What a file opened showed when it was checked.
  struct TRevision {
    QStringList Reparos; // ReparosEsquema
    QString Danos;       // the engine's words for a damaged page; empty: sound
    // The pages are still to be checked (by a check on a thread).
    bool PaginasPendientes = false;
  };
  // A check of the pages on a thread (datamodule_revision.cpp).
  struct TRevisionPaginas;

  QSqlDatabase Conexion() const;
  // The open connection, with the statement noted in the register; throws
  // when no database is open.
  QSqlDatabase Lista(const QString &sql, const QVariantList &valores);
  QSqlQuery Prepara(const QString &sql, const QVariantList &valores, bool soloLectura);
  // Opens `ruta` on a connection of its own into `sesion`, checks it and,
  // when it must not be written, opens it again for reading only; what the
  // teacher must be told is added to `avisos`. The pages are checked here
  // with `paginas`, and otherwise left for a check on a thread
  // (PaginasPendientes). On failure throws ErrorBD, and nothing of it is
  // left open.
  TRevision Conecta(const QString &ruta, TSesion &sesion, QStringList &avisos, bool paginas,
                    const TPulso &pulso = {});
  // Opens `ruta` as `apertura` says into `sesion`, the connection protected
  // and the file checked to be a database of the program; throws ErrorBD.
  // The connection's name starts with `prefijo`. Any thread may call it:
  // the connection belongs to the thread that opened it.
  static void Abre(const QString &ruta, const TApertura &apertura, TSesion &sesion,
                   const QString &prefijo = QStringLiteral("tizaro-"));
  // The "-wal" beside `ruta`, tried with the file on a copy: when together
  // they are damaged or no database of the program, it is moved aside, or,
  // when it cannot be, `estado` says to read the file without it.
  void RevisaWal(const QString &ruta, TEstadoArchivo &estado, QStringList &avisos);
  // Ends `sesion`; `intacto`: without writing into the file what waits in
  // its log (a file that failed its checks is left as it was found).
  static void Cierra(TSesion &sesion, bool intacto = false);
  // Throws ErrorBD when the file open in `sesion` cannot be read or lacks a
  // table of the program.
  static void CompruebaBDTizaro(const TSesion &sesion);

  // An error of a statement, told the way this session must tell it.
  ErrorBD Error(const QSqlError &error) const;

  // The check of the open file's pages (datamodule_revision.cpp): started
  // on a thread of its own, stopped when the file closes, and its answer
  // taken in on this one, once.
  void IniciaRevision();
  void ParaRevision();
  // Waits for the thread and takes its answer in; `porSiSola`: the answer
  // came back by itself (the event loop delivered it), and the teacher is
  // told now.
  void TomaRevision(bool porSiSola);
  static void RevisaPaginas(const std::shared_ptr<TRevisionPaginas> &revision);
  // The open file is damaged: opened again for reading only, saving says
  // so, and the teacher is told (now, or from the event loop).
  void MarcaDanada(bool ahora);

  TSesion FSesion;
  QString FRuta;
  QString FAvisos;
  // The file RevisaBD last found sound, as the system identifies it (the
  // restore renames it into place): its pages are not read again when it
  // is opened next, unchanged.
  QString FRevisado;
  int FEsperaMs = 5000;
  int FSavepoints = 0;
  // The check of the pages running now, and its thread; none once its
  // answer was taken in.
  std::shared_ptr<TRevisionPaginas> FRevision;
  std::thread FHilo;
  // The check could not read the file (busy): the next change runs it.
  bool FPaginasSinRevisar = false;
  // Tells one open file from the next, so that a notice posted for one is
  // never given for another.
  quint64 FNumSesion = 0;
  std::unique_ptr<TAvisosBD> FAvisosRevision;
  std::function<void()> FPasoRevision;
  QVector<TSentencia> *FRegistro = nullptr;
  // The changes run lately, kept prepared: an import or a grid stores the
  // same statement many times. Emptied before the connection closes.
  QHash<QString, QSqlQuery> FPreparadas;
  // The program's own tables in the open file, once asked.
  std::optional<QSet<QString>> FPropias;
};

// The template archive new databases are made from: "datos.paq" in the
// folder of the executable, unless another was set (tests).
QString RutaPlantilla();
// Sets the template archive; empty restores the one beside the executable.
void FijaRutaPlantilla(const QString &ruta);

// Sets a connection of the driver, before its first statement, the way
// every connection of the program is set for a file made elsewhere:
// defensive mode, no trust in the schema's functions, the file's own
// triggers never run, every cell's size checked. Throws ErrorBD when the
// engine refuses any of it.
void ProtegeConexion(const QSqlDatabase &bd);

// A change of several statements that is done whole or not at all. It is a
// savepoint, so it nests: a module's own change runs inside a window's.
// Unless Confirma() is reached, the destructor undoes everything since the
// constructor. Starting and confirming throw ErrorBD like any statement.
class TTransaccion {
public:
  explicit TTransaccion(TDM &dm);
  ~TTransaccion();
  TTransaccion(const TTransaccion &) = delete;
  TTransaccion &operator=(const TTransaccion &) = delete;
  void Confirma();

private:
  TDM &FDM;
  QString FNombre;
  bool FAbierta = true;
};

// A date read back from the database: 'YYYY-MM-DD', with or without a time
// part after it; an invalid date when empty or unreadable.
QDate LeeFecha(const QVariant &valor);

// Creates the database file `ruta` from the program's template script, the
// settings rows the list of keys gives a new file, and the extra scripts
// given. Throws ErrorBD when it cannot.
void CreaBDDesdePlantilla(const QString &ruta, const QStringList &guionesExtra = {});
// Creates the database file `ruta` from the scripts given, in order.
void CreaBDDesdeGuiones(const QString &ruta, const QStringList &guionesSql);

extern TDM *DM;
