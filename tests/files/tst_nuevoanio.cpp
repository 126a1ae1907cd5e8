#include "base/recursos.h"
#include "base/utiles.h"
#include "base/utilesex.h"
#include "data/anioescolar.h"
#include "data/claves.h"
#include "data/datamodule.h"
#include "data/modulos.h"
#include "data/oonivel.h"
#include "data/oonotafinal.h"
#include "data/oorecuperacion.h"
#include "data/ootipo.h"
#include "data/oovalores.h"
#include "files/comandos.h"
#include "files/nuevoanio.h"
#include "support/archivos.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTableWidget>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// What the structure tables of the open file hold; quote() tells a NULL
// from an empty text and a number from a text.
QStringList Estructura(TFixture &fx) {
  // Each row starts with its table's name and the order is by code, so three tables compare as one
  // list. The codes are part of the rows, so the new file has to keep them.
  return fx.Filas(QStringLiteral("SELECT 'curso', CodCurso, quote(Nombre), quote(Orden), "
                                 "quote(Activo) FROM curso ORDER BY CodCurso")) +
         fx.Filas(QStringLiteral("SELECT 'asignatura', CodAsignatura, quote(CodCurso), "
                                 "quote(Nombre), quote(Orden), quote(Activo) FROM asignatura "
                                 "ORDER BY CodAsignatura")) +
         fx.Filas(QStringLiteral("SELECT 'categoria', CodCategoria, quote(Nombre), quote(Orden) "
                                 "FROM categoria ORDER BY CodCategoria"));
}

// The settings rows of the open file but the two a new year changes.
QStringList Valores(TFixture &fx) {
  // Apart from the two excluded keys, a row that is missing, added or changed makes the lists
  // differ.
  return fx.Filas(QStringLiteral("SELECT Clave, quote(Numero), quote(Texto) FROM valores "
                                 "WHERE Clave NOT IN ('%1', '%2') ORDER BY Clave")
                      .arg(NombreClave(TClave::Gestion), NombreClave(TClave::Periodo)));
}

// Every active student as stored, but for the course.
QMap<QString, QString> Estudiantes(TFixture &fx) {
  // Keyed by code, so each student who moved on can be matched although others stayed behind. Rows
  // are read whatever their Activo holds, and the course is left out because it may change.
  QMap<QString, QString> filas;
  // Columns come joined by "|", so the first section is the code: the row that begins
  // "100|'Pérez'|NULL" is stored under "100".
  for (const QString &fila : fx.Filas(QStringLiteral(
           "SELECT CodEstudiante, quote(Paterno), quote(Materno), quote(Nombres), "
           "quote(Identificacion), quote(Genero), quote(Activo) FROM estudiante ORDER BY 1")))
    filas.insert(fila.section(QLatin1Char('|'), 0, 0), fila);
  return filas;
}

// Works the dialog: students on or off, the course mappings given as
// "this year's course=new year's course", then Aceptar. Notes the name
// proposed and whether the dialog stayed open.
TGuionModal::Paso Acepta(bool pasar, const QStringList &cambios, const QString &ruta = QString(),
                         QString *propuesto = nullptr, bool *abierto = nullptr) {
  // Everything is captured by copy because the step runs later, inside the command. The two
  // pointers are copied as pointers, so what they point to must still exist then.
  return [=](QDialog *d) {
    // Noted before a given path is typed over it.
    if (propuesto)
      *propuesto = Texto(*d, "ediArchivo");
    if (!ruta.isEmpty())
      Escribe(*d, "ediArchivo", ruta);
    Control<QCheckBox>(*d, "chkEstudiantes")->setChecked(pasar);
    auto *grd = Control<QTableWidget>(*d, "grdCursos");
    for (const QString &cambio : cambios) {
      // "Segundo A=(no pasar)" gives de "Segundo A" and a "(no pasar)", which is the combo entry
      // that leaves a course out.
      const QString de = cambio.section(QLatin1Char('='), 0, 0);
      const QString a = cambio.section(QLatin1Char('='), 1);
      // Column 0 shows this year's course and column 1 holds the combo for the new one. Courses
      // not named in cambios keep the dialog's own choice.
      for (int r = 0; r < grd->rowCount(); ++r) {
        if (grd->item(r, 0)->text() != de)
          continue;
        auto *combo = qobject_cast<QComboBox *>(grd->cellWidget(r, 1));
        // findText gives -1 for a missing entry, and setting that index would quietly clear the
        // combo, so the run stops here instead.
        if (combo->findText(a) < 0)
          qFatal("No course %s to pick", qPrintable(a));
        combo->setCurrentIndex(combo->findText(a));
      }
    }
    Pulsa(*d, "btnAceptar");
    if (abierto)
      *abierto = d->isVisible();
    return d->result();
  };
}

} // namespace

