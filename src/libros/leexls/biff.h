#pragma once

// Our own walk of an .xls workbook stream (BIFF5, Excel 5 and 95, or BIFF8,
// Excel 97 to 2003), records only, for what FreeXL does not give: whether
// it is encrypted, the last results of the first sheet's formulas, and the
// stream as FreeXL reads it.

#include <QByteArray>
#include <QHash>
#include <QString>

// The last result a formula cell holds: a number (booleans as 1 and 0) or
// a text (error values as their names, "#N/A").
struct TResultadoFormula {
  bool EsTexto = false;
  double Valor = 0;
  QString Texto;
};

struct TLibroBiff {
  // A workbook encrypted with a password: nothing of it is read.
  bool Cifrado = false;
  // The stream as FreeXL is given it: an Excel 95 workbook that names no
  // code page gets Windows-1252's, the one such files are written in, and
  // empty CONTINUE records, which continue nothing, are left out.
  QByteArray ParaFreeXL;
  // The formula cells of the first worksheet, by row << 16 | column.
  QHash<quint32, TResultadoFormula> Formulas;
};

// False when `flujo` does not begin as a BIFF5 or BIFF8 workbook.
bool AnalizaBiff(const QByteArray &flujo, TLibroBiff &libro);
