/*
 * Reads and writes course rows through DM, with one SQL statement per method. The lists that are
 * run here come back through LeeLista keyed by CodCurso, while SQLSeleccion only hands over its
 * statement for the caller to run. Activo is set on insertion and afterwards filters only that
 * statement.
 */
#include "data/oocurso.h"

#include "data/lista.h"

TDMCurso *DMCurso = nullptr;

qint32 TDMCurso::Cantidad() {
  return DM
      ->Valor(QStringLiteral("SELECT COUNT(*) AS Conteo FROM curso"), {}, QStringLiteral("Conteo"))
      .toInt();
}

TLista TDMCurso::GetTabla() {
  return LeeLista(
      DM->Consulta(QStringLiteral("SELECT * FROM curso ORDER BY Orden, Nombre COLLATE ") +
                   COLACION),
      QStringLiteral("CodCurso"));
}

// A new course starts active with 'S', so SQLSeleccion offers it at once; Update does not touch
// Activo.
void TDMCurso::Insert(const QString &Nombre, qint16 Orden) {
  DM->Ejecuta(QStringLiteral("INSERT INTO curso (Nombre, Orden, Activo) VALUES(\n?,?,'S')"),
              {Nombre, Orden});
}

void TDMCurso::Update(qint32 CodCurso, const QString &Nombre, qint16 Orden) {
  DM->Ejecuta(QStringLiteral("UPDATE curso SET Nombre=?,\nOrden=?\nWHERE CodCurso=?"),
              {Nombre, Orden, CodCurso});
}

void TDMCurso::Delete(qint32 CodCurso) {
  DM->Ejecuta(QStringLiteral("DELETE FROM curso WHERE CodCurso=?"), {CodCurso});
}

qint16 TDMCurso::CantidadInscritos(qint32 CodCurso) {
  return qint16(
      DM->Valor(QStringLiteral("SELECT COUNT(*) AS Conteo FROM estudiante WHERE CodCurso=?"),
                {CodCurso}, QStringLiteral("Conteo"))
          .toInt());
}

QString TDMCurso::GetNombre(qint32 CodCurso) {
  return DM
      ->Valor(QStringLiteral("SELECT Nombre FROM curso WHERE CodCurso=?"), {CodCurso},
              QStringLiteral("Nombre"))
      .toString();
}

// The join yields a row only when the student's CodCurso matches a course; otherwise the text is
// empty. Nombre can stay unqualified because the student's own column is called Nombres.
QString TDMCurso::GetCursoEstudiante(qint32 CodEstudiante) {
  return DM
      ->Valor(QStringLiteral("SELECT Nombre FROM estudiante, curso\n"
                             "WHERE estudiante.CodCurso=curso.CodCurso\n"
                             "AND estudiante.CodEstudiante=?"),
              {CodEstudiante}, QStringLiteral("Nombre"))
      .toString();
}

TLista TDMCurso::ListaCombo() {
  return LeeLista(
      DM->Consulta(QStringLiteral("SELECT CodCurso, Nombre FROM curso ORDER BY Orden, CodCurso")),
      QStringLiteral("CodCurso"));
}

TSentencia TDMCurso::SQLSeleccion() const {
  return {QStringLiteral("select Nombre, CodCurso from curso\nwhere Activo='S'\n"
                         "order by Orden, CodCurso"),
          {}};
}
