#include "base/recursos.h"
#include "base/reloj.h"
#include "base/utiles.h"
#include "base/utilesex.h"
#include "data/datamodule.h"
#include "data/modulos.h"
#include "data/oocurso.h"
#include "files/backup.h"
#include "files/comandos.h"
#include "support/archivos.h"
#include "support/controles.h"
#include "support/entradaszip.h"
#include "support/fixture.h"
#include "support/otroprograma.h"
#include "support/principal_prueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <unistd.h>

namespace {

// The entries of an archive as another ZIP reader sees them: name and data.
QList<QPair<QString, QByteArray>> Entradas(const QString &archivo) { return LeeZip(archivo); }

// The rows of every table of the database file, as text: what a teacher
// would find in it.
QStringList Volcado(const QString &ruta) {
  QStringList filas;
  const QString nombre = QUuid::createUuid().toString();
  {
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    bd.setDatabaseName(ruta);
    bd.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (bd.open()) {
      QStringList tablas;
      for (QSqlQuery q(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                      "ORDER BY name"),
                       bd);
           q.next();)
        tablas << q.value(0).toString();
      for (const QString &t : tablas) {
        for (QSqlQuery q(QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(t), bd);
             q.next();) {
          QStringList campos{t};
          for (int i = 0; i < q.record().count(); ++i)
            campos << q.value(i).toString();
          filas << campos.join(QLatin1Char('|'));
        }
      }
    }
    bd.close();
  }
  QSqlDatabase::removeDatabase(nombre);
  return filas;
}

// The database inside the archive, written out to `carpeta`.
QString Extraida(const QString &archivo, const QString &carpeta) {
  const auto entradas = Entradas(archivo);
  if (entradas.size() != 1)
    return QString();
  const QString ruta = carpeta + QLatin1Char('/') + entradas.first().first;
  QFile f(ruta);
  if (!f.open(QIODevice::WriteOnly))
    return QString();
  f.write(entradas.first().second);
  return ruta;
}

} // namespace

