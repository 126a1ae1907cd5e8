#include "base/recursos.h"
#include "data/ootarea.h"
#include "data/oovalores.h"
#include "grading/revisiontarea2.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/otroprograma.h"
#include "support/principal_prueba.h"
#include "widgets/edicionnota.h"

#include <QLabel>
#include <QPlainTextEdit>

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
    // Whole grades: the scale's way of showing them.
    QCOMPARE(Etiqueta(dlg, "lblNotaAsignada"), QStringLiteral("17"));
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
  // where the field shows whole numbers; the comment is replaced as typed.
  void NotaNoTocada() {
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 5, 7.9, 'Bien')"));
    TfrmRevisionTarea2 dlg;
    dlg.CodTarea = 5;
    dlg.CodEstudiante = 1;
    dlg.show();
    QCOMPARE(Nota(dlg)->text(), QStringLiteral("7"));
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
};

TIZARO_PRUEBA_DATOS_MAIN(TstRevisionTarea2)
#include "tst_revisiontarea2.moc"
