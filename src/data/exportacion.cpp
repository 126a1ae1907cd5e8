/*
 * Reads a course's grade books for one period, lays them out as sheets of typed cells or as
 * semicolon-separated text, and writes the result to disk. The layout functions build plain values
 * in memory; EscribeLibro later turns those values into libxlsxwriter calls. Exporta is the way in
 * for writing: it checks the folder and the destination, picks the format and turns a write error
 * into an ErrorBD. Both formats go through a TProvisional, whose Termina must come after the
 * content is complete. Subjects are matched by position, so names, books and sheet names have to
 * keep the same order.
 */
#include "data/exportacion.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "data/acta.h"
#include "data/boletin.h"
#include "data/datamodule.h"
#include "data/destino.h"
#include "data/ooasignatura.h"
#include "data/oocurso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <xlsxwriter.h>

#include <locale.h>

#include <algorithm>
#include <cerrno>

namespace {

// ---- The workbook's layout ---------------------------------------------------

TCeldaXlsx Texto(const QString &texto) { return {TCeldaXlsx::Texto, texto, 0}; }
TCeldaXlsx Negrita(const QString &texto) { return {TCeldaXlsx::Negrita, texto, 0}; }
TCeldaXlsx Numero(double valor) { return {TCeldaXlsx::Numero, QString(), valor}; }

// A cell's content: a grade, rounded as the scale shows it and marked when
// it fails, or its mark, as text.
TCeldaXlsx Nota(const TCalificacion &c, const TEscala &escala) {
  // A grade wins over a mark. With neither, the cell is Vacia and nothing is written for it.
  if (!c.Nota)
    return c.Marca == TMarca::Ninguna ? TCeldaXlsx() : Texto(TextoMarca(c.Marca));
  // Aprueba gets the grade as stored; the rounding applies to the number the cell holds.
  return {escala.Aprueba(*c.Nota) ? TCeldaXlsx::Nota : TCeldaXlsx::Reprobada, QString(),
          escala.Redondea(*c.Nota)};
}

// A value shown as a grade (a kind's mean, a lowest or highest grade), not
// marked.
TCeldaXlsx Valor(std::optional<double> valor, const TEscala &escala) {
  // No value gives an empty cell rather than a 0, which a sum or a mean in the spreadsheet would
  // count.
  if (!valor)
    return {};
  return {TCeldaXlsx::Nota, QString(), escala.Redondea(*valor)};
}

// A student's figure, marked when it fails: a sum never is.
TCeldaXlsx Cifra(const TCifra &cifra, const TCuaderno &c) {
  // The book judges the figure, since it knows whether it is a sum. Only Reprobado is set apart;
  // any other state shows as a plain grade.
  if (!cifra.Valor)
    return {};
  return {c.EstadoCifra(cifra) == TEstadoCifra::Reprobado ? TCeldaXlsx::Reprobada
                                                          : TCeldaXlsx::Nota,
          QString(), c.Escala().Redondea(*cifra.Valor)};
}

// A column as wide as its longest text, within reason.
int Ancho(int caracteres, int minimo, int maximo) {
  // Two characters of margin, then the limits. With 10 and 30, a text of 5 gives 10, one of 20
  // gives 22 and one of 40 gives 30.
  return std::clamp(caracteres + 2, minimo, maximo);
}

// The title lines and the blank line above the header row.
void Titulo(THojaXlsx &hoja, const QString &titulo, const TExportacion &datos,
            const TEscala &escala) {
  // These five rows take indexes 0 to 4, so the header row the caller appends next lands on index
  // 5.
  hoja.Filas.append({Negrita(titulo)});
  hoja.Filas.append({Texto(stTituloCurso.arg(datos.Curso))});
  hoja.Filas.append({Texto(stTituloPeriodo.arg(datos.Periodo))});
  hoja.Filas.append({Texto(stLeyendaReprobadas.arg(escala.Muestra(escala.Aprobacion)))});
  hoja.Filas.append(QList<TCeldaXlsx>());
  // The assertion checks the constant, not the rows appended above: whoever adds or removes a
  // title line has to change both together.
  static_assert(FILA_ENCABEZADO_EXPORTACION == 5, "the title takes five lines");
  // The header row and the students' names stay in sight.
  hoja.FilaFija = FILA_ENCABEZADO_EXPORTACION + 1;
  hoja.ColumnaFija = 1;
}

// One row per student and one column per subject. It needs at least one book, because it reads the
// first one at once; LibroXlsx returns before calling it when there are none.
THojaXlsx HojaResumen(const TExportacion &datos) {
  // The first book's scale serves the title lines only. Each figure below is rounded by its own
  // book's scale.
  const TEscala &escala = datos.Cuadernos.front().Escala();
  int ponderadas = 0;
  for (const TCuaderno &c : datos.Cuadernos)
    ponderadas += c.Ponderada() ? 1 : 0;
  THojaXlsx hoja;
  hoja.Nombre = stHojaResumen;
  Titulo(hoja,
         stTituloResumen + QStringLiteral(" (") +
             TextoCalculo(datos.Cuadernos.front().Reglas, int(datos.Cuadernos.size()), ponderadas) +
             u')',
         datos, escala);
  QList<TCeldaXlsx> encabezado{Negrita(stColumnaEstudiante)};
  // A place kept for the names' column. Widths go by position, so it must come first, and it gets
  // its value once the longest name is known.
  hoja.Anchos = {0};
  for (const QString &asignatura : datos.Asignaturas) {
    encabezado << Negrita(asignatura);
    hoja.Anchos << Ancho(int(asignatura.size()), 10, 30);
  }
  int nombre = int(stColumnaEstudiante.size());
  for (const TEstudianteCuaderno &e : datos.Estudiantes())
    nombre = std::max(nombre, int(e.Nombre.size()));
  hoja.Anchos[0] = Ancho(nombre, 12, 45);
  hoja.Filas.append(encabezado);
  for (int e = 0; e < int(datos.Estudiantes().size()); ++e) {
    QList<TCeldaXlsx> fila{Texto(datos.Estudiantes()[e].Nombre)};
    // The figure is looked up through datos.Cifra and not by row in the book, so it stays with its
    // student even if one book lists them differently.
    for (int a = 0; a < int(datos.Cuadernos.size()); ++a)
      fila << Cifra(datos.Cifra(a, e), datos.Cuadernos[a]);
    hoja.Filas.append(fila);
  }
  return hoja;
}

// The year's final grade of each student in each subject (the teacher's
// own where there is one), rounded by the year's rule, with the subjects
// failed; in the students' order of the other sheets.
THojaXlsx HojaAnio(const TExportacion &datos) {
  const TAnioCurso &anio = datos.Anio;
  THojaXlsx hoja;
  hoja.Nombre = stHojaAnio;
  // Titulo is not used because the legend and the rules line differ, but the rows must still be
  // five: the frozen rows below count on the header being at index 5.
  hoja.Filas.append({Negrita(stTituloAnio)});
  hoja.Filas.append({Texto(stTituloCurso.arg(datos.Curso))});
  hoja.Filas.append({Texto(stActaReglas.arg(anio.Reglas.Muestra(anio.Reglas.Escala.Aprobacion),
                                            TextoCalculoAnual(anio.Anio)))});
  hoja.Filas.append({Texto(stLeyendaAnio)});
  hoja.Filas.append(QList<TCeldaXlsx>());
  hoja.FilaFija = FILA_ENCABEZADO_EXPORTACION + 1;
  hoja.ColumnaFija = 1;
  QList<TCeldaXlsx> encabezado{Negrita(stColumnaEstudiante)};
  hoja.Anchos = {0};
  for (const TAnioAsignatura &a : anio.Asignaturas) {
    encabezado << Negrita(a.Nombre);
    hoja.Anchos << Ancho(int(a.Nombre.size()), 10, 30);
  }
  encabezado << Negrita(stColumnaReprobadas);
  hoja.Anchos << 12;
  int nombre = int(stColumnaEstudiante.size());
  for (const TItemLista &e : anio.Estudiantes)
    nombre = std::max(nombre, int(e.Nombre.size()));
  hoja.Anchos[0] = Ancho(nombre, 12, 45);
  hoja.Filas.append(encabezado);
  // The Nota format shows the decimals of the first book's scale. With a scale of whole grades it
  // would show a year's 6,5 as 7, so when the year's rounding keeps decimals a grade that does not
  // fail takes the one-decimal format instead.
  const bool conDecimales = anio.Anio.Decimales(anio.Anio.RedondeoAnio, anio.Reglas.Escala) > 0;
  for (int e = 0; e < int(anio.Estudiantes.size()); ++e) {
    QList<TCeldaXlsx> fila{Texto(anio.Estudiantes.at(e).Nombre)};
    for (const TAnioAsignatura &a : anio.Asignaturas) {
      // Each subject's students are read with the index of the year's own list, so both must be in
      // the same order.
      const TFinalAnual &final = a.Estudiantes.at(std::size_t(e)).Final;
      const std::optional<double> valor = final.Final();
      // The empty cell keeps the column: without it the grades of the following subjects would
      // move one place to the left.
      if (!valor) {
        fila << TCeldaXlsx();
        continue;
      }
      // As with the period's grades, failing is decided from the final itself and not from this
      // rounded number.
      const double redondeada = anio.Anio.RedondeaAnio(*valor, anio.Reglas.Escala);
      fila << TCeldaXlsx{ReprobadaAnio(final, anio.Reglas, anio.Anio) ? TCeldaXlsx::Reprobada
                         : conDecimales                               ? TCeldaXlsx::Estadistico
                                                                      : TCeldaXlsx::Nota,
                         QString(), redondeada};
    }
    fila << Numero(anio.Reprobadas(e));
    hoja.Filas.append(fila);
  }
  return hoja;
}

// Columns: the name, one per activity, the figure and, in a weighted subject, one per kind. Rows:
// the header, the students and then eight rows of statistics directly below.
THojaXlsx HojaAsignatura(const QString &nombreHoja, const QString &asignatura,
                         const TExportacion &datos, const TCuaderno &c) {
  THojaXlsx hoja;
  hoja.Nombre = nombreHoja;
  Titulo(hoja, asignatura, datos, c.Escala());
  // Zero when the subject is not weighted, which leaves out both the headings and the cells of the
  // kinds.
  const int tipos = c.Ponderada() ? int(c.Tipos.size()) : 0;
  QList<TCeldaXlsx> encabezado{Negrita(stColumnaEstudiante)};
  hoja.Anchos = {0};
  for (const TTareaCuaderno &t : c.Tareas) {
    encabezado << Negrita(t.Descripcion);
    hoja.Anchos << Ancho(int(t.Descripcion.size()), 10, 30);
  }
  encabezado << Negrita(c.EsSuma() ? stColumnaSuma : stColumnaPromedio);
  hoja.Anchos << 11;
  // Beside the figure, each kind's mean.
  for (int k = 0; k < tipos; ++k) {
    const TTipoActividad &tipo = c.Tipos[std::size_t(k)];
    const QString titulo = stTituloTipo.arg(tipo.Nombre.simplified(), MuestraPeso(tipo.Peso));
    encabezado << Negrita(titulo);
    hoja.Anchos << Ancho(int(titulo.size()), 10, 30);
  }
  // The first column also holds the titles of the statistics, so its width starts from the longer
  // of the heading and one of those titles.
  int nombre = int(std::max(stColumnaEstudiante.size(), stFilaSinCalificar.size()));
  for (const TEstudianteCuaderno &e : c.Estudiantes)
    nombre = std::max(nombre, int(e.Nombre.size()));
  hoja.Anchos[0] = Ancho(nombre, 12, 45);
  hoja.Filas.append(encabezado);
  for (int e = 0; e < int(c.Estudiantes.size()); ++e) {
    QList<TCeldaXlsx> fila{Texto(c.Estudiantes[e].Nombre)};
    // The headings come from Tareas and these cells from Notas. The figure falls under its own
    // heading only if each student has one entry per activity, marks and blanks included.
    for (const TCalificacion &nota : c.Estudiantes[e].Notas)
      fila << Nota(nota, c.Escala());
    const TCifra cifra = c.Cifra(e);
    fila << Cifra(cifra, c);
    // The second limit covers a figure with fewer kinds than the book; its row simply ends
    // earlier.
    for (int k = 0; k < tipos && k < int(cifra.Tipos.size()); ++k)
      fila << Valor(cifra.Tipos[k].Media, c.Escala());
    hoja.Filas.append(fila);
  }
  // Worked out once per activity and then shared by all the rows of statistics.
  std::vector<TEstadistica> estadisticas;
  for (int t = 0; t < int(c.Tareas.size()); ++t)
    estadisticas.push_back(c.Estadistica(t));
  // Adds one row of statistics: its title, then what `valor` makes of each activity. The columns
  // of the figure and the kinds get no cell here.
  const auto pie = [&](const QString &titulo, auto valor) {
    QList<TCeldaXlsx> fila{Negrita(titulo)};
    for (const TEstadistica &e : estadisticas)
      fila << valor(e);
    hoja.Filas.append(fila);
  };
  // The mean and the median with one decimal whatever the scale's: a mean
  // of 6,5 is not a 7.
  const auto estadistico = [&](std::optional<double> TEstadistica::*campo) {
    // Like the two helpers below, this takes the field to show and returns the function that pie
    // calls for each activity. The field is captured by value because the parameter is gone by the
    // time pie runs.
    return [&c, campo](const TEstadistica &e) {
      const std::optional<double> valor = c.Estadistico(e.*campo);
      return valor ? TCeldaXlsx{TCeldaXlsx::Estadistico, QString(), *valor} : TCeldaXlsx();
    };
  };
  const auto nota = [&](std::optional<double> TEstadistica::*campo) {
    return [&c, campo](const TEstadistica &e) { return Valor(e.*campo, c.Escala()); };
  };
  const auto cuenta = [](int TEstadistica::*campo) {
    return [campo](const TEstadistica &e) { return Numero(e.*campo); };
  };
  pie(stFilaMedia, estadistico(&TEstadistica::Media));
  pie(stFilaMediana, estadistico(&TEstadistica::Mediana));
  pie(stFilaMinima, nota(&TEstadistica::Minima));
  pie(stFilaMaxima, nota(&TEstadistica::Maxima));
  pie(stFilaAprobados, cuenta(&TEstadistica::Aprobados));
  pie(stFilaSinCalificar, cuenta(&TEstadistica::SinCalificar));
  pie(stFilaNoPresentadas, cuenta(&TEstadistica::NoPresentadas));
  pie(stFilaExentas, cuenta(&TEstadistica::Exentas));
  return hoja;
}

// ---- The workbook, written with libxlsxwriter ----------------------------------

// libxlsxwriter writes numbers with the C library's printf, which takes the
// decimal separator from the locale (Qt sets the teacher's): the workbook is
// written in the C locale, on this thread alone.
class TLocaleC {
public:
  // If newlocale fails, FC is null and the thread keeps the locale it had; the destructor then has
  // nothing to undo.
  TLocaleC() : FC(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr))) {
    if (FC)
      FAntes = uselocale(FC);
  }
  ~TLocaleC() {
    if (FC) {
      // The earlier locale goes back first: freeing one that the thread still uses is undefined
      // behaviour.
      uselocale(FAntes);
      freelocale(FC);
    }
  }
  // A copy would restore and free the same locale a second time.
  TLocaleC(const TLocaleC &) = delete;
  TLocaleC &operator=(const TLocaleC &) = delete;

