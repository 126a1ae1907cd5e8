// Writes an .xlsx workbook with libxlsxwriter, for the import tests.
//
// A program of its own because libxlsxwriter calls the system's minizip,
// whose function names the program's ZIP library (QuaZip) also exports:
// in one process the one would run the other's code.
//
// Usage: tizaro_escribexlsx LIBRO.xlsx HOJAS.txt
// HOJAS.txt: one row per line, cells separated by tabs, each "s:" and a
// text (with \t, \n and \\ escaped) or "n:" and a number, or nothing; a
// line holding only a form feed starts the next sheet.
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Divide(const std::string &linea) {
  std::vector<std::string> campos(1);
  for (const char c : linea) {
    if (c == '\t')
      campos.emplace_back();
    else
      campos.back() += c;
  }
  return campos;
}

std::string Desescapa(const std::string &texto) {
  std::string salida;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != '\\' || i + 1 == texto.size()) {
      salida += texto[i];
      continue;
    }
    const char c = texto[++i];
    salida += c == 't' ? '\t' : c == 'n' ? '\n' : c;
  }
  return salida;
}

} // namespace

int main(int argc, char *argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s BOOK.xlsx SHEETS.txt\n", argv[0]);
    return 2;
  }
  std::ifstream entrada(argv[2], std::ios::binary);
  if (!entrada) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }
  lxw_workbook *libro = workbook_new(argv[1]);
  if (!libro)
    return 1;
  lxw_worksheet *hoja = workbook_add_worksheet(libro, nullptr);
  lxw_row_t fila = 0;
  for (std::string linea; std::getline(entrada, linea);) {
    if (linea == "\f") {
      hoja = workbook_add_worksheet(libro, nullptr);
      fila = 0;
      continue;
    }
    const std::vector<std::string> campos = Divide(linea);
    for (std::size_t c = 0; c < campos.size(); ++c) {
      const std::string &campo = campos[c];
      if (campo.rfind("n:", 0) == 0)
        worksheet_write_number(hoja, fila, lxw_col_t(c), std::strtod(campo.c_str() + 2, nullptr),
                               nullptr);
      else if (campo.rfind("s:", 0) == 0)
        worksheet_write_string(hoja, fila, lxw_col_t(c), Desescapa(campo.substr(2)).c_str(),
                               nullptr);
    }
    ++fila;
  }
  return workbook_close(libro) == LXW_NO_ERROR ? 0 : 1;
}
