#include "data/escrituraxlsx.h"

#include "base/provisional.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <xlsxwriter.h>

#include <locale.h>

#include <cerrno>

TCeldaLibro TCeldaLibro::DeTexto(const QString &texto, bool negrita) {
  TCeldaLibro c;
  c.Tipo = Texto;
  c.Cadena = texto;
  c.Negrita = negrita;
  return c;
}

TCeldaLibro TCeldaLibro::DeNumero(double valor, int decimales) {
  TCeldaLibro c;
  c.Tipo = Numero;
  c.Valor = valor;
  c.Decimales = decimales;
  return c;
}

namespace {

// libxlsxwriter writes numbers with the C library's printf, which takes the
// decimal separator from the locale (Qt sets the teacher's): the workbook is
// written in the C locale, on this thread alone.
class TLocaleC {
public:
  TLocaleC() : FC(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr))) {
    if (FC)
      FAntes = uselocale(FC);
  }
  ~TLocaleC() {
    if (FC) {
      uselocale(FAntes);
      freelocale(FC);
    }
  }
  TLocaleC(const TLocaleC &) = delete;
  TLocaleC &operator=(const TLocaleC &) = delete;

private:
  locale_t FC;
  locale_t FAntes = locale_t(nullptr);
};

// One format per way a cell shows, made the first time a cell needs it.
class TFormatos {
public:
  explicit TFormatos(lxw_workbook *libro) : FLibro(libro) {}

  lxw_format *De(const TCeldaLibro &c) {
    if (!c.Negrita && !c.Sombreada && !c.Borde && !c.Ajusta && c.Decimales < 0 &&
        c.Sufijo.isEmpty())
      return nullptr;
    const QString clave = QStringLiteral("%1%2%3%4|%5|%6")
                              .arg(int(c.Negrita))
                              .arg(int(c.Sombreada))
                              .arg(int(c.Borde))
                              .arg(int(c.Ajusta))
                              .arg(c.Decimales)
                              .arg(c.Sufijo);
    if (lxw_format *hecho = FHechos.value(clave))
      return hecho;
    lxw_format *f = workbook_add_format(FLibro);
    if (c.Negrita)
      format_set_bold(f);
    if (c.Sombreada) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, 0xD9D9D9);
    }
    if (c.Borde)
      format_set_border(f, LXW_BORDER_THIN);
    if (c.Ajusta) {
      format_set_text_wrap(f);
      format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    }
    if (c.Decimales >= 0 || !c.Sufijo.isEmpty()) {
      QString patron =
          c.Decimales > 0 ? QStringLiteral("0.") + QString(c.Decimales, u'0') : QStringLiteral("0");
      if (c.Decimales < 0)
        patron = QStringLiteral("General");
      if (!c.Sufijo.isEmpty())
        patron += u'"' + QString(c.Sufijo).remove(u'"') + u'"';
      format_set_num_format(f, patron.toUtf8().constData());
    }
    FHechos.insert(clave, f);
    return f;
  }

private:
  lxw_workbook *FLibro;
  QHash<QString, lxw_format *> FHechos;
};

// Writes `hojas` to `ruta`; the error of the first step that failed, and in
// `sistema` the system's when writing the file failed. The file is made only
// by workbook_close, once every sheet is in place.
lxw_error Escribe(const QList<THojaLibro> &hojas, const QString &ruta, int &sistema) {
  sistema = 0;
  const TLocaleC enC;
  lxw_workbook *wb = workbook_new(QFile::encodeName(ruta).constData());
  if (!wb)
    return LXW_ERROR_MEMORY_MALLOC_FAILED;
  TFormatos formatos(wb);
  const auto falla = [wb](lxw_error error) {
    lxw_workbook_free(wb);
    return error;
  };
  for (const THojaLibro &h : hojas) {
    const QByteArray nombre = h.Nombre.toUtf8();
    if (const lxw_error error = workbook_validate_sheet_name(wb, nombre.constData());
        error != LXW_NO_ERROR)
      return falla(error);
    lxw_worksheet *hoja = workbook_add_worksheet(wb, nombre.constData());
    if (!hoja)
      return falla(LXW_ERROR_MEMORY_MALLOC_FAILED);
    for (int c = 0; c < h.Anchos.size(); ++c)
      worksheet_set_column(hoja, lxw_col_t(c), lxw_col_t(c), h.Anchos.at(c), nullptr);
    if (h.FilaFija > 0 || h.ColumnaFija > 0)
      worksheet_freeze_panes(hoja, lxw_row_t(h.FilaFija), lxw_col_t(h.ColumnaFija));
    if (h.Horizontal)
      worksheet_set_landscape(hoja);
    if (h.UnaPaginaDeAncho)
      worksheet_fit_to_pages(hoja, 1, 0);
    if (h.FilaRepetida >= 0)
      worksheet_repeat_rows(hoja, lxw_row_t(h.FilaRepetida), lxw_row_t(h.FilaRepetida));
    for (int f = 0; f < h.Filas.size(); ++f)
      for (int c = 0; c < h.Filas.at(f).size(); ++c) {
        const TCeldaLibro &celda = h.Filas.at(f).at(c);
        lxw_error error = LXW_NO_ERROR;
        if (celda.Tipo == TCeldaLibro::Texto)
          error = worksheet_write_string(hoja, lxw_row_t(f), lxw_col_t(c),
                                         celda.Cadena.toUtf8().constData(), formatos.De(celda));
        else if (celda.Tipo == TCeldaLibro::Numero)
          error = worksheet_write_number(hoja, lxw_row_t(f), lxw_col_t(c), celda.Valor,
                                         formatos.De(celda));
        else if (formatos.De(celda))
          error = worksheet_write_blank(hoja, lxw_row_t(f), lxw_col_t(c), formatos.De(celda));
        if (error != LXW_NO_ERROR)
          return falla(error);
      }
  }
  // A workbook needs a sheet, even with nothing to show.
  if (hojas.isEmpty() && !workbook_add_worksheet(wb, nullptr))
    return falla(LXW_ERROR_MEMORY_MALLOC_FAILED);
  errno = 0;
  const lxw_error cierre = workbook_close(wb); // frees the workbook, written or not
  sistema = errno;
  return cierre;
}

} // namespace

void EscribeLibroXlsx(const QList<THojaLibro> &hojas, const QString &destino) {
  const QString carpeta = QFileInfo(destino).absolutePath();
  TProvisional parcial(destino, QStringLiteral("libro"), QStringLiteral("xlsx"));
  int sistema = 0;
  const lxw_error error = Escribe(hojas, parcial.Ruta(), sistema);
  if (error != LXW_NO_ERROR || !QFileInfo(parcial.Ruta()).isFile()) {
    QString detalle = QString::fromUtf8(lxw_strerror(error));
    if (error != LXW_NO_ERROR && sistema != 0)
      detalle += QStringLiteral(" (%1)").arg(qt_error_string(sistema));
    // What the system said, or, where the library kept it, what the disk
    // shows while the partial file is still on it.
    FallaEscritura(destino, sistema != 0 ? sistema : DiscoLleno(carpeta) ? ENOSPC : EIO, detalle);
  }
  parcial.Termina();
}