private:
  locale_t FC;
  locale_t FAntes = locale_t(nullptr);
};

// The formats belong to the workbook and are freed with it, so these pointers are of no use after
// workbook_close or lxw_workbook_free.
struct TFormatos {
  lxw_format *Negrita = nullptr;
  lxw_format *Nota = nullptr;
  lxw_format *Reprobada = nullptr;
  lxw_format *Estadistico = nullptr;
};

// The pattern is "0" with no decimals and "0.00" with two.
TFormatos CreaFormatos(lxw_workbook *libro, int decimales) {
  QByteArray patron = "0";
  if (decimales > 0)
    patron += '.' + QByteArray(decimales, '0');
  TFormatos f;
  f.Negrita = workbook_add_format(libro);
  format_set_bold(f.Negrita);
  f.Nota = workbook_add_format(libro);
  format_set_num_format(f.Nota, patron.constData());
  f.Reprobada = workbook_add_format(libro);
  // The quoted asterisk is literal text in the number format: with two decimals, 3.5 shows as
  // 3.50* and the cell still holds 3.5.
  format_set_num_format(f.Reprobada, (patron + "\"*\"").constData());
  format_set_pattern(f.Reprobada, LXW_PATTERN_SOLID);
  format_set_bg_color(f.Reprobada, 0xD9D9D9);
  format_set_bold(f.Reprobada);
  f.Estadistico = workbook_add_format(libro);
  format_set_num_format(f.Estadistico, "0.0");
  return f;
}

