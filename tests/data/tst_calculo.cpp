// The one calculation of the figures: sums, averages and weighted
// averages, what counts in them (marks, kinds), whether they pass, the
// statistics of a column and the general average of a report card.
#include "data/calculo.h"
#include "support/principal_datos.h"

#include <QTest>

#include <optional>
#include <vector>

namespace {

using Celdas = std::vector<TCalificacion>;
using Valores = std::vector<std::optional<double>>;

TCalificacion N(double nota) { return {nota, TMarca::Ninguna}; }
const TCalificacion NP{std::nullopt, TMarca::NoPresentado};
const TCalificacion EX{std::nullopt, TMarca::Exento};
const TCalificacion VACIA{};

// A scale of 1 to 10, passing at 5.
TReglasCifra Reglas(bool decimales = true, bool sumar = false, bool npMinima = false,
                    bool ponderar = false) {
  TReglasCifra r;
  r.Escala.Minima = 1;
  r.Escala.Maxima = 10;
  r.Escala.Aprobacion = 5;
  r.Escala.Decimales = decimales;
  r.Sumar = sumar;
  r.NPComoMinima = npMinima;
  r.Ponderar = ponderar;
  return r;
}

// Cells without kinds.
std::vector<TEntradaCifra> Entradas(const Celdas &celdas) {
  std::vector<TEntradaCifra> entradas;
  for (const TCalificacion &c : celdas)
    entradas.push_back({c, 0, 1});
  return entradas;
}

// Three kinds: exams 60 %, work 30 %, attitude 10 %.
const std::vector<TTipoActividad> TIPOS{{1, QStringLiteral("Exámenes"), 60},
                                        {2, QStringLiteral("Trabajos"), 30},
                                        {3, QStringLiteral("Actitud"), 10}};

} // namespace

class TstCalculo : public QObject {
  Q_OBJECT

private slots:
  // The sum or the average of the counted grades, shown once rounded half
  // up, whatever the order the grades come in.
  void SumaYPromedio_data() {
    QTest::addColumn<Celdas>("celdas");
    QTest::addColumn<bool>("decimales");
    QTest::addColumn<bool>("sumar");
    QTest::addColumn<QString>("cifra");
    QTest::addColumn<int>("contadas");
    QTest::newRow("mean 4,95") << Celdas{N(5.3), N(6.4), N(3.7), N(4.4)} << true << false << "5,0"
                               << 4;
    QTest::newRow("mean 4,95, other order")
        << Celdas{N(4.4), N(3.7), N(6.4), N(5.3)} << true << false << "5,0" << 4;
    QTest::newRow("mean 4,95, a binary sum short of it")
        << Celdas{N(4.8), N(5.1)} << true << false << "5,0" << 2;
    QTest::newRow("mean 6,55") << Celdas{N(6.6), N(6.5)} << true << false << "6,6" << 2;
    QTest::newRow("whole grades, mean 4,5") << Celdas{N(4), N(5)} << false << false << "5" << 2;
    QTest::newRow("whole grades, mean 4,4")
        << Celdas{N(4), N(4), N(5), N(4), N(5)} << false << false << "4" << 5;
    QTest::newRow("sum of tenths")
        << Celdas{N(9.4), N(0.3), N(0.2), N(0.1)} << true << true << "10,0" << 4;
    QTest::newRow("sum, not graded left out")
        << Celdas{N(6), VACIA, N(8)} << false << true << "14" << 2;
    QTest::newRow("nothing counts") << Celdas{VACIA, EX} << true << false << "" << 0;
  }
  void SumaYPromedio() {
    QFETCH(Celdas, celdas);
    QFETCH(bool, decimales);
    QFETCH(bool, sumar);
    QFETCH(QString, cifra);
    QFETCH(int, contadas);
    const TReglasCifra reglas = Reglas(decimales, sumar);
    const TCifra c = CalculaCifra(Entradas(celdas), {}, reglas);
    QCOMPARE(reglas.Muestra(c.Valor), cifra);
    QCOMPARE(c.Contadas, contadas);
    QVERIFY(!c.Ponderada);
    // Kinds, while the weighted figure is off, change nothing.
    QCOMPARE(reglas.Muestra(CalculaCifra(Entradas(celdas), TIPOS, reglas).Valor), cifra);
  }