class TstBackup : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  QString Cdr() const { return fx->Carpeta() + QStringLiteral("tizaro.cdr"); }
  QString Copias() const { return fx->Carpeta() + QStringLiteral("Copias del año"); }
  QString DelDia() const { return Copias() + QStringLiteral("/Tizaro151226.bak"); }

  // Types the folder and presses "&Aceptar"; notes whether the dialog
  // stayed open and what it proposed.
  static TGuionModal::Paso Copia(const QString &carpeta, bool *abierto = nullptr,
                                 QString *propuesta = nullptr) {
    return [=](QDialog *d) {
      if (propuesta)
        *propuesta = Texto(*d, "ediCarpeta");
      Escribe(*d, "ediCarpeta", carpeta);
      Pulsa(*d, "btnAceptar");
      if (abierto)
        *abierto = d->isVisible();
      return d->result();
    };
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    CreaConfig(Cdr());
    QVERIFY(QDir().mkpath(Copias()));
    DMCurso->Insert(QStringLiteral("Cuarto «B»"), 0);
  }
  void cleanup() { fx.reset(); }

  // The day's archive, in a folder with blanks and accents typed with
  // blanks around it and no final separator: one entry named like the
  // database that holds all of it, readable by other ZIP tools. The folder
  // is proposed the next time.
  void CopiaDelDia() {
    TGuionModal guion;
    guion.Luego(Copia(QStringLiteral("  ") + Copias() + QStringLiteral("  ")));
    CopiaSeguridad(nullptr);

    QCOMPARE(fx->Grabadora.Textos(), QStringList{stBackupHecho.arg(DelDia())});
    QCOMPARE(Nombres(Copias()), QStringList{QStringLiteral("Tizaro151226.bak")});
    const auto entradas = Entradas(DelDia());
    QCOMPARE(entradas.size(), 1);
    QCOMPARE(entradas.first().first, QStringLiteral("prueba.db3"));
    QTemporaryDir fuera;
    const QString extraida = Extraida(DelDia(), fuera.path());
    QVERIFY(!Volcado(extraida).isEmpty());
    QCOMPARE(Volcado(extraida), Volcado(fx->RutaBD()));
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (!unzip.isEmpty())
      QCOMPARE(QProcess::execute(unzip, {QStringLiteral("-tqq"), DelDia()}), 0);
    // Still open and writable.
    DMCurso->Insert(QStringLiteral("Quinto"), 0);

    TConfig guardada(Cdr());
    guardada.LeerConfig();
    QCOMPARE(guardada.CarpetaBackup(), Copias());
    QString propuesta;
    fx->Grabadora.Responde(mrYes);
    guion.Luego(Copia(Copias(), nullptr, &propuesta));
    CopiaSeguridad(nullptr);
    QCOMPARE(propuesta, Copias());
  }

  void FormaNombreBackup_data() {
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("5 March 2024") << QDate(2024, 3, 5) << "Tizaro050324.bak";
    QTest::newRow("31 December 2009") << QDate(2009, 12, 31) << "Tizaro311209.bak";
  }
  void FormaNombreBackup() {
    QFETCH(QDate, dia);
    QFETCH(QString, nombre);
    FijaReloj(QDateTime(dia, QTime(23, 59)));
    TfrmBackup dlg;
    QCOMPARE(dlg.FormaNombreBackup(), nombre);
  }

  // Another day, another archive beside the first; the same day again asks
  // before replacing, and No keeps the first.
  void MismoDiaYOtroDia() {
    TGuionModal guion;
    guion.Luego(Copia(Copias()));
    CopiaSeguridad(nullptr);
    QTemporaryDir antes;
    const QStringList primera = Volcado(Extraida(DelDia(), antes.path()));

    DMCurso->Insert(QStringLiteral("Sexto"), 0);
    fx->Grabadora.Limpia();
    bool abierto = false;
    guion.Luego(Copia(Copias(), &abierto));
    CopiaSeguridad(nullptr); // unscripted question: No
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos(),
             (QStringList{stBackupExiste + QStringLiteral("\n\r") + stBackupSobreescribir,
                          stSinArchivoBackup}));
    QCOMPARE(fx->Grabadora.Mensajes.first().Tipo, mtConfirmation);

    fx->Grabadora.Limpia();
    fx->Grabadora.Responde(mrYes);
    guion.Luego(Copia(Copias()));
    CopiaSeguridad(nullptr);
    QCOMPARE(fx->Grabadora.Textos().last(), stBackupHecho.arg(DelDia()));
    QTemporaryDir fuera;
    const QStringList segunda = Volcado(Extraida(DelDia(), fuera.path()));
    QVERIFY(segunda.join(QLatin1Char('\n')).contains(QStringLiteral("Sexto")));
    QVERIFY(segunda != primera);

    FijaReloj(QDateTime(QDate(2026, 12, 16), QTime(8, 0)));
    guion.Luego(Copia(Copias()));
    CopiaSeguridad(nullptr);
    QCOMPARE(Nombres(Copias()),
             (QStringList{QStringLiteral("Tizaro151226.bak"), QStringLiteral("Tizaro161226.bak")}));
  }

  // The day's archive there is another database's copy: the question says
  // so.
  void ElArchivoEsDeOtraBase() {
    const QString otra = fx->Carpeta() + QStringLiteral("ejemplo.db3");
    QVERIFY(QFile::copy(fx->RutaBD(), otra));
    Comprimir(DelDia(), {otra});
    TGuionModal guion;
    guion.Luego(Copia(Copias()));
    CopiaSeguridad(nullptr);
    QCOMPARE(fx->Grabadora.Textos().first(), stBackupExiste + QLatin1Char(' ') +
                                                 stBackupDeOtraBD.arg("ejemplo.db3") +
                                                 QStringLiteral("\n\r") + stBackupSobreescribir);
    QCOMPARE(Entradas(DelDia()).first().first, QStringLiteral("ejemplo.db3"));
  }

  void DatosValidos_data() {
    QTest::addColumn<QString>("carpeta");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("missing folder") << "no existe";
  }
  void DatosValidos() {
    QFETCH(QString, carpeta);
    const QString escrita = carpeta.trimmed().isEmpty() ? carpeta : fx->Carpeta() + carpeta;
    bool abierto = false;
    TGuionModal guion;
    guion.Luego(Copia(escrita, &abierto));
    CopiaSeguridad(nullptr);
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList{carpeta.trimmed().isEmpty() ? stSinArchivoBackup
                                                     : stCarpetaNoExiste.arg(escrita)});
    QVERIFY(!QFileInfo::exists(fx->Carpeta() + QStringLiteral("no existe")));
  }

  // A file whose changes wait in its log, with another program reading
  // it: the archive holds what was committed.
  void ConCambiosEnElRegistro() {
    fx->Sql(QStringLiteral("PRAGMA journal_mode=WAL"));
    fx->Sql(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    DMCurso->Insert(QStringLiteral("Solo en el registro"), 0);
    QVERIFY(QFileInfo(fx->RutaBD() + QStringLiteral("-wal")).size() > 0);
    TOtroPrograma otro(fx->RutaBD());
    QVERIFY(otro.Lee());
    TGuionModal guion;
    guion.Luego(Copia(Copias()));
    CopiaSeguridad(nullptr);
    QTemporaryDir fuera;
    const QStringList copia = Volcado(Extraida(DelDia(), fuera.path()));
    QVERIFY(copia.join(QLatin1Char('\n')).contains(QStringLiteral("Solo en el registro")));
    otro.Suelta();
  }

  // Writing fails where the day's archive should go: a clear error that
  // says why, the database still open, nothing half-written left anywhere.
  void FallaAlEscribir() {
    QVERIFY(QDir().mkpath(DelDia())); // a folder holds the name
    fx->Grabadora.Responde(mrYes);
    bool abierto = false;
    TGuionModal guion;
    guion.Luego(Copia(Copias(), &abierto));
    CopiaSeguridad(nullptr);
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Mensajes.size(), 2);
    QCOMPARE(fx->Grabadora.Mensajes.last().Tipo, mtError);
    QCOMPARE(fx->Grabadora.Textos().last(),
             stBackupFallo.arg(DelDia()) + QStringLiteral("\n\n") + stRutaEsCarpeta);
    QCOMPARE(Nombres(Copias()), QStringList{QStringLiteral("Tizaro151226.bak")});
    QVERIFY(QFileInfo(DelDia()).isDir());
    DMCurso->Insert(QStringLiteral("Sigue abierta"), 0);
  }

  void CarpetaSinEscritura() {
    if (geteuid() == 0)
      QSKIP("the superuser writes in any folder");
    QFile::setPermissions(Copias(), QFile::ReadOwner | QFile::ExeOwner);
    bool abierto = false;
    TGuionModal guion;
    guion.Luego(Copia(Copias(), &abierto));
    CopiaSeguridad(nullptr);
    QFile::setPermissions(Copias(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stCarpetaNoEscribible.arg(Copias())});
    QVERIFY(Nombres(Copias()).isEmpty());
  }

  // A folder that is no place for files (the kernel's /proc, which shows
  // no free space) says so, not that the disk is full; the backup over
  // the open database is refused with the reason.
  void CarpetaQueNoEsDeUnDisco_data() {
    QTest::addColumn<QString>("carpeta");
    QTest::addColumn<QString>("nombre"); // the day's backup takes it
    QTest::newRow("/proc") << "/proc"
                           << "";
    QTest::newRow("the database's own name") << ""
                                             << "Tizaro151226.bak";
  }
  void CarpetaQueNoEsDeUnDisco() {
    QFETCH(QString, carpeta);
    QFETCH(QString, nombre);
    if (carpeta.isEmpty()) {
      // A teacher's file that has the day's backup name, open.
      carpeta = Copias();
      const QString bd = carpeta + QLatin1Char('/') + nombre;
      QVERIFY(QFile::copy(fx->RutaBD(), bd));
      DM->AbreBD(bd);
    } else if (!QFileInfo(carpeta).isDir()) {
      QSKIP("no such folder here");
    }
    const QByteArray huella = Huella(DM->RutaBD());
    bool abierto = false;
    TGuionModal guion;
    guion.Luego(Copia(carpeta, &abierto));
    CopiaSeguridad(nullptr);
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList{nombre.isEmpty() ? stCarpetaSinArchivos.arg(carpeta)
                                          : stDestinoEsLaBD.arg(DM->RutaBD())});
    QCOMPARE(Huella(DM->RutaBD()), huella);
  }

  // What the restore would refuse (here: a file that would expand beyond
  // its limit from so small an archive) is never written as a backup.
  void NadaQueLaRestauracionRechace() {
    fx->Sql(QStringLiteral("CREATE TABLE relleno (x BLOB)"));
    fx->Sql(QStringLiteral("INSERT INTO relleno VALUES (zeroblob(80 * 1024 * 1024))"));
    TGuionModal guion;
    guion.Luego(Copia(Copias()));
    CopiaSeguridad(nullptr);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stBackupFallo.arg(DelDia())});
    QVERIFY(fx->Grabadora.Mensajes.first().Detalle.contains(QStringLiteral("desmedida")));
    QVERIFY(Nombres(Copias()).isEmpty());
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstBackup)
#include "tst_backup.moc"