// Writes `libro` to `ruta`; the error of the first step that failed, and in
// `sistema` the system's when writing the file failed. The file is made only
// by workbook_close, once every sheet is in place.
lxw_error EscribeLibro(const TLibroXlsx &libro, const QString &ruta, int &sistema) {
  sistema = 0;
  // It has to stay alive until workbook_close has returned, because that call is the one that
  // formats the numbers.
  const TLocaleC enC;
  lxw_workbook *wb = workbook_new(QFile::encodeName(ruta).constData());
  if (!wb)
    return LXW_ERROR_MEMORY_MALLOC_FAILED;
  const TFormatos formatos = CreaFormatos(wb, libro.Decimales);
  const auto celda = [&](lxw_worksheet *hoja, lxw_row_t fila, lxw_col_t columna,
                         const TCeldaXlsx &c) {
    switch (c.Tipo) {
    case TCeldaXlsx::Vacia:
      // An empty cell counts as written, so it looks the same in the file as a cell past the end
      // of a short row.
      return LXW_NO_ERROR;
    case TCeldaXlsx::Texto:
    case TCeldaXlsx::Negrita:
      return worksheet_write_string(hoja, fila, columna, c.Cadena.toUtf8().constData(),
                                    c.Tipo == TCeldaXlsx::Negrita ? formatos.Negrita : nullptr);
    case TCeldaXlsx::Numero:
      return worksheet_write_number(hoja, fila, columna, c.Valor, nullptr);
    case TCeldaXlsx::Nota:
      return worksheet_write_number(hoja, fila, columna, c.Valor, formatos.Nota);
    case TCeldaXlsx::Reprobada:
      return worksheet_write_number(hoja, fila, columna, c.Valor, formatos.Reprobada);
    case TCeldaXlsx::Estadistico:
      return worksheet_write_number(hoja, fila, columna, c.Valor, formatos.Estadistico);
    }
    return LXW_NO_ERROR;
  };
  // For the ways out before workbook_close, which would otherwise leak the workbook. It must not
  // be used after that call, which frees the workbook itself.
  const auto falla = [wb](lxw_error error) {
    lxw_workbook_free(wb);
    return error;
  };
  for (const THojaXlsx &h : libro.Hojas) {
    const QByteArray nombre = h.Nombre.toUtf8();
    // Checked apart because workbook_add_worksheet only returns null on a bad name, while this
    // gives the precise error.
    if (const lxw_error error = workbook_validate_sheet_name(wb, nombre.constData());
        error != LXW_NO_ERROR)
      return falla(error);
    lxw_worksheet *hoja = workbook_add_worksheet(wb, nombre.constData());
    if (!hoja)
      return falla(LXW_ERROR_MEMORY_MALLOC_FAILED);
    for (int c = 0; c < h.Anchos.size(); ++c)
      worksheet_set_column(hoja, lxw_col_t(c), lxw_col_t(c), h.Anchos.at(c), nullptr);
    worksheet_freeze_panes(hoja, lxw_row_t(h.FilaFija), lxw_col_t(h.ColumnaFija));
    // Positions in the lists are positions in the sheet, both counted from 0. The first cell that
    // fails stops the writing.
    for (int f = 0; f < h.Filas.size(); ++f)
      for (int c = 0; c < h.Filas.at(f).size(); ++c)
        if (const lxw_error error = celda(hoja, lxw_row_t(f), lxw_col_t(c), h.Filas.at(f).at(c));
            error != LXW_NO_ERROR)
          return falla(error);
  }
  // A workbook needs a sheet, even with nothing to show.
  if (libro.Hojas.isEmpty() && !workbook_add_worksheet(wb, nullptr))
    return falla(LXW_ERROR_MEMORY_MALLOC_FAILED);
  // Cleared so that a value left by an earlier call is not taken for the cause of a failure in
  // workbook_close.
  errno = 0;
  const lxw_error cierre = workbook_close(wb); // frees the workbook, written or not
  // Kept at once: the destructor of enC runs on return and its calls could change errno.
  sistema = errno;
  return cierre;
}

