#pragma once

#include "data/ooestudiante.h"
#include "libros/libro.h"

#include <QHash>
#include <QVector>
#include <functional>

// The students of a workbook: one per row from the sheet's second row,
// with first surname, second surname, given names, identification, gender
// and course code in its first six columns. The first row whose given
// names are empty ends the list.
//
// Rows are numbered here as the spreadsheet numbers them: the headings are
// row 1.

// A row that will not be stored, and why.
struct TFilaOmitida {
  qint32 Fila = 0;
  QString Motivo;
  // For a repeated student: the row above it in the workbook that brings
  // the same one; 0 when the student was already stored.
  qint32 Repite = 0;
};

struct TFilaNueva {
  qint32 Fila = 0;
  TEstudiante Estudiante;
};

// What an import will do, worked out before anything is stored.
struct TPlanImportacion {
  QVector<TFilaNueva> Nuevos;
  QVector<TFilaOmitida> Rechazadas; // wrong data: the teacher must mend them
  QVector<TFilaOmitida> Repetidos;  // already stored in their course, or above in the sheet
  // The row without given names that ends the list, and the rows below it
  // that hold something; 0 when the list runs to the end of the sheet.
  qint32 FilaFin = 0;
  QVector<qint32> FilasTrasFin;
  // Names of the courses, by code.
  QHash<qint32, QString> Cursos;
};

// Reads the workbook's rows against the database: courses that exist,
// students already stored. Stores nothing.
TPlanImportacion PlanificaImportacion(const TLibro &libro);

// What the plan will do, for the teacher to confirm before it is done.
QString ResumenImportacion(const TPlanImportacion &plan);
// What was done, once it is.
QString InformeImportacion(const TPlanImportacion &plan);

// Stores the plan's new students in one transaction: all of them, or,
// when one fails, none (ErrorBD naming the row). `avance` hears how many
// are stored, every so often.
void Importa(const TPlanImportacion &plan, const std::function<void(qint32)> &avance = {});
