#pragma once

#include <QtGlobal>

// The limits on what the program takes from files it did not write: the
// workbooks it imports, the archives it extracts and the report templates
// it prints with. A teacher's files stay
// far below each of them; a file built to exhaust the memory or the disk
// meets one and is refused with a message that names it.
//
// They are values, not constants, so that a test can lower one and show
// the cap working on a small file.
struct TLimites {
  // The first sheet of a workbook: the rows and columns of the spreadsheet
  // programs' own sheets, and the cells that hold something.
  qint32 FilasLibro = 1048576;
  qint32 ColumnasLibro = 16384;
  qint64 CeldasLibro = 2000000;
  // A .csv text, read whole into memory.
  qint64 BytesCsv = qint64(64) * 1024 * 1024;
  // An .xls is read by a program of its own (FreeXL's, see libros/leexls):
  // the address space that program may take, how long it may take, and
  // what it may hand back (a sheet of 2,000,000 cells takes some 40 MiB).
  qint64 MemoriaLectorXls = qint64(1) * 1024 * 1024 * 1024;
  qint32 MsLectorXls = 30000;
  qint64 BytesLectorXls = qint64(256) * 1024 * 1024;

  // What the entries of one archive may hold in all once extracted; a
  // backup whose database is larger is not written.
  quint64 BytesExtraidos = quint64(2) * 1024 * 1024 * 1024;
  // Up to this size an entry may expand by any factor; beyond it, by at
  // most RatioZip (a real database shrinks a few times when packed, never
  // by hundreds).
  quint64 BytesSinRatio = quint64(64) * 1024 * 1024;
  quint64 RatioZip = 200;
  // Entries of one archive: each one is a file made.
  qsizetype EntradasZip = 10000;

  // A report template: how deep its sections ({{#…}}, {{^…}}) may nest
  // (the program's own nest two), and the HTML one print renders from it,
  // every student's pages together. The largest real print, the evaluation
  // detail of a course of 40 with 160 activities in the period, is about
  // 0.8 MB, and a course's report cards about 120 KB.
  int AnidamientoPlantilla = 4;
  qint64 BytesReporte = qint64(4) * 1024 * 1024;
};

// The limits in force.
const TLimites &Limites();
// Replaces the limits in force (tests); TLimites() puts back the defaults.
void FijaLimites(const TLimites &limites);