// ---- The .csv --------------------------------------------------------------

QString CampoCsv(QString campo) {
  // A field with a separator, a quote or a line break goes between quotes, with its own quotes
  // doubled: a;"b" becomes "a;""b""".
  if (campo.contains(u';') || campo.contains(u'"') || campo.contains(u'\n') ||
      campo.contains(u'\r'))
    campo = u'"' + campo.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
  return campo;
}

// A text a teacher typed (a name, a subject), which a spreadsheet would run
// as a formula when it begins with one of its signs: it is written after
// an apostrophe, which the spreadsheet shows as text. A plain number ("-3"
// or "-2,5") is no formula and stays a number.
QString TextoCsvSeguro(const QString &texto) {
  static const QRegularExpression numero(QStringLiteral("^[-+]?[0-9]+([.,][0-9]+)?$"));
  // The apostrophe is added before CampoCsv, so it ends up inside any quotes: =a;b becomes
  // "'=a;b".
  if (!texto.isEmpty() && QStringLiteral("=+-@\t\r").contains(texto.front()) &&
      !numero.match(texto).hasMatch())
    return CampoCsv(u'\'' + texto);
  return CampoCsv(texto);
}

// ---- Writing ---------------------------------------------------------------

// The workbook written by libxlsxwriter beside `destino` and moved onto it
// once complete.
void EscribeXlsx(const TExportacion &datos, const QString &destino) {
  const QString carpeta = QFileInfo(destino).absolutePath();
  // Laid out in full before the partial file is prepared.
  const TLibroXlsx libro = LibroXlsx(datos);
  TProvisional parcial(destino, QStringLiteral("exporta"), QStringLiteral("xlsx"));
  int sistema = 0;
  const lxw_error error = EscribeLibro(libro, parcial.Ruta(), sistema);
  // The library reporting success is not enough: if no file is there, the export has failed as
  // well.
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

// The whole text is built first and written in one go, then put in place by Termina.
void EscribeCsv(const TExportacion &datos, const QString &destino) {
  TProvisional parcial(destino, QStringLiteral("exporta"), QStringLiteral("csv"));
  parcial.Escribe(TextoCsv(datos));
  parcial.Termina();
}

} // namespace

