#include "data/oocategoria.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QComboBox>

class TstOOCategoria : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

private slots:
  void init() { fx = std::make_unique<TFixture>(); }
  void cleanup() { fx.reset(); }

  void OrdenYNombres() {
    DMCategoria->Insert(QStringLiteral("Salud"), 1);
    DMCategoria->Insert(QStringLiteral("Conducta"), 1);
    DMCategoria->Insert(QStringLiteral("Reunión con padres d'Ana"), 0);
    DMCategoria->Update(1, QStringLiteral("Salud y bienestar"), 1);
    QStringList tabla;
    for (QSqlQuery q = DMCategoria->GetTabla(); q.next();)
      tabla << q.value("Nombre").toString() + QLatin1Char('=') + q.value("CodCategoria").toString();
    QCOMPARE(tabla,
             QStringList({"Reunión con padres d'Ana=3", "Conducta=2", "Salud y bienestar=1"}));
    QComboBox combo;
    DMCategoria->LlenaCombo(&combo);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
      items << combo.itemText(i) + QLatin1Char('=') + combo.itemData(i).toString();
    QCOMPARE(items, tabla);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(DMCategoria->Cantidad(), 3);
  }

  // Deleting a category takes its observations with it.
  void BorrarConHistorial() {
    DMCategoria->Insert(QStringLiteral("Conducta"), 0);
    DMCategoria->Insert(QStringLiteral("Salud"), 1);
    fx->Sql(QStringLiteral("INSERT INTO historial (CodEstudiante, Fecha, Periodo, CodCategoria, "
                           "Obs) VALUES (1, '2026-03-02', 1, 1, 'Llegó tarde')"));
    fx->Sql(QStringLiteral("INSERT INTO historial (CodEstudiante, Fecha, Periodo, CodCategoria, "
                           "Obs) VALUES (1, '2026-03-03', 1, 2, 'Fiebre')"));
    QVERIFY(DMCategoria->ExistenRegistros(1));
    QVERIFY(!DMCategoria->ExistenRegistros(9));
    DMCategoria->Delete(1);
    QCOMPARE(DMCategoria->Cantidad(), 1);
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Obs FROM historial")).toString(), "Fiebre");
  }
};

TIZARO_PRUEBA_MAIN(TstOOCategoria)
#include "tst_oocategoria.moc"
