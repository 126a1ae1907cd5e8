/*
 * Checks the category table through DMCategoria: the order of its list, and a deletion that takes
 * the observations along or changes nothing. Each test starts on a new fixture database where
 * codes count up from 1, so expected codes follow the order of the inserts.
 */
#include "data/oocategoria.h"
#include "support/fixturedatos.h"
#include "support/principal_datos.h"

class TstOOCategoria : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixtureDatos> fx;

private slots:
  void init() { fx = std::make_unique<TFixtureDatos>(); }
  void cleanup() { fx.reset(); }

  void OrdenYNombres() {
    DMCategoria->Insert(QStringLiteral("Salud"), 1);
    DMCategoria->Insert(QStringLiteral("Conducta"), 1);
    DMCategoria->Insert(QStringLiteral("Reunión con padres d'Ana"), 0);
    DMCategoria->Insert(QStringLiteral("Árbitro"), 1);
    DMCategoria->Update(1, QStringLiteral("Salud y bienestar"), 1);
    QStringList tabla;
    for (const TItemLista &item : DMCategoria->GetTabla())
      tabla << item.Nombre + QLatin1Char('=') + QString::number(item.Codigo);
    // The number given with the name sorts first, so "Reunión" with 0 leads the three with 1.
    // Among those the name decides in Spanish order: "Árbitro" comes before "Conducta", where a
    // comparison of bytes would put it last.
    QCOMPARE(tabla, QStringList({"Reunión con padres d'Ana=3", "Árbitro=4", "Conducta=2",
                                 "Salud y bienestar=1"}));
    QCOMPARE(DMCategoria->Cantidad(), 4);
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

    // Both go, or neither.
    fx->Sql(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE DELETE ON historial "
                           "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    // Category 2 still has its "Fiebre" row, and the trigger needs one to fire: it runs for each
    // row deleted, so without observations this Delete would succeed.
    QVERIFY_THROWS_EXCEPTION(ErrorBD, DMCategoria->Delete(2));
    QCOMPARE(DMCategoria->Cantidad(), 1);
  }
};

TIZARO_PRUEBA_DATOS_SIN_VENTANAS_MAIN(TstOOCategoria)
#include "tst_oocategoria.moc"