// Names and books are added in the same loop, which gives both lists the same index. The year is
// read separately and brings its own list of students.
TExportacion TExportacion::Lee(qint32 CodCurso, int Periodo) {
  TExportacion datos;
  datos.CodCurso = CodCurso;
  datos.Curso = DMCurso->GetNombre(CodCurso);
  datos.Periodo = Periodo;
  for (const TItemLista &asignatura : DMAsignatura->GetTabla(CodCurso)) {
    datos.Asignaturas << asignatura.Nombre;
    datos.Cuadernos.push_back(TCuaderno::Lee(CodCurso, asignatura.Codigo, Periodo));
  }
  datos.Anio = TAnioCurso::Lee(CodCurso);
  return datos;
}

// The static empty list lets it return a reference even without books. Otherwise the reference
// points into the first book and lasts as long as that book does.
const std::vector<TEstudianteCuaderno> &TExportacion::Estudiantes() const {
  static const std::vector<TEstudianteCuaderno> ninguno;
  return Cuadernos.empty() ? ninguno : Cuadernos.front().Estudiantes;
}

// `estudiante` is a position in the first book, so the code found there is what identifies the
// student in book `asignatura`. A student missing from that book gives an empty figure, which
// shows as a blank cell; an index out of range throws.
TCifra TExportacion::Cifra(int asignatura, int estudiante) const {
  const TCuaderno &c = Cuadernos.at(std::size_t(asignatura));
  const qint32 CodEstudiante = Estudiantes().at(std::size_t(estudiante)).CodEstudiante;
  // Every book lists the same students in the same order; the search is
  // for one read while the course changed.
  if (estudiante < int(c.Estudiantes.size()) &&
      c.Estudiantes[estudiante].CodEstudiante == CodEstudiante)
    return c.Cifra(estudiante);
  for (int e = 0; e < int(c.Estudiantes.size()); ++e)
    if (c.Estudiantes[e].CodEstudiante == CodEstudiante)
      return c.Cifra(e);
  return {};
}

