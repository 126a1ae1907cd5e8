#include "base/recursos.h"
#include "data/ootarea.h"
#include "data/oovalores.h"
#include "grading/revisiontarea2.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QDoubleSpinBox>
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
    return q.next()
               ? QString::number(q.value(0).toDouble()) + QLatin1Char('|') + q.value(1).toString()
               : QString();
  }
  static QDoubleSpinBox *Nota(QWidget &d) { return d.findChild<QDoubleSpinBox *>("ediNota"); }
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
    DMValores->SetNumero(QStringLiteral("NOTAMAXIMA"), 200);
    DMValores->SetNumero(QStringLiteral("NOTAMINIMA"), 50);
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
    QCOMPARE(Etiqueta(dlg, "lblNotaAsignada"), QStringLiteral("17.5"));
    // No grade yet: 0 and an empty comment; the range keeps 0 within reach.
    QCOMPARE(Nota(dlg)->value(), 0.0);
    QCOMPARE(Nota(dlg)->minimum(), 0.0);
    QCOMPARE(Nota(dlg)->maximum(), 20.0);
    QCOMPARE(Anotacion(dlg)->toPlainText(), QString());
  }

  // 0 and grades from the minimum up are stored with the comment; a positive
  // grade under the minimum is refused.
  void Minimo_data() {
    QTest::addColumn<double>("nota");
    QTest::addColumn<bool>("aceptada");
    QTest::newRow("zero") << 0.0 << true;
    QTest::newRow("minimum") << 5.0 << true;
    QTest::newRow("under the minimum") << 3.0 << false;
    QTest::newRow("top") << 20.0 << true;
  }
  void Minimo() {
    QFETCH(double, nota);
    QFETCH(bool, aceptada);
    TfrmRevisionTarea2 dlg;
    dlg.CodTarea = 5;
    dlg.CodEstudiante = 1;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    Nota(dlg)->setValue(nota);
    Anotacion(dlg)->setPlainText(QStringLiteral("Entregó tarde; buen análisis d'errores"));
    Pulsa(dlg, "btnAceptar");
    if (aceptada) {
      QVERIFY(fx->Grabadora.Mensajes.isEmpty());
      QCOMPARE(dlg.result(), int(QDialog::Accepted));
      QCOMPARE(Evaluacion(1),
               QString::number(nota) + QStringLiteral("|Entregó tarde; buen análisis d'errores"));
    } else {
      QCOMPARE(fx->Grabadora.Textos(), QStringList{stNotaMenor});
      QCOMPARE(QApplication::focusWidget(), Nota(dlg));
      QVERIFY(dlg.isVisible());
      QCOMPARE(Evaluacion(1), QString());
    }
  }

  // A stored grade the teacher did not touch is stored back exactly, even
  // where the field shows whole numbers; the comment is replaced as typed.
  void NotaNoTocada() {
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 5, 7.9, 'Bien')"));
    TfrmRevisionTarea2 dlg;
    dlg.CodTarea = 5;
    dlg.CodEstudiante = 1;
    dlg.show();
    QCOMPARE(Nota(dlg)->decimals(), 0);
    QCOMPARE(Anotacion(dlg)->toPlainText(), QStringLiteral("Bien"));
    Anotacion(dlg)->setPlainText(QStringLiteral("Muy bien"));
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Evaluacion(1), QStringLiteral("7.9|Muy bien"));

    DMValores->SetNumero(QStringLiteral("DECIMALES"), 1);
    dlg.show();
    QCOMPARE(Nota(dlg)->decimals(), 1);
    QCOMPARE(Nota(dlg)->value(), 7.9);
    Nota(dlg)->setValue(8.5);
    Pulsa(dlg, "btnAceptar");
    QCOMPARE(Evaluacion(1), QStringLiteral("8.5|Muy bien"));
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstRevisionTarea2)
#include "tst_revisiontarea2.moc"
