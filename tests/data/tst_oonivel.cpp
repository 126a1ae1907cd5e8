#include "data/calculo.h"
#include "data/oonivel.h"
#include "support/fixturedatos.h"
#include "support/principal_datos.h"

namespace {

// The levels kept, as "code=name/abbreviation/from", in their order.
QStringList Tabla() {
  QStringList filas;
  for (const TNivelGuardado &n : DMNivel->GetTabla())
    filas << QString::number(n.CodNivel) + QLatin1Char('=') + n.Nivel.Nombre + QLatin1Char('/') +
                 n.Nivel.Abreviatura + QLatin1Char('/') + QString::number(n.Nivel.Desde);
  return filas;
}

} // namespace

class TstOONivel : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixtureDatos> fx;

private slots:
  void init() { fx = std::make_unique<TFixtureDatos>(); }
  void cleanup() { fx.reset(); }

  // Levels in the order of the grade they start from, whatever the order
  // they were added in; a file made elsewhere gets the program's tables
  // with its first level, and a level changed or deleted before reads back
  // so. The year's rules print with the same levels, in the same order.
  void AltasCambiosYBajas() {
    QCOMPARE(DM->TablasPropias(), TFixtureDatos::Origen == TFixtureDatos::Plantilla);
    QCOMPARE(Tabla(), QStringList());
    // Nothing to delete on a file without the table: nothing is made.
    DMNivel->Delete(1);
    QCOMPARE(DM->TablasPropias(), TFixtureDatos::Origen == TFixtureDatos::Plantilla);

    const qint32 notable = DMNivel->Insert({QStringLiteral("Notable"), QStringLiteral("NT"), 7});
    const qint32 insuficiente =
        DMNivel->Insert({QStringLiteral("Insuficiente"), QStringLiteral("IN"), 1});
    const qint32 bien = DMNivel->Insert({QStringLiteral("Bien"), QString(), 6.5});
    QVERIFY(DM->TablasPropias());
    QCOMPARE(Tabla(), (QStringList{QStringLiteral("%1=Insuficiente/IN/1").arg(insuficiente),
                                   QStringLiteral("%1=Bien//6.5").arg(bien),
                                   QStringLiteral("%1=Notable/NT/7").arg(notable)}));

    DMNivel->Update(bien, {QStringLiteral("Muy bien"), QStringLiteral("MB"), 8});
    DMNivel->Delete(insuficiente);
    QCOMPARE(Tabla(), (QStringList{QStringLiteral("%1=Notable/NT/7").arg(notable),
                                   QStringLiteral("%1=Muy bien/MB/8").arg(bien)}));
    TEscala escala;
    escala.Minima = 1;
    escala.Maxima = 10;
    escala.Aprobacion = 5;
    QStringList impresos;
    for (const TNivelCualitativo &n : TReglasAnio::Lee(escala).Niveles)
      impresos << n.Nombre;
    QCOMPARE(impresos, (QStringList{"Notable", "Muy bien"}));
  }

  // A level's grade stored as text by another program reads as a number.
  void DesdeComoTexto() {
    DM->CreaTablasPropias();
    fx->Sql(QStringLiteral("INSERT INTO nivelcualitativo (CodNivel, Nombre, Abreviatura, Desde) "
                           "VALUES (4, 'Bien', NULL, '6,5'), (5, 'Notable', 'NT', 7)"));
    QCOMPARE(Tabla(), (QStringList{"4=Bien//6.5", "5=Notable/NT/7"}));
  }
};

TIZARO_PRUEBA_DATOS_SIN_VENTANAS_MAIN(TstOONivel)
#include "tst_oonivel.moc"
