/*
 * Reads and writes the rows of `estudiante` through DM, and builds the SQL texts that give names
 * and list order. The name functions return expressions, not names: GetNombre, GetNombreLista and
 * the two list reads put them in a SELECT, so SQLite does the joining. Both lists end with
 * OrdenEstudiantes, which asks DMValores for a setting, so that module must exist before a list is
 * read. Delete also reaches into the marks and final grades through their own modules.
 */
#include "data/ooestudiante.h"

#include "data/lista.h"
#include "data/oomarca.h"
#include "data/oonotafinal.h"
#include "data/oovalores.h"

TDMEstudiante *DMEstudiante = nullptr;

namespace {
// ' ' and the column, or nothing when the column is NULL or empty.
QString ConBlanco(const char *columna) {
  // nullif turns '' into NULL, joining a blank to NULL gives NULL, and the outer ifnull makes that
  // ''. So 'Ana' gives ' Ana', while '' and NULL both give ''. The column name goes into the SQL
  // as text, so it must be a fixed name and not input.
  return QStringLiteral("ifnull(' ' || nullif(%1,''),'')").arg(QLatin1String(columna));
}
} // namespace

QString NombreApellidosSQL() {
  // The first surname keeps its place even when empty: such a name begins
  // with a blank, sorts first and is found by typing a blank.
  return QStringLiteral("ifnull(Paterno,'') || ") + ConBlanco("Materno") + QStringLiteral(" || ") +
         ConBlanco("Nombres");
}

// For Nombres 'Ana', Paterno 'Paz' and no Materno the parts join as ' Ana Paz', and substr from
// position 2 gives 'Ana Paz'. With all three missing the result is an empty text.
QString NombreCompletoSQL() {
  // Every present part brings one blank before it; the first one goes.
  return QStringLiteral("substr(") + ConBlanco("Nombres") + QStringLiteral(" || ") +
         ConBlanco("Paterno") + QStringLiteral(" || ") + ConBlanco("Materno") +
         QStringLiteral(", 2)");
}

// The two orders differ when one surname begins another. Joined, 'PazZea' comes after
// 'PazosArias', since o sorts before z; column by column, 'Paz' comes before 'Pazos' whatever
// follows. In the second form each of the three keys needs its own COLLATE, as one key's collation
// does not reach the next.
QString OrdenEstudiantes() {
  const QString c = QStringLiteral(" COLLATE ") + COLACION;
  return DMValores->GetNumero(TClave::UnirApellidos) == 1
             ? QStringLiteral("ORDER BY ifnull(Paterno,'') || ifnull(Materno,'') || "
                              "ifnull(Nombres,'')") +
                   c
             : QStringLiteral("ORDER BY ifnull(Paterno,'')%1, ifnull(Materno,'')%1, "
                              "ifnull(Nombres,'')%1")
                   .arg(c);
}

// A new student starts active: 'S' is fixed in the statement, and TEstudiante has no field for it.
void TDMEstudiante::Insert(const TEstudiante &e) {
  DM->Ejecuta(QStringLiteral("INSERT INTO estudiante (Paterno, Materno, Nombres, "
                             "Identificacion, Genero, Activo, CodCurso) VALUES(\n"
                             "?,?,?,?,\n?,'S',?)"),
              {e.Paterno, e.Materno, e.Nombres, e.Identificacion, e.Genero, e.CodCurso});
}

// Leaves Activo as it is. A different CodCurso moves the student to that course, while the grades,
// filed by student, are not touched here.
void TDMEstudiante::Update(qint32 CodEstudiante, const TEstudiante &e) {
  DM->Ejecuta(
      QStringLiteral("UPDATE estudiante SET Paterno=?,\nMaterno=?,\nNombres=?,\n"
                     "Identificacion=?,\nGenero=?,\nCodCurso=?\nWHERE CodEstudiante=?"),
      {e.Paterno, e.Materno, e.Nombres, e.Identificacion, e.Genero, e.CodCurso, CodEstudiante});
}