  // "NP" is left out, or counts as the scale's minimum where the settings
  // say so; an exento never counts; each is counted apart.
  void Marcas_data() {
    QTest::addColumn<Celdas>("celdas");
    QTest::addColumn<bool>("npMinima");
    QTest::addColumn<std::optional<double>>("valor");
    QTest::addColumn<QList<int>>("cuentas"); // counted, NP, exento, not graded
    const Celdas celdas{N(8), NP, EX, VACIA};
    QTest::newRow("NP left out") << celdas << false << std::optional<double>(8)
                                 << QList<int>{1, 1, 1, 1};
    QTest::newRow("NP as the minimum")
        << celdas << true << std::optional<double>(4.5) << QList<int>{2, 1, 1, 1};
    QTest::newRow("exento alone") << Celdas{EX, EX} << true << std::optional<double>()
                                  << QList<int>{0, 0, 2, 0};
    QTest::newRow("NP alone, as the minimum")
        << Celdas{NP} << true << std::optional<double>(1) << QList<int>{1, 1, 0, 0};
  }
  void Marcas() {
    QFETCH(Celdas, celdas);
    QFETCH(bool, npMinima);
    QFETCH(std::optional<double>, valor);
    QFETCH(QList<int>, cuentas);
    const TCifra c = CalculaCifra(Entradas(celdas), {}, Reglas(true, false, npMinima));
    QCOMPARE(c.Valor, valor);
    QCOMPARE((QList<int>{c.Contadas, c.NoPresentadas, c.Exentas, c.SinCalificar}), cuentas);
  }

  // Weighted: per kind, the mean of its counted grades weighed by each
  // activity's weight; then the kinds that hold counted grades, each by its
  // weight, renormalised: an empty kind does not pull the figure down, an
  // exento is in neither part, an activity without a kind does not count.
  void Ponderada_data() {
    QTest::addColumn<std::vector<TEntradaCifra>>("entradas");
    QTest::addColumn<bool>("npMinima");
    QTest::addColumn<std::optional<double>>("valor");
    QTest::addColumn<Valores>("medias"); // per kind
    QTest::addColumn<int>("sinTipo");
    QTest::newRow("all kinds") << std::vector<TEntradaCifra>{{N(8), 1, 1},
                                                             {N(6), 1, 1},
                                                             {N(9), 2, 1},
                                                             {N(10), 3, 1}}
                               << false << std::optional<double>(0.6 * 7 + 0.3 * 9 + 0.1 * 10)
                               << Valores{7.0, 9.0, 10.0} << 0;
    // (7 × 60 + 10 × 10) / 70
    QTest::newRow("an empty kind")
        << std::vector<TEntradaCifra>{{N(8), 1, 1}, {N(6), 1, 1}, {N(10), 3, 1}} << false
        << std::optional<double>((7.0 * 60 + 10 * 10) / 70) << Valores{7.0, std::nullopt, 10.0}
        << 0;
    QTest::newRow("a kind of exentos only")
        << std::vector<TEntradaCifra>{{N(8), 1, 1}, {EX, 2, 1}, {EX, 3, 1}} << true
        << std::optional<double>(8) << Valores{8.0, std::nullopt, std::nullopt} << 0;
    QTest::newRow("an exento among grades")
        << std::vector<TEntradaCifra>{{N(8), 1, 1}, {EX, 1, 1}, {N(6), 2, 1}} << false
        << std::optional<double>((8.0 * 60 + 6 * 30) / 90) << Valores{8.0, 6.0, std::nullopt} << 0;
    // (8 × 3 + 4 × 1) / 4 = 7 for the exams.
    QTest::newRow("activities' own weights")
        << std::vector<TEntradaCifra>{{N(8), 1, 3}, {N(4), 1, 1}, {N(5), 2, 1}} << false
        << std::optional<double>((7.0 * 60 + 5 * 30) / 90) << Valores{7.0, 5.0, std::nullopt} << 0;
    QTest::newRow("NP as the minimum in its kind")
        << std::vector<TEntradaCifra>{{N(9), 1, 1}, {NP, 2, 1}} << true
        << std::optional<double>((9.0 * 60 + 1 * 30) / 90) << Valores{9.0, 1.0, std::nullopt} << 0;
    QTest::newRow("NP left out empties its kind")
        << std::vector<TEntradaCifra>{{N(9), 1, 1}, {NP, 2, 1}} << false << std::optional<double>(9)
        << Valores{9.0, std::nullopt, std::nullopt} << 0;
    QTest::newRow("without a kind, or of weight 0: not counted")
        << std::vector<TEntradaCifra>{{N(6), 1, 1}, {N(2), 0, 1}, {N(3), 7, 1}, {N(1), 2, 0}}
        << false << std::optional<double>(6) << Valores{6.0, std::nullopt, std::nullopt} << 3;
    QTest::newRow("only grades without a kind")
        << std::vector<TEntradaCifra>{{N(6), 0, 1}} << false << std::optional<double>()
        << Valores{std::nullopt, std::nullopt, std::nullopt} << 1;
  }
  void Ponderada() {
    QFETCH(std::vector<TEntradaCifra>, entradas);
    QFETCH(bool, npMinima);
    QFETCH(std::optional<double>, valor);
    QFETCH(Valores, medias);
    QFETCH(int, sinTipo);
    const TReglasCifra reglas = Reglas(true, false, npMinima, true);
    const TCifra c = CalculaCifra(entradas, TIPOS, reglas);
    QVERIFY(c.Ponderada);
    QCOMPARE(c.Valor.has_value(), valor.has_value());
    if (valor)
      QVERIFY2(qAbs(*c.Valor - *valor) < 1e-9, qPrintable(QString::number(*c.Valor, 'g', 17)));
    QCOMPARE(c.Tipos.size(), TIPOS.size());
    for (std::size_t k = 0; k < TIPOS.size(); ++k) {
      QCOMPARE(c.Tipos[k].Tipo.CodTipo, TIPOS[k].CodTipo);
      QCOMPARE(c.Tipos[k].Media.has_value(), medias[k].has_value());
      if (medias[k])
        QVERIFY(qAbs(*c.Tipos[k].Media - *medias[k]) < 1e-9);
    }
    QCOMPARE(c.SinTipo, sinTipo);
    // A weighted figure is an average: measured against the passing grade
    // even when the settings sum.
    TReglasCifra sumando = reglas;
    sumando.Sumar = true;
    const TCifra sumada = CalculaCifra(entradas, TIPOS, sumando);
    QCOMPARE(sumada.Valor, c.Valor);
    QVERIFY(Estado(sumada, sumando) != TEstadoCifra::Suma);
  }

