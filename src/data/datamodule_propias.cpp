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

bool TDM::TablaPropia(const QString &tabla) {
  if (!FPropias) {
    QSet<QString> presentes;
    QSqlQuery q = Consulta(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = "
                                          "'table'"));
    while (q.next())
      presentes.insert(q.value(0).toString());
    FPropias.emplace();
    for (const QString &propia : TablasDelGuion())
      if (presentes.contains(propia))
        FPropias->insert(propia);
  }
  return FPropias->contains(tabla);
}

bool TDM::TablasPropias() {
  for (const QString &tabla : TablasDelGuion())
    if (!TablaPropia(tabla))
      return false;
  return true;
}

void TDM::CreaTablasPropias() {
  // On a file opened for reading only, the first statement fails as any
  // change does, with the reason.
  if (TablasPropias())
    return;
  TTransaccion transaccion(*this);
  for (const QString &sentencia : SentenciasGuion(GUION_PROPIAS))
    Ejecuta(sentencia);
  transaccion.Confirma();
  FPropias = QSet<QString>(TablasDelGuion().cbegin(), TablasDelGuion().cend());
}
