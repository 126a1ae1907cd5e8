#include "base/recursos.h"
#include "base/utilesex.h"
#include "data/datamodule.h"
#include "data/oovalores.h"
#include "rutas_prueba.h"
#include "support/archivos.h"
#include "support/fixturedatos.h"
#include "support/frenorevision.h"
#include "support/principal_datos.h"

#include "data/oocategoria.h"
#include "data/oocurso.h"
#include "data/ooestudiante.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <sqlite3.h>
#include <unistd.h>

namespace {

// A second connection to the same file, as another program would hold it.
class TOtraConexion {
public:
  explicit TOtraConexion(const QString &ruta) : FNombre(QUuid::createUuid().toString()) {
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FNombre);
    bd.setDatabaseName(ruta);
    bd.open();
  }
  ~TOtraConexion() {
    QSqlDatabase::database(FNombre).close();
    QSqlDatabase::removeDatabase(FNombre);
  }
  bool Ejecuta(const QString &sql) {
    QSqlQuery q(QSqlDatabase::database(FNombre));
    return q.exec(sql);
  }
  int Numero(TClave clave) {
    QSqlQuery q(QSqlDatabase::database(FNombre));
    q.prepare(QStringLiteral("SELECT Numero FROM valores WHERE Clave=?"));
    q.addBindValue(NombreClave(clave));
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
  }
  QString Texto(const QString &consulta) {
    QSqlQuery q(QSqlDatabase::database(FNombre));
    return q.exec(consulta) && q.next() ? q.value(0).toString() : QString();
  }

private:
  QString FNombre;
};

// The names of the files in `carpeta`.
QStringList Archivos(const QString &carpeta) {
  return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Takes the write permission away from a file or folder while it lives.
class TPermisos {
public:
  explicit TPermisos(const QString &ruta) : FRuta(ruta), FAntes(QFile::permissions(ruta)) {
    QFile::setPermissions(ruta, FAntes & ~(QFile::WriteOwner | QFile::WriteUser |
                                           QFile::WriteGroup | QFile::WriteOther));
  }
  ~TPermisos() { QFile::setPermissions(FRuta, FAntes); }
  TPermisos(const TPermisos &) = delete;
  TPermisos &operator=(const TPermisos &) = delete;

private:
  QString FRuta;
  QFile::Permissions FAntes;
};

// How the connection `bd` is set against its file: defensive mode, trust
// in the schema, triggers, cell size check.
QVector<int> Defensas(const QSqlDatabase &bd) {
  sqlite3 *h = *static_cast<sqlite3 *const *>(bd.driver()->handle().constData());
  QVector<int> valores;
  for (const int opcion : {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_TRUSTED_SCHEMA,
                           SQLITE_DBCONFIG_ENABLE_TRIGGER}) {
    int actual = -1;
    sqlite3_db_config(h, opcion, -1, &actual);
    valores << actual;
  }
  sqlite3_stmt *q = nullptr;
  sqlite3_prepare_v2(h, "PRAGMA cell_size_check", -1, &q, nullptr);
  valores << (q && sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1);
  sqlite3_finalize(q);
  return valores;
}

} // namespace

