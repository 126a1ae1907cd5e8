// The grade field, worked from the keyboard: where it takes "NP" and "EX"
// beside grades, and where it takes numbers only.
#include "support/principal_prueba.h"
#include "widgets/edicionnota.h"

#include <QTest>

namespace {

// From 1 to 10, one decimal.
TEscala Escala() {
  TEscala e;
  e.Minima = 1;
  e.Maxima = 10;
  e.Aprobacion = 5;
  e.Decimales = true;
  return e;
}

// A grade as the field gives it back, or its mark; empty for neither.
QString Contenido(const TCalificacion &c) {
  return c.Nota ? QString::number(*c.Nota) : TextoMarca(c.Marca);
}

// The field, with what it offers the arrow buttons in sight.
struct TCampo : TEdicionNota {
  using TEdicionNota::stepEnabled;
};

} // namespace

class TstEdicionNota : public QObject {
  Q_OBJECT

private slots:
  void Teclas_data() {
    QTest::addColumn<bool>("marcas"); // a student's cell; else a task's grade
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("texto"); // shown after Enter
    QTest::addColumn<QString>("contenido");
    QTest::addColumn<bool>("legible");
    QTest::newRow("NP") << true << "NP"
                        << "NP"
                        << "NP" << true;
    QTest::newRow("np") << true << "np"
                        << "NP"
                        << "NP" << true;
    QTest::newRow("eX") << true << "eX"
                        << "EX"
                        << "EX" << true;
    QTest::newRow("* for exento") << true << "*"
                                  << "EX"
                                  << "EX" << true;
    QTest::newRow("a grade beside them") << true << "7,5"
                                         << "7,5"
                                         << "7.5" << true;
    QTest::newRow("N alone is unreadable") << true << "N"
                                           << "N"
                                           << "" << false;
    QTest::newRow("nothing after a mark") << true << "NPX"
                                          << "NP"
                                          << "NP" << true;
    QTest::newRow("no digit after a mark") << true << "EX7"
                                           << "EX"
                                           << "EX" << true;
    QTest::newRow("a task's grade takes no NP") << false << "NP"
                                                << ""
                                                << "" << true;
    QTest::newRow("a task's grade takes no *") << false << "*"
                                               << ""
                                               << "" << true;
  }
  void Teclas() {
    QFETCH(bool, marcas);
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    QFETCH(QString, contenido);
    QFETCH(bool, legible);
    TEdicionNota campo;
    campo.FijaEscala(Escala());
    campo.AdmiteMarcas(marcas);
    campo.FijaNota(std::nullopt);
    campo.show();
    QTest::keyClicks(&campo, teclas);
    QTest::keyClick(&campo, Qt::Key_Return);
    QCOMPARE(campo.text(), texto);
    QCOMPARE(campo.Legible(), legible);
    QCOMPARE(Contenido(campo.Calificacion()), contenido);
    // Nota() is the grade alone.
    QCOMPARE(campo.Nota().has_value(), campo.Calificacion().Nota.has_value());
  }

  void Flechas_data() {
    QTest::addColumn<QString>("cargada"); // a grade, a mark or nothing
    QTest::addColumn<QString>("teclas");  // typed before the arrow
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("contenido");
    QTest::newRow("a loaded NP: up does nothing") << "NP"
                                                  << "" << int(Qt::Key_Up) << "NP"
                                                  << "NP";
    QTest::newRow("a loaded EX: down does nothing") << "EX"
                                                    << "" << int(Qt::Key_Down) << "EX"
                                                    << "EX";
    QTest::newRow("a typed mark: up does nothing") << ""
                                                   << "np" << int(Qt::Key_Up) << "np"
                                                   << "NP";
    QTest::newRow("a grade: up") << "7"
                                 << "" << int(Qt::Key_Up) << "8,0"
                                 << "8";
    QTest::newRow("a grade: down") << "7"
                                   << "" << int(Qt::Key_Down) << "6,0"
                                   << "6";
    QTest::newRow("empty: up starts at the minimum") << ""
                                                     << "" << int(Qt::Key_Up) << "1,0"
                                                     << "1";
  }
  // The arrows step grades; a mark is no point on the scale, so they do
  // nothing on it, and the field does not offer them.
  void Flechas() {
    QFETCH(QString, cargada);
    QFETCH(QString, teclas);
    QFETCH(int, tecla);
    QFETCH(QString, texto);
    QFETCH(QString, contenido);
    TCampo campo;
    campo.FijaEscala(Escala());
    campo.AdmiteMarcas(true);
    if (const std::optional<TMarca> marca = LeeMarca(cargada))
      campo.FijaCalificacion({std::nullopt, *marca});
    else
      campo.FijaNota(cargada.isEmpty() ? std::nullopt : std::optional<double>(cargada.toDouble()));
    campo.show();
    QTest::keyClicks(&campo, teclas);
    const bool esMarca = LeeMarca(campo.text()).has_value();
    QCOMPARE(campo.stepEnabled() == QAbstractSpinBox::StepNone, esMarca);
    QTest::keyClick(&campo, Qt::Key(tecla));
    QCOMPARE(campo.text(), texto);
    QCOMPARE(Contenido(campo.Calificacion()), contenido);
    QCOMPARE(campo.Modificada(), !(cargada == contenido && teclas.isEmpty()));
  }
};

TIZARO_PRUEBA_MAIN(TstEdicionNota)
#include "tst_edicionnota.moc"
