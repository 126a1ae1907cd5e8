#pragma once

#include <QList>
#include <QString>

// A workbook the program writes with libxlsxwriter, described cell by cell
// and written whole in one step.

// One cell and how it shows. A number keeps its value (sums over it still
// work); its decimals and a sign after it ("*") are only how it shows.
struct TCeldaLibro {
  enum TTipo { Vacia, Texto, Numero };
  TTipo Tipo = Vacia;
  QString Cadena;   // Texto
  double Valor = 0; // Numero
  bool Negrita = false;
  bool Sombreada = false;
  bool Borde = false;
  bool Ajusta = false; // a long text wraps within the column
  int Decimales = -1;  // of a number; -1: as the spreadsheet shows it
  QString Sufijo;      // shown after a number

  static TCeldaLibro DeTexto(const QString &texto, bool negrita = false);
  static TCeldaLibro DeNumero(double valor, int decimales = -1);
};

struct THojaLibro {
  QString Nombre;    // as a spreadsheet admits it
  QList<int> Anchos; // of the columns from the first, in characters
  // The rows above FilaFija and the columns left of ColumnaFija stay put.
  int FilaFija = 0;
  int ColumnaFija = 0;
  // On paper: across the sheet, as wide as one page, and the row
  // FilaRepetida (from 0; -1 none) again at the top of every page.
  bool Horizontal = false;
  bool UnaPaginaDeAncho = false;
  int FilaRepetida = -1;
  QList<QList<TCeldaLibro>> Filas; // from the first; a row's cells from the first column
};

// Writes `hojas` as an .xlsx workbook beside `destino` and moves it onto it
// once complete: a failure leaves `destino` as it was. Throws ErrorEscritura
// with the cause (the system's, or the library's).
void EscribeLibroXlsx(const QList<THojaLibro> &hojas, const QString &destino);
