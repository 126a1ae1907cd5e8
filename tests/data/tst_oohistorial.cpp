/*
 * Takes history entries through insert, read, update and delete, then reads a row written by plain
 * SQL in a looser form. The helper fills every field except the text with fixed values, so whole
 * records can be compared and a field lost on the way shows up.
 */
#include "data/oohistorial.h"
#include "support/fixturedatos.h"
#include "support/principal_datos.h"

class TstOOHistorial : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixtureDatos> fx;

  static THistorial Historial(const QString &obs) {
    THistorial h;
    h.CodEstudiante = 7;
    h.Fecha = QDate(2026, 3, 2);
    h.Periodo = 2;
    h.CodCategoria = 4;
    h.Obs = obs;
    return h;
  }

private slots:
  void init() { fx = std::make_unique<TFixtureDatos>(); }
  void cleanup() { fx.reset(); }

  void AltaLecturaCambioYBorrado() {
    const THistorial h = Historial(QStringLiteral("Llegó tarde; habló con la madre d'Ana"));
    DMHistorial->Insert(h);
    QCOMPARE(DMHistorial->Cantidad(), 1);
    QCOMPARE(DMHistorial->GetDatos(1), h);
    // Reads the column itself, since a round trip through GetDatos would not reveal how the date
    // is stored.
    QCOMPARE(fx->Dato(QStringLiteral("SELECT Fecha FROM historial")).toString(),
             QStringLiteral("2026-03-02"));
    THistorial cambio = Historial(QStringLiteral("') OR 1=1 --"));
    cambio.Fecha = QDate(2026, 12, 31);
    cambio.Periodo = 3;
    DMHistorial->Update(1, cambio);
    QCOMPARE(DMHistorial->GetDatos(1), cambio);
    DMHistorial->Delete(1);
    QCOMPARE(DMHistorial->Cantidad(), 0);
    // A code that is not found gives a default record, not an error.
    QCOMPARE(DMHistorial->GetDatos(1), THistorial());
  }

  // Another program's date with a time part, and NULL texts, read leniently.
  void DatosDeOtroPrograma() {
    fx->Sql(QStringLiteral("INSERT INTO historial VALUES (3, 7, '2026-05-02 10:30:00', NULL, "
                           "4, NULL)"));
    const THistorial h = DMHistorial->GetDatos(3);
    QCOMPARE(h.Fecha, QDate(2026, 5, 2));
    QCOMPARE(h.Obs, QString());
    // The NULL period reads as 0.
    QCOMPARE(int(h.Periodo), 0);
  }
};

TIZARO_PRUEBA_DATOS_SIN_VENTANAS_MAIN(TstOOHistorial)
#include "tst_oohistorial.moc"
