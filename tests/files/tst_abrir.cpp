/*
 * Exercises the dialog that switches the program to another database, mostly through AbrirBD as
 * the user would meet it. A step queued in a TGuionModal types the path and presses the button. It
 * must be queued before AbrirBD is called, because that call doesn't return until the dialog is
 * done. The tests then compare the returned value, the messages caught by the fixture's Grabadora,
 * the path DM has open and the one saved in the configuration file. A refused path must leave the
 * last two as they were.
 */
#include "base/recursos.h"
#include "base/utilesex.h"
#include "data/claves.h"
#include "data/datamodule.h"
#include "data/modulos.h"
#include "data/oovalores.h"
#include "files/abrir.h"
#include "files/comandos.h"
#include "shell/principal.h"
#include "support/archivos.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Runs a statement on `ruta` from a connection of its own.
bool SqlEn(const QString &ruta, const QString &sql) {
  // A name of its own, because adding a connection under a name in use would replace that one.
  const QString nombre = QUuid::createUuid().toString();
  bool hecho = false;
  {
    // The inner block ends the life of `bd` and of the query before removeDatabase, which needs
    // that no object still uses the connection.
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    bd.setDatabaseName(ruta);
    // False if either opening or the statement fails. SQLite creates a file that doesn't exist,
    // which is how the "ajena" case gets its database.
    hecho = bd.open() && QSqlQuery(bd).exec(sql);
    bd.close();
  }
  QSqlDatabase::removeDatabase(nombre);
  return hecho;
}

// Reads the file again with a new object, so the result is what was saved and not what the running
// program remembers.
QString BDGuardada(const QString &cdr) {
  TConfig config(cdr);
  config.LeerConfig();
  return config.BD();
}

} // namespace

class TstAbrir : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  QString Cdr() const { return fx->Carpeta() + QStringLiteral("tizaro.cdr"); }

  // Types `ruta` in the open dialog and presses "&Aceptar"; the dialog
  // stays open (and is cancelled) when that does not close it.
  static TGuionModal::Paso Abre(const QString &ruta) {
    // The path is captured by value, since the step runs after Abre has returned.
    return [ruta](QDialog *d) {
      Escribe(*d, "ediArchivo", ruta);
      Pulsa(*d, "btnAceptar");
      return d->result();
    };
  }