TEstudiante TDMEstudiante::GetDatos(qint32 CodEstudiante) {
  // The fields are read by name below, so the order of the table's columns does not matter.
  QSqlQuery q = DM->Consulta(QStringLiteral("SELECT * FROM estudiante WHERE CodEstudiante=?"),
                             {CodEstudiante});
  TEstudiante e;
  if (!q.next())
    return e;
  e.Paterno = q.value(QStringLiteral("Paterno")).toString();
  e.Materno = q.value(QStringLiteral("Materno")).toString();
  e.Nombres = q.value(QStringLiteral("Nombres")).toString();
  e.Identificacion = q.value(QStringLiteral("Identificacion")).toString();
  e.Genero = q.value(QStringLiteral("Genero")).toString();
  e.CodCurso = q.value(QStringLiteral("CodCurso")).toInt();
  return e;
}

qint32 TDMEstudiante::Cantidad() {
  return DM
      ->Valor(QStringLiteral("SELECT COUNT(*) AS Conteo FROM estudiante"), {},
              QStringLiteral("Conteo"))
      .toInt();
}

// Counts rows of `evaluacion` only; marks and hand-set final grades do not make it true.
bool TDMEstudiante::TieneNotas(qint32 CodEstudiante) {
  return DM->Valor(
               QStringLiteral("SELECT COUNT(*) AS Conteo FROM evaluacion WHERE CodEstudiante=?"),
               {CodEstudiante}, QStringLiteral("Conteo"))
             .toInt() > 0;
}

void TDMEstudiante::Delete(qint32 CodEstudiante) {
  // The four deletions belong together: a failure halfway must not leave grades, marks or final
  // grades of a student who is gone. They are kept only once Confirma is reached.
  TTransaccion transaccion(*DM);
  DM->Ejecuta(QStringLiteral("DELETE FROM estudiante WHERE CodEstudiante=?"), {CodEstudiante});
  DM->Ejecuta(QStringLiteral("DELETE FROM evaluacion WHERE CodEstudiante=?"), {CodEstudiante});
  DMMarca->DeleteEstudiante(CodEstudiante);
  DMNotaFinal->DeleteEstudiante(CodEstudiante);
  transaccion.Confirma();
}

QString TDMEstudiante::GetNombre(qint32 CodEstudiante) {
  return DM
      ->Valor(QStringLiteral("SELECT ") + NombreCompletoSQL() +
                  QStringLiteral(" AS NombreCompleto\nFROM estudiante WHERE CodEstudiante=?"),
              {CodEstudiante}, QStringLiteral("NombreCompleto"))
      .toString();
}

qint32 TDMEstudiante::GetCodCurso(qint32 CodEstudiante) {
  return DM
      ->Valor(QStringLiteral("SELECT CodCurso FROM estudiante WHERE CodEstudiante=?"),
              {CodEstudiante}, QStringLiteral("CodCurso"))
      .toInt();
}

QString TDMEstudiante::GetNombreLista(qint32 CodEstudiante) {
  return DM
      ->Valor(QStringLiteral("SELECT ") + NombreApellidosSQL() +
                  QStringLiteral(" AS NombreCompleto FROM estudiante WHERE CodEstudiante=?"),
              {CodEstudiante}, QStringLiteral("NombreCompleto"))
      .toString();
}

// The alias NombreCompleto must match the name given to LeeLista, which finds the column by it.
// The ordering uses the table's own columns and not the alias.
TLista TDMEstudiante::GetActivos(qint32 CodCurso) {
  return LeeLista(DM->Consulta(QStringLiteral("SELECT CodEstudiante, ") + NombreApellidosSQL() +
                                   QStringLiteral(" AS NombreCompleto\n"
                                                  "FROM estudiante WHERE CodCurso=? AND "
                                                  "Activo='S'\n") +
                                   OrdenEstudiantes(),
                               {CodCurso}),
                  QStringLiteral("CodEstudiante"), QStringLiteral("NombreCompleto"));
}

// Same read as GetActivos without the Activo condition, so a change to one's columns usually
// belongs in both.
TLista TDMEstudiante::GetTabla(qint32 CodCurso) {
  return LeeLista(DM->Consulta(QStringLiteral("SELECT CodEstudiante, ") + NombreApellidosSQL() +
                                   QStringLiteral(" AS NombreCompleto\n"
                                                  "FROM estudiante WHERE CodCurso=?\n") +
                                   OrdenEstudiantes(),
                               {CodCurso}),
                  QStringLiteral("CodEstudiante"), QStringLiteral("NombreCompleto"));
}
