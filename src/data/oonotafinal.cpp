/*
 * Stores the final grades set by hand, where the presence of a row is what puts one in place of
 * the calculated grade. Setting writes the row, VuelveAlCalculo removes it, and the reads report
 * only rows that exist. A file without the table reads as having none, and only SetNotaFinal
 * creates it.
 */
#include "data/oonotafinal.h"

#include "base/reloj.h"
#include "data/escala.h"

TDMNotaFinal *DMNotaFinal = nullptr;

namespace {

const QString TABLA = QStringLiteral("notafinal");

// Reads by position: any query passed here must select Nota, Motivo and Fecha first, in that
// order. A grade that cannot be read becomes 0, and the row still counts as set by hand.
TNotaFinal Lee(const QSqlQuery &q) {
  return {LeeNotaGuardada(q.value(0)).value_or(0), q.value(1).toString(), LeeFecha(q.value(2))};
}

} // namespace

// No value means no hand-set grade, which differs from a grade of 0.
std::optional<TNotaFinal> TDMNotaFinal::GetNotaFinal(qint32 CodEstudiante, qint32 CodAsignatura) {
  if (!DM->TablaPropia(TABLA))
    return std::nullopt;
  QSqlQuery q = DM->Consulta(QStringLiteral("select Nota, Motivo, Fecha from notafinal where "
                                            "CodEstudiante=? and CodAsignatura=?"),
                             {CodEstudiante, CodAsignatura});
  if (!q.next())
    return std::nullopt;
  return Lee(q);
}

void TDMNotaFinal::SetNotaFinal(qint32 CodEstudiante, qint32 CodAsignatura, double Nota,
                                const QString &Motivo) {
  DM->CreaTablasPropias();
  // The whole row is replaced, so the earlier reason and date are lost.
  DM->Ejecuta(QStringLiteral("insert or replace into notafinal (CodEstudiante, CodAsignatura, "
                             "Nota, Motivo, Fecha) values (?, ?, ?, ?, ?)"),
              {CodEstudiante, CodAsignatura, Nota, Motivo, Hoy()});
}

void TDMNotaFinal::VuelveAlCalculo(qint32 CodEstudiante, qint32 CodAsignatura) {
  if (DM->TablaPropia(TABLA))
    DM->Ejecuta(QStringLiteral("delete from notafinal where CodEstudiante=? and CodAsignatura=?"),
                {CodEstudiante, CodAsignatura});
}

QHash<qint32, TNotaFinal> TDMNotaFinal::NotasAsignatura(qint32 CodAsignatura) {
  QHash<qint32, TNotaFinal> notas;
  if (!DM->TablaPropia(TABLA))
    return notas;
  // CodEstudiante comes last, at index 3, to leave the first three columns where Lee expects them.
  QSqlQuery q = DM->Consulta(QStringLiteral("select Nota, Motivo, Fecha, CodEstudiante from "
                                            "notafinal where CodAsignatura=?"),
                             {CodAsignatura});
  while (q.next())
    notas.insert(q.value(3).toInt(), Lee(q));
  return notas;
}

void TDMNotaFinal::DeleteEstudiante(qint32 CodEstudiante) {
  if (DM->TablaPropia(TABLA))
    DM->Ejecuta(QStringLiteral("delete from notafinal where CodEstudiante=?"), {CodEstudiante});
}

void TDMNotaFinal::DeleteAsignatura(qint32 CodAsignatura) {
  if (DM->TablaPropia(TABLA))
    DM->Ejecuta(QStringLiteral("delete from notafinal where CodAsignatura=?"), {CodAsignatura});
}
