#pragma once

// What the program that reads .xls workbooks (tizaro-leexls, built from
// libros/leexls/) writes on its standard output, and Tizaro reads back
// (libroxls.cpp), refusing anything else. Integers are little-endian.
//
//   8 bytes      "TZXLS1\r\n": the format and its version
//   then records, each one byte of kind and its fields:
//     'N'  u32 row, u16 column, f64 value        a number cell
//     'T'  u32 row, u16 column, u32 n, n bytes   a text cell, n bytes of UTF-8
//     'F'  u8 result (TResultadoXls)             the end: nothing follows it
//
// Rows and columns count from 0. The program ends with status 0 after the
// end record; any other ending (a crash, a limit reached, a status other
// than 0) means the workbook could not be read.

#include <QtGlobal>

namespace SalidaXls {

inline constexpr char FIRMA[] = "TZXLS1\r\n";
inline constexpr qsizetype TAM_FIRMA = sizeof(FIRMA) - 1;

inline constexpr char NUMERO = 'N';
inline constexpr char TEXTO = 'T';
inline constexpr char FIN = 'F';

// How the reading ended.
enum TResultado : quint8 {
  Leido = 0,      // the cells before it are the first sheet
  Danado = 1,     // not a workbook that can be read
  Protegido = 2,  // encrypted with a password
  SinHojas = 3,   // a workbook without sheets
  SinMemoria = 4, // the workbook needs more memory than the program may take
};

// The sheet of the format: 65,536 rows of 256 columns.
inline constexpr quint32 FILAS = 65536;
inline constexpr quint32 COLUMNAS = 256;
// The bytes of UTF-8 of the longest text a cell holds (32,767 UTF-16 units).
inline constexpr quint32 MAX_TEXTO = 32767 * 3;

} // namespace SalidaXls