QStringList NombresHojas(const QStringList &asignaturas) {
  constexpr int LARGO = 31;
  // The two fixed sheets' names are taken from the start, so a subject with the summary's name
  // gets " (2)" after it. Names are kept case-folded because a workbook does not admit two that
  // differ only in case.
  QSet<QString> usados{stHojaResumen.toCaseFolded(), stHojaAnio.toCaseFolded()};
  QStringList nombres;
  for (const QString &asignatura : asignaturas) {
    QString base;
    // One dash for each character not admitted: Física/Química becomes Física-Química.
    for (const QChar c : asignatura)
      base +=
          QStringLiteral("[]:*?/\\").contains(c) || c.category() == QChar::Other_Control ? u'-' : c;
    base = base.simplified();
    // One apostrophe goes at each turn, and the spaces it uncovers with it, until neither end has
    // one. A name made only of apostrophes ends up empty and takes the general name below.
    while (base.startsWith(u'\'') || base.endsWith(u'\''))
      base = (base.startsWith(u'\'') ? base.mid(1) : base.chopped(1)).trimmed();
    if (base.isEmpty())
      base = stHojaAsignatura;
    // Cut by characters, never through a pair of surrogates.
    const auto corta = [](const QString &texto, int largo) {
      QString corto = texto.left(largo);
      if (corto.size() < texto.size() && corto.back().isHighSurrogate())
        corto.chop(1);
      // The cut may fall just after a space, which would otherwise stay at the end.
      return corto.trimmed();
    };
    QString nombre = corta(base, LARGO);
    // Each try starts again from `base`, so suffixes do not pile up. " (2)" takes 4 characters and
    // leaves 27 for the name; " (10)" takes 5 and leaves 26.
    for (int n = 2; usados.contains(nombre.toCaseFolded()); ++n) {
      const QString sufijo = QStringLiteral(" (%1)").arg(n);
      nombre = corta(base, LARGO - int(sufijo.size())) + sufijo;
    }
    usados.insert(nombre.toCaseFolded());
    nombres << nombre;
  }
  return nombres;
}

