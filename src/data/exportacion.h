#pragma once

#include "data/anual.h"
#include "data/cuaderno.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The grade books of a course in a period: every subject of the course, in
// the subjects' order, as the grade book window reads them.
struct TExportacion {
  qint32 CodCurso = 0;
  QString Curso;
  int Periodo = 0;
  QStringList Asignaturas;          // names, in the subjects' order
  std::vector<TCuaderno> Cuadernos; // one per subject, in the same order
  TAnioCurso Anio;                  // the year's final grades of the same students

  static TExportacion Lee(qint32 CodCurso, int Periodo);

  // The course's active students, in list order (every book has the same).
  const std::vector<TEstudianteCuaderno> &Estudiantes() const;
  // The figure in subject `asignatura` of the student at `estudiante` in
  // Estudiantes(); nothing when none.
  TCifra Cifra(int asignatura, int estudiante) const;
};

enum class TFormatoExportacion { Xlsx, Csv };

// Where the rows begin on every sheet of the exported workbook: the title
// lines, a blank one, then the header row.
constexpr int FILA_ENCABEZADO_EXPORTACION = 5;

// The sheet names for the subjects, in order: each one the subject's name
// as a spreadsheet admits it (at most 31 characters, none of []:*?/\, not
// empty, not beginning or ending with an apostrophe), unique within the
// workbook without regard to case, and never the summary's own name.
QStringList NombresHojas(const QStringList &asignaturas);

// One cell of an exported sheet, as the workbook shows it. A grade or a
// figure (Nota) shows the scale's decimals, holding the value as the scale
// rounds it; one under the passing grade (Reprobada) is shaded, bold and
// marked with "*" as well, so that it shows on a black-and-white print, and
// stays a number, so that sums over it still work. A mean or a median of
// the statistics (Estadistico) shows one decimal always. A mark beside a
// grade ("NP", "EX") is a text.
struct TCeldaXlsx {
  enum TTipo { Vacia, Texto, Negrita, Numero, Nota, Reprobada, Estadistico };
  TTipo Tipo = Vacia;
  QString Cadena;   // Texto, Negrita
  double Valor = 0; // Numero, Nota, Reprobada
};

struct THojaXlsx {
  QString Nombre;
  QList<int> Anchos; // of the columns from the first, in characters
  // The rows above FilaFija and the columns left of ColumnaFija stay put.
  int FilaFija = 0;
  int ColumnaFija = 0;
  QList<QList<TCeldaXlsx>> Filas; // from the first; a row's cells from the first column
};

struct TLibroXlsx {
  int Decimales = 0; // of the grades
  QList<THojaXlsx> Hojas;
};

// The workbook: a "Resumen" sheet, then one sheet per subject laid out as
// the grade book (a column per kind of activity beside the figure, when
// the subject is weighted; the statistics with the marks counted apart).
// No sheets when the course has no subjects.
TLibroXlsx LibroXlsx(const TExportacion &datos);
// The course's summary as a .csv text: UTF-8 with a BOM, fields separated
// by semicolons, decimal commas.
QByteArray TextoCsv(const TExportacion &datos);

// Writes the export to `destino`, replacing what is there only once the
// whole file is written: a failure leaves `destino` as it was. Throws
// ErrorBD with a message for the teacher and the cause under its details.
void Exporta(const TExportacion &datos, TFormatoExportacion formato, const QString &destino);