  // A kind of weight 0 keeps its mean for the grade book but adds nothing.
  void TipoSinPeso() {
    const std::vector<TTipoActividad> tipos{{1, QStringLiteral("Exámenes"), 100},
                                            {2, QStringLiteral("Práctica"), 0}};
    const TCifra c =
        CalculaCifra({{N(6), 1, 1}, {N(10), 2, 1}}, tipos, Reglas(true, false, false, true));
    QCOMPARE(c.Valor, std::optional<double>(6));
    QCOMPARE(c.Tipos[1].Media, std::optional<double>(10));
    const TCifra soloSinPeso =
        CalculaCifra({{N(10), 2, 1}}, tipos, Reglas(true, false, false, true));
    QCOMPARE(soloSinPeso.Valor, std::optional<double>());
  }

  // Pass or fail on the figure as shown (rounded); a sum is neither; no
  // counted grade is "Sin notas".
  void EstadoDeLaCifra_data() {
    QTest::addColumn<Celdas>("celdas");
    QTest::addColumn<bool>("decimales");
    QTest::addColumn<bool>("sumar");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("texto");
    QTest::newRow("4,95 shown 5,0") << Celdas{N(5.3), N(6.4), N(3.7), N(4.4)} << true << false
                                    << int(TEstadoCifra::Aprobado) << "Aprobado";
    QTest::newRow("4,9") << Celdas{N(4.9)} << true << false << int(TEstadoCifra::Reprobado)
                         << "Reprobado";
    QTest::newRow("4,5 shown 5") << Celdas{N(4), N(5)} << false << false
                                 << int(TEstadoCifra::Aprobado) << "Aprobado";
    QTest::newRow("4,4 shown 4") << Celdas{N(4.4)} << false << false << int(TEstadoCifra::Reprobado)
                                 << "Reprobado";
    QTest::newRow("no grade") << Celdas{VACIA, EX} << false << false << int(TEstadoCifra::SinNotas)
                              << "Sin notas";
    QTest::newRow("a sum") << Celdas{N(1), N(2)} << false << true << int(TEstadoCifra::Suma) << "";
    QTest::newRow("a sum of nothing") << Celdas{} << false << true << int(TEstadoCifra::Suma) << "";
  }
  void EstadoDeLaCifra() {
    QFETCH(Celdas, celdas);
    QFETCH(bool, decimales);
    QFETCH(bool, sumar);
    QFETCH(int, estado);
    QFETCH(QString, texto);
    const TReglasCifra reglas = Reglas(decimales, sumar);
    const TEstadoCifra e = Estado(CalculaCifra(Entradas(celdas), {}, reglas), reglas);
    QCOMPARE(int(e), estado);
    QCOMPARE(TextoEstado(e), texto);
  }

