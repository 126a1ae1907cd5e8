#pragma once

#include "base/error.h"

#include <QString>
#include <QVector>

#include <map>
#include <memory>

// A workbook that cannot be read: the text says why, for the teacher.
class ErrorLibro : public ErrorTizaro {
public:
  using ErrorTizaro::ErrorTizaro;
};

// The refusal of a workbook whose first sheet goes past the limits (see
// base/limites.h), which the message names; `nombre` names the file.
ErrorLibro HojaGrande(const QString &nombre);

// One cell of a sheet: empty, a text or a number.
struct TCelda {
  enum TTipo { Vacia, Texto, Numero };
  TTipo Tipo = Vacia;
  QString Cadena;
  double Valor = 0;

  static TCelda DeTexto(const QString &texto);
  static TCelda DeNumero(double valor);

  // The cell as text, without the blanks around it; a number is written in
  // plain digits with a point (12345678, 3.9), never with an exponent.
  QString ComoTexto() const;
  // The cell as a number: a number cell, or a text that reads as one (with
  // a point or a comma for decimals). False when it is neither.
  bool ComoNumero(double &valor) const;
};

// The first sheet of a workbook, read whole into memory: its cells by row
// and column, both counted from 0. Empty cells take no room.
class TLibro {
public:
  // `nombre` names the file in messages.
  explicit TLibro(QString nombre);

  // One past the last row and the last column that hold something.
  qint32 Filas() const { return FFilas; }
  qint32 Columnas() const { return FColumnas; }
  // An empty cell outside the sheet.
  TCelda Celda(qint32 fila, qint32 columna) const;

  // For the readers: places a cell (an empty one is ignored). A cell
  // outside the limits of a sheet, or past the cells it may hold, is
  // refused with HojaGrande.
  void Pon(qint32 fila, qint32 columna, TCelda celda);

private:
  QString FNombre;
  std::map<qint32, QVector<TCelda>> FCeldas;
  qint32 FFilas = 0;
  qint32 FColumnas = 0;
  qint64 FOcupadas = 0;
};

// Reads the first sheet of the workbook at `ruta`. The format is told by
// the file's content: an .xls (BIFF), an .xlsx, an .ods, or, when the name
// ends in .csv, a text with its fields separated by commas or semicolons.
// Raises ErrorLibro when the file is missing, empty, damaged, protected
// with a password, or not a workbook.
std::unique_ptr<TLibro> AbreLibro(const QString &ruta);
// The same for the sheet at position `hoja` (from 0) in the workbook's own
// order, in an .xlsx or an .ods; the other formats have the first only.
// Raises ErrorLibro when the workbook has no such sheet.
std::unique_ptr<TLibro> AbreLibro(const QString &ruta, qint32 hoja);