class TstDataModule : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixtureDatos> fx;

  // A copy of the fixture's database as `carpeta`/`nombre`, alone there;
  // with `wal` it keeps its changes in a log, and with `pendiente` the
  // highest grade, changed to 20, still waits in that log.
  QString CopiaEn(const QString &carpeta, const QString &nombre, bool wal, bool pendiente) {
    [&] { QVERIFY(QDir().mkpath(carpeta)); }();
    const QString ruta = carpeta + QLatin1Char('/') + nombre;
    const QString fuente = fx->Carpeta() + QStringLiteral("fuente.db3");
    [&] { QVERIFY(QFile::copy(fx->RutaBD(), fuente)); }();
    {
      TOtraConexion otra(fuente);
      if (wal)
        [&] { QVERIFY(otra.Ejecuta(QStringLiteral("PRAGMA journal_mode=WAL"))); }();
      if (pendiente) {
        [&] {
          QVERIFY(otra.Ejecuta(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
          QVERIFY(otra.Ejecuta(QStringLiteral("UPDATE valores SET Numero=20 WHERE Clave='%1'")
                                   .arg(NombreClave(TClave::NotaMaxima))));
          QVERIFY(QFile::copy(fuente + QStringLiteral("-wal"), ruta + QStringLiteral("-wal")));
        }();
      }
      [&] { QVERIFY(QFile::copy(fuente, ruta)); }();
    }
    QFile::remove(fuente);
    return ruta;
  }

  // A copy of the open file at `ruta` with the page of the courses' table
  // overwritten: the file opens, and reading that table fails.
  bool CopiaDanada(const QString &ruta) {
    const int pagina =
        fx->Dato(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name='curso'")).toInt();
    const int tamano = fx->Dato(QStringLiteral("PRAGMA page_size")).toInt();
    QFile f(ruta);
    return QFile::copy(fx->RutaBD(), ruta) && f.open(QIODevice::ReadWrite) &&
           f.seek(qint64(pagina - 1) * tamano) && f.write(QByteArray(tamano, '\xA5')) == tamano;
  }

  // What AbreBD refuses `ruta` with; empty when it opens it.
  static QString Rechazo(const QString &ruta) {
    try {
      DM->AbreBD(ruta);
    } catch (const ErrorBD &e) {
      return QString::fromUtf8(e.what());
    }
    return QString();
  }

  // A teacher's file (tests/support/hostil/datos.sql) made the way the
  // fixture's is, with the hostile script `guion` of that folder added.
  static void CreaHostil(const QString &ruta, const QString &guion) {
    const QString carpeta = QStringLiteral(TIZARO_DIR_FUENTES "/tests/support/");
    QStringList guiones{carpeta + QStringLiteral("hostil/datos.sql")};
    if (!guion.isEmpty())
      guiones << carpeta + QStringLiteral("hostil/") + guion;
    if (TFixtureDatos::Origen == TFixtureDatos::Ajena)
      CreaBDDesdeGuiones(ruta, QStringList{carpeta + QStringLiteral("ajena.sql")} + guiones);
    else
      CreaBDDesdePlantilla(ruta, guiones);
  }

private slots:
  void init() { fx = std::make_unique<TFixtureDatos>(); }
  void cleanup() { fx.reset(); }

  // Every connection the program opens on a file is set before its first
  // statement so that nothing of the file's schema runs: checked on the
  // connection to a writable file and on the one to a file opened
  // read-only because of what it holds, and on the connection of its own
  // the check of the pages reads each file on.
  void ConexionProtegida_data() {
    QTest::addColumn<QString>("guion");
    QTest::newRow("writable") << "";
    QTest::newRow("read-only, a trigger in the file") << "disparador_evaluacion.sql";
  }
  void ConexionProtegida() {
    QFETCH(QString, guion);
    QString ruta = fx->RutaBD();
    if (!guion.isEmpty()) {
      ruta = fx->Carpeta() + QStringLiteral("colega.db3");
      CreaHostil(ruta, guion);
    }
    // Looked at on the check's thread, which its connection belongs to.
    const auto revision = std::make_shared<QVector<int>>();
    DM->FijaPasoRevision([revision] {
      for (const QString &nombre : QSqlDatabase::connectionNames())
        if (revision->isEmpty() && nombre.startsWith(QLatin1String("revision-")))
          *revision = Defensas(QSqlDatabase::database(nombre, false));
    });
    DM->AbreBD(ruta);
    DM->EsperaRevision();
    DM->FijaPasoRevision({});
    QCOMPARE(DM->SoloLectura(), !guion.isEmpty());
    const QStringList conexiones =
        QSqlDatabase::connectionNames().filter(QStringLiteral("tizaro-"));
    QCOMPARE(conexiones.size(), 1);
    const QVector<int> defendida{1, 0, 0, 1};
    QCOMPARE(Defensas(QSqlDatabase::database(conexiones.first(), false)), defendida);
    QCOMPARE(fx->Dato(QStringLiteral("PRAGMA cell_size_check")).toInt(), 1);
    QCOMPARE(*revision, defendida);
  }

  // A file whose schema holds what the program never makes and what would
  // run on its statements opens read-only, the restore's check names the
  // same, and a save fails saying why, leaving the file as it was. A file
  // of the program's or made elsewhere, with a rule of its own or not,
  // opens writable as before.
  void EsquemaAjeno_data() {
    QTest::addColumn<QString>("guion");
    QTest::addColumn<QString>("reparo"); // empty: opens writable
    QTest::newRow("only the teacher's data") << ""
                                             << "";
    QTest::newRow("a rule of its own") << "regla_propia.sql"
                                       << "";
    QTest::newRow("trigger on evaluacion")
        << "disparador_evaluacion.sql" << stReparoDisparador.arg("borra_historial", "evaluacion");
    QTest::newRow("trigger on estudiante")
        << "disparador_estudiante.sql" << stReparoDisparador.arg("reescribe", "estudiante");
    QTest::newRow("trigger on valores")
        << "disparador_valores.sql" << stReparoDisparador.arg("vacia", "valores");
    QTest::newRow("trigger without end")
        << "disparador_recursivo.sql" << stReparoDisparador.arg("sin_fin", "valores");
    QTest::newRow("virtual table") << "tabla_virtual.sql" << stReparoTablaVirtual.arg("buscador");
    QTest::newRow("view of its own") << "vista.sql" << stReparoVista.arg("resumen");
    QTest::newRow("default of a column of its own")
        << "columna_por_omision.sql" << stReparoColumna.arg("Foto", "estudiante");
    QTest::newRow("message of its own")
        << "mensaje_propio.sql" << stReparoDisparador.arg("aviso", "estudiante");
  }
  void EsquemaAjeno() {
    QFETCH(QString, guion);
    QFETCH(QString, reparo);
    const QString ruta = fx->Carpeta() + QStringLiteral("colega.db3");
    CreaHostil(ruta, guion);
    const QByteArray antes = Contenido(ruta);
    const bool hostil = !reparo.isEmpty();

    const QStringList revisados = DM->RevisaBD(ruta);
    QCOMPARE(revisados, hostil ? QStringList{reparo} + revisados.mid(1) : QStringList());
    DM->AbreBD(ruta);
    QCOMPARE(DM->SoloLectura(), hostil);
    QVERIFY2(hostil ? DM->Avisos().contains(reparo) : DM->Avisos().isEmpty(),
             qPrintable(DM->Avisos()));
    if (!hostil) {
      DMCurso->Insert(QStringLiteral("Tercero C"), 2);
      return;
    }
    try {
      DMEstudiante->Insert(TEstudiante{QStringLiteral("Gil"), QStringLiteral("Mora"),
                                       QStringLiteral("Rosa"), QString(), QStringLiteral("F"), 3});
      QFAIL("a read-only file was written to");
    } catch (const ErrorBD &e) {
      QCOMPARE(QString::fromUtf8(e.what()), stBDSoloLecturaReparos);
    }
    DM->CierraBD();
    QCOMPARE(Contenido(ruta), antes);
  }

  // The scripts new files are made from run on a connection like the
  // program's: a trigger they create never fires while they are run.
  void GuionesSinDisparadores() {
    const QString guion = fx->Carpeta() + QStringLiteral("guion.sql");
    Escribe(guion, "CREATE TABLE t (x);;\n"
                   "CREATE TRIGGER dobla AFTER INSERT ON t BEGIN INSERT INTO t VALUES (0); END;;\n"
                   "INSERT INTO t VALUES (1);;\n");
    const QString ruta = fx->Carpeta() + QStringLiteral("nueva.db3");
    CreaBDDesdeGuiones(ruta, {guion});
    QCOMPARE(TOtraConexion(ruta).Texto(QStringLiteral("SELECT count(*) FROM t")),
             QStringLiteral("1"));
  }

  void AbreBDRechazaLoQueNoEsUnaBaseDeTizaro_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("causa");
    QTest::newRow("missing file") << "falta" << stErrorConexion << stArchivoInexistente;
    QTest::newRow("directory") << "carpeta" << stErrorConexion << stRutaEsCarpeta;
    QTest::newRow("text file") << "texto" << stNoEsBDTizaro << "";
    QTest::newRow("zero bytes") << "vacio" << stNoEsBDTizaro << "";
    QTest::newRow("truncated") << "truncado" << stBDDanada << "";
    QTest::newRow("other program's database") << "ajena" << stNoEsBDTizaro << "";
  }
  void AbreBDRechazaLoQueNoEsUnaBaseDeTizaro() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    QFETCH(QString, causa);
    const QString ruta = fx->Carpeta() + caso + QStringLiteral(".db3");
    if (caso == QLatin1String("carpeta"))
      QDir().mkpath(ruta);
    else if (caso == QLatin1String("texto"))
      Escribe(ruta, "Lista de alumnos\nPérez, Ana\n");
    else if (caso == QLatin1String("vacio"))
      Escribe(ruta, "");
    else if (caso == QLatin1String("truncado"))
      Escribe(ruta, Contenido(fx->RutaBD()).left(1500));
    else if (caso == QLatin1String("ajena")) {
      Escribe(ruta, QByteArray());
      QVERIFY(TOtraConexion(ruta).Ejecuta(QStringLiteral("CREATE TABLE clientes (id INTEGER)")));
    }
    const QByteArray antes = Contenido(ruta);

    DMValores->SetTexto(TClave::Linea1, QStringLiteral("Colegio abierto"));
    const QString error = Rechazo(ruta);
    QVERIFY2(!error.isEmpty(), "the file was opened");
    QVERIFY2(error.startsWith(mensaje), qPrintable(error));
    QVERIFY2(error.contains(ruta), qPrintable(error)); // the teacher sees which file
    QVERIFY2(error.contains(causa), qPrintable(error));
    // Nothing created, nothing changed.
    QCOMPARE(QFileInfo::exists(ruta), caso != QLatin1String("falta"));
    QCOMPARE(Contenido(ruta), antes);
    // The file open before is still open, and every module reads it.
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    QCOMPARE(DMValores->GetTexto(TClave::Linea1), QStringLiteral("Colegio abierto"));

    // With nothing open before (start-up) nothing is open after, and every
    // statement fails with an error.
    DM->CierraBD();
    QVERIFY_THROWS_EXCEPTION(ErrorBD, DM->AbreBD(ruta));
    QVERIFY(!DM->Abierta());
    QVERIFY_THROWS_EXCEPTION(ErrorBD, DMValores->GetNumero(TClave::Periodos));
  }

  // Switching: every module reads the new file at once, and the file left
  // behind is closed.
  void AbreBDCambiaDeArchivo() {
    const QString otra = fx->Carpeta() + QStringLiteral("otra año.db3");
    QVERIFY(QFile::copy(fx->RutaBD(), otra));
    DMValores->SetTexto(TClave::Linea1, QStringLiteral("Primera"));
    QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(otra));
    QCOMPARE(DM->RutaBD(), otra);
    QCOMPARE(DMValores->GetTexto(TClave::Linea1), QString());
    DMCurso->Insert(QStringLiteral("Ámbar"), 0);
    QCOMPARE(TOtraConexion(otra).Texto(QStringLiteral("SELECT Nombre FROM curso")),
             QStringLiteral("Ámbar"));
    // One connection of the program is left: the old file's is gone.
    QCOMPARE(QSqlDatabase::connectionNames().filter(QStringLiteral("tizaro-")).size(), 1);
    // The same file again: still open, and still sorted in Spanish.
    QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(otra));
    DMCurso->Insert(QStringLiteral("Zeta"), 0);
    QCOMPARE(DMCurso->GetTabla().first().Nombre, QStringLiteral("Ámbar"));
  }

  // A copy taken through the connection holds what waits in the log.
  void CopiaInstantaneaConElRegistro() {
    fx->Sql(QStringLiteral("PRAGMA journal_mode=WAL"));
    fx->Sql(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    DMCurso->Insert(QStringLiteral("Quinto"), 0);
    QVERIFY(QFileInfo(fx->RutaBD() + QStringLiteral("-wal")).size() > 0);
    const QString copia = fx->Carpeta() + QStringLiteral("copia.db3");
    DM->CopiaInstantanea(copia);
    QCOMPARE(TOtraConexion(copia).Texto(QStringLiteral("SELECT Nombre FROM curso")),
             QStringLiteral("Quinto"));
    // Not over a file that exists.
    QVERIFY_THROWS_EXCEPTION(ErrorBD, DM->CopiaInstantanea(copia));
  }

  void AbreBDSinNombreAbreElEjemplo() {
    QVERIFY(QFile::copy(fx->RutaBD(), fx->Carpeta() + QStringLiteral("ejemplo.db3")));
    QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(QString()));
    QCOMPARE(DM->RutaBD(), fx->Carpeta() + QStringLiteral("ejemplo.db3"));
  }

  // Files made elsewhere: the tables and columns, nothing more.
  void AbreBDDeOtroOrigen() {
    const QString ruta = fx->Carpeta() + QStringLiteral("minima.db3");
    {
      Escribe(ruta, QByteArray());
      TOtraConexion otra(ruta);
      for (const char *sql :
           {"CREATE TABLE curso (CodCurso INTEGER PRIMARY KEY, Nombre TEXT, Orden INT, Activo "
            "TEXT)",
            "CREATE TABLE asignatura (CodAsignatura INTEGER PRIMARY KEY, CodCurso INT, Nombre, "
            "Orden, Activo)",
            "CREATE TABLE estudiante (CodEstudiante INTEGER PRIMARY KEY, Paterno, Materno, "
            "Nombres, Identificacion, Genero, Activo, CodCurso)",
            "CREATE TABLE tarea (CodTarea INTEGER PRIMARY KEY, CodAsignatura, Descripcion, "
            "FechaAsignacion DATETIME, FechaEntrega DATETIME, Nota FLOAT, Periodo, Estado)",
            "CREATE TABLE evaluacion (CodEstudiante, CodTarea, Nota, Obs, "
            "UNIQUE (CodEstudiante, CodTarea))",
            "CREATE TABLE categoria (CodCategoria INTEGER PRIMARY KEY, Nombre, Orden)",
            "CREATE TABLE historial (CodHistorial INTEGER PRIMARY KEY, CodEstudiante, Fecha DATE, "
            "Periodo, CodCategoria, Obs)",
            "CREATE TABLE valores (Clave, Numero, Texto)"})
        QVERIFY(otra.Ejecuta(QString::fromLatin1(sql)));
    }
    QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(ruta));
    DMValores->SetTexto(TClave::Linea1, QStringLiteral("Colegio"));
    QCOMPARE(DMValores->GetTexto(TClave::Linea1), QStringLiteral("Colegio"));
  }

  void UnaNotaPorEstudianteYTarea() {
    for (int i = 0; i < 2; ++i)
      fx->Sql(QStringLiteral("INSERT OR REPLACE INTO evaluacion VALUES (1, 1, %1, ?)").arg(7 + i),
              {QStringLiteral("segunda")});
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM evaluacion")).toInt(), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Nota FROM evaluacion")).toDouble(), 8.0);
  }

  // An error with no explanation of its own is told in the engine's words.
  void ErrorDeSentenciaLlevaElMensajeDelMotor() {
    try {
      DM->Ejecuta(QStringLiteral("DELETE FROM tabla_que_no_existe"));
      QFAIL("no error");
    } catch (const ErrorBD &e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("tabla_que_no_existe")),
               e.what());
      QCOMPARE(e.Detalle(), QString());
    }
  }

  void BaseOcupadaPorOtroPrograma() {
    TOtraConexion otra(fx->RutaBD());
    QVERIFY(otra.Ejecuta(QStringLiteral("BEGIN EXCLUSIVE")));
    QElapsedTimer reloj;
    reloj.start();
    try {
      DMValores->SetNumero(TClave::Periodo, 2);
      QFAIL("no error");
    } catch (const ErrorBD &e) {
      QCOMPARE(QString::fromUtf8(e.what()), stBDOcupada);
      QVERIFY(!e.Detalle().isEmpty()); // the engine's own words, for the details
    }
    QVERIFY(reloj.elapsed() >= 150); // it waited before giving up
    QVERIFY(otra.Ejecuta(QStringLiteral("ROLLBACK")));
    DMValores->SetNumero(TClave::Periodo, 2);
    QCOMPARE(DMValores->GetNumero(TClave::Periodo), 2);
  }

  void TransaccionSeDeshaceSiNoSeConfirma() {
    try {
      TTransaccion t(*DM);
      DMValores->SetNumero(TClave::Periodo, 2);
      DM->Ejecuta(QStringLiteral("INSERT INTO tabla_que_no_existe VALUES (1)"));
      t.Confirma();
    } catch (const ErrorBD &) {
    }
    QVERIFY(!DMValores->Existe(TClave::Periodo));
    {
      TTransaccion t(*DM);
      DMValores->SetNumero(TClave::Periodo, 2);
      t.Confirma();
    }
    QCOMPARE(DMValores->GetNumero(TClave::Periodo), 2);
  }

  // Savepoints nest: what an inner change did is undone with the outer one,
  // and an inner change left unconfirmed leaves the outer one whole.
  void TransaccionesAnidadas() {
    {
      TTransaccion fuera(*DM);
      DMValores->SetNumero(TClave::Periodo, 2);
      {
        TTransaccion dentro(*DM);
        DMValores->SetNumero(TClave::Gestion, 2030);
      }
      fuera.Confirma();
    }
    QCOMPARE(DMValores->GetNumero(TClave::Periodo), 2);
    QVERIFY(!DMValores->Existe(TClave::Gestion));

    fx->Sql(QStringLiteral("INSERT INTO estudiante (CodEstudiante, Paterno, Nombres, Activo, "
                           "CodCurso) VALUES (1, 'Paz', 'Ana', 'S', 1)"));
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 1, 8, '')"));
    {
      TTransaccion fuera(*DM);
      DMEstudiante->Delete(1); // confirms its own savepoint
    }
    QCOMPARE(DMEstudiante->Cantidad(), 1);
    QVERIFY(DMEstudiante->TieneNotas(1));
  }

  // A commit that the file refuses (another program is reading it) is an
  // error like any other, and nothing of the change stays behind.
  void ConfirmarRechazadoEsUnError() {
    TOtraConexion otra(fx->RutaBD());
    QVERIFY(otra.Ejecuta(QStringLiteral("BEGIN")));
    QVERIFY(otra.Ejecuta(QStringLiteral("SELECT COUNT(*) FROM valores")));
    try {
      TTransaccion t(*DM);
      DMValores->SetNumero(TClave::Periodo, 2);
      t.Confirma();
      QFAIL("the commit did not fail");
    } catch (const ErrorBD &e) {
      QCOMPARE(QString::fromUtf8(e.what()), stBDOcupada);
      QVERIFY(!e.Detalle().isEmpty()); // the engine's own words, for the details
    }
    QVERIFY(otra.Ejecuta(QStringLiteral("ROLLBACK")));
    QVERIFY(!DMValores->Existe(TClave::Periodo));
    DMValores->SetNumero(TClave::Periodo, 3); // no transaction was left open
    QCOMPARE(TOtraConexion(fx->RutaBD()).Numero(TClave::Periodo), 3);
  }

  // How a file is opened, from what may be written beside it. A read-only
  // session of a logged file makes nothing beside it unless changes wait in
  // its log; a read-write one opens the plain path.
  void Apertura_data() {
    QTest::addColumn<bool>("archivo");
    QTest::addColumn<bool>("carpeta");
    QTest::addColumn<bool>("wal");
    QTest::addColumn<bool>("walConDatos");
    QTest::addColumn<bool>("bloqueados");
    QTest::addColumn<bool>("soloLectura");
    QTest::addColumn<bool>("inmutable");
    QTest::newRow("writable") << true << true << false << false << false << false << false;
    QTest::newRow("writable, logged") << true << true << true << true << false << false << false;
    QTest::newRow("read-only file") << false << true << false << false << false << true << false;
    QTest::newRow("read-only file, logged")
        << false << true << true << false << false << true << true;
    QTest::newRow("read-only file, changes in the log")
        << false << true << true << true << false << true << false;
    QTest::newRow("read-only folder") << true << false << false << false << false << true << false;
    QTest::newRow("read-only folder, logged")
        << true << false << true << false << false << true << true;
    QTest::newRow("read-only folder, changes in the log")
        << true << false << true << true << false << true << false;
    QTest::newRow("index left read-only") << true << true << true << false << true << true << true;
    QTest::newRow("index left read-only, changes in the log")
        << true << true << true << true << true << true << false;
    QTest::newRow("not logged, stale index read-only")
        << true << true << false << false << true << false << false;
  }
  void Apertura() {
    QFETCH(bool, archivo);
    QFETCH(bool, carpeta);
    QFETCH(bool, wal);
    QFETCH(bool, walConDatos);
    QFETCH(bool, bloqueados);
    QFETCH(bool, soloLectura);
    QFETCH(bool, inmutable);
    const QString ruta = QStringLiteral("/datos/notas 2026.db3");
    const TApertura a = DecideApertura(ruta, {archivo, carpeta, wal, walConDatos, bloqueados}, 700);
    QCOMPARE(a.SoloLectura, soloLectura);
    QCOMPARE(a.Inmutable, inmutable);
    QVERIFY(a.Opciones.contains(QLatin1String("QSQLITE_BUSY_TIMEOUT=700")));
    QCOMPARE(a.Opciones.contains(QLatin1String("QSQLITE_OPEN_READONLY")), soloLectura);
    QCOMPARE(a.Opciones.contains(QLatin1String("QSQLITE_OPEN_URI")), soloLectura);
    if (!soloLectura) {
      QCOMPARE(a.NombreBD, ruta);
      return;
    }
    QCOMPARE(a.NombreBD, QStringLiteral("file:///datos/notas%202026.db3?mode=ro") +
                             (inmutable ? QStringLiteral("&immutable=1") : QString()));
  }

  // A file that cannot be written, or that lies in a folder that cannot,
  // whether it keeps its changes in a log or not: it opens for reading,
  // saving says in Spanish why it cannot, and nothing is left beside it, so
  // that once it can be written again saving works.
  void SoloLectura_data() {
    QTest::addColumn<bool>("carpeta");
    QTest::addColumn<bool>("wal");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("read-only file") << false << false << "notas.db3";
    QTest::newRow("read-only folder") << true << false << "notas.db3";
    QTest::newRow("read-only file, logged") << false << true << "notas.db3";
    QTest::newRow("read-only folder, logged") << true << true << "notas.db3";
    QTest::newRow("read-only file, logged, odd name") << false << true << "año 5 ?#%20&x=1.db3";
  }
  void SoloLectura() {
    QFETCH(bool, carpeta);
    QFETCH(bool, wal);
    QFETCH(QString, nombre);
    const QString dir = fx->Carpeta() + QStringLiteral("usb");
    const QString ruta = CopiaEn(dir, nombre, wal, false);
    QCOMPARE(Archivos(dir), QStringList{nombre});
    {
      const TPermisos permisos(carpeta ? dir : ruta);
      QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(ruta));
      QVERIFY(DM->SoloLectura());
      QCOMPARE(DMValores->GetNumero(TClave::NotaMaxima), 100);
      try {
        DMValores->SetNumero(TClave::Periodo, 2);
        QFAIL("the write did not fail");
      } catch (const ErrorBD &e) {
        QCOMPARE(QString::fromUtf8(e.what()), stBDSoloLectura);
      }
      QCOMPARE(Archivos(dir), QStringList{nombre});
      QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(fx->RutaBD()));
      QCOMPARE(Archivos(dir), QStringList{nombre});
    }
    QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(ruta));
    QVERIFY(!DM->SoloLectura());
    DMValores->SetNumero(TClave::Periodo, 2);
    QCOMPARE(TOtraConexion(ruta).Numero(TClave::Periodo), 2);
  }

  // Changes of a logged file still waiting in its log: a read-only session
  // reads them, and takes away the index it needed; a folder that cannot be
  // written, where the index cannot be made, is named as the cause.
  void SoloLecturaConCambiosEnElRegistro_data() {
    QTest::addColumn<bool>("carpeta");
    QTest::newRow("read-only file") << false;
    QTest::newRow("read-only folder") << true;
  }
  void SoloLecturaConCambiosEnElRegistro() {
    QFETCH(bool, carpeta);
    if (carpeta && geteuid() == 0)
      QSKIP("the superuser writes in any folder");
    const QString dir = fx->Carpeta() + QStringLiteral("usb");
    const QString nombre = QStringLiteral("notas.db3");
    const QString ruta = CopiaEn(dir, nombre, true, true);
    const QStringList antes{nombre, nombre + QStringLiteral("-wal")};
    QCOMPARE(Archivos(dir), antes);
    const TPermisos permisos(carpeta ? dir : ruta);
    if (carpeta) {
      const QString error = Rechazo(ruta);
      QVERIFY2(!error.isEmpty(), "the file was opened");
      QVERIFY2(error.contains(stCarpetaSinEscritura.arg(dir)), qPrintable(error));
      QVERIFY2(error.contains(ruta), qPrintable(error));
    } else {
      QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(ruta));
      QVERIFY(DM->SoloLectura());
      QCOMPARE(DMValores->GetNumero(TClave::NotaMaxima), 20);
      DM->CierraBD();
    }
    QCOMPARE(Archivos(dir), antes);
  }

  // A damaged page is told as a damaged file, with the engine's words apart.
  // Once the check of the pages has answered, the file is read-only, a
  // change says it is damaged, and the teacher is told once, from the event
  // loop, what opening a damaged file says.
  void ArchivoDanado() {
    DMCurso->Insert(QStringLiteral("Primero"), 0);
    const QString ruta = fx->Carpeta() + QStringLiteral("danada.db3");
    QVERIFY(CopiaDanada(ruta));
    const QByteArray antes = Contenido(ruta);
    QObject oyente;
    QStringList avisos;
    connect(DM->AvisosRevision(), &TAvisosBD::Danada, &oyente,
            [&](const QString &aviso) { avisos << aviso; });
    QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(ruta));
    try {
      DMCurso->GetTabla();
      QFAIL("the damaged page was read");
    } catch (const ErrorBD &e) {
      QCOMPARE(QString::fromUtf8(e.what()), stBDDanada);
      QVERIFY(!e.Detalle().isEmpty()); // the engine's own words, for the details
    }
    try {
      DMValores->SetNumero(TClave::Periodo, 2);
      QFAIL("the damaged file was written to");
    } catch (const ErrorBD &e) {
      QCOMPARE(QString::fromUtf8(e.what()), stBDDanada);
    }
    QVERIFY(DM->SoloLectura());
    QVERIFY(avisos.isEmpty()); // not in the middle of the change
    QTRY_COMPARE(avisos.size(), 1);
    QCOMPARE(avisos.constFirst(), stBDDanada + QStringLiteral("\n\n") + ruta +
                                      QStringLiteral("\n\n") + stAbiertaSoloLectura);
    QCoreApplication::processEvents();
    QCOMPARE(avisos.size(), 1);
    DM->CierraBD();
    QCOMPARE(Contenido(ruta), antes);
  }

  // The pages of a file are checked on a thread once AbreBD has returned: a
  // change made meanwhile waits for the answer, nothing reaches the file
  // while the check reads it, and on a sound file the change is then made.
  void CambioEsperaLaRevision() {
    const QString ruta = fx->Carpeta() + QStringLiteral("otra.db3");
    QVERIFY(QFile::copy(fx->RutaBD(), ruta));
    const QByteArray antes = Contenido(ruta);
    QByteArray durante; // the file as the check held reads it
    QObject oyente;
    QStringList avisos;
    connect(DM->AvisosRevision(), &TAvisosBD::Danada, &oyente,
            [&](const QString &aviso) { avisos << aviso; });
    TFrenoRevision freno(*DM);
    DM->AbreBD(ruta);
    QTRY_VERIFY(freno.Pasos() > 0);
    QCOMPARE(DM->RutaBD(), ruta);
    QCOMPARE(DMValores->GetNumero(TClave::NotaMaxima), 100); // reads need not wait
    freno.SueltaTras(200, [&] { durante = Contenido(ruta); });
    DMCurso->Insert(QStringLiteral("Tercero C"), 0);
    QVERIFY(freno.Suelto()); // it returned once the check was let go
    freno.Espera();
    QCOMPARE(durante, antes);
    QVERIFY(!DM->SoloLectura());
    QCOMPARE(TOtraConexion(ruta).Texto(QStringLiteral("SELECT Nombre FROM curso")),
             QStringLiteral("Tercero C"));
    QCoreApplication::processEvents();
    QVERIFY(avisos.isEmpty());
  }

  // Another file opened, or the file closed, while the check of a damaged
  // one reads it or while its answer is on its way: the check ends first,
  // its answer never applies to the file open after it, and the teacher is
  // told nothing of it.
  void OtroArchivoDuranteLaRevision_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("opened while the check reads") << "abre";
    QTest::newRow("opened with the answer on its way") << "respondida";
    QTest::newRow("closed while the check reads") << "cierra";
  }
  void OtroArchivoDuranteLaRevision() {
    QFETCH(QString, caso);
    DMCurso->Insert(QStringLiteral("Primero"), 0);
    const QString danada = fx->Carpeta() + QStringLiteral("danada.db3");
    QVERIFY(CopiaDanada(danada));
    const QString sana = fx->Carpeta() + QStringLiteral("sana.db3");
    QVERIFY(QFile::copy(fx->RutaBD(), sana));
    QObject oyente;
    QStringList avisos;
    connect(DM->AvisosRevision(), &TAvisosBD::Danada, &oyente,
            [&](const QString &aviso) { avisos << aviso; });
    {
      TFrenoRevision freno(*DM);
      DM->AbreBD(danada);
      QTRY_VERIFY(freno.Pasos() > 0);
      freno.Quita(); // the next file's check runs freely
      if (caso == u"respondida") {
        freno.Suelta();
        // Without the event loop, the answer waits in its queue.
        QThread::msleep(300);
      } else {
        freno.SueltaTras(100);
      }
      if (caso == u"cierra")
        DM->CierraBD();
      else
        DM->AbreBD(sana);
      const int pasos = freno.Pasos();
      QTest::qWait(100);
      QCOMPARE(freno.Pasos(), pasos); // the damaged file's check has ended
    }
    DM->EsperaRevision();
    QCoreApplication::processEvents();
    QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QLatin1Char('\n'))));
    if (caso == u"cierra") {
      QVERIFY(!DM->Abierta());
      return;
    }
    QCOMPARE(DM->RutaBD(), sana);
    QVERIFY(!DM->SoloLectura());
    DMCurso->Insert(QStringLiteral("Segundo"), 1);
    QCOMPARE(DMCurso->GetTabla().size(), 2);
  }

  // A file the restore's check found sound is opened in place without
  // reading its pages again; once it has changed, they are read.
  void RevisadaNoSeRevisaDosVeces_data() {
    QTest::addColumn<bool>("cambiada");
    QTest::newRow("unchanged since its check") << false;
    QTest::newRow("changed since its check") << true;
  }
  void RevisadaNoSeRevisaDosVeces() {
    QFETCH(bool, cambiada);
    const QString ruta = fx->Carpeta() + QStringLiteral("restaurada.db3");
    QVERIFY(QFile::copy(fx->RutaBD(), ruta));
    QVERIFY(DM->RevisaBD(ruta).isEmpty());
    if (cambiada) {
      QThread::msleep(10); // a later time of its last change
      QVERIFY(TOtraConexion(ruta).Ejecuta(
          QStringLiteral("INSERT INTO curso VALUES (90, 'Noveno', 9, 'S')")));
    }
    TFrenoRevision freno(*DM);
    freno.Suelta();
    DM->AbreBD(ruta);
    DM->EsperaRevision();
    QCOMPARE(freno.Pasos() > 0, cambiada);
  }

  // The check of a file a restore unpacked: on a connection of its own,
  // every page read. A refusal names the file, a damaged one with what the
  // engine found under the details; the file open now stays open, and the
  // check leaves no connection behind and changes nothing.
  void RevisaBD_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje"); // how the refusal starts; empty: sound
    QTest::newRow("sound") << "sana"
                           << "";
    QTest::newRow("damaged page") << "danada" << stBDDanada;
    QTest::newRow("other program's database") << "ajena" << stNoEsBDTizaro;
    QTest::newRow("missing file") << "falta" << stErrorConexion;
  }
  void RevisaBD() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    DMCurso->Insert(QStringLiteral("Primero"), 0);
    const QString ruta = fx->Carpeta() + caso + QStringLiteral(".db3");
    if (caso == QLatin1String("sana")) {
      QVERIFY(QFile::copy(fx->RutaBD(), ruta));
    } else if (caso == QLatin1String("danada")) {
      QVERIFY(CopiaDanada(ruta));
    } else if (caso == QLatin1String("ajena")) {
      Escribe(ruta, QByteArray());
      QVERIFY(TOtraConexion(ruta).Ejecuta(QStringLiteral("CREATE TABLE clientes (id INTEGER)")));
    }
    const QByteArray antes = Contenido(ruta);
    const QStringList conexiones = QSqlDatabase::connectionNames();

    if (mensaje.isEmpty()) {
      QVERIFY_THROWS_NO_EXCEPTION(DM->RevisaBD(ruta));
    } else {
      try {
        DM->RevisaBD(ruta);
        QFAIL("the check passed");
      } catch (const ErrorBD &e) {
        const QString texto = QString::fromUtf8(e.what());
        QVERIFY2(texto.startsWith(mensaje), qPrintable(texto));
        QVERIFY2(texto.contains(ruta), qPrintable(texto));
        if (caso == QLatin1String("danada"))
          QVERIFY(!e.Detalle().isEmpty());
      }
    }
    QCOMPARE(QSqlDatabase::connectionNames(), conexiones);
    QCOMPARE(Contenido(ruta), antes);
    QCOMPARE(QFileInfo::exists(ruta), caso != QLatin1String("falta"));
    for (const char *sufijo : {"-wal", "-shm", "-journal"})
      QVERIFY(!QFileInfo::exists(ruta + QLatin1String(sufijo)));
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    QCOMPARE(DMCurso->GetTabla().size(), 1);
  }

  // A file another program is writing is refused as busy, with the engine's
  // words under the details, and the file open now stays open.
  void AbreBDOcupada() {
    const QString otra = fx->Carpeta() + QStringLiteral("ocupada.db3");
    QVERIFY(QFile::copy(fx->RutaBD(), otra));
    DMValores->SetTexto(TClave::Linea1, QStringLiteral("Colegio abierto"));
    TOtraConexion escritor(otra);
    QVERIFY(escritor.Ejecuta(QStringLiteral("BEGIN EXCLUSIVE")));
    try {
      DM->AbreBD(otra);
      QFAIL("the busy file was opened");
    } catch (const ErrorBD &e) {
      const QString texto = QString::fromUtf8(e.what());
      QVERIFY2(texto.startsWith(stErrorConexion), qPrintable(texto));
      QVERIFY2(texto.contains(otra), qPrintable(texto));
      QVERIFY2(texto.endsWith(stBDOcupada), qPrintable(texto));
      QVERIFY2(e.Detalle().contains(QStringLiteral("locked")), qPrintable(e.Detalle()));
    }
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    QCOMPARE(DMValores->GetTexto(TClave::Linea1), QStringLiteral("Colegio abierto"));
  }

  // Codes of our files are never given twice: a new course or student does
  // not take the code of a deleted one, with what was left filed under it.
  void LosCodigosNoSeRepiten() {
    DMCurso->Insert(QStringLiteral("Primero"), 0);
    DMCurso->Insert(QStringLiteral("Segundo"), 1);
    DMCurso->Delete(2);
    DMCurso->Insert(QStringLiteral("Tercero"), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT max(CodCurso) FROM curso")).toInt(), 3);
    TEstudiante e;
    e.Paterno = QStringLiteral("Paz");
    DMEstudiante->Insert(e);
    DMEstudiante->Insert(e);
    DMEstudiante->Delete(2);
    DMEstudiante->Insert(e);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT max(CodEstudiante) FROM estudiante")).toInt(), 3);
    DMCategoria->Insert(QStringLiteral("Salud"), 0);
    DMCategoria->Delete(1);
    DMCategoria->Insert(QStringLiteral("Conducta"), 0);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT CodCategoria FROM categoria")).toInt(), 2);
  }

  // Names sort in Spanish on the program's connection only: the schema
  // never names the collation, so other tools still read and sort the file.
  void OrdenEspanolSoloEnLaConexion() {
    DMCurso->Insert(QStringLiteral("Zeta"), 0);
    DMCurso->Insert(QStringLiteral("Ámbar"), 0);
    QCOMPARE(DMCurso->GetTabla().first().Nombre, QStringLiteral("Ámbar"));
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE ?"),
                      {QStringLiteral("%") + COLACION + QStringLiteral("%")})
                 .toInt(),
             0);
    TOtraConexion otra(fx->RutaBD());
    QVERIFY(otra.Ejecuta(QStringLiteral("SELECT * FROM curso ORDER BY Orden, Nombre")));
  }

  void FechasLeidasConIndulgencia_data() {
    QTest::addColumn<QVariant>("guardado");
    QTest::addColumn<QDate>("fecha");
    QTest::newRow("date") << QVariant(QStringLiteral("2026-03-02")) << QDate(2026, 3, 2);
    QTest::newRow("with a time") << QVariant(QStringLiteral("2026-03-02 08:15:00"))
                                 << QDate(2026, 3, 2);
    QTest::newRow("ISO with T") << QVariant(QStringLiteral("2026-03-02T08:15:00.000"))
                                << QDate(2026, 3, 2);
    QTest::newRow("empty") << QVariant(QString()) << QDate();
    QTest::newRow("NULL") << QVariant() << QDate();
    QTest::newRow("not a date") << QVariant(QStringLiteral("mañana")) << QDate();
  }
  void FechasLeidasConIndulgencia() {
    QFETCH(QVariant, guardado);
    QFETCH(QDate, fecha);
    fx->Sql(QStringLiteral("INSERT INTO historial (CodEstudiante, Fecha) VALUES (1, ?)"),
            {guardado});
    QCOMPARE(LeeFecha(fx->Dato(QStringLiteral("SELECT Fecha FROM historial"))), fecha);
    // A date is bound as 'YYYY-MM-DD', whatever the locale.
    fx->Sql(QStringLiteral("UPDATE historial SET Fecha=?"), {QDate(2026, 12, 5)});
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Fecha FROM historial")).toString(),
             QStringLiteral("2026-12-05"));
  }

  void PlantillaNoSobrescribe() {
    QVERIFY_THROWS_EXCEPTION(ErrorBD, CreaBDDesdePlantilla(fx->RutaBD()));
    QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(fx->RutaBD()));
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstDataModule)
#include "tst_datamodule.moc"