  // A column's statistics: what counts as in a figure; the marks and the
  // cells not graded counted apart.
  void Estadistica_data() {
    QTest::addColumn<Celdas>("columna");
    QTest::addColumn<bool>("npMinima");
    QTest::addColumn<Valores>("valores");    // mean, median, lowest, highest
    QTest::addColumn<QList<int>>("cuentas"); // counted, passing, NP, exento, not graded
    const Celdas columna{N(8), N(6), NP, EX, VACIA, N(3)};
    QTest::newRow("NP left out") << columna << false << Valores{17.0 / 3, 6.0, 3.0, 8.0}
                                 << QList<int>{3, 2, 1, 1, 1};
    QTest::newRow("NP as the minimum")
        << columna << true << Valores{18.0 / 4, 4.5, 1.0, 8.0} << QList<int>{4, 2, 1, 1, 1};
    QTest::newRow("nothing counted")
        << Celdas{EX, VACIA} << false
        << Valores{std::nullopt, std::nullopt, std::nullopt, std::nullopt}
        << QList<int>{0, 0, 0, 1, 1};
  }
  void Estadistica() {
    QFETCH(Celdas, columna);
    QFETCH(bool, npMinima);
    QFETCH(Valores, valores);
    QFETCH(QList<int>, cuentas);
    const TEstadistica e = CalculaEstadistica(columna, Reglas(true, false, npMinima));
    const Valores calculados{e.Media, e.Mediana, e.Minima, e.Maxima};
    for (std::size_t i = 0; i < valores.size(); ++i) {
      QCOMPARE(calculados[i].has_value(), valores[i].has_value());
      if (valores[i])
        QVERIFY(qAbs(*calculados[i] - *valores[i]) < 1e-9);
    }
    QCOMPARE((QList<int>{e.Contadas, e.Aprobados, e.NoPresentadas, e.Exentas, e.SinCalificar}),
             cuentas);
  }

  // The general average is the mean of the figures as printed: subjects
  // without a figure are left out; a card with a sum has none.
  void PromedioGeneral_data() {
    QTest::addColumn<Valores>("cifras");
    QTest::addColumn<bool>("decimales");
    QTest::addColumn<QString>("promedio");
    // Printed 5, 5 and 4: 4,67 shows 5; unrounded they would make 4,47, 4.
    QTest::newRow("of the printed figures") << Valores{4.5, 4.5, 4.4} << false << "5";
    QTest::newRow("a subject without a figure left out")
        << Valores{7.0, std::nullopt, 6.0} << true << "6,5";
    QTest::newRow("no figure at all") << Valores{std::nullopt, std::nullopt} << true << "";
    QTest::newRow("no subjects") << Valores{} << true << "";
  }
  void PromedioGeneral() {
    QFETCH(Valores, cifras);
    QFETCH(bool, decimales);
    QFETCH(QString, promedio);
    const TReglasCifra reglas = Reglas(decimales);
    std::vector<TCifra> asignaturas;
    for (const std::optional<double> &v : cifras) {
      TCifra c;
      c.Valor = v;
      asignaturas.push_back(c);
    }
    QCOMPARE(reglas.Muestra(::PromedioGeneral(asignaturas, reglas)), promedio);
    // Sums: no general average, even of figures.
    TReglasCifra sumando = reglas;
    sumando.Sumar = true;
    QCOMPARE(::PromedioGeneral(asignaturas, sumando), std::optional<double>());
    // A weighted subject among sums does not make one either.
    if (!asignaturas.empty()) {
      asignaturas.front().Ponderada = true;
      QCOMPARE(::PromedioGeneral(asignaturas, sumando).has_value(),
               asignaturas.size() == 1 && asignaturas.front().Valor.has_value());
    }
  }

  // A stored cell: a real grade wins over the mark set beside it; a stored
  // 0 is no grade while the minimum is above 0, and a grade when it is 0.
  void Combinada() {
    TEscala escala = Reglas().Escala;
    QCOMPARE(Combina(7.5, TMarca::NoPresentado, escala), N(7.5));
    QCOMPARE(Combina(std::nullopt, TMarca::Exento, escala), EX);
    QCOMPARE(Combina(0.0, TMarca::NoPresentado, escala), NP);
    QCOMPARE(Combina(0.0, TMarca::Ninguna, escala), VACIA);
    escala.Minima = 0;
    QCOMPARE(Combina(0.0, TMarca::NoPresentado, escala), N(0));
  }

  // A figure is shown as the scale rounds it, a 0 included (a grade of 0
  // while the minimum is above 0 shows empty); nothing shows empty.
  void MuestraCifra() {
    const TReglasCifra reglas = Reglas(true);
    QCOMPARE(reglas.Muestra(0.0), QStringLiteral("0,0"));
    QCOMPARE(reglas.Escala.Muestra(std::optional<double>(0.0)), QString());
    QCOMPARE(reglas.Muestra(6.65), QStringLiteral("6,7"));
    QCOMPARE(reglas.Muestra(std::nullopt), QString());
    QCOMPARE(Reglas(false).Muestra(6.5), QStringLiteral("7"));
  }
};

TIZARO_PRUEBA_SIN_VENTANAS_MAIN(TstCalculo)
#include "tst_calculo.moc"
