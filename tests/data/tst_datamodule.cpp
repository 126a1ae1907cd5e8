#include "data/datamodule.h"
#include "data/oovalores.h"
#include "shell/recursos.h"
#include "shell/utilesex.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

void Escribe(const QString &ruta, const QByteArray &datos) {
  QFile f(ruta);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(datos);
}

QByteArray Contenido(const QString &ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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

private:
  QString FNombre;
};

} // namespace

class TstDataModule : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

private slots:
  void init() { fx = std::make_unique<TFixture>(); }
  void cleanup() { fx.reset(); }

  void AbreBDRechazaLoQueNoEsUnaBaseDeTizaro_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("missing file") << "falta" << stErrorConexion;
    QTest::newRow("directory") << "carpeta" << stErrorConexion;
    QTest::newRow("text file") << "texto" << stNoEsBDTizaro;
    QTest::newRow("zero bytes") << "vacio" << stNoEsBDTizaro;
    QTest::newRow("truncated") << "truncado" << stNoEsBDTizaro;
    QTest::newRow("other program's database") << "ajena" << stNoEsBDTizaro;
  }
  void AbreBDRechazaLoQueNoEsUnaBaseDeTizaro() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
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

    QVERIFY(!DM->AbreBD(ruta));
    QVERIFY(!DM->Abierta());
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QVERIFY2(fx->Grabadora.Mensajes[0].Texto.startsWith(mensaje),
             qPrintable(fx->Grabadora.Mensajes[0].Texto));
    QCOMPARE(fx->Grabadora.Mensajes[0].Tipo, mtError);
    // Nothing created, nothing changed.
    QCOMPARE(QFileInfo::exists(ruta), caso != QLatin1String("falta"));
    QCOMPARE(Contenido(ruta), antes);
    // With the connection closed every statement fails with an error.
    QVERIFY_THROWS_EXCEPTION(ErrorBD, DMValores->GetNumero(QStringLiteral("PERIODOS")));
  }

  void AbreBDSinNombreAbreElEjemplo() {
    QVERIFY(QFile::copy(fx->RutaBD(), fx->Carpeta() + QStringLiteral("ejemplo.db3")));
    QVERIFY(DM->AbreBD(QString()));
    QCOMPARE(DM->RutaBD(), fx->Carpeta() + QStringLiteral("ejemplo.db3"));
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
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
            "CREATE TABLE valores (Clave, Numero, Texto)", "CREATE TABLE notas (CodAsignatura)"})
        QVERIFY(otra.Ejecuta(QString::fromLatin1(sql)));
    }
    QVERIFY(DM->AbreBD(ruta));
    DMValores->SetTexto(QStringLiteral("LINEA1"), QStringLiteral("Colegio"));
    QCOMPARE(DMValores->GetTexto(QStringLiteral("LINEA1")), QStringLiteral("Colegio"));
  }

  void UnaNotaPorEstudianteYTarea() {
    for (int i = 0; i < 2; ++i)
      fx->Sql(QStringLiteral("INSERT OR REPLACE INTO evaluacion VALUES (1, 1, %1, ?)").arg(7 + i),
              {QStringLiteral("segunda")});
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM evaluacion")).toInt(), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Nota FROM evaluacion")).toDouble(), 8.0);
  }

  void ErrorDeSentenciaLlevaElMensajeDelMotor() {
    try {
      DM->Ejecuta({QStringLiteral("DELETE FROM tabla_que_no_existe")});
      QFAIL("no error");
    } catch (const ErrorBD &e) {
      QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("tabla_que_no_existe")),
               e.what());
    }
  }

  void BaseOcupadaPorOtroPrograma() {
    TOtraConexion otra(fx->RutaBD());
    QVERIFY(otra.Ejecuta(QStringLiteral("BEGIN EXCLUSIVE")));
    QElapsedTimer reloj;
    reloj.start();
    try {
      DMValores->SetNumero(QStringLiteral("PERIODO"), 2);
      QFAIL("no error");
    } catch (const ErrorBD &e) {
      QVERIFY2(QString::fromUtf8(e.what()).startsWith(stBDOcupada), e.what());
    }
    QVERIFY(reloj.elapsed() >= 150); // it waited before giving up
    QVERIFY(otra.Ejecuta(QStringLiteral("ROLLBACK")));
    DMValores->SetNumero(QStringLiteral("PERIODO"), 2);
    QCOMPARE(DMValores->GetNumero(QStringLiteral("PERIODO")), 2);
  }

  void TransaccionSeDeshaceSiNoSeConfirma() {
    try {
      TTransaccion t(*DM);
      DMValores->SetNumero(QStringLiteral("PERIODO"), 2);
      DM->Ejecuta({QStringLiteral("INSERT INTO tabla_que_no_existe VALUES (1)")});
      t.Confirma();
    } catch (const ErrorBD &) {
    }
    QVERIFY(!DMValores->Existe(QStringLiteral("PERIODO")));
    {
      TTransaccion t(*DM);
      DMValores->SetNumero(QStringLiteral("PERIODO"), 2);
      t.Confirma();
    }
    QCOMPARE(DMValores->GetNumero(QStringLiteral("PERIODO")), 2);
  }

  void PlantillaNoSobrescribe() {
    QVERIFY_THROWS_EXCEPTION(ErrorBD, CreaBDDesdePlantilla(fx->RutaBD()));
    QVERIFY(DM->AbreBD(fx->RutaBD()));
  }
};

TIZARO_PRUEBA_MAIN(TstDataModule)
#include "tst_datamodule.moc"
