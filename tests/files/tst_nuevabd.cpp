#include "base/recursos.h"
#include "base/utiles.h"
#include "base/utilesex.h"
#include "data/datamodule.h"
#include "data/modulos.h"
#include "data/oocurso.h"
#include "data/oovalores.h"
#include "files/comandos.h"
#include "files/nuevabd.h"
#include "support/archivos.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace {} // namespace

class TstNuevaBD : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;
  std::unique_ptr<QTemporaryDir> programa; // the folder of the executable

  QString Cdr() const { return fx->Carpeta() + QStringLiteral("tizaro.cdr"); }
  QString Paquete() const { return programa->filePath(QStringLiteral("datos.paq")); }

  // The path is captured by value because the step runs later, inside NuevaBD. The flag is
  // captured as a pointer, so the caller's variable must outlive that call.
  static TGuionModal::Paso Crea(const QString &ruta, bool *abierto = nullptr) {
    return [ruta, abierto](QDialog *d) {
      Escribe(*d, "ediArchivo", ruta);
      Pulsa(*d, "btnAceptar");
      // Read right after the click: a refused path leaves the dialog visible.
      if (abierto)
        *abierto = d->isVisible();
      return d->result();
    };
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    CreaConfig(Cdr());
    // The template archive as the build makes it.
    programa = std::make_unique<QTemporaryDir>();
    const QString plantilla = programa->filePath(QStringLiteral("Bd.bd"));
    CreaBDDesdePlantilla(plantilla);
    Comprimir(Paquete(), {plantilla});
    // With the loose database gone, the archive is the one source for the template.
    QVERIFY(QFile::remove(plantilla));
    FijaRutaPlantilla(Paquete());
  }
  void cleanup() {
    // The path set in init points into the programa folder, so it is replaced before that folder
    // goes.
    FijaRutaPlantilla(QString());
    fx.reset();
    programa.reset();
  }

  // The name is used as typed, blanks, accents and no extension: a new
  // grade book is made there and opened, a teacher's own "Bd.bd" beside it
  // is not touched, and nothing else is left in the folder.
  void CreaYAbre() {
    const QString carpeta = fx->Carpeta() + QStringLiteral("Colegio Año 2027");
    QVERIFY(QDir().mkpath(carpeta));
    Escribe(carpeta + QStringLiteral("/Bd.bd"), "mis apuntes");
    const QString ruta = carpeta + QStringLiteral("/3º de primaria");
    // A row in the old file, so that the empty course table below proves the data now comes from
    // the new one.
    DMCurso->Insert(QStringLiteral("Del archivo anterior"), 0);

    TGuionModal guion;
    guion.Luego(Crea(ruta));
    QVERIFY(NuevaBD(nullptr));

    QCOMPARE(fx->Grabadora.Textos(), QStringList{stBDAbierta});
    QCOMPARE(DM->RutaBD(), ruta);
    QVERIFY(DMCurso->GetTabla().isEmpty());
    QCOMPARE(DMValores->GetNumero(TClave::NotaMaxima), 100);
    DMCurso->Insert(QStringLiteral("Primero"), 0); // it can be written
    QCOMPARE(Contenido(carpeta + QStringLiteral("/Bd.bd")), QByteArray("mis apuntes"));
    // The complete listing, so an added extension or a leftover temporary file would show.
    QCOMPARE(Nombres(carpeta),
             (QStringList{QStringLiteral("3º de primaria"), QStringLiteral("Bd.bd")}));
    // A second TConfig reads the file from disk, so the path must have been saved and not just
    // held in memory.
    TConfig guardada(Cdr());
    guardada.LeerConfig();
    QCOMPARE(guardada.BD(), ruta);
  }

  // What cannot be made is refused before anything is written, with the
  // dialog still open and the open file still open.
  void Rechaza_data() {
    QTest::addColumn<QString>("nombre");
    QTest::newRow("empty") << "";
    QTest::newRow("existing file") << "prueba.db3";
    QTest::newRow("missing folder") << "no hay/nueva.db3";
  }
  void Rechaza() {
    QFETCH(QString, nombre);
    // An empty name stays empty; with the folder in front it would be a path and test something
    // else.
    const QString ruta = nombre.isEmpty() ? nombre : fx->Carpeta() + nombre;
    // The message carries the full path for an existing file but the folder alone for a missing
    // one: "no hay/nueva.db3" is reported as "no hay" under the fixture's folder.
    const QString esperado = nombre.isEmpty() ? stSinArchivo
                             : nombre == QLatin1String("prueba.db3")
                                 ? stArchivoYaExiste.arg(ruta)
                                 : stCarpetaNoExiste.arg(fx->Carpeta() + QStringLiteral("no hay"));
    const QStringList antes = Nombres(fx->Carpeta());
    const QByteArray bd = Contenido(fx->RutaBD());
    bool abierto = false;
    TGuionModal guion;
    guion.Luego(Crea(ruta, &abierto));
    QVERIFY(!NuevaBD(nullptr));
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{esperado});
    QCOMPARE(Nombres(fx->Carpeta()), antes);
    // In the "existing file" row the refused path is the open database itself, so its bytes are
    // compared and not just the listing.
    QCOMPARE(Contenido(fx->RutaBD()), bd);
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
  }

  // A template that is missing or is not ours: a clear message, no file
  // made, nothing left behind, the open file still open.
  void PlantillaInservible_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("missing") << "falta" << stPlantillaBDFalta;
    QTest::newRow("not an archive") << "texto" << stPlantillaBDIlegible;
    QTest::newRow("truncated archive") << "truncado" << stPlantillaBDIlegible;
    QTest::newRow("no Bd.bd inside") << "otro" << stPlantillaBDIlegible;
    QTest::newRow("Bd.bd is not a database") << "noBD" << stPlantillaBDIlegible;
  }
  void PlantillaInservible() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    // Read before the removal, as the truncated case is cut from these bytes.
    const QByteArray bueno = Contenido(Paquete());
    QFile::remove(Paquete());
    if (caso == QLatin1String("texto")) {
      Escribe(Paquete(), "no es un zip");
    } else if (caso == QLatin1String("truncado")) {
      // A zip keeps its directory at the end, so the first half has lost it.
      Escribe(Paquete(), bueno.left(bueno.size() / 2));
    } else if (caso != QLatin1String("falta")) {
      // Both remaining cases give a well-formed archive with a wrong content: another entry name,
      // or the right name over plain text.
      const QString dentro = programa->filePath(
          caso == QLatin1String("otro") ? QStringLiteral("Otra.bd") : QStringLiteral("Bd.bd"));
      Escribe(dentro, "hola");
      Comprimir(Paquete(), {dentro});
      QFile::remove(dentro);
    }
    const QString ruta = fx->Carpeta() + QStringLiteral("nueva.db3");
    const QStringList antes = Nombres(fx->Carpeta());
    bool abierto = false;
    TGuionModal guion;
    guion.Luego(Crea(ruta, &abierto));
    QVERIFY(!NuevaBD(nullptr));
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje.arg(Paquete())});
    QCOMPARE(fx->Grabadora.Mensajes.first().Tipo, mtError);
    QCOMPARE(Nombres(fx->Carpeta()), antes);
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    // Reads a setting too, since the path alone would not show that the database still answers.
    QVERIFY(!DMValores->GetTexto(TClave::Linea1).isNull());
  }

  // The operation itself never writes over a file, even one that appears
  // after the dialog checked the name.
  void CreaBDNoReemplaza() {
    const QString ruta = fx->Carpeta() + QStringLiteral("ya.db3");
    Escribe(ruta, "de la maestra");
    try {
      // Called without the dialog, whose own check would refuse the name first.
      DM->CreaBD(ruta);
      QFAIL("an existing file was accepted");
    } catch (const ErrorBD &e) {
      QCOMPARE(QString::fromUtf8(e.what()), stArchivoYaExiste.arg(ruta));
    }
    QCOMPARE(Contenido(ruta), QByteArray("de la maestra"));
  }

  // A folder that cannot be written is refused with the dialog still open and nothing made in it.
  void CarpetaSinEscritura() {
    if (geteuid() == 0)
      QSKIP("the superuser writes in any folder");
    const QString carpeta = fx->Carpeta() + QStringLiteral("solo lectura");
    QVERIFY(QDir().mkpath(carpeta));
    // Read and execute stay on, so the folder can still be entered and listed while creating a
    // file in it fails.
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner);
    bool abierto = false;
    TGuionModal guion;
    guion.Luego(Crea(carpeta + QStringLiteral("/nueva.db3"), &abierto));
    // The result is kept for later because a failed QVERIFY returns at once, which would leave the
    // folder read-only.
    const bool creada = NuevaBD(nullptr);
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!creada);
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stCarpetaNoEscribible.arg(carpeta)});
    QVERIFY(Nombres(carpeta).isEmpty());
  }

  // A name picked in the chooser gets ".db3" unless it ends with it, a
  // name with a dot of its own too; the new year's chooser is this one.
  void ExaminarAgregaLaExtension_data() {
    QTest::addColumn<QString>("elegido");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("no extension") << "nueva"
                                  << "nueva.db3";
    QTest::newRow("a dot in the name") << "1ro. A"
                                       << "1ro. A.db3";
    QTest::newRow("another extension") << "notas.2027"
                                       << "notas.2027.db3";
    QTest::newRow("its extension") << "Notas.DB3"
                                   << "Notas.DB3";
  }
  void ExaminarAgregaLaExtension() {
    QFETCH(QString, elegido);
    QFETCH(QString, esperado);
    TfrmNuevaBD dlg;
    dlg.show();
    fx->Grabadora.RespondeArchivo(fx->Carpeta() + elegido);
    Pulsa(dlg, "btnExaminar");
    QCOMPARE(Texto(dlg, "ediArchivo"), fx->Carpeta() + esperado);
    QCOMPARE(fx->Grabadora.Pedidos.first().Tipo, TTipoArchivo::Guardar);
  }

  // The new file is never the open database's journal or one of the
  // program's files, typed or picked: the reason, and nothing made. Picked,
  // the chooser opens again on it.
  void RehusaLosArchivosDelPrograma_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("elegido");
    QTest::newRow("the journal, typed") << "prueba.db3-journal" << false;
    QTest::newRow("the sample, typed") << "ejemplo.db3" << false;
    QTest::newRow("the sample, picked") << "ejemplo.db3" << true;
  }
  void RehusaLosArchivosDelPrograma() {
    QFETCH(QString, nombre);
    QFETCH(bool, elegido);
    const QString ruta = fx->Carpeta() + nombre;
    const QString mensaje = nombre.startsWith(QStringLiteral("prueba"))
                                ? stDestinoEsDeLaBD.arg(ruta, fx->RutaBD())
                                : stDestinoEsDelPrograma.arg(ruta);
    const QStringList antes = Nombres(fx->Carpeta());
    TfrmNuevaBD dlg;
    dlg.show();
    if (elegido) {
      fx->Grabadora.RespondeArchivo(ruta);
      fx->Grabadora.RespondeArchivo(QString()); // asked again: cancelled
      Pulsa(dlg, "btnExaminar");
      QCOMPARE(fx->Grabadora.Pedidos.size(), 2);
      QCOMPARE(fx->Grabadora.Pedidos.last().Ruta, ruta);
      QCOMPARE(Texto(dlg, "ediArchivo"), QString());
    } else {
      Escribe(dlg, "ediArchivo", ruta);
      Pulsa(dlg, "btnAceptar");
      QVERIFY(dlg.isVisible());
    }
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(Nombres(fx->Carpeta()), antes);
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
  }
};

TIZARO_PRUEBA_MAIN(TstNuevaBD)
#include "tst_nuevabd.moc"
