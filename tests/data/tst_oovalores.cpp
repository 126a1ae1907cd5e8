#include "data/claves.h"
#include "data/datamodule.h"
#include "data/oovalores.h"
#include "support/fixturedatos.h"
#include "support/principal_datos.h"

class TstOOValores : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixtureDatos> fx;

  int Filas(TClave clave) {
    return fx
        ->Dato(QStringLiteral("SELECT COUNT(*) FROM valores WHERE Clave=?"), {NombreClave(clave)})
        .toInt();
  }
  QVariant Columna(const char *columna, TClave clave) {
    return fx->Dato(QStringLiteral("SELECT %1 FROM valores WHERE Clave=?").arg(columna),
                    {NombreClave(clave)});
  }
  void Quita(TClave clave) {
    fx->Sql(QStringLiteral("DELETE FROM valores WHERE Clave=?"), {NombreClave(clave)});
  }
  // Stores `valor`, or removes the row when it is invalid.
  void Guarda(TClave clave, const QVariant &valor) {
    if (valor.isValid())
      DMValores->SetNumero(clave, valor.toInt());
    else
      Quita(clave);
  }

private slots:
  void init() { fx = std::make_unique<TFixtureDatos>(); }
  void cleanup() { fx.reset(); }

  // A missing key reads what start-up would give it (the fixture's clock
  // says 2026); a key that has no start-up default reads 0 or empty.
  void ClaveAusente_data() {
    QTest::addColumn<TClave>("clave");
    QTest::addColumn<int>("numero");
    const std::pair<TClave, int> casos[] = {
        {TClave::Periodos, 3},   {TClave::Gestion, 2026},     {TClave::Periodo, 1},
        {TClave::SoloNota, 1},   {TClave::SumarNotas, 0},     {TClave::NotaMaxima, 0},
        {TClave::NotaMinima, 0}, {TClave::NotaAprobacion, 0}, {TClave::Decimales, 0},
        {TClave::Linea1, 0},     {TClave::UnirApellidos, 0},
    };
    // Each row named by its key, as the file spells it.
    for (const auto &[clave, numero] : casos)
      QTest::addRow("%s", qPrintable(NombreClave(clave))) << clave << numero;
  }
  void ClaveAusente() {
    QFETCH(TClave, clave);
    QFETCH(int, numero);
    Quita(clave);
    QVERIFY(!DMValores->Existe(clave));
    QCOMPARE(DMValores->GetNumero(clave), numero);
    QCOMPARE(DMValores->GetTexto(clave), QString());
    QVERIFY(!DMValores->Existe(clave)); // reading writes nothing
  }

  void NumeroNuevoYActualizado() {
    Quita(TClave::Periodos);
    DMValores->SetNumero(TClave::Periodos, 4);
    QCOMPARE(Columna("Texto", TClave::Periodos), QVariant(QString()));
    QCOMPARE(Columna("typeof(Numero)", TClave::Periodos), QVariant(QStringLiteral("integer")));
    DMValores->SetNumero(TClave::Periodos, -2);
    QCOMPARE(Filas(TClave::Periodos), 1);
    QCOMPARE(DMValores->GetNumero(TClave::Periodos), -2);
  }

  void Texto_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("apostrophe") << "Colegio D'Alembert";
    QTest::newRow("injection") << "') OR 1=1 --";
    QTest::newRow("accents") << "Unidad Educativa «Ñandú» — Gestión 2026";
    QTest::newRow("blanks") << "  con blancos  ";
    QTest::newRow("empty") << "";
    QTest::newRow("null") << QString();
  }
  void Texto() {
    QFETCH(QString, texto);
    const int filas = fx->Dato(QStringLiteral("SELECT COUNT(*) FROM valores")).toInt();
    Quita(TClave::Linea2);
    DMValores->SetTexto(TClave::Linea2, texto); // new row
    QCOMPARE(DMValores->GetTexto(TClave::Linea2), texto);
    QCOMPARE(DMValores->GetNumero(TClave::Linea2), -1);
    // An empty text is stored as an empty text, never as NULL.
    QCOMPARE(Columna("typeof(Texto)", TClave::Linea2), QVariant(QStringLiteral("text")));
    DMValores->SetTexto(TClave::Linea2, texto + texto); // existing row
    QCOMPARE(DMValores->GetTexto(TClave::Linea2), texto + texto);
    QCOMPARE(Columna("typeof(Texto)", TClave::Linea2), QVariant(QStringLiteral("text")));
    QCOMPARE(Filas(TClave::Linea2), 1);
    // Both databases start with a row of this key: it was replaced, nothing added.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT COUNT(*) FROM valores")).toInt(), filas);
  }

  // Numbers under a text key change only Numero, and the reverse.
  void TipoCruzado() {
    DMValores->SetTexto(TClave::Linea1, QStringLiteral("Colegio"));
    DMValores->SetNumero(TClave::Linea1, 3);
    QCOMPARE(DMValores->GetTexto(TClave::Linea1), QStringLiteral("Colegio"));
    QCOMPARE(DMValores->GetNumero(TClave::Linea1), 3);
  }

  // Whatever a file holds (made elsewhere, or edited), the count of periods
  // stays within 1 and 6 and the current period within 1 and that count.
  void Periodos_data() {
    QTest::addColumn<QVariant>("periodos"); // invalid: no row
    QTest::addColumn<QVariant>("periodo");
    QTest::addColumn<int>("cantidad");
    QTest::addColumn<int>("actual");
    QTest::newRow("inside") << QVariant(4) << QVariant(2) << 4 << 2;
    QTest::newRow("last period") << QVariant(3) << QVariant(3) << 3 << 3;
    QTest::newRow("period above the count") << QVariant(3) << QVariant(5) << 3 << 3;
    QTest::newRow("period negative") << QVariant(3) << QVariant(-1) << 3 << 1;
    QTest::newRow("period 0") << QVariant(3) << QVariant(0) << 3 << 1;
    QTest::newRow("period past 8 bits") << QVariant(3) << QVariant(300) << 3 << 3;
    QTest::newRow("count above 6") << QVariant(9) << QVariant(8) << 6 << 6;
    QTest::newRow("count 0") << QVariant(0) << QVariant(2) << 1 << 1;
    QTest::newRow("count negative") << QVariant(-4) << QVariant(2) << 1 << 1;
    QTest::newRow("both missing") << QVariant() << QVariant() << 3 << 1;
    QTest::newRow("period missing") << QVariant(2) << QVariant() << 2 << 1;
    QTest::newRow("count missing") << QVariant() << QVariant(5) << 3 << 3;
  }
  void Periodos() {
    QFETCH(QVariant, periodos);
    QFETCH(QVariant, periodo);
    QFETCH(int, cantidad);
    QFETCH(int, actual);
    Guarda(TClave::Periodos, periodos);
    Guarda(TClave::Periodo, periodo);
    QCOMPARE(DMValores->Periodos(), cantidad);
    QCOMPARE(DMValores->PeriodoActual(), actual);
  }

  // A new file's settings rows are those the list of keys gives it: the
  // scale of 1 to 10 in whole grades, and empty identification lines.
  void FilasDeLaPlantilla() {
    if (TFixtureDatos::Origen == TFixtureDatos::Ajena)
      QSKIP("a file made elsewhere has rows of its own");
    auto fila = [](TClave clave, const char *resto) {
      return NombreClave(clave) + QLatin1String(resto);
    };
    QCOMPARE(fx->Filas(QStringLiteral("SELECT Clave, Numero, Texto, typeof(Texto) FROM valores "
                                      "ORDER BY rowid")),
             QStringList({fila(TClave::NotaMaxima, "|100||text"),
                          fila(TClave::NotaMinima, "|10||text"),
                          fila(TClave::NotaAprobacion, "|50||text"),
                          fila(TClave::Decimales, "|0||text"),
                          fila(TClave::Linea1, "|-1||text"),
                          fila(TClave::Linea2, "|-1||text"),
                          fila(TClave::Linea3, "|-1||text"),
                          fila(TClave::UnirApellidos, "|0||text"),
                          fila(TClave::Ponderar, "|0||text"),
                          fila(TClave::NoPresentado, "|0||text"),
                          fila(TClave::AnualCalculo, "|0||text"),
                          fila(TClave::AnualPesos, "|-1||text"),
                          fila(TClave::Recuperacion, "|0||text"),
                          fila(TClave::RecuperacionTope, "|0||text"),
                          fila(TClave::MinimoPeriodo, "|0||text"),
                          fila(TClave::LimiteReprobados, "|0||text"),
                          fila(TClave::RedondeoPeriodo, "|0||text"),
                          fila(TClave::FraccionPeriodo, "|0||text"),
                          fila(TClave::SoloAprobadosPeriodo, "|0||text"),
                          fila(TClave::RedondeoAnio, "|0||text"),
                          fila(TClave::FraccionAnio, "|0||text"),
                          fila(TClave::SoloAprobadosAnio, "|0||text"),
                          fila(TClave::Cualitativa, "|0||text")}));
    // Every key of the template reads its first value; every other key is
    // one that start-up writes.
    for (const TDefClave &d : DefinicionesClaves()) {
      const bool plantilla = d.Origen == TOrigenClave::Plantilla;
      QCOMPARE(DMValores->Existe(d.Clave), plantilla);
      if (plantilla && d.Tipo == TTipoClave::Numero)
        QCOMPARE(DMValores->GetNumero(d.Clave), ValorInicial(d.Clave));
    }
  }
};

TIZARO_PRUEBA_DATOS_SIN_VENTANAS_MAIN(TstOOValores)
#include "tst_oovalores.moc"
