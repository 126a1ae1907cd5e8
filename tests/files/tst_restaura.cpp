#include "base/recursos.h"
#include "base/utiles.h"
#include "base/utilesex.h"
#include "data/copiaseguridad.h"
#include "data/datamodule.h"
#include "data/modulos.h"
#include "data/oocurso.h"
#include "files/comandos.h"
#include "files/restaura.h"
#include "support/archivos.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/otroprograma.h"
#include "support/principal_prueba.h"
#include "support/vigia.h"
#include "support/zipcrudo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include <unistd.h>

namespace {

// An archive as another program would write it: these entries, names as
// given (any name, "../" included).
void Archivo(const QString &ruta, const QList<QPair<QString, QByteArray>> &entradas) {
  EscribeZip(ruta, entradas);
}

} // namespace

class TstRestaura : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  QString Cdr() const { return fx->Carpeta() + QStringLiteral("tizaro.cdr"); }
  QString Copias() const { return fx->Carpeta() + QStringLiteral("Copias de año"); }
  QString Zip() const { return Copias() + QStringLiteral("/Tizaro151226.bak"); }

  QStringList Cursos() {
    QStringList nombres;
    for (const TItemLista &c : DMCurso->GetTabla())
      nombres << c.Nombre;
    return nombres;
  }

  // Types the archive and presses "&Aceptar"; notes whether the dialog
  // stayed open.
  static TGuionModal::Paso Restaura(const QString &zip, bool *abierto = nullptr) {
    return [=](QDialog *d) {
      Escribe(*d, "ediArchivo", zip);
      Pulsa(*d, "btnAceptar");
      if (abierto)
        *abierto = d->isVisible();
      return d->result();
    };
  }

  // The restore failed and left everything as it was: the database open
  // with its data, no kept copy, nothing unpacked left in the folder.
  void SinCambios(const QByteArray &antes, const QStringList &nombres) {
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    QVERIFY(DM->Abierta());
    QCOMPARE(Cursos(), QStringList{QStringLiteral("Actual")});
    DM->CierraBD();
    QCOMPARE(Contenido(fx->RutaBD()), antes);
    QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(fx->RutaBD()));
    QCOMPARE(Nombres(fx->Carpeta()), nombres);
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    CreaConfig(Cdr());
    QVERIFY(QDir().mkpath(Copias()));
  }
  void cleanup() { fx.reset(); }

  // The archive's database takes the open file's place byte for byte, the
  // file replaced is kept as "prueba.db3.bak" and named, and the program
  // goes on with the restored data.
  void RestauraLaCopia() {
    DMCurso->Insert(QStringLiteral("Copiado"), 0);
    EscribeBackup(Zip(), QStringLiteral("prueba.db3"));
    DMCurso->Insert(QStringLiteral("Después"), 0);
    QTemporaryDir fuera;
    Descomprimir(Zip(), fuera.path());
    const QByteArray esperado = Contenido(fuera.filePath(QStringLiteral("prueba.db3")));

    TGuionModal guion;
    guion.Luego(Restaura(QStringLiteral(" ") + Zip() + QStringLiteral(" ")));
    QVERIFY(RestauraCopia(nullptr));

    const QString guardada = fx->RutaBD() + QStringLiteral(".bak");
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList{QString(stRenombrado).replace(QStringLiteral("%s"), guardada)});
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    QCOMPARE(Cursos(), QStringList{QStringLiteral("Copiado")});
    DM->CierraBD();
    QCOMPARE(Contenido(fx->RutaBD()), esperado);
    QCOMPARE(Nombres(fx->Carpeta()),
             (QStringList{QStringLiteral("Copias de año"), QStringLiteral("prueba.db3"),
                          QStringLiteral("prueba.db3.bak"), QStringLiteral("tizaro.cdr")}));
    QVERIFY_THROWS_NO_EXCEPTION(DM->AbreBD(guardada));
    QCOMPARE(Cursos(), (QStringList{QStringLiteral("Copiado"), QStringLiteral("Después")}));
  }

  // Whenever the program stops during a restore, a file answers to the
  // database's name: the original keeps it while it also takes the kept
  // name (a link), and one rename puts the restored file over it. The
  // name is never removed or moved away, not even for an instant.
  void ElNombreNuncaFalta() {
    DMCurso->Insert(QStringLiteral("Copiado"), 0);
    EscribeBackup(Zip(), QStringLiteral("prueba.db3"));
    TVigia vigia(fx->Carpeta());
    QVERIFY(vigia.Activo());
    QCOMPARE(RestauraBackup(Zip()), fx->RutaBD() + QStringLiteral(".bak"));
    QCOMPARE(vigia.Sucesos(QStringLiteral("prueba.db3")), QStringList{QStringLiteral("llega")});
    QCOMPARE(vigia.Sucesos(QStringLiteral("prueba.db3.bak")),
             QStringList{QStringLiteral("creado")});
    QCOMPARE(Cursos(), QStringList{QStringLiteral("Copiado")});
  }

  // A backup of another database file, whose namesake lives in the same
  // folder: the teacher is told and asked. On Yes the open file gets its
  // data and the namesake is not touched; on No everything stays as it was.
  void CopiaDeOtroArchivo_data() {
    QTest::addColumn<int>("respuesta");
    QTest::newRow("Yes") << int(mrYes);
    QTest::newRow("No") << int(mrNo);
  }
  void CopiaDeOtroArchivo() {
    QFETCH(int, respuesta);
    const QString ejemplo = fx->Carpeta() + QStringLiteral("ejemplo.db3");
    QVERIFY(QFile::copy(fx->RutaBD(), ejemplo));
    const QByteArray vivo = Contenido(ejemplo);
    DMCurso->Insert(QStringLiteral("Del ejemplo"), 0);
    EscribeBackup(Zip(), QStringLiteral("ejemplo.db3"));
    DMCurso->Update(1, QStringLiteral("Actual"), 0);
    const QByteArray bd = Contenido(fx->RutaBD());
    const QStringList nombres = Nombres(fx->Carpeta());

    fx->Grabadora.Responde(quint16(respuesta));
    bool abierto = false;
    TGuionModal guion;
    guion.Luego(Restaura(Zip(), &abierto));
    QCOMPARE(RestauraCopia(nullptr), respuesta == mrYes);
    QCOMPARE(fx->Grabadora.Textos().first(), stBackupDeOtraBD.arg(QStringLiteral("ejemplo.db3")) +
                                                 QLatin1Char(' ') +
                                                 stRestaurarOtraBD.arg(fx->RutaBD()));
    QCOMPARE(fx->Grabadora.Mensajes.first().Tipo, mtConfirmation);
    QCOMPARE(fx->Grabadora.Mensajes.first().Botones, mbYes | mbNo);
    QCOMPARE(Contenido(ejemplo), vivo);
    if (respuesta == mrYes) {
      QCOMPARE(fx->Grabadora.Textos().size(), 2); // and where the open file went
      QCOMPARE(Cursos(), QStringList{QStringLiteral("Del ejemplo")});
      return;
    }
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos().size(), 1);
    SinCambios(bd, nombres);
  }

  // Kept copies of earlier restores stay: the new one is ".bak.1", then
  // ".bak.2", and the message names it.
  void GuardaSinReemplazar() {
    EscribeBackup(Zip(), QStringLiteral("prueba.db3"));
    Escribe(fx->RutaBD() + QStringLiteral(".bak"), "restaurada antes");
    for (const char *sufijo : {".bak.1", ".bak.2"}) {
      fx->Grabadora.Limpia();
      TGuionModal guion;
      guion.Luego(Restaura(Zip()));
      QVERIFY(RestauraCopia(nullptr));
      QCOMPARE(fx->Grabadora.Textos().first(),
               QString(stRenombrado)
                   .replace(QStringLiteral("%s"), fx->RutaBD() + QLatin1String(sufijo)));
    }
    QCOMPARE(Contenido(fx->RutaBD() + QStringLiteral(".bak")), QByteArray("restaurada antes"));
    QVERIFY(QFileInfo::exists(fx->RutaBD() + QStringLiteral(".bak.2")));
  }

  // Archives the restore does not take: a clear error, and nothing changed.
  // A database that fails its check says why under the details.
  void RechazaElArchivo_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("detalle"); // how the details start; empty: none
    const QString zip = QStringLiteral("%ZIP%");
    QTest::newRow("not an archive") << "texto"
                                    << ""
                                    << "";
    QTest::newRow("truncated archive") << "truncado"
                                       << ""
                                       << "";
    QTest::newRow("another program's archive")
        << "ajeno" << stCopiaDanada.arg(zip) << stNoEsBDTizaro;
    QTest::newRow("two entries") << "dos"
                                 << stCopiaNoEsDeTizaro.arg(zip, stCopiaVariasEntradas.arg(2))
                                 << "";
    QTest::newRow("no entries") << "vacio" << stCopiaNoEsDeTizaro.arg(zip, stCopiaSinBD) << "";
    QTest::newRow("zip slip") << "fuga"
                              << ""
                              << "";
    QTest::newRow("damaged database") << "danada" << stCopiaDanada.arg(zip) << stBDDanada;
    QTest::newRow("another program's database")
        << "otra" << stCopiaDanada.arg(zip) << stNoEsBDTizaro;
  }
  void RechazaElArchivo() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    QFETCH(QString, detalle);
    DMCurso->Insert(QStringLiteral("Actual"), 0);
    const QByteArray bd = Contenido(fx->RutaBD());
    QTemporaryDir otra;
    const QString copia = otra.filePath(QStringLiteral("prueba.db3"));
    QVERIFY(QFile::copy(fx->RutaBD(), copia));
    if (caso == QLatin1String("texto")) {
      Escribe(Zip(), "Lista de alumnos");
    } else if (caso == QLatin1String("truncado")) {
      Comprimir(Zip(), {copia});
      const QByteArray entero = Contenido(Zip());
      Escribe(Zip(), entero.left(entero.size() - 30));
    } else if (caso == QLatin1String("ajeno")) {
      Archivo(Zip(), {{QStringLiteral("notas.txt"), "Pérez 7\n"}});
    } else if (caso == QLatin1String("dos")) {
      Archivo(Zip(), {{QStringLiteral("prueba.db3"), bd}, {QStringLiteral("otra.db3"), bd}});
    } else if (caso == QLatin1String("vacio")) {
      Archivo(Zip(), {});
    } else if (caso == QLatin1String("fuga")) {
      Archivo(Zip(), {{QStringLiteral("../prueba.db3"), bd}});
    } else if (caso == QLatin1String("danada")) {
      // Cut short, and the second page (a table's) overwritten: the last
      // kilobyte alone may be unused space in a small file.
      QByteArray danada = bd.left(bd.size() - 1024);
      danada.replace(4096, 512, QByteArray(512, '\xff'));
      Archivo(Zip(), {{QStringLiteral("prueba.db3"), danada}});
    } else {
      TOtroPrograma ajena(otra.filePath(QStringLiteral("clientes.db3")));
      QVERIFY(ajena.Ejecuta(QStringLiteral("CREATE TABLE clientes (id INTEGER)")));
      Comprimir(Zip(), {otra.filePath(QStringLiteral("clientes.db3"))});
    }
    const QStringList nombres = Nombres(fx->Carpeta());
    const QStringList copias = Nombres(Copias());

    bool abierto = false;
    TGuionModal guion;
    guion.Luego(Restaura(Zip(), &abierto));
    QVERIFY(!RestauraCopia(nullptr));
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    QCOMPARE(fx->Grabadora.Mensajes.first().Tipo, mtError);
    const QString texto = fx->Grabadora.Textos().first();
    if (mensaje.isEmpty())
      QVERIFY2(texto.endsWith(stRestauraFallo), qPrintable(texto));
    else
      QCOMPARE(texto, QString(mensaje).replace(QStringLiteral("%ZIP%"), Zip()));
    const QString detalles = fx->Grabadora.Mensajes.first().Detalle;
    if (detalle.isEmpty()) {
      QCOMPARE(detalles, QString());
    } else {
      QVERIFY2(detalles.startsWith(detalle), qPrintable(detalles));
      // The file unpacked for the check, which is gone by now.
      QVERIFY2(detalles.contains(QStringLiteral(".tizaro-restaura-")), qPrintable(detalles));
    }
    SinCambios(bd, nombres);
    QCOMPARE(Nombres(Copias()), copias);
  }

  // Another program still has the file open, with its log beside it: the
  // restore refuses rather than have the log read into the restored file.
  void OtroProgramaLaTieneAbierta() {
    DMCurso->Insert(QStringLiteral("Actual"), 0);
    EscribeBackup(Zip(), QStringLiteral("prueba.db3"));
    fx->Sql(QStringLiteral("PRAGMA journal_mode=WAL"));
    TOtroPrograma otro(fx->RutaBD());
    QVERIFY(otro.Lee());
    bool abierto = false;
    TGuionModal guion;
    guion.Luego(Restaura(Zip(), &abierto));
    QVERIFY(!RestauraCopia(nullptr));
    otro.Suelta();
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos().size(), 1);
    QVERIFY2(fx->Grabadora.Textos().first().startsWith(stBDEnUso.left(40)),
             qPrintable(fx->Grabadora.Textos().first()));
    QVERIFY(fx->Grabadora.Textos().first().contains(QStringLiteral("prueba.db3-wal")));
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    QCOMPARE(Cursos(), QStringList{QStringLiteral("Actual")});
    QVERIFY(!QFileInfo::exists(fx->RutaBD() + QStringLiteral(".bak")));
  }

  // Nothing can be unpacked beside the database: said, and nothing changed.
  void CarpetaSinEscritura() {
    if (geteuid() == 0)
      QSKIP("the superuser writes in any folder");
    DMCurso->Insert(QStringLiteral("Actual"), 0);
    EscribeBackup(Zip(), QStringLiteral("prueba.db3"));
    const QByteArray bd = Contenido(fx->RutaBD());
    const QStringList nombres = Nombres(fx->Carpeta());
    QFile::setPermissions(fx->Carpeta(), QFile::ReadOwner | QFile::ExeOwner);
    TGuionModal guion;
    guion.Luego(Restaura(Zip()));
    const bool restaurada = RestauraCopia(nullptr);
    QFile::setPermissions(fx->Carpeta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!restaurada);
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList{stCarpetaNoEscribible.arg(QFileInfo(fx->RutaBD()).absolutePath())});
    SinCambios(bd, nombres);
  }

  // A database in log mode, backed up and restored: what was committed
  // comes back, and no log of the old file is read into the new one.
  void IdaYVueltaConRegistro() {
    fx->Sql(QStringLiteral("PRAGMA journal_mode=WAL"));
    fx->Sql(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    DMCurso->Insert(QStringLiteral("En el registro"), 0);
    EscribeBackup(Zip(), QStringLiteral("prueba.db3"));
    DMCurso->Insert(QStringLiteral("Después de la copia"), 0);
    TGuionModal guion;
    guion.Luego(Restaura(Zip()));
    QVERIFY(RestauraCopia(nullptr));
    QCOMPARE(Cursos(), QStringList{QStringLiteral("En el registro")});
  }

  // The archives of the backup folder, newest first by the day in their
  // name; picking one fills the path.
  void ListaLasCopias() {
    for (const char *nombre :
         {"Tizaro010126.bak", "Tizaro151226.bak", "tizaro311225.bak", "Tizaro020226.bak"})
      Escribe(Copias() + QLatin1Char('/') + QLatin1String(nombre), "x");
    Escribe(Copias() + QStringLiteral("/notas.txt"), "x");
    Config->SetCarpetaBackup(Copias());
    TfrmRestaura dlg;
    dlg.show();
    auto *lista = Control<QListWidget>(dlg, "lstCopias");
    QStringList vistos;
    for (int i = 0; i < lista->count(); ++i)
      vistos << lista->item(i)->text();
    QCOMPARE(vistos,
             (QStringList{QStringLiteral("Tizaro151226.bak"), QStringLiteral("Tizaro020226.bak"),
                          QStringLiteral("Tizaro010126.bak"), QStringLiteral("tizaro311225.bak")}));
    lista->setCurrentRow(1);
    QCOMPARE(Texto(dlg, "ediArchivo"), Copias() + QStringLiteral("/Tizaro020226.bak"));
    fx->Grabadora.RespondeArchivo(QString());
    Pulsa(dlg, "btnExaminar");
    QCOMPARE(fx->Grabadora.Pedidos.first().Ruta, Copias() + QStringLiteral("/Tizaro020226.bak"));
  }

  // The tip of a listed archive is its whole path, as written, even when a
  // folder's name looks like markup.
  void ListaMuestraLaRutaTalCual() {
    const QString carpeta = fx->Carpeta() + QStringLiteral("<i>copias</i> & más");
    QVERIFY(QDir().mkpath(carpeta));
    Escribe(carpeta + QStringLiteral("/Tizaro151226.bak"), "x");
    Config->SetCarpetaBackup(carpeta);
    TfrmRestaura dlg;
    dlg.show();
    QTextDocument tip;
    tip.setHtml(Control<QListWidget>(dlg, "lstCopias")->item(0)->toolTip());
    QCOMPARE(tip.toPlainText(), carpeta + QStringLiteral("/Tizaro151226.bak"));
  }

  void DatosValidos_data() {
    QTest::addColumn<QString>("ruta");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "  ";
    QTest::newRow("missing") << "no existe.bak";
  }
  void DatosValidos() {
    QFETCH(QString, ruta);
    const QString escrita = ruta.trimmed().isEmpty() ? ruta : fx->Carpeta() + ruta;
    bool abierto = false;
    TGuionModal guion;
    guion.Luego(Restaura(escrita, &abierto));
    QVERIFY(!RestauraCopia(nullptr));
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos(),
             QStringList{ruta.trimmed().isEmpty() ? stSinArchivoBackup : stArchivoNoEncontrado});
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstRestaura)
#include "tst_restaura.moc"