private slots:
  // CreaConfig leaves no file on disk yet. The tests of refused paths depend on this: they take a
  // missing tizaro.cdr as proof that nothing was saved.
  void init() {
    fx = std::make_unique<TFixture>();
    CreaConfig(Cdr());
  }
  void cleanup() { fx.reset(); }

  // A path typed whole, with blanks and accents: the program switches to
  // it, the main window shows it with its defaults written, and it is the
  // file the next start opens.
  void AbreOtraBaseDeDatos() {
    const QString carpeta = fx->Carpeta() + QStringLiteral("Año escolar 2027");
    QVERIFY(QDir().mkpath(carpeta));
    const QString ruta = carpeta + QStringLiteral("/mis notas ñandú.db3");
    QVERIFY(QFile::copy(fx->RutaBD(), ruta));
    // Makes the copy differ from the original, so the label checked below can only come from the
    // new file.
    QVERIFY(SqlEn(ruta, QStringLiteral("UPDATE valores SET Texto='Colegio Andes' WHERE Clave='") +
                            NombreClave(TClave::Linea1) + QLatin1Char('\'')));
    // With this row gone from the copy, finding the key after the switch proves that the defaults
    // were written to it.
    QVERIFY(SqlEn(ruta, QStringLiteral("DELETE FROM valores WHERE Clave='") +
                            NombreClave(TClave::Periodos) + QLatin1Char('\'')));

    TfrmPrincipal principal;
    frmPrincipal = &principal;
    TGuionModal guion;
    guion.Luego(Abre(ruta));
    const bool cambiada = AbrirBD(nullptr);
    // Cleared before any check: a failing QVERIFY returns at once, and the global pointer would be
    // left on a window that no longer exists.
    frmPrincipal = nullptr;

    QVERIFY(cambiada);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stBDAbierta});
    QCOMPARE(DM->RutaBD(), ruta);
    QCOMPARE(principal.findChild<QLabel *>(QStringLiteral("lblId1"))->text(),
             QStringLiteral("Colegio Andes"));
    QCOMPARE(principal.findChild<QLabel *>(QStringLiteral("lblEstado"))->text(),
             QStringLiteral("Base de datos: ") + ruta);
    QVERIFY(DMValores->Existe(TClave::Periodos));
    QCOMPARE(BDGuardada(Cdr()), ruta);
  }

  // A relative path is remembered as the absolute one.
  void GuardaLaRutaAbsoluta() {
    QVERIFY(QFile::copy(fx->RutaBD(), fx->Carpeta() + QStringLiteral("otra.db3")));
    const QString antes = QDir::currentPath();
    QDir::setCurrent(fx->Carpeta());
    TGuionModal guion;
    guion.Luego(Abre(QStringLiteral("otra.db3")));
    const bool cambiada = AbrirBD(nullptr);
    // Restored before the checks for the same reason: a failure must not leave the following tests
    // in another folder.
    QDir::setCurrent(antes);
    QVERIFY(cambiada);
    QCOMPARE(BDGuardada(Cdr()), fx->Carpeta() + QStringLiteral("otra.db3"));
  }

  void DatosValidos_data() {
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("empty") << "" << stSinArchivo;
    QTest::newRow("no such file") << "no existe.db3" << stArchivoNoEncontrado;
    QTest::newRow("missing folder") << "falta/notas.db3" << stArchivoNoEncontrado;
    QTest::newRow("a folder") << "." << stArchivoNoEncontrado;
  }
  void DatosValidos() {
    QFETCH(QString, ruta);
    QFETCH(QString, mensaje);
    // An empty path stays empty. With the folder put before it, it would name the folder itself,
    // which is the case of the "." row.
    const QString escrita = ruta.isEmpty() ? ruta : fx->Carpeta() + ruta;
    TGuionModal guion;
    bool abierto = false;
    guion.Luego([&](QDialog *d) {
      Escribe(*d, "ediArchivo", escrita);
      Pulsa(*d, "btnAceptar");
      // Noted inside the step, while the dialog is still up; once AbrirBD returns it would be
      // closed in any case. Rejected is also the result a dialog has before anyone accepts it.
      abierto = d->isVisible() && d->result() == QDialog::Rejected;
      return d->result();
    });
    QVERIFY(!AbrirBD(nullptr));
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(fx->Grabadora.Mensajes.first().Tipo, mtError);
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    QVERIFY(!QFileInfo::exists(Cdr()));
  }

  // A file that is not a grade book: said, and the teacher stays where
  // they were, with the dialog open to pick another; nothing is saved.
  void NoEsUnaBaseDeTizaro_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("text file") << "texto";
    QTest::newRow("zero bytes") << "vacio";
    QTest::newRow("another program's database") << "ajena";
    QTest::newRow("a zip archive") << "zip";
  }
  void NoEsUnaBaseDeTizaro() {
    QFETCH(QString, caso);
    const QString ruta = fx->Carpeta() + caso + QStringLiteral(".db3");
    if (caso == QLatin1String("texto"))
      Escribe(ruta, "Pérez, Ana; 3A\n");
    else if (caso == QLatin1String("vacio"))
      Escribe(ruta, QByteArray());
    else if (caso == QLatin1String("ajena"))
      QVERIFY(SqlEn(ruta, QStringLiteral("CREATE TABLE clientes (id INTEGER)")));
    else
      Escribe(ruta, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    // The content is kept to compare at the end: a refused file must not change by a single byte,
    // and the one of zero bytes must not turn into a database.
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    const QByteArray antes = archivo.readAll();
    archivo.close();
    // A mark in the database now open. Reading it back after the refusal shows that the connection
    // still works and is on the same file.
    DMValores->SetTexto(TClave::Linea2, QStringLiteral("Sigue abierta"));

    TGuionModal guion;
    bool abierto = false;
    guion.Luego([&](QDialog *d) {
      Escribe(*d, "ediArchivo", ruta);
      Pulsa(*d, "btnAceptar");
      abierto = d->isVisible();
      return d->result();
    });
    QVERIFY(!AbrirBD(nullptr));
    QVERIFY(abierto);
    // Checked before first() is called, which needs a list that isn't empty.
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    const QString texto = fx->Grabadora.Textos().first();
    QVERIFY2(texto.startsWith(stErrorAlAbrir), qPrintable(texto));
    QVERIFY2(texto.contains(ruta), qPrintable(texto));
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    QCOMPARE(DMValores->GetTexto(TClave::Linea2), QStringLiteral("Sigue abierta"));
    QVERIFY(!QFileInfo::exists(Cdr()));
    QVERIFY(archivo.open(QIODevice::ReadOnly));
    QCOMPARE(archivo.readAll(), antes);
  }

  // The dialog is shown without blocking, so it needs no script. Grabadora answers in place of the
  // file chooser, and an empty answer stands for a cancelled one.
  void Examinar() {
    TfrmAbrir dlg;
    dlg.show();
    fx->Grabadora.RespondeArchivo(fx->RutaBD());
    Pulsa(dlg, "btnExaminar");
    QCOMPARE(Texto(dlg, "ediArchivo"), fx->RutaBD());
    QVERIFY(fx->Grabadora.Pedidos.first().Filtro.contains(QStringLiteral("*.db3")));
    fx->Grabadora.RespondeArchivo(QString()); // cancelled: the path stays
    Pulsa(dlg, "btnExaminar");
    QCOMPARE(Texto(dlg, "ediArchivo"), fx->RutaBD());
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstAbrir)
#include "tst_abrir.moc"
