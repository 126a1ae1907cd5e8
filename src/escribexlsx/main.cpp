// tizaro-escribexlsx: writes an .xlsx workbook with libxlsxwriter.
//
// A program of its own because libxlsxwriter calls the system's minizip,
// whose function names the program's ZIP library (QuaZip) also exports:
// in one process the one would run the other's code.
//
// Usage: tizaro-escribexlsx LIBRO.xlsx HOJAS.txt
//
// HOJAS.txt, in UTF-8: one row per line, cells separated by tabs. A cell is
// nothing (empty), or a kind and a value:
//   s:TEXT    text (with \t, \n, \r and \\ escaped)
//   b:TEXT    bold text
//   n:NUMBER  a number as it is
//   g:NUMBER  a grade: the number with the workbook's decimals
//   r:NUMBER  a grade under the passing grade: shaded, and marked with "*"
//             so that it shows on a black-and-white print too
// A line beginning with "@" sets something, its fields separated by tabs:
//   @decimales N        decimals of grades (before the first sheet)
//   @hoja NAME          starts a sheet of that name (escaped as a text)
//   @anchos W0 W1 ...   widths of the sheet's columns, in characters
//   @fija ROW COLUMN    rows above and columns left of that cell stay put
// A line holding only a form feed starts an unnamed sheet. Rows before any
// sheet go to a first, unnamed one.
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
    salida += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return salida;
}

struct TFormatos {
  lxw_format *Negrita = nullptr;
  lxw_format *Nota = nullptr;
  lxw_format *Reprobada = nullptr;
};

TFormatos CreaFormatos(lxw_workbook *libro, int decimales) {
  std::string patron = "0";
  if (decimales > 0)
    patron += "." + std::string(std::size_t(decimales), '0');
  TFormatos f;
  f.Negrita = workbook_add_format(libro);
  format_set_bold(f.Negrita);
  f.Nota = workbook_add_format(libro);
  format_set_num_format(f.Nota, patron.c_str());
  f.Reprobada = workbook_add_format(libro);
  // The mark keeps the cell a number: sums and averages over it still work.
  format_set_num_format(f.Reprobada, (patron + "\"*\"").c_str());
  format_set_pattern(f.Reprobada, LXW_PATTERN_SOLID);
  format_set_bg_color(f.Reprobada, 0xD9D9D9);
  format_set_bold(f.Reprobada);
  return f;
}

int Falla(const char *que, const std::string &detalle) {
  std::fprintf(stderr, "%s: %s\n", que, detalle.c_str());
  return 1;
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
    return Falla("cannot create the workbook", argv[1]);
  TFormatos formatos;
  bool hayFormatos = false;
  lxw_worksheet *hoja = nullptr;
  lxw_row_t fila = 0;
  const auto nuevaHoja = [&](const char *nombre) {
    if (!hayFormatos) {
      formatos = CreaFormatos(libro, 0);
      hayFormatos = true;
    }
    hoja = workbook_add_worksheet(libro, nombre);
    fila = 0;
    return hoja != nullptr;
  };
  for (std::string linea; std::getline(entrada, linea);) {
    if (!linea.empty() && linea.back() == '\r')
      linea.pop_back();
    if (linea == "\f") {
      // It ends the sheet before it, even an empty first one.
      if ((!hoja && !nuevaHoja(nullptr)) || !nuevaHoja(nullptr))
        return Falla("cannot add a sheet", "");
      continue;
    }
    const std::vector<std::string> campos = Divide(linea);
    if (!linea.empty() && linea[0] == '@') {
      const std::string &orden = campos[0];
      if (orden == "@decimales" && campos.size() == 2 && !hayFormatos) {
        formatos = CreaFormatos(libro, std::atoi(campos[1].c_str()));
        hayFormatos = true;
      } else if (orden == "@hoja" && campos.size() == 2) {
        const std::string nombre = Desescapa(campos[1]);
        if (!nuevaHoja(nombre.c_str()))
          return Falla("not a valid sheet name", nombre);
      } else if (orden == "@anchos" && hoja) {
        for (std::size_t c = 1; c < campos.size(); ++c)
          worksheet_set_column(hoja, lxw_col_t(c - 1), lxw_col_t(c - 1),
                               std::strtod(campos[c].c_str(), nullptr), nullptr);
      } else if (orden == "@fija" && hoja && campos.size() == 3) {
        worksheet_freeze_panes(hoja, lxw_row_t(std::atol(campos[1].c_str())),
                               lxw_col_t(std::atol(campos[2].c_str())));
      } else {
        return Falla("unknown line", linea);
      }
      continue;
    }
    if (!hoja && !nuevaHoja(nullptr))
      return Falla("cannot add a sheet", "");
    for (std::size_t c = 0; c < campos.size(); ++c) {
      const std::string &campo = campos[c];
      if (campo.empty())
        continue;
      if (campo.size() < 2 || campo[1] != ':')
        return Falla("unknown cell", campo);
      const lxw_col_t columna = lxw_col_t(c);
      const std::string valor = campo.substr(2);
      lxw_error error = LXW_NO_ERROR;
      switch (campo[0]) {
      case 's':
        error = worksheet_write_string(hoja, fila, columna, Desescapa(valor).c_str(), nullptr);
        break;
      case 'b':
        error =
            worksheet_write_string(hoja, fila, columna, Desescapa(valor).c_str(), formatos.Negrita);
        break;
      case 'n':
      case 'g':
      case 'r':
        error = worksheet_write_number(hoja, fila, columna, std::strtod(valor.c_str(), nullptr),
                                       campo[0] == 'n'   ? nullptr
                                       : campo[0] == 'g' ? formatos.Nota
                                                         : formatos.Reprobada);
        break;
      default:
        return Falla("unknown cell", campo);
      }
      if (error != LXW_NO_ERROR)
        return Falla("cannot write a cell", lxw_strerror(error));
    }
    ++fila;
  }
  if (!hoja && !nuevaHoja(nullptr))
    return Falla("cannot add a sheet", "");
  const lxw_error cierre = workbook_close(libro);
  if (cierre != LXW_NO_ERROR)
    return Falla("cannot write the workbook", lxw_strerror(cierre));
  return 0;
}