class TstNuevoAnio : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;
  std::unique_ptr<QTemporaryDir> programa; // the folder of the executable

  QString Cdr() const { return fx->Carpeta() + QStringLiteral("tizaro.cdr"); }

  // The template archive as the build makes it, with the scripts given run
  // on its database.
  void Plantilla(const QStringList &extra = {}) {
    const QString paquete = programa->filePath(QStringLiteral("datos.paq"));
    const QString bd = programa->filePath(QStringLiteral("Bd.bd"));
    // Lets a test call this again after init and get a new archive in place of the first.
    QFile::remove(paquete);
    CreaBDDesdePlantilla(bd, extra);
    Comprimir(paquete, {bd});
    QFile::remove(bd);
    FijaRutaPlantilla(paquete);
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    CreaConfig(Cdr());
    programa = std::make_unique<QTemporaryDir>();
    Plantilla();
    // A year's work: courses (one inactive), subjects and categories with
    // NULL texts, students active and not, a task, a grade, an observation.
    const QString curso = QStringLiteral("INSERT INTO curso (CodCurso, Nombre, Orden, Activo) "
                                         "VALUES (?, ?, ?, ?)");
    fx->Sql(curso, {1, QStringLiteral("Primero A"), 1, QStringLiteral("S")});
    fx->Sql(curso, {2, QStringLiteral("Segundo A"), 2, QStringLiteral("S")});
    fx->Sql(curso, {7, QStringLiteral("Tercero"), 3, QStringLiteral("N")});
    const QString asignatura = QStringLiteral("INSERT INTO asignatura (CodAsignatura, CodCurso, "
                                              "Nombre, Orden, Activo) VALUES (?, ?, ?, ?, ?)");
    fx->Sql(asignatura, {10, 1, QStringLiteral("Lenguaje"), 1, QStringLiteral("S")});
    fx->Sql(asignatura, {11, 2, QStringLiteral("Matemática"), 1, QStringLiteral("N")});
    fx->Sql(QStringLiteral("INSERT INTO asignatura (CodAsignatura, CodCurso, Nombre, Orden, "
                           "Activo) VALUES (12, 7, NULL, 2, NULL)"));
    fx->Sql(QStringLiteral("INSERT INTO categoria (CodCategoria, Nombre, Orden) VALUES (?, ?, ?)"),
            {5, QStringLiteral("Conducta"), 1});
    fx->Sql(QStringLiteral("INSERT INTO categoria (CodCategoria, Nombre, Orden) VALUES (6, NULL, "
                           "2)"));
    // NULLs written as such: a bound empty text is stored as an empty text.
    const QString estudiante =
        QStringLiteral("INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, "
                       "Identificacion, Genero, Activo, CodCurso) VALUES ");
    fx->Sql(estudiante + QStringLiteral("(100, 'Pérez', NULL, 'Ana', 'A-1', 'F', 'S', 1)"));
    fx->Sql(estudiante + QStringLiteral("(101, 'Rojas', 'Lima', 'Luis', NULL, 'M', 'S', 2)"));
    fx->Sql(estudiante + QStringLiteral("(102, 'Quiroga', 'Paz', 'Rita', 'A-3', 'F', 'N', 1)"));
    fx->Sql(estudiante + QStringLiteral("(103, 'Soto', 'Vega', 'Eva', '', 'F', 'S', 7)"));
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, "
                           "FechaAsignacion, FechaEntrega, Nota, Periodo, Estado) VALUES "
                           "(50, 10, 'Dictado', '2026-03-02', '2026-03-09', 10, 1, 'A')"));
    fx->Sql(QStringLiteral("INSERT INTO evaluacion (CodEstudiante, CodTarea, Nota, Obs) VALUES "
                           "(100, 50, 8, 'Bien')"));
    fx->Sql(QStringLiteral("INSERT INTO historial (CodHistorial, CodEstudiante, Fecha, Periodo, "
                           "CodCategoria, Obs) VALUES (1, 100, '2026-04-01', 1, 5, 'Tarde')"));
    fx->Sql(QStringLiteral("INSERT INTO valores (Clave, Numero, Texto) VALUES ('PROPIA', 7, "
                           "NULL)"));
    DMValores->SetTexto(TClave::Linea1, QStringLiteral("Colegio San José"));
    DMValores->SetTexto(TClave::Linea2, QStringLiteral("Gestión 2025-2026"));
    DMValores->SetTexto(TClave::Linea3, QStringLiteral("Gestión 2026, aula 12026"));
  }
  void cleanup() {
    FijaRutaPlantilla(QString());
    fx.reset();
    programa.reset();
  }

  // The new year's file holds this year's structure and settings (the next
  // year, period 1) and nothing of its work: students only when asked, each
  // in the course picked for theirs, inactive ones left behind. It is the
  // open file and the one the next start opens; the old one is the same
  // byte for byte.
  // Active students filed under an inactive course ("Tercero") would be out
  // of sight in the new year: the teacher is asked first, told how many.
  void CreaElNuevoAnio_data() {
    QTest::addColumn<bool>("gestionGuardada");
    QTest::addColumn<bool>("pasar");
    QTest::addColumn<QStringList>("cambios");
    QTest::addColumn<QStringList>("estudiantes"); // code|course in the new file
    QTest::addColumn<QString>("pregunta");        // answered Yes; empty: none
    QTest::newRow("no students, no year stored")
        << false << false << QStringList{"Primero A=Segundo A"} << QStringList() << QString();
    QTest::newRow("students to the same courses")
        << true << true << QStringList() << QStringList{"100|1", "101|2", "103|7"}
        << stNuevoAnioUnoEnInactivo.arg(QStringLiteral("Tercero"));
    QTest::newRow("students moved on, one course left out")
        << true << true
        << QStringList{"Primero A=Segundo A", "Segundo A=(no pasar)", "Tercero=Primero A"}
        << QStringList{"100|2", "103|1"} << QString();
    QTest::newRow("an active course onto an inactive one")
        << true << true << QStringList{"Primero A=Tercero"}
        << QStringList{"100|7", "101|2", "103|7"}
        << stNuevoAnioEnInactivos.arg(2).arg(QStringLiteral("Tercero"));
    QTest::newRow("the inactive course's students not passed")
        << true << true << QStringList{"Tercero=(no pasar)"} << QStringList{"100|1", "101|2"}
        << QString();
  }
  void CreaElNuevoAnio() {
    QFETCH(bool, gestionGuardada);
    QFETCH(bool, pasar);
    QFETCH(QStringList, cambios);
    QFETCH(QStringList, estudiantes);
    QFETCH(QString, pregunta);
    if (gestionGuardada) {
      DMValores->SetNumero(TClave::Gestion, 2026);
      DMValores->SetNumero(TClave::Periodo, 3);
    }
    const QStringList estructura = Estructura(*fx);
    // The identification lines naming the year move on with it.
    const QStringList valores = Valores(*fx)
                                    .replaceInStrings(QStringLiteral("Gestión 2026, aula 12026"),
                                                      QStringLiteral("Gestión 2027, aula 12026"))
                                    .replaceInStrings(QStringLiteral("Gestión 2025-2026"),
                                                      QStringLiteral("Gestión 2026-2027"));
    const QMap<QString, QString> antes = Estudiantes(*fx);
    const QByteArray huella = Huella(fx->RutaBD());
    const QString ruta = fx->Carpeta() + QStringLiteral("prueba 2027.db3");

    QString propuesto;
    TGuionModal guion;
    guion.Luego(Acepta(pasar, cambios, QString(), &propuesto));
    QStringList mensajes{stNuevoAnioAbierto.arg(QStringLiteral("2027"), ruta)};
    if (!pregunta.isEmpty()) {
      fx->Grabadora.Responde(mrYes);
      mensajes.prepend(pregunta);
    }
    QVERIFY(NuevoAnioEscolar(nullptr));

    QCOMPARE(propuesto, ruta);
    QCOMPARE(fx->Grabadora.Textos(), mensajes);
    if (!pregunta.isEmpty()) {
      QCOMPARE(fx->Grabadora.Mensajes.first().Tipo, mtConfirmation);
      QCOMPARE(fx->Grabadora.Mensajes.first().Botones, mbYes | mbNo);
    }
    QCOMPARE(Huella(fx->RutaBD()), huella);
    QCOMPARE(Nombres(fx->Carpeta()),
             (QStringList{QStringLiteral("prueba 2027.db3"), QStringLiteral("prueba.db3"),
                          QStringLiteral("tizaro.cdr")}));
    QCOMPARE(DM->RutaBD(), ruta);
    TConfig guardada(Cdr());
    guardada.LeerConfig();
    QCOMPARE(guardada.BD(), ruta);

    QCOMPARE(Estructura(*fx), estructura);
    QCOMPARE(Valores(*fx), valores);
    QCOMPARE(fx->Filas(QStringLiteral("SELECT Clave, Numero FROM valores WHERE Clave IN "
                                      "('%1', '%2') ORDER BY Clave")
                           .arg(NombreClave(TClave::Gestion), NombreClave(TClave::Periodo))),
             (QStringList{NombreClave(TClave::Gestion) + QStringLiteral("|2027"),
                          NombreClave(TClave::Periodo) + QStringLiteral("|1")}));
    QCOMPARE(fx->Dato(QStringLiteral("SELECT (SELECT count(*) FROM tarea) + (SELECT count(*) "
                                     "FROM evaluacion) + (SELECT count(*) FROM historial)"))
                 .toInt(),
             0);
    QCOMPARE(fx->Filas(QStringLiteral("SELECT CodEstudiante, CodCurso FROM estudiante ORDER BY 1")),
             estudiantes);
    // Each with their code and data as they were.
    const QMap<QString, QString> despues = Estudiantes(*fx);
    for (auto [codigo, fila] : despues.asKeyValueRange())
      QCOMPARE(fila, antes.value(codigo));
  }

  // The kinds of activity and their weights go on to the new year: those
  // for every subject and each subject's own, under its subject; the kind of
  // each task does not, as no task does.
  void LlevaLosTiposDeActividad() {
    const auto describe = [](qint32 asignatura) {
      QStringList tipos;
      for (const TTipoActividad &t : DMTipo->GetTabla(asignatura))
        tipos << QString::number(t.CodTipo) + QLatin1Char('=') + t.Nombre + QLatin1Char('=') +
                     QString::number(t.Peso);
      return tipos;
    };
    const qint32 examenes = DMTipo->Insert(0, QStringLiteral("Exámenes"), 60);
    DMTipo->Insert(0, QStringLiteral("Trabajos d'aula"), 40);
    const qint32 lectura = DMTipo->Insert(10, QStringLiteral("Lectura"), 12.5);
    DMTipo->Insert(11, QStringLiteral("Problemas"), 100);
    // A subject deleted since: its kinds have nowhere to go.
    DMTipo->Insert(99, QStringLiteral("Huérfano"), 100);
    DMTipo->SetTipoTarea(50, {examenes, 2.0});
    const QStringList generales = describe(0);
    const QStringList lenguaje = describe(10);
    const QStringList matematica = describe(11);
    QCOMPARE(generales.size(), 2);

    TGuionModal guion;
    guion.Luego(Acepta(false, {}));
    QVERIFY(NuevoAnioEscolar(nullptr));
    QCOMPARE(DM->RutaBD(), fx->Carpeta() + QStringLiteral("prueba 2027.db3"));
    QCOMPARE(describe(0), generales);
    QCOMPARE(describe(10), lenguaje);
    QCOMPARE(describe(11), matematica);
    QCOMPARE(describe(99), QStringList());
    QCOMPARE(fx->Dato(QStringLiteral("SELECT count(*) FROM tareatipo")).toInt(), 0);
    // New kinds take codes of their own.
    QVERIFY(DMTipo->Insert(0, QStringLiteral("Actitud"), 10) > lectura);
  }

  // The qualitative levels and the year's rules go on to the new year as
  // the school keeps them; what recovers what and the hand-set final
  // grades belong to this year's activities and students, and stay.
  void LlevaLosNivelesYLasReglas() {
    const auto niveles = [] {
      QStringList filas;
      for (const TNivelGuardado &n : DMNivel->GetTabla())
        filas << QString::number(n.CodNivel) + QLatin1Char('=') + n.Nivel.Nombre +
                     QLatin1Char('/') + n.Nivel.Abreviatura + QLatin1Char('/') +
                     QString::number(n.Nivel.Desde);
      return filas;
    };
    const auto reglas = [this] {
      return fx->Filas(QStringLiteral("SELECT Clave, Numero, Texto FROM valores WHERE Clave IN "
                                      "('%1', '%2', '%3', '%4', '%5') ORDER BY Clave")
                           .arg(NombreClave(TClave::AnualCalculo), NombreClave(TClave::AnualPesos),
                                NombreClave(TClave::LimiteReprobados),
                                NombreClave(TClave::FraccionAnio),
                                NombreClave(TClave::Cualitativa)));
    };
    DMNivel->Insert({QStringLiteral("Reprobado"), QStringLiteral("R"), 1});
    DMNivel->Insert({QStringLiteral("Aprobado"), QString(), 5.5});
    DMValores->SetNumero(TClave::AnualCalculo, 1);
    DMValores->SetTexto(TClave::AnualPesos, QStringLiteral("1;1;2"));
    DMValores->SetNumero(TClave::LimiteReprobados, 2);
    DMValores->SetNumero(TClave::FraccionAnio, 7);
    DMValores->SetNumero(TClave::Cualitativa, 1);
    DMRecuperacion->SetRecuperacion(50, TRecuperacion{1, 0});
    DMNotaFinal->SetNotaFinal(100, 10, 7, QStringLiteral("Trabajo final"));
    const QStringList antesNiveles = niveles();
    const QStringList antesReglas = reglas();
    QCOMPARE(antesReglas.size(), 5);

    TGuionModal guion;
    guion.Luego(Acepta(true, {}));
    fx->Grabadora.Responde(mrYes); // the student filed under an inactive course
    QVERIFY(NuevoAnioEscolar(nullptr));
    QCOMPARE(DM->RutaBD(), fx->Carpeta() + QStringLiteral("prueba 2027.db3"));
    QCOMPARE(niveles(), antesNiveles);
    QCOMPARE(reglas(), antesReglas);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT (SELECT count(*) FROM recuperacion) + (SELECT "
                                     "count(*) FROM notafinal)"))
                 .toInt(),
             0);
  }

  // A file that keeps no levels (the Spanish ones fitted to its scale)
  // gives a new year that keeps none either, and so prints the same.
  void SinNivelesPropios() {
    TGuionModal guion;
    guion.Luego(Acepta(false, {}));
    QVERIFY(NuevoAnioEscolar(nullptr));
    QCOMPARE(DM->RutaBD(), fx->Carpeta() + QStringLiteral("prueba 2027.db3"));
    QVERIFY(DMNivel->GetTabla().empty());
  }

  // No to the question about the inactive course: nothing is made, the
  // dialog stays open at that course's choice, and with another course
  // picked for it the new year is made without asking again.
  void NoPasaAUnCursoInactivo() {
    const QStringList nombres = Nombres(fx->Carpeta());
    const QByteArray huella = Huella(fx->RutaBD());
    fx->Grabadora.Responde(mrNo);
    QString foco;
    QStringList despuesDelNo;
    TGuionModal guion;
    guion.Luego([&](QDialog *d) {
      Control<QCheckBox>(*d, "chkEstudiantes")->setChecked(true);
      Pulsa(*d, "btnAceptar");
      despuesDelNo = Nombres(fx->Carpeta());
      auto *combo = qobject_cast<QComboBox *>(d->focusWidget());
      foco = combo ? combo->currentText() : QString();
      return Acepta(true, {"Tercero=Segundo A"})(d);
    });
    QVERIFY(NuevoAnioEscolar(nullptr));
    QCOMPARE(despuesDelNo, nombres);
    QCOMPARE(foco, QStringLiteral("Tercero"));
    QCOMPARE(
        fx->Grabadora.Textos(),
        (QStringList{stNuevoAnioUnoEnInactivo.arg(QStringLiteral("Tercero")),
                     stNuevoAnioAbierto.arg(QStringLiteral("2027"),
                                            fx->Carpeta() + QStringLiteral("prueba 2027.db3"))}));
    QCOMPARE(fx->Filas(QStringLiteral("SELECT CodEstudiante, CodCurso FROM estudiante ORDER BY 1")),
             (QStringList{"100|1", "101|2", "103|2"}));
    DM->AbreBD(fx->RutaBD());
    QCOMPARE(Huella(fx->RutaBD()), huella);
  }

  // An existing file is refused, one picked through "Examinar" too: the
  // dialog stays open, the file and the open database as they were.
  void RechazaUnArchivoExistente() {
    const QString ruta = fx->Carpeta() + QStringLiteral("ya existe.db3");
    {
      // The enclosing block closes the file, so its text is on disk before the command looks at
      // it.
      QFile f(ruta);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("de otro año");
    }
    // Answered without the extension. The message expected below names "ya existe.db3", so the
    // name must be completed before the check for an existing file.
    fx->Grabadora.RespondeArchivo(fx->Carpeta() + QStringLiteral("ya existe"));
    bool abierto = false;
    TGuionModal guion;
    // A step of its own, because Acepta types the path and here it has to come through the button.
    guion.Luego([&abierto](QDialog *d) {
      Pulsa(*d, "btnExaminar");
      Pulsa(*d, "btnAceptar");
      abierto = d->isVisible();
      return d->result();
    });
    QVERIFY(!NuevoAnioEscolar(nullptr));
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Pedidos.first().Tipo, TTipoArchivo::Guardar);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stArchivoYaExiste.arg(ruta)});
    // The hash of the text written above, so the file must still hold exactly that.
    QCOMPARE(Huella(ruta), QCryptographicHash::hash("de otro año", QCryptographicHash::Sha256));
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
  }

  // Whatever fails on the way leaves no file behind, temporary or final,
  // and the old database open and unchanged, with the dialog open.
  void FallaSinDejarRastro_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("folder that cannot be written") << "carpeta";
    QTest::newRow("template missing") << "plantilla";
    QTest::newRow("failure while filling the new file") << "llenado";
  }
  void FallaSinDejarRastro() {
    QFETCH(QString, caso);
    QString carpeta = fx->Carpeta();
    QString mensaje;
    if (caso == QLatin1String("carpeta")) {
      if (geteuid() == 0)
        QSKIP("the superuser writes in any folder");
      carpeta += QStringLiteral("solo lectura");
      QVERIFY(QDir().mkpath(carpeta));
      QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner);
      mensaje = stCarpetaNoEscribible.arg(carpeta);
    } else if (caso == QLatin1String("plantilla")) {
      const QString paquete = RutaPlantilla();
      QVERIFY(QFile::remove(paquete));
      mensaje = stPlantillaBDFalta.arg(paquete);
    } else {
      // The last student refused by the new file, after everything else
      // went in: a rule of the template's table, which the new file's
      // connection honours (its triggers would not run).
      const QString guion = programa->filePath(QStringLiteral("falla.sql"));
      QFile f(guion);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("DROP TABLE estudiante;;\n"
              "CREATE TABLE estudiante (CodEstudiante INTEGER PRIMARY KEY AUTOINCREMENT, "
              "Paterno VARCHAR(40), Materno VARCHAR(40), Nombres VARCHAR(60), "
              "Identificacion VARCHAR(30), Genero CHAR(1), Activo CHAR(1), CodCurso INTEGER, "
              "CHECK (CodEstudiante <> 103));;\n");
      f.close();
      Plantilla({guion});
      mensaje = stNoSeCreoBD.arg(carpeta + QStringLiteral("nueva.db3"));
    }
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("nueva.db3"));
    const QStringList nombres = Nombres(carpeta);
    const QByteArray huella = Huella(fx->RutaBD());
    bool abierto = false;
    TGuionModal guion;
    guion.Luego(Acepta(true, {"Tercero=Primero A"}, ruta, nullptr, &abierto));
    const bool creado = NuevoAnioEscolar(nullptr);
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!creado);
    QVERIFY(abierto);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(fx->Grabadora.Mensajes.first().Tipo, mtError);
    QCOMPARE(Nombres(carpeta), nombres);
    QCOMPARE(Huella(fx->RutaBD()), huella);
    QCOMPARE(DM->RutaBD(), fx->RutaBD());
    QCOMPARE(fx->Dato(QStringLiteral("SELECT count(*) FROM evaluacion")).toInt(), 1);
  }

  // The school year open now (2026) moves on where a text names it: the
  // year alone, or a school year of two years in a row as a whole, however
  // it is written; other years stay as written.
  void AvanzaElAnio_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("avanzado"); // the same text: not this year
    QTest::newRow("the year alone") << "Gestión 2026"
                                    << "Gestión 2027";
    QTest::newRow("a range ending this year") << "Gestión 2025-2026"
                                              << "Gestión 2026-2027";
    QTest::newRow("a range starting this year") << "Gestión 2026-2027"
                                                << "Gestión 2027-2028";
    QTest::newRow("with a slash") << "Gestión 2025/2026"
                                  << "Gestión 2026/2027";
    QTest::newRow("spaced") << "Gestión 2025 - 2026"
                            << "Gestión 2026 - 2027";
    QTest::newRow("an en dash") << "Curso 2025–2026"
                                << "Curso 2026–2027";
    QTest::newRow("the second year in two digits") << "Curso 2025-26"
                                                   << "Curso 2026-27";
    QTest::newRow("another year beside it") << "Gestión 2026, promoción 2027"
                                            << "Gestión 2027, promoción 2027";
    QTest::newRow("another range beside it") << "Plan 2020-2021, gestión 2026"
                                             << "Plan 2020-2021, gestión 2027";
    QTest::newRow("another year") << "Promoción 2027"
                                  << "Promoción 2027";
    QTest::newRow("another range") << "Gestión 2023-2024"
                                   << "Gestión 2023-2024";
    QTest::newRow("inside a longer number") << "Aula 12026"
                                            << "Aula 12026";
  }
  void AvanzaElAnio() {
    QFETCH(QString, texto);
    QFETCH(QString, avanzado);
    QString resultado;
    QCOMPARE(AvanzaAnio(texto, 2026, resultado), avanzado != texto);
    if (avanzado != texto)
      QCOMPARE(resultado, avanzado);
  }

  void NombrePropuesto_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("propuesto");
    QTest::newRow("no year") << "prueba.db3"
                             << "prueba 2027.db3";
    QTest::newRow("this year") << "Notas 2026.db3"
                               << "Notas 2027.db3";
    QTest::newRow("a year that spans two") << "Notas 2026-2027.db3"
                                           << "Notas 2027-2028.db3";
    QTest::newRow("a year that ends this one") << "Notas 2025 - 2026.db3"
                                               << "Notas 2026 - 2027.db3";
    QTest::newRow("the year inside a longer number") << "Curso12026.db3"
                                                     << "Curso12026 2027.db3";
    QTest::newRow("another year, another extension") << "libro 2025.sqlite"
                                                     << "libro 2025 2027.db3";
    QTest::newRow("no extension") << "2026 notas"
                                  << "2027 notas.db3";
  }
  void NombrePropuesto() {
    QFETCH(QString, nombre);
    QFETCH(QString, propuesto);
    QCOMPARE(NombreNuevoAnio(fx->Carpeta() + nombre, 2026), fx->Carpeta() + propuesto);
  }

  // Tab goes through the dialog as it reads; the course combos only while
  // students are passed.
  void OrdenDeTabulacion_data() {
    QTest::addColumn<bool>("pasar");
    QTest::addColumn<QStringList>("orden");
    // The walk starts at ediArchivo, which is why the lists do not name it.
    QTest::newRow("no students") << false
                                 << QStringList{"btnExaminar", "chkEstudiantes", "btnAceptar",
                                                "btnSalir"};
    // One combo for each seeded course, the inactive one included.
    QTest::newRow("students") << true
                              << QStringList{"btnExaminar",   "chkEstudiantes", "cboCursoNuevo",
                                             "cboCursoNuevo", "cboCursoNuevo",  "btnAceptar",
                                             "btnSalir"};
  }
  void OrdenDeTabulacion() {
    QFETCH(bool, pasar);
    QFETCH(QStringList, orden);
    TfrmNuevoAnio dlg;
    dlg.show();
    // Keyboard focus moves only in an active window, so the test waits for it before using keys.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    auto *chk = Control<QCheckBox>(dlg, "chkEstudiantes");
    chk->setFocus();
    // The box is toggled by key as a user would. When no key is sent, the check below shows that
    // it starts off.
    if (pasar)
      QTest::keyClick(chk, Qt::Key_Space);
    QCOMPARE(chk->isChecked(), pasar);
    QWidget *inicio = Control<QWidget>(dlg, "ediArchivo");
    QCOMPARE(RecorridoTab(inicio), orden);
    // Going backwards must give the exact mirror of the same list.
    QCOMPARE(RecorridoTab(inicio, true), QStringList(orden.rbegin(), orden.rend()));
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstNuevoAnio)
#include "tst_nuevoanio.moc"
