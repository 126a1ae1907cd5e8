/*
 * Reads and changes the rows of `asignatura` through the shared connection `DM`, which must exist
 * and be open before any method runs. The methods keep no data of their own: each call runs one
 * statement with its values bound, and a failure leaves as ErrorBD. Lists pass through LeeLista,
 * which pairs each Nombre with its CodAsignatura.
 */
#include "data/ooasignatura.h"

#include "data/lista.h"

TDMAsignatura *DMAsignatura = nullptr;

// Returns inactive rows too, unlike ListaCombo. The collation name is joined to the text because a
// "?" can stand only for a value, not for a name.
TLista TDMAsignatura::GetTabla(qint32 CodCurso) {
  return LeeLista(DM->Consulta(QStringLiteral("SELECT * FROM asignatura WHERE CodCurso=?\n"
                                              "ORDER BY Orden, Nombre COLLATE ") +
                                   COLACION,
                               {CodCurso}),
                  QStringLiteral("CodAsignatura"));
}

void TDMAsignatura::Insert(qint32 CodCurso, const QString &Nombre, qint16 Orden) {
  DM->Ejecuta(QStringLiteral("INSERT INTO asignatura (CodCurso, Nombre, Orden, Activo) "
                             "VALUES(\n?,?,?,'S')"),
              {CodCurso, Nombre, Orden});
}

// Leaves CodCurso and Activo as they were; a code that matches no row changes nothing and raises
// no error.
void TDMAsignatura::Update(qint32 CodAsignatura, const QString &Nombre, qint16 Orden) {
  DM->Ejecuta(QStringLiteral("UPDATE asignatura SET Nombre=?,\nOrden=?\nWHERE CodAsignatura=?"),
              {Nombre, Orden, CodAsignatura});
}

void TDMAsignatura::Delete(qint32 CodAsignatura) {
  DM->Ejecuta(QStringLiteral("DELETE FROM asignatura WHERE CodAsignatura=?"), {CodAsignatura});
}

// EXISTS yields one row holding 0 or 1, so Valor finds a row even when the subject has no tasks.
bool TDMAsignatura::ExistenNotas(qint32 CodAsignatura) {
  // Grades are read where they are kept, so that a file whose `notas` is a
  // table of its own answers the same.
  return DM->Valor(QStringLiteral("SELECT EXISTS (SELECT 1 FROM tarea JOIN evaluacion\n"
                                  "ON evaluacion.CodTarea=tarea.CodTarea\n"
                                  "WHERE tarea.CodAsignatura=?) AS Conteo"),
                   {CodAsignatura}, QStringLiteral("Conteo"))
             .toInt() > 0;
}

TLista TDMAsignatura::ListaCombo(qint32 CodCurso) {
  return LeeLista(DM->Consulta(QStringLiteral("SELECT CodAsignatura, Nombre FROM asignatura\n"
                                              "WHERE Activo='S' AND CodCurso=?\n"
                                              "ORDER BY Orden, CodAsignatura"),
                               {CodCurso}),
                  QStringLiteral("CodAsignatura"));
}

// An unknown code gives an empty string, since Valor returns an invalid value when there is no
// row.
QString TDMAsignatura::GetNombre(qint32 CodAsignatura) {
  return DM
      ->Valor(QStringLiteral("SELECT Nombre FROM asignatura WHERE CodAsignatura=?"),
              {CodAsignatura}, QStringLiteral("Nombre"))
      .toString();
}
