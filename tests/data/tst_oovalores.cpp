#include "data/datamodule.h"
#include "data/oovalores.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

class TstOOValores : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

  int Filas(const QString &clave) {
    return fx->Dato(QStringLiteral("SELECT COUNT(*) FROM valores WHERE Clave=?"), {clave}).toInt();
  }

private slots:
  void init() { fx = std::make_unique<TFixture>(); }
  void cleanup() { fx.reset(); }

  void ClaveAusente() {
    QCOMPARE(DMValores->GetNumero(QStringLiteral("NO-EXISTE")), 0);
    QCOMPARE(DMValores->GetTexto(QStringLiteral("NO-EXISTE")), QString());
  }

  void NumeroNuevoYActualizado() {
    DMValores->SetNumero(QStringLiteral("PERIODOS"), 4);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Texto FROM valores WHERE Clave='PERIODOS'")),
             QVariant(QString()));
    QCOMPARE(fx->Dato(QStringLiteral("SELECT typeof(Numero) FROM valores WHERE Clave='PERIODOS'")),
             QVariant(QStringLiteral("integer")));
    DMValores->SetNumero(QStringLiteral("PERIODOS"), -2);
    QCOMPARE(Filas(QStringLiteral("PERIODOS")), 1);
    QCOMPARE(DMValores->GetNumero(QStringLiteral("PERIODOS")), -2);
  }

  void Texto_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("apostrophe") << "Colegio D'Alembert";
    QTest::newRow("injection") << "') OR 1=1 --";
    QTest::newRow("accents") << "Unidad Educativa «Ñandú» — Gestión 2026";
    QTest::newRow("blanks") << "  con blancos  ";
    QTest::newRow("empty") << "";
  }
  void Texto() {
    QFETCH(QString, texto);
    DMValores->SetTexto(QStringLiteral("LINEA9"), texto); // new key
    QCOMPARE(DMValores->GetTexto(QStringLiteral("LINEA9")), texto);
    QCOMPARE(DMValores->GetNumero(QStringLiteral("LINEA9")), -1);
    DMValores->SetTexto(QStringLiteral("LINEA9"), texto + texto); // existing key
    QCOMPARE(DMValores->GetTexto(QStringLiteral("LINEA9")), texto + texto);
    QCOMPARE(Filas(QStringLiteral("LINEA9")), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM valores")).toInt(), 9);
  }

  // A key given with quotes is just a key.
  void ClaveConComillas() {
    DMValores->SetNumero(QStringLiteral("X' OR '1'='1"), 5);
    QCOMPARE(DMValores->GetNumero(QStringLiteral("X' OR '1'='1")), 5);
    QCOMPARE(DMValores->GetNumero(QStringLiteral("NOTAMAXIMA")), 100);
  }

  // Numbers under a text key change only Numero, and the reverse.
  void TipoCruzado() {
    DMValores->SetTexto(QStringLiteral("LINEA1"), QStringLiteral("Colegio"));
    DMValores->SetNumero(QStringLiteral("LINEA1"), 3);
    QCOMPARE(DMValores->GetTexto(QStringLiteral("LINEA1")), QStringLiteral("Colegio"));
    QCOMPARE(DMValores->GetNumero(QStringLiteral("LINEA1")), 3);
  }
};

TIZARO_PRUEBA_DATOS_MAIN(TstOOValores)
#include "tst_oovalores.moc"
