#include "base/recursos.h"
#include "data/ootarea.h"
#include "data/oovalores.h"
#include "grading/revisiontarea2.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/otroprograma.h"
#include "support/principal_prueba.h"
#include "widgets/edicionnota.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The fixture's file opened again for reading only, as one on a
// write-protected memory stick is; writable again when this goes.
class TSoloLectura {
public:
  explicit TSoloLectura(const QString &ruta) : FRuta(ruta), FPermisos(QFile::permissions(ruta)) {
    QFile::setPermissions(ruta, FPermisos & ~(QFile::WriteOwner | QFile::WriteUser |
                                              QFile::WriteGroup | QFile::WriteOther));
    DM->AbreBD(ruta);
  }
  ~TSoloLectura() {
    QFile::setPermissions(FRuta, FPermisos);
    try {
      DM->AbreBD(FRuta);
    } catch (const ErrorBD &e) {
      qFatal("The fixture database could not be opened again: %s", e.what());
    }
  }
  TSoloLectura(const TSoloLectura &) = delete;
  TSoloLectura &operator=(const TSoloLectura &) = delete;

private:
  QString FRuta;
  QFile::Permissions FPermisos;
};

} // namespace

class TstRevisionTarea2 : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  // "grade|comment" stored for the student in task 5; empty when none.
  QString Evaluacion(int estudiante) {
    QSqlQuery q = DM->Consulta(QStringLiteral("SELECT Nota, Obs FROM evaluacion "
                                              "WHERE CodTarea=5 AND CodEstudiante=?"),
                               {estudiante});
    if (!q.next())
      return QString();
    const QString nota =
        q.value(0).isNull() ? QStringLiteral("NULL") : QString::number(q.value(0).toDouble());
    return nota + QLatin1Char('|') + q.value(1).toString();
  }
  static TEdicionNota *Nota(QWidget &d) { return d.findChild<TEdicionNota *>("ediNota"); }
  // Types over what the grade field shows.
  static void TecleaNota(QWidget &d, const QString &texto) {
    Nota(d)->selectAll();
    QTest::keyClick(Nota(d), Qt::Key_Delete);
    QTest::keyClicks(Nota(d), texto);
  }
  static QPlainTextEdit *Anotacion(QWidget &d) {
    return d.findChild<QPlainTextEdit *>("memAnotacion");
  }
  static QString Etiqueta(QWidget &d, const char *nombre) {
    return d.findChild<QLabel *>(QString::fromLatin1(nombre))->text();
  }
  // Whether the file holds the program's table of marks (a file made
  // elsewhere has none until the first mark).
  bool TablaMarca() {
    return fx->Dato(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'marca'"))
               .toInt() == 1;
  }
  // The student's mark in task 5; empty when none.
  QString Marca(int estudiante) {
    if (!TablaMarca())
      return QString();
    return fx
        ->Dato(QStringLiteral("SELECT Marca FROM marca WHERE CodTarea=5 AND "
                              "CodEstudiante=?"),
               {estudiante})
        .toString();
  }
  void Abre(TfrmRevisionTarea2 &dlg) {
    dlg.CodTarea = 5;
    dlg.CodEstudiante = 1;
    dlg.show();
    if (!QTest::qWaitForWindowActive(&dlg))
      qWarning("The grading dialog did not become active");
  }

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (3, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura VALUES (10, 3, 'Física', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO tarea VALUES (5, 10, ?, '2026-09-02', '2026-09-09', "
                           "17.5, 1, 'A')"),
            {QStringLiteral("Informe completo del laboratorio de péndulo simple, con tablas, "
                            "gráficos y conclusiones")});
    DMValores->SetNumero(TClave::NotaMaxima, 200);
    DMValores->SetNumero(TClave::NotaMinima, 50);
  }
  void cleanup() { fx.reset(); }

  void MuestraLaTarea() {
    TfrmRevisionTarea2 dlg;
    dlg.CodTarea = 5;
    dlg.CodEstudiante = 1;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Calificación de tarea"));
    QCOMPARE(Etiqueta(dlg, "lblAsignatura"), QStringLiteral("Física"));
    QVERIFY(Etiqueta(dlg, "lblDescripcion").endsWith(QLatin1String("y conclusiones")));
    QCOMPARE(Etiqueta(dlg, "lblFechaAsignacion"), QStringLiteral("02/sep/26"));
    QCOMPARE(Etiqueta(dlg, "lblFechaEntrega"), QStringLiteral("09/sep/26"));
    // Whole grades: the scale's way of showing them, 17.5 rounded half up
    // as the report card prints it.
    QCOMPARE(Etiqueta(dlg, "lblNotaAsignada"), QStringLiteral("18"));
    // No grade yet: an empty field and an empty comment.
    QCOMPARE(Nota(dlg)->text(), QString());
    QCOMPARE(Anotacion(dlg)->toPlainText(), QString());
  }

  // Stored names and descriptions are shown as they are, never as markup.
  void TextosGuardadosSinMarcado_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("comparison signs") << "a<b y b>c";
    QTest::newRow("tags") << "<b>Ana</b>";
  }
  void TextosGuardadosSinMarcado() {
    QFETCH(QString, texto);
    fx->Sql(QStringLiteral("UPDATE asignatura SET Nombre=?"), {texto});
    fx->Sql(QStringLiteral("UPDATE tarea SET Descripcion=?"), {texto});
    TfrmRevisionTarea2 dlg;
    dlg.CodTarea = 5;
    dlg.CodEstudiante = 1;
    dlg.show();
    for (const char *nombre : {"lblAsignatura", "lblDescripcion"}) {
      const QLabel *etiqueta = Control<QLabel>(dlg, nombre);
      QCOMPARE(etiqueta->textFormat(), Qt::PlainText);
      QCOMPARE(etiqueta->text(), texto);
    }
  }

  // Another program holds the file: saving fails with the Spanish
  // explanation, the engine's words only under the details, and the dialog
  // stays open with what was typed.
  void OcupadaAlGuardar() {
    TfrmRevisionTarea2 dlg;
    dlg.CodTarea = 5;
    dlg.CodEstudiante = 1;
    dlg.show();
    TecleaNota(dlg, QStringLiteral("12"));
    TOtroPrograma otro(fx->RutaBD());
    QVERIFY(otro.Retiene());
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stBDOcupada});
    QVERIFY2(fx->Grabadora.Mensajes[0].Detalle.contains(QLatin1String("locked")),
             qPrintable(fx->Grabadora.Mensajes[0].Detalle));
    QVERIFY(dlg.isVisible());
    otro.Suelta();
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Evaluacion(1), QStringLiteral("12|"));
  }

  // Grades from the minimum to the top are stored with the comment, typed
  // with a point or a comma and rounded as the scale shows them; empty, or
  // 0 under a minimum above 0, leaves the student not graded, the comment
  // kept; the rest is refused.
  void Minimo_data() {
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("guardada"); // empty: refused
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("zero: not graded") << "0"
                                      << "NULL"
                                      << "";
    QTest::newRow("empty: not graded") << ""
                                       << "NULL"
                                       << "";
    QTest::newRow("minimum") << "5"
                             << "5"
                             << "";
    QTest::newRow("top") << "20"
                         << "20"
                         << "";
    QTest::newRow("a point, rounded to whole") << "7.5"
                                               << "8"
                                               << "";
    QTest::newRow("a comma, rounded to whole") << "7,4"
                                               << "7"
                                               << "";
    QTest::newRow("under the minimum") << "3"
                                       << "" << stNotaMenor;
    QTest::newRow("above the top") << "21"
                                   << "" << stNotaFueraRango;
    QTest::newRow("not a number") << ","
                                  << "" << stNotaIlegible;
  }
  void Minimo() {
    QFETCH(QString, teclas);
    QFETCH(QString, guardada);
    QFETCH(QString, mensaje);
    TfrmRevisionTarea2 dlg;
    dlg.CodTarea = 5;
    dlg.CodEstudiante = 1;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    TecleaNota(dlg, teclas);
    Anotacion(dlg)->setPlainText(QStringLiteral("Entregó tarde; buen análisis d'errores"));
    Pulsa(dlg, "btnAceptar");
    if (mensaje.isEmpty()) {
      QVERIFY(fx->Grabadora.Mensajes.isEmpty());
      QCOMPARE(dlg.result(), int(QDialog::Accepted));
      QCOMPARE(Evaluacion(1), guardada + QStringLiteral("|Entregó tarde; buen análisis d'errores"));
    } else {
      QCOMPARE(fx->Grabadora.Textos(), QStringList{mensaje});
      QCOMPARE(QApplication::focusWidget(), Nota(dlg));
      QVERIFY(dlg.isVisible());
      QCOMPARE(Evaluacion(1), QString());
    }
  }

  // Emptying a grade with no comment takes the student's row away.
  void QuitarNota() {
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 5, 12, 'Bien')"));
    TfrmRevisionTarea2 dlg;
    dlg.CodTarea = 5;
    dlg.CodEstudiante = 1;
    dlg.show();
    QCOMPARE(Nota(dlg)->text(), QStringLiteral("12"));
    TecleaNota(dlg, QString());
    Anotacion(dlg)->clear();
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Evaluacion(1), QString());
  }

  // A stored grade the teacher did not touch is stored back exactly, even
  // where the field shows it rounded to a whole number; the comment is
  // replaced as typed.
  void NotaNoTocada() {
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 5, 7.9, 'Bien')"));
    TfrmRevisionTarea2 dlg;
    dlg.CodTarea = 5;
    dlg.CodEstudiante = 1;
    dlg.show();
    QCOMPARE(Nota(dlg)->text(), QStringLiteral("8"));
    QCOMPARE(Anotacion(dlg)->toPlainText(), QStringLiteral("Bien"));
    Anotacion(dlg)->setPlainText(QStringLiteral("Muy bien"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Evaluacion(1), QStringLiteral("7.9|Muy bien"));

    DMValores->SetNumero(TClave::Decimales, 1);
    dlg.show();
    QCOMPARE(Nota(dlg)->text(), QStringLiteral("7,9"));
    TecleaNota(dlg, QStringLiteral("8.5"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Evaluacion(1), QStringLiteral("8.5|Muy bien"));
  }

  void Marcas_data() {
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("muestra");
    QTest::addColumn<QString>("marca");     // as stored
    QTest::addColumn<QVariant>("anterior"); // the grade stored before; invalid: none
    QTest::addColumn<QString>("despues");   // typed over the mark at the next opening
    QTest::newRow("NP") << "NP"
                        << "NP"
                        << "NP" << QVariant() << "";
    QTest::newRow("np, over a grade") << "np"
                                      << "NP"
                                      << "NP" << QVariant(12.0) << "9";
    QTest::newRow("Ex") << "Ex"
                        << "EX"
                        << "EX" << QVariant() << "9";
    QTest::newRow("* for exento, over a grade") << "*"
                                                << "EX"
                                                << "EX" << QVariant(12.0) << "";
  }
  // "NP" and "EX" are typed in the grade field, stored beside the comment
  // with no grade, shown at the next opening and kept when the teacher
  // does not touch them; emptied, or a grade typed over them, they go. A
  // file made elsewhere gets the program's tables with the first mark.
  void Marcas() {
    QFETCH(QString, teclas);
    QFETCH(QString, muestra);
    QFETCH(QString, marca);
    QFETCH(QVariant, anterior);
    QFETCH(QString, despues);
    if (anterior.isValid())
      fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 5, ?, 'Bien')"), {anterior});
    QCOMPARE(TablaMarca(), TFixtureDatos::Origen == TFixtureDatos::Plantilla);
    TfrmRevisionTarea2 dlg;
    Abre(dlg);
    TecleaNota(dlg, teclas);
    Anotacion(dlg)->setPlainText(QStringLiteral("No vino"));
    Pulsa(dlg, "btnAceptar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(Marca(1), marca);
    QCOMPARE(Evaluacion(1), QStringLiteral("NULL|No vino"));

    Abre(dlg);
    QCOMPARE(Nota(dlg)->text(), muestra);
    QCOMPARE(Anotacion(dlg)->toPlainText(), QStringLiteral("No vino"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Marca(1), marca);

    Abre(dlg);
    TecleaNota(dlg, despues);
    Pulsa(dlg, "btnAceptar");
    QVERIFY(fx->Grabadora.Mensajes.isEmpty());
    QCOMPARE(Marca(1), QString());
    QCOMPARE(Evaluacion(1),
             (despues.isEmpty() ? QStringLiteral("NULL") : despues) + QStringLiteral("|No vino"));
    Abre(dlg);
    QCOMPARE(Nota(dlg)->text(), despues);
  }

  void GanaLaNota_data() {
    QTest::addColumn<QVariant>("escrita"); // by another program, the Part's way
    QTest::addColumn<QString>("muestra");
    QTest::newRow("a grade") << QVariant(12.0) << "12";
    QTest::newRow("0, no grade yet under a minimum of 5") << QVariant(0.0) << "NP";
  }
  // A real grade written into the cell later, by a program that knows
  // nothing of marks, wins over the mark when the dialog opens again.
  void GanaLaNota() {
    QFETCH(QVariant, escrita);
    QFETCH(QString, muestra);
    TfrmRevisionTarea2 dlg;
    Abre(dlg);
    TecleaNota(dlg, QStringLiteral("NP"));
    Pulsa(dlg, "btnAceptar");
    fx->Sql(QStringLiteral("INSERT OR REPLACE INTO evaluacion (CodEstudiante, CodTarea, Nota, "
                           "Obs) VALUES (1, 5, ?, '')"),
            {escrita});
    Abre(dlg);
    QCOMPARE(Nota(dlg)->text(), muestra);
  }

  void SoloLectura_data() {
    QTest::addColumn<QString>("teclas");
    QTest::newRow("a grade") << "7";
    QTest::newRow("a mark") << "NP";
  }
  // On a file opened for reading only a stored mark shows, and saving a
  // mark fails with the plain message a grade gets; a file made elsewhere
  // is left without the program's tables.
  void SoloLectura() {
    QFETCH(QString, teclas);
    const bool propias = TablaMarca();
    if (propias)
      fx->Sql(QStringLiteral("INSERT INTO marca VALUES (1, 5, 'EX')"));
    {
      TSoloLectura soloLectura(fx->RutaBD());
      QVERIFY(DM->SoloLectura());
      TfrmRevisionTarea2 dlg;
      Abre(dlg);
      QCOMPARE(Nota(dlg)->text(), propias ? QStringLiteral("EX") : QString());
      TecleaNota(dlg, teclas);
      Pulsa(dlg, "btnAceptar");
      QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
      QVERIFY2(fx->Grabadora.Textos()[0].startsWith(stBDSoloLectura),
               qPrintable(fx->Grabadora.Textos()[0]));
      QVERIFY(dlg.isVisible());
    }
    QCOMPARE(TablaMarca(), propias);
    QCOMPARE(Evaluacion(1), QString());
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstRevisionTarea2)
#include "tst_revisiontarea2.moc"