// The summary comes first, then the subjects in order, and the year last. Without books it has no
// sheets, and EscribeLibro adds a blank one.
TLibroXlsx LibroXlsx(const TExportacion &datos) {
  TLibroXlsx libro;
  // One number of decimals for the whole workbook, taken from the first book's scale.
  libro.Decimales = datos.Cuadernos.empty() ? 0 : datos.Cuadernos.front().Escala().Precision();
  if (datos.Cuadernos.empty())
    return libro;
  libro.Hojas.append(HojaResumen(datos));
  const QStringList nombres = NombresHojas(datos.Asignaturas);
  for (int a = 0; a < int(datos.Cuadernos.size()); ++a)
    libro.Hojas.append(
        HojaAsignatura(nombres.at(a), datos.Asignaturas.at(a), datos, datos.Cuadernos[a]));
  libro.Hojas.append(HojaAnio(datos));
  return libro;
}

// The same table as the summary sheet, without its title lines.
QByteArray TextoCsv(const TExportacion &datos) {
  QStringList campos{CampoCsv(stColumnaEstudiante)};
  for (const QString &asignatura : datos.Asignaturas)
    campos << TextoCsvSeguro(asignatura);
  QString texto = campos.join(u';') + QStringLiteral("\r\n");
  for (int e = 0; e < int(datos.Estudiantes().size()); ++e) {
    campos = QStringList{TextoCsvSeguro(datos.Estudiantes()[e].Nombre)};
    for (int a = 0; a < int(datos.Cuadernos.size()); ++a)
      campos << CampoCsv(datos.Cuadernos[a].MuestraCifra(datos.Cifra(a, e).Valor));
    texto += campos.join(u';') + QStringLiteral("\r\n");
  }
  // The mark at the start tells a spreadsheet the text is UTF-8; without it some read accented
  // letters wrongly.
  return QByteArrayLiteral("\xEF\xBB\xBF") + texto.toUtf8();
}

void Exporta(const TExportacion &datos, TFormatoExportacion formato, const QString &destino) {
  const QString carpeta = QFileInfo(destino).absolutePath();
  // Checked before anything is written, so that a missing folder gets a message of its own.
  if (!QFileInfo(carpeta).isDir())
    throw ErrorBD(stCarpetaNoExiste.arg(QDir::toNativeSeparators(carpeta)));
  CompruebaDestino(destino);
  try {
    if (formato == TFormatoExportacion::Xlsx)
      EscribeXlsx(datos, destino);
    else
      EscribeCsv(datos, destino);
  } catch (const ErrorEscritura &e) {
    // Only write errors are reworded here; any other exception passes through as it is.
    throw ErrorBD(MensajeEscritura(stExportarFallo.arg(QDir::toNativeSeparators(destino)), e),
                  e.Detalle());
  }
}
