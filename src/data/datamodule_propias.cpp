#include "data/datamodule_interno.h"

#include <QSet>

using namespace DMInterno;

// The program's own tables, beside the grade book's: made the first time a
// writable file is opened without them, never required to read one.

namespace {

// The names of the tables propias.sql makes, in lower case.
const QStringList &TablasDelGuion() {
  static const QStringList tablas = [] {
    QStringList nombres;
    for (const QString &sentencia : SentenciasGuion(GUION_PROPIAS)) {
      const QStringList palabras = sentencia.simplified().split(QLatin1Char(' '));
      // CREATE TABLE IF NOT EXISTS name (
      if (palabras.size() > 5 &&
          palabras.at(1).compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0)
        nombres << palabras.at(5).toLower();
    }
    return nombres;
  }();
  return tablas;
}

} // namespace

bool TDM::TablasPropias() {
  if (FPropias < 0) {
    QSet<QString> presentes;
    QSqlQuery q = Consulta(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = "
                                          "'table'"));
    while (q.next())
      presentes.insert(q.value(0).toString());
    FPropias = 1;
    for (const QString &tabla : TablasDelGuion())
      if (!presentes.contains(tabla))
        FPropias = 0;
  }
  return FPropias == 1;
}

void TDM::CreaTablasPropias() {
  if (SoloLectura() || TablasPropias())
    return;
  TTransaccion transaccion(*this);
  for (const QString &sentencia : SentenciasGuion(GUION_PROPIAS))
    Ejecuta(sentencia);
  transaccion.Confirma();
  FPropias = 1;
}
