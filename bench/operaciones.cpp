#include "operaciones.h"

#include "base/busqueda.h"
#include "catalogs/asignaturas.h"
#include "catalogs/categorias.h"
#include "catalogs/cursos.h"
#include "catalogs/nivelescualitativos.h"
#include "choosers/seleccioncurso.h"
#include "choosers/seleccionestudiante.h"
#include "config/configuracion.h"
#include "config/reglasanio.h"
#include "cuaderno/cuaderno.h"
#include "cuaderno/cuadernoanual.h"
#include "data/acta.h"
#include "data/anioescolar.h"
#include "data/claves.h"
#include "data/exportacion.h"
#include "data/importacion.h"
#include "data/oocurso.h"
#include "data/ooestudiante.h"
#include "data/oomarca.h"
#include "data/ootarea.h"
#include "data/ootipo.h"
#include "data/oovalores.h"
#include "grading/buscatarea.h"
#include "grading/gridnotas.h"
#include "grading/revisiontarea.h"
#include "grading/revisiontarea2.h"
#include "grading/selecciontarea.h"
#include "grading/tarea.h"
#include "history/buscahistorial.h"
#include "history/historial.h"
#include "history/seleccionhistorial.h"
#include "libros/lectorxls.h"
#include "libros/leexls/contenedorole.h"
#include "reports/motorreporte.h"
#include "reports/repacta.h"
#include "reports/repboletin1.h"
#include "reports/repboletinanual.h"
#include "reports/repevaluaciones.h"
#include "reports/rephistorial.h"
#include "students/estudiante.h"
#include "widgets/edicionnota.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTextDocument>
#include <QtEndian>
#include <memory>
#include <stdexcept>
#include <xlsxwriter.h>
#include <zip.h>

void Muestra(QDialog *dlg) {
  dlg->show();
  QCoreApplication::processEvents();
}

void Oculta(QDialog *dlg) {
  if (dlg->isVisible())
    dlg->hide();
  QCoreApplication::processEvents();
}

namespace {

// A character typed in `destino`, key down and up, and the repaint it
// causes. The list reads only the text of the key.
void Tecla(QWidget *destino, QChar caracter) {
  QKeyEvent abajo(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(caracter));
  QKeyEvent arriba(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(caracter));
  QCoreApplication::sendEvent(destino, &abajo);
  QCoreApplication::sendEvent(destino, &arriba);
  QCoreApplication::processEvents();
}

// The first letter of the searched column in the last row: the key that
// takes a list of any length to its end, scrolling it when it is longer
// than the window.
QChar LetraDelFinal(const TListaSeleccion *lista) {
  const QAbstractItemModel *modelo = lista->model();
  const int columna = lista->horizontalHeader()->logicalIndex(0);
  const QString clave =
      ClaveBusqueda(modelo->index(modelo->rowCount() - 1, columna).data().toString());
  if (clave.isEmpty())
    throw std::runtime_error("lista vacía");
  return clave.at(0);
}

template <class T> T *Hijo(QWidget *padre, const char *nombre) {
  T *hijo = padre->findChild<T *>(QString::fromLatin1(nombre));
  if (!hijo)
    throw std::runtime_error(std::string("no hay control ") + nombre);
  return hijo;
}

// A text changed on every save, back and forth, so that every save writes
// something new (SQLite skips a row written back unchanged).
void Retoca(QLineEdit *edicion) {
  const QString t = edicion->text();
  edicion->setText(t.endsWith(QLatin1Char('.')) ? t.chopped(1) : t + QLatin1Char('.'));
}

void Retoca(QPlainTextEdit *edicion) {
  const QString t = edicion->toPlainText();
  edicion->setPlainText(t.endsWith(QLatin1Char('.')) ? t.chopped(1) : t + QLatin1Char('.'));
}

// The first name of a list editor moved one place down (and back up on the
// next save), as a teacher puts a list in order.
void Baja(TfrmListaOrdenada *editor) {
  editor->Grid()->setCurrentCell(0, 0);
  editor->btnBajarClick();
}

void EligeDato(QComboBox *combo, qint32 codigo) {
  const int indice = combo->findData(codigo);
  if (indice < 0)
    throw std::runtime_error("el curso medido no está en la lista");
  combo->setCurrentIndex(indice);
}

// Loading: the dialog shown and painted.
TOperacion Carga(const QString &nombre, QDialog *dlg) {
  return {nombre, {[] {}, [dlg] { Muestra(dlg); }, [dlg] { Oculta(dlg); }}};
}

// "&Aceptar" on the dialog shown, after `cambia` has changed what it holds
// or set what it searches: it must close with OK (saved, or found).
template <class T>
TOperacion Aceptar(
    const QString &nombre, T *dlg, std::function<void()> cambia = [] {}) {
  return {nombre,
          {[dlg, cambia] {
             Muestra(dlg);
             dlg->setResult(0);
             cambia();
           },
           [dlg] {
             dlg->btnAceptarClick();
             QCoreApplication::processEvents();
           },
           [dlg] {
             if (dlg->result() != QDialog::Accepted)
               throw std::runtime_error("el diálogo no terminó con Aceptar");
             Oculta(dlg);
           }}};
}

// The chooser's list read and shown; then one letter typed in it.
void Elegidor(std::vector<TOperacion> &lista, const QString &nombre, TfrmSeleccion *dlg) {
  lista.push_back(Carga(nombre + QStringLiteral(": open"), dlg));
  auto letra = std::make_shared<QChar>();
  lista.push_back({nombre + QStringLiteral(": one keystroke"),
                   {[dlg, letra] {
                      Muestra(dlg);
                      *letra = LetraDelFinal(dlg->Lista());
                    },
                    [dlg, letra] { Tecla(dlg->Lista(), *letra); }, [dlg] { Oculta(dlg); }},
                   false});
}

// A workbook of `alumnos` students of course `codCurso`, as a spreadsheet
// program saves it: the names in the shared strings, the identity numbers
// and course codes as numbers. Its parts are written as such, with libzip.
void EscribeLibroAlumnos(const QString &ruta, qint32 codCurso, int alumnos) {
  QByteArray textos = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  QByteArray hoja = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                    "main\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>"
                    "Paterno</t></is></c></row>";
  int indice = 0;
  const auto texto = [&](const QString &t) {
    textos += "<si><t>" + t.toUtf8() + "</t></si>";
    return QByteArray::number(indice++);
  };
  const char *generos[] = {"F", "M"};
  for (int i = 0; i < alumnos; ++i) {
    const QByteArray r = QByteArray::number(i + 2);
    hoja += "<row r=\"" + r + "\">";
    hoja += "<c r=\"A" + r + "\" t=\"s\"><v>" + texto(QStringLiteral("Apellido%1").arg(i % 977)) +
            "</v></c>";
    hoja += "<c r=\"B" + r + "\" t=\"s\"><v>" + texto(QStringLiteral("Materno%1").arg(i % 613)) +
            "</v></c>";
    hoja += "<c r=\"C" + r + "\" t=\"s\"><v>" + texto(QStringLiteral("Importado %1").arg(i)) +
            "</v></c>";
    hoja += "<c r=\"D" + r + "\"><v>" + QByteArray::number(10000000 + i) + "</v></c>";
    hoja += "<c r=\"E" + r + "\" t=\"inlineStr\"><is><t>" + generos[i % 2] + "</t></is></c>";
    hoja += "<c r=\"F" + r + "\"><v>" + QByteArray::number(codCurso) + "</v></c></row>";
  }
  textos += "</sst>";
  hoja += "</sheetData></worksheet>";
  const QByteArray relacion =
      "<Relationship Id=\"%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/%2\" Target=\"%3\"/>";
  const auto rel = [&](const char *id, const char *tipo, const char *destino) {
    return QByteArray(relacion).replace("%1", id).replace("%2", tipo).replace("%3", destino);
  };
  const QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                          "relationships\">";
  const QList<QPair<QString, QByteArray>> partes = {
      {QStringLiteral("_rels/.rels"),
       rels + rel("rId1", "officeDocument", "xl/workbook.xml") + "</Relationships>"},
      {QStringLiteral("xl/workbook.xml"),
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
       "<sheets><sheet name=\"Alumnos\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {QStringLiteral("xl/_rels/workbook.xml.rels"),
       rels + rel("rId1", "worksheet", "worksheets/sheet1.xml") +
           rel("rId2", "sharedStrings", "sharedStrings.xml") + "</Relationships>"},
      {QStringLiteral("xl/sharedStrings.xml"), textos},
      {QStringLiteral("xl/worksheets/sheet1.xml"), hoja}};
  int error = 0;
  zip_t *zip = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip)
    throw std::runtime_error("no se pudo escribir el libro");
  // libzip reads the data when it closes the archive: `partes` lives till then.
  for (const auto &[nombre, datos] : partes) {
    zip_source_t *origen = zip_source_buffer(zip, datos.constData(), zip_uint64_t(datos.size()), 0);
    if (!origen || zip_file_add(zip, nombre.toUtf8().constData(), origen, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(origen);
      zip_discard(zip);
      throw std::runtime_error("no se pudo escribir el libro");
    }
  }
  if (zip_close(zip) != 0) {
    zip_discard(zip);
    throw std::runtime_error("no se pudo escribir el libro");
  }
}

// The export's sheets as libxlsxwriter takes them: texts already in UTF-8.
struct TCeldaPiso {
  TCeldaXlsx::TTipo Tipo = TCeldaXlsx::Vacia;
  QByteArray Texto;
  double Valor = 0;
};
struct THojaPiso {
  QByteArray Nombre;
  THojaXlsx Hoja; // widths and frozen panes
  QList<QList<TCeldaPiso>> Filas;
};

std::vector<THojaPiso> HojasPiso(const TLibroXlsx &libro) {
  std::vector<THojaPiso> hojas;
  for (const THojaXlsx &h : libro.Hojas) {
    THojaPiso piso{h.Nombre.toUtf8(), h, {}};
    piso.Hoja.Filas.clear();
    for (const QList<TCeldaXlsx> &fila : h.Filas) {
      piso.Filas.append(QList<TCeldaPiso>());
      for (const TCeldaXlsx &c : fila)
        piso.Filas.last().append({c.Tipo, c.Cadena.toUtf8(), c.Valor});
    }
    hojas.push_back(std::move(piso));
  }
  return hojas;
}

// libxlsxwriter alone writing those sheets with the export's four formats.
void EscribePiso(const std::vector<THojaPiso> &hojas, int decimales, const QString &ruta) {
  lxw_workbook *libro = workbook_new(QFile::encodeName(ruta).constData());
  if (!libro)
    throw std::runtime_error("libxlsxwriter no empezó el libro");
  const QByteArray patron = decimales > 0 ? "0." + QByteArray(decimales, '0') : "0";
  lxw_format *negrita = workbook_add_format(libro);
  format_set_bold(negrita);
  lxw_format *nota = workbook_add_format(libro);
  format_set_num_format(nota, patron.constData());
  lxw_format *reprobada = workbook_add_format(libro);
  format_set_num_format(reprobada, (patron + "\"*\"").constData());
  format_set_pattern(reprobada, LXW_PATTERN_SOLID);
  format_set_bg_color(reprobada, 0xD9D9D9);
  format_set_bold(reprobada);
  lxw_format *estadistico = workbook_add_format(libro);
  format_set_num_format(estadistico, "0.0");
  for (const THojaPiso &h : hojas) {
    lxw_worksheet *hoja = workbook_add_worksheet(libro, h.Nombre.constData());
    for (int c = 0; c < h.Hoja.Anchos.size(); ++c)
      worksheet_set_column(hoja, lxw_col_t(c), lxw_col_t(c), h.Hoja.Anchos.at(c), nullptr);
    worksheet_freeze_panes(hoja, lxw_row_t(h.Hoja.FilaFija), lxw_col_t(h.Hoja.ColumnaFija));
    for (int f = 0; f < h.Filas.size(); ++f)
      for (int c = 0; c < h.Filas.at(f).size(); ++c) {
        const TCeldaPiso &celda = h.Filas.at(f).at(c);
        if (celda.Tipo == TCeldaXlsx::Texto || celda.Tipo == TCeldaXlsx::Negrita)
          worksheet_write_string(hoja, lxw_row_t(f), lxw_col_t(c), celda.Texto.constData(),
                                 celda.Tipo == TCeldaXlsx::Negrita ? negrita : nullptr);
        else if (celda.Tipo != TCeldaXlsx::Vacia)
          worksheet_write_number(hoja, lxw_row_t(f), lxw_col_t(c), celda.Valor,
                                 celda.Tipo == TCeldaXlsx::Numero        ? nullptr
                                 : celda.Tipo == TCeldaXlsx::Nota        ? nota
                                 : celda.Tipo == TCeldaXlsx::Estadistico ? estadistico
                                                                         : reprobada);
      }
  }
  if (workbook_close(libro) != LXW_NO_ERROR)
    throw std::runtime_error("libxlsxwriter no escribió el libro");
}

} // namespace

TOperaciones::TOperaciones(const TObjetivo &objetivo) : FObjetivo(objetivo) {
  Elegidores();
  Editores();
  Formularios();
  Calificaciones();
  Historial();
  Reportes();
  NuevoAnio();
  // The export reads the course's twelve subjects; the grade book's own
  // subject comes after it.
  Exportacion();
  Cuaderno();
  // Last: its floor runs the import's statements in sqlite3 on the working
  // copy, which keeps the students they store.
  Importacion();
}

TOperaciones::~TOperaciones() { FijaManejadorReporte({}); }

template <class T> T *TOperaciones::Crea() {
  auto dlg = std::make_unique<T>();
  T *puntero = dlg.get();
  FDialogos.push_back(std::move(dlg));
  return puntero;
}

void TOperaciones::Elegidores() {
  Elegidor(FLista, QStringLiteral("Course chooser"), Crea<TfrmSeleccionCurso>());

  auto *estudiantes = Crea<TfrmSeleccionEstudiante>();
  estudiantes->CodCurso = FObjetivo.CodCurso;
  Elegidor(FLista, QStringLiteral("Student chooser"), estudiantes);

  auto *tareas = Crea<TfrmSeleccionTarea>();
  tareas->CadenaSQL = DMTarea->SQLTareasCurso(FObjetivo.CodCurso);
  Elegidor(FLista, QStringLiteral("Activity chooser (a course's)"), tareas);
}

void TOperaciones::Editores() {
  auto *cursos = Crea<TfrmCursos>();
  FLista.push_back(Carga(QStringLiteral("Course editor: load"), cursos));
  FLista.push_back(
      Aceptar(QStringLiteral("Course editor: save"), cursos, [cursos] { Baja(cursos); }));

  auto *asignaturas = Crea<TfrmAsignaturas>();
  asignaturas->CodCurso = FObjetivo.CodCurso;
  FLista.push_back(Carga(QStringLiteral("Subject editor: load"), asignaturas));
  FLista.push_back(Aceptar(QStringLiteral("Subject editor: save"), asignaturas,
                           [asignaturas] { Baja(asignaturas); }));

  auto *categorias = Crea<TfrmCategorias>();
  FLista.push_back(Carga(QStringLiteral("Category editor: load"), categorias));
  FLista.push_back(Aceptar(QStringLiteral("Category editor: save"), categorias,
                           [categorias] { Baja(categorias); }));

  // A level added above the others, and on the next save the Spanish
  // levels back (which the file then keeps as none).
  auto *niveles = Crea<TfrmNivelesCualitativos>();
  FLista.push_back(Carga(QStringLiteral("Qualitative scale editor: load"), niveles));
  FLista.push_back(Aceptar(QStringLiteral("Qualitative scale editor: save"), niveles, [niveles] {
    const std::vector<TNivelCualitativo> actuales = niveles->Niveles();
    if (actuales.size() > 5) {
      niveles->btnRestablecerClick();
      return;
    }
    Hijo<QLineEdit>(niveles, "ediNombre")->setText(QStringLiteral("Matrícula de honor"));
    Hijo<TEdicionNota>(niveles, "ediDesde")->FijaNota(TEscala::Lee().Maxima);
    niveles->btnAdicionarClick();
  }));
}

void TOperaciones::Formularios() {
  auto *estudiante = Crea<TfrmEstudiante>();
  estudiante->Opcion = TModo::Edicion;
  estudiante->CodEstudiante = FObjetivo.CodEstudiante;
  FLista.push_back(Carga(QStringLiteral("Student form: load"), estudiante));
  FLista.push_back(Aceptar(QStringLiteral("Student form: save"), estudiante, [estudiante] {
    Retoca(Hijo<QLineEdit>(estudiante, "ediIdentificacion"));
  }));

  auto *tarea = Crea<TfrmTarea>();
  tarea->Opcion = TModo::Edicion;
  tarea->CodTarea = FObjetivo.CodTarea;
  FLista.push_back(Carga(QStringLiteral("Activity form: load"), tarea));
  FLista.push_back(Aceptar(QStringLiteral("Activity form: save"), tarea,
                           [tarea] { Retoca(Hijo<QPlainTextEdit>(tarea, "memDescripcion")); }));

  auto *configuracion = Crea<TfrmConfiguracion>();
  FLista.push_back(Carga(QStringLiteral("Settings: load"), configuracion));
  FLista.push_back(Aceptar(QStringLiteral("Settings: save"), configuracion, [configuracion] {
    Retoca(Hijo<QLineEdit>(configuracion, "ediLinea3"));
  }));

  auto *reglas = Crea<TfrmReglasAnio>();
  FLista.push_back(Carga(QStringLiteral("Year's rules: load"), reglas));
  FLista.push_back(Aceptar(QStringLiteral("Year's rules: save"), reglas, [reglas] {
    auto *cualitativa = Hijo<QCheckBox>(reglas, "chkCualitativa");
    cualitativa->setChecked(!cualitativa->isChecked());
  }));
}

void TOperaciones::Calificaciones() {
  auto *busqueda = Crea<TfrmBuscaTarea>();
  FLista.push_back(
      Aceptar(QStringLiteral("Activity search (course and text) and its chooser"), busqueda,
              [this, busqueda] {
                EligeDato(Hijo<QComboBox>(busqueda, "cmbCurso"), FObjetivo.CodCurso);
                Hijo<QLineEdit>(busqueda, "ediTexto")->setText(QStringLiteral("Práctica"));
              }));

  auto *grid = Crea<TfrmRevisionTarea>();
  grid->CodTarea = FObjetivo.CodTarea;
  FLista.push_back(Carga(QStringLiteral("Grade grid: load"), grid));
  FLista.push_back(Aceptar(QStringLiteral("Grade grid: save 40 typed grades"), grid, [this, grid] {
    auto *notas = Hijo<TGridNotas>(grid, "grdNotas");
    const int filas = std::min(40, notas->rowCount());
    ++FVuelta;
    for (int fila = 0; fila < filas; ++fila)
      notas->FijaNota(fila, QString::number(50 + (fila + FVuelta) % 50));
  }));

  auto *una = Crea<TfrmRevisionTarea2>();
  una->CodTarea = FObjetivo.CodTarea;
  una->CodEstudiante = FObjetivo.CodEstudiante;
  FLista.push_back(Carga(QStringLiteral("One student's grade: load"), una));
  FLista.push_back(Aceptar(QStringLiteral("One student's grade: save"), una, [this, una] {
    Hijo<TEdicionNota>(una, "ediNota")->FijaNota(50 + ++FVuelta % 50);
  }));
}

void TOperaciones::Historial() {
  auto *busqueda = Crea<TfrmBuscaHistorial>();
  auto *seleccion = Crea<TfrmSeleccionHistorial>();
  Muestra(busqueda);
  EligeDato(Hijo<QComboBox>(busqueda, "cmbCurso"), FObjetivo.CodCurso);
  seleccion->CadenaSQL = busqueda->Busqueda();
  Oculta(busqueda);
  Elegidor(FLista, QStringLiteral("Observation chooser (a course's)"), seleccion);

  FLista.push_back(Aceptar(
      QStringLiteral("Observation search (course) and its chooser"), busqueda,
      [this, busqueda] { EligeDato(Hijo<QComboBox>(busqueda, "cmbCurso"), FObjetivo.CodCurso); }));

  auto *anotacion = Crea<TfrmHistorial>();
  anotacion->Opcion = TModo::Edicion;
  anotacion->CodHistorial = FObjetivo.CodHistorial;
  FLista.push_back(Carga(QStringLiteral("Observation form: load"), anotacion));
  FLista.push_back(Aceptar(QStringLiteral("Observation form: save"), anotacion,
                           [anotacion] { Retoca(Hijo<QPlainTextEdit>(anotacion, "memObs")); }));
}

namespace {

// The same steps with the figures weighted by the kinds of activity and an
// "NP" counted as the minimum, as a school that publishes its percentages
// grades; the settings go back once the run is timed.
TPasos Ponderado(TPasos pasos) {
  const auto preparar = pasos.Preparar;
  const auto terminar = pasos.Terminar;
  pasos.Preparar = [preparar] {
    DMValores->SetNumero(TClave::Ponderar, 1);
    DMValores->SetNumero(TClave::NoPresentado, 1);
    preparar();
  };
  pasos.Terminar = [terminar] {
    terminar();
    DMValores->SetNumero(TClave::Ponderar, 0);
    DMValores->SetNumero(TClave::NoPresentado, 0);
  };
  return pasos;
}

} // namespace

void TOperaciones::Reportes() {
  // "&Imprimir" writes the report to a PDF file instead of opening the
  // preview; the floor writes the same document again with no database.
  auto ultimo = std::make_shared<std::unique_ptr<TDocumentoReporte>>();
  auto orientacion = std::make_shared<QPageLayout::Orientation>(QPageLayout::Portrait);
  const QString pdf = FTemporal.filePath(QStringLiteral("reporte.pdf"));
  FijaManejadorReporte([ultimo, orientacion, pdf](const TReporteListo &r) {
    EscribePdf(*r.Documento, pdf, r.Orientacion);
    *ultimo = r.Documento->Copia();
    *orientacion = r.Orientacion;
  });
  const TPasos soloPdf{[] {},
                       [ultimo, orientacion, pdf] {
                         if (!*ultimo)
                           throw std::runtime_error("no se pudo escribir el PDF");
                         EscribePdf(**ultimo, pdf, *orientacion);
                       },
                       [] {}};
  const auto imprime = [&](const QString &nombre, TfrmReporte *dlg, bool todoElCurso) {
    dlg->CodEstudiante = FObjetivo.CodEstudiante;
    TOperacion op{nombre,
                  {[dlg] { Muestra(dlg); },
                   [dlg, todoElCurso] {
                     if (todoElCurso)
                       dlg->btnTodoCursoClick();
                     else
                       dlg->btnImprimirClick();
                   },
                   [dlg] { Oculta(dlg); }}};
    op.PisoSinBD = soloPdf;
    FLista.push_back(op);
    return op;
  };
  const auto ponderado = [&](const QString &nombre, TOperacion op) {
    op.Nombre = nombre;
    op.Pasos = Ponderado(op.Pasos);
    FLista.push_back(op);
  };
  ponderado(
      QStringLiteral("Report card, weighted, with marks: statement and PDF"),
      imprime(QStringLiteral("Report card: statement and PDF"), Crea<TfrmRepBoletin1>(), false));
  imprime(QStringLiteral("Evaluation detail: statement and PDF"), Crea<TfrmRepEvaluaciones>(),
          false);
  imprime(QStringLiteral("Student history: statement and PDF"), Crea<TfrmRepHistorial>(), false);
  // A class of a school, not the 2,800 of the stress file: those would take
  // minutes a run and tell nothing the flat cost per student does not.
  if (DMEstudiante->GetActivos(FObjetivo.CodCurso).size() <= 100)
    ponderado(QStringLiteral("Report cards of the whole course, weighted, one PDF"),
              imprime(QStringLiteral("Report cards of the whole course, one PDF"),
                      Crea<TfrmRepBoletin1>(), true));

  // The year's outputs: every subject's three periods read and combined by
  // the school's rules, for one student, then for the measured course.
  imprime(QStringLiteral("Year's report card: statement and PDF"), Crea<TfrmRepBoletinAnual>(),
          false);
  // The course's record and its year's report cards, as for the period's:
  // on a class, not on the 2,800 of the stress file.
  if (DMEstudiante->GetActivos(FObjetivo.CodCurso).size() > 100)
    return;
  auto *acta = Crea<TfrmRepActa>();
  acta->CodCurso = FObjetivo.CodCurso;
  TOperacion actaPdf{
      QStringLiteral("Course record of the year (acta): statement and PDF"),
      {[acta] { Muestra(acta); }, [acta] { acta->btnAceptarClick(); }, [acta] { Oculta(acta); }}};
  actaPdf.PisoSinBD = soloPdf;
  FLista.push_back(actaPdf);
  ActaXlsx();
  imprime(QStringLiteral("Year's report cards of the whole course, one PDF"),
          Crea<TfrmRepBoletinAnual>(), true);
}

void TOperaciones::ActaXlsx() {
  // The course's record as a workbook, from reading the year to the file
  // in place; the floor is the statements in sqlite3 and libxlsxwriter
  // alone writing the same cells.
  const QString libro = FTemporal.filePath(QStringLiteral("acta.xlsx"));
  const qint32 curso = FObjetivo.CodCurso;
  TOperacion op{QStringLiteral("Course record of the year (acta), .xlsx"),
                {[] {}, [curso, libro] { GuardaActaXlsx(TActa::Lee(curso), libro); }, [] {}}};
  struct TCeldaPisoActa {
    bool Numero;
    QByteArray Texto;
    double Valor;
  };
  const auto celdas = std::make_shared<QList<QList<TCeldaPisoActa>>>();
  op.PisoSinBD = {
      [curso, celdas] {
        celdas->clear();
        const QList<THojaLibro> hojas = LibroActa(TActa::Lee(curso));
        for (const QList<TCeldaLibro> &fila : hojas.front().Filas) {
          celdas->append(QList<TCeldaPisoActa>());
          for (const TCeldaLibro &c : fila)
            celdas->last().append({c.Tipo == TCeldaLibro::Numero, c.Cadena.toUtf8(), c.Valor});
        }
      },
      [celdas, libro] {
        lxw_workbook *wb = workbook_new(QFile::encodeName(libro).constData());
        if (!wb)
          throw std::runtime_error("libxlsxwriter no empezó el libro");
        lxw_worksheet *hoja = workbook_add_worksheet(wb, "Acta");
        for (int f = 0; f < celdas->size(); ++f)
          for (int c = 0; c < celdas->at(f).size(); ++c) {
            const TCeldaPisoActa &celda = celdas->at(f).at(c);
            if (celda.Numero)
              worksheet_write_number(hoja, lxw_row_t(f), lxw_col_t(c), celda.Valor, nullptr);
            else if (!celda.Texto.isEmpty())
              worksheet_write_string(hoja, lxw_row_t(f), lxw_col_t(c), celda.Texto.constData(),
                                     nullptr);
          }
        if (workbook_close(wb) != LXW_NO_ERROR)
          throw std::runtime_error("libxlsxwriter no escribió el libro");
      },
      [] {}};
  FLista.push_back(op);
}

void TOperaciones::NuevoAnio() {
  // "&Aceptar" of "Nuevo año escolar" with the students passed, each
  // course's to itself as the dialog proposes: before the file is made,
  // the active students that inactive courses would hide are counted. The
  // file made after it is not timed here.
  TNuevoAnio datos;
  datos.PasarEstudiantes = true;
  for (const TItemLista &curso : DMCurso->ListaCombo())
    datos.Cursos.insert(curso.Codigo, curso.Codigo);
  FLista.push_back({QStringLiteral("New school year: active students bound for inactive courses"),
                    {[] {}, [datos] { CursosInactivosConEstudiantes(datos); }, [] {}}});
}

// The same students under other given names (the .xlsx import's floor
// leaves its own in the file) in an .xls (BIFF8) as Excel 97 to 2003 saves
// one, but with each text in its own LABEL record, so that no record needs
// a CONTINUE; in a container of our own writing.
void EscribeXlsAlumnos(const QString &ruta, qint32 codCurso, int alumnos) {
  const auto registro = [](quint16 tipo, const QByteArray &datos) {
    char cabecera[4];
    qToLittleEndian<quint16>(tipo, cabecera);
    qToLittleEndian<quint16>(quint16(datos.size()), cabecera + 2);
    return QByteArray(cabecera, 4) + datos;
  };
  const auto u16 = [](quint32 v) {
    char b[2];
    qToLittleEndian<quint16>(quint16(v), b);
    return QByteArray(b, 2);
  };
  const auto u32 = [](quint32 v) {
    char b[4];
    qToLittleEndian<quint32>(v, b);
    return QByteArray(b, 4);
  };
  const auto bof = [&](quint16 tipo) {
    return registro(0x0809, u16(0x0600) + u16(tipo) + u16(0x0DBB) + u16(0x07CC) + u32(0) + u32(6));
  };
  const auto celda = [&](int f, int c) { return u16(quint32(f)) + u16(quint32(c)) + u16(0x0F); };
  const auto texto = [&](int f, int c, const QString &t) {
    return registro(0x0204, celda(f, c) + u16(quint32(t.size())) + '\0' + t.toLatin1());
  };
  const auto numero = [&](int f, int c, double v) {
    char b[8];
    qToLittleEndian(v, b);
    return registro(0x0203, celda(f, c) + QByteArray(b, 8));
  };
  QByteArray hoja =
      bof(0x0010) + registro(0x0200, u32(0) + u32(quint32(alumnos + 1)) + u16(0) + u16(6) + u16(0));
  const QStringList encabezados = {"Paterno", "Materno", "Nombres", "Id", "Genero", "Curso"};
  for (int c = 0; c < 6; ++c)
    hoja += texto(0, c, encabezados.at(c));
  for (int i = 0; i < alumnos; ++i) {
    hoja += texto(i + 1, 0, QStringLiteral("Apellido%1").arg(i % 977)) +
            texto(i + 1, 1, QStringLiteral("Materno%1").arg(i % 613)) +
            texto(i + 1, 2, QStringLiteral("Importado de xls %1").arg(i)) +
            numero(i + 1, 3, 10000000 + i) + texto(i + 1, 4, i % 2 ? "M" : "F") +
            numero(i + 1, 5, codCurso);
  }
  hoja += registro(0x000A, {});
  QByteArray globales = bof(0x0005) + registro(0x0042, u16(1200));
  for (int i = 0; i < 16; ++i) {
    QByteArray xf(20, '\0');
    xf[4] = i < 15 ? char(0xF5) : char(0x01); // style formats, then one for cells
    xf[5] = i < 15 ? char(0xFF) : char(0x00);
    globales += registro(0x00E0, xf);
  }
  const QByteArray nombre = "Alumnos";
  const qsizetype tamHoja = 4 + 8 + nombre.size();
  globales += registro(0x0085, u32(quint32(globales.size() + tamHoja + 4)) + u16(0) +
                                   char(nombre.size()) + '\0' + nombre) +
              registro(0x000A, {});
  QFile archivo(ruta);
  if (!archivo.open(QIODevice::WriteOnly) || archivo.write(ContenedorOle(globales + hoja)) < 0)
    throw std::runtime_error("no se pudo escribir el libro");
}

void TOperaciones::Importacion() {
  // What the teacher waits for between choosing the workbook and the
  // closing message: the workbook read, every row checked against the
  // courses and the stored students, and every student stored in one
  // transaction; the floor is the same statements in sqlite3. The students
  // stored are taken away again after every run.
  // The .xls is read by a program of its own, started for each import.
  constexpr int ALUMNOS = 32767;
  FijaProgramaXls(QStringLiteral(TIZARO_LECTOR_XLS));
  const QString xlsx = FTemporal.filePath(QStringLiteral("alumnos.xlsx"));
  const QString xls = FTemporal.filePath(QStringLiteral("alumnos.xls"));
  EscribeLibroAlumnos(xlsx, FObjetivo.CodCurso, ALUMNOS);
  EscribeXlsAlumnos(xls, FObjetivo.CodCurso, ALUMNOS);
  for (const auto &[nombre, libro] :
       {std::pair{QStringLiteral("Import of 32,767 students (.xlsx)"), xlsx},
        std::pair{QStringLiteral("Import of 32,767 students (.xls)"), xls}}) {
    auto ultimo = std::make_shared<QVariant>();
    FLista.push_back({nombre,
                      {[ultimo] {
                         *ultimo = DM->Valor(QStringLiteral("SELECT ifnull(max(CodEstudiante), 0) "
                                                            "AS Ultimo FROM estudiante"),
                                             {}, QStringLiteral("Ultimo"));
                       },
                       [libro] {
                         const TPlanImportacion plan = PlanificaImportacion(*AbreLibro(libro));
                         if (plan.Nuevos.size() != ALUMNOS)
                           throw std::runtime_error("el libro no dio sus estudiantes");
                         Importa(plan);
                       },
                       [ultimo] {
                         DM->Ejecuta(
                             QStringLiteral("DELETE FROM estudiante WHERE CodEstudiante > ?"),
                             {*ultimo});
                       }}});
  }
}

void TOperaciones::Cuaderno() {
  // A subject of the measured course with 60 activities in the current
  // period, every student graded in each, added to the working copy before
  // the first run and listed first, so that the grade book opens on it.
  // Only the import, which does not read subjects, is measured after it.
  auto preparada = std::make_shared<bool>(false);
  const qint32 codCurso = FObjetivo.CodCurso;
  const auto prepara = [preparada, codCurso] {
    if (*preparada)
      return;
    *preparada = true;
    TTransaccion transaccion(*DM);
    DM->Ejecuta(QStringLiteral("INSERT INTO asignatura (CodCurso, Nombre, Orden, Activo) "
                               "VALUES (?, 'Cuaderno medido', -1, 'S')"),
                {codCurso});
    const qint32 codAsignatura =
        DM->Valor(QStringLiteral("SELECT max(CodAsignatura) AS Cod FROM asignatura"), {},
                  QStringLiteral("Cod"))
            .toInt();
    const int periodo = DMValores->PeriodoActual();
    const TLista alumnos = DMEstudiante->GetActivos(codCurso);
    const std::vector<TTipoActividad> tipos = DMTipo->TiposAsignatura(codAsignatura);
    for (int t = 0; t < 60; ++t) {
      DM->Ejecuta(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion, FechaAsignacion, "
                                 "FechaEntrega, Nota, Periodo, Estado) VALUES (?, ?, ?, ?, 100, "
                                 "?, 'E')"),
                  {codAsignatura, QStringLiteral("Actividad %1 del cuaderno").arg(t + 1),
                   QDate(2026, 2, 2).addDays(2 * t), QDate(2026, 2, 9).addDays(2 * t), periodo});
      const qint32 codTarea = DM->Valor(QStringLiteral("SELECT max(CodTarea) AS Cod FROM tarea"),
                                        {}, QStringLiteral("Cod"))
                                  .toInt();
      // Where the program keeps kinds and marks: the kinds in turn, and a
      // few pupils with "NP" or "EX" in place of a grade.
      if (!tipos.empty())
        DMTipo->SetTipoTarea(codTarea, {tipos[std::size_t(t) % tipos.size()].CodTipo, {}});
      for (int i = 0; i < alumnos.size(); ++i) {
        if (!tipos.empty() && (i * 7 + t * 13) % 37 < 2) {
          DMMarca->SetMarca(codTarea, alumnos[i].Codigo,
                            (i + t) % 2 == 0 ? TMarca::NoPresentado : TMarca::Exento);
          continue;
        }
        DM->Ejecuta(QStringLiteral("INSERT INTO evaluacion (CodEstudiante, CodTarea, Nota, Obs) "
                                   "VALUES (?, ?, ?, '')"),
                    {alumnos[i].Codigo, codTarea, double(30 + (i * 7 + t * 13) % 71)});
      }
    }
    transaccion.Confirma();
  };
  auto *cuaderno = Crea<TfrmCuaderno>();
  cuaderno->CodCurso = codCurso;
  const TPasos pasos{prepara, [cuaderno] { Muestra(cuaderno); },
                     [cuaderno] {
                       if (cuaderno->Cuaderno().Tareas.size() != 60)
                         throw std::runtime_error("el cuaderno no abrió la asignatura medida");
                       Oculta(cuaderno);
                     }};
  FLista.push_back({QStringLiteral("Grade book: load a subject's 60 activities"), pasos});
  FLista.push_back(
      {QStringLiteral("Grade book: load a subject's 60 activities, weighted"), Ponderado(pasos)});

  // The same subject's year: every period read, each student's final
  // grades, and what each one who fails needs in a recuperación.
  auto *anual = Crea<TfrmCuadernoAnual>();
  anual->CodCurso = codCurso;
  FLista.push_back({QStringLiteral("Year view of a subject: 60 activities, finals, what is needed"),
                    {prepara, [anual] { Muestra(anual); },
                     [anual] {
                       std::size_t actividades = 0;
                       if (!anual->Anio().Estudiantes.empty())
                         for (const auto &periodo :
                              anual->Anio().Estudiantes[0].Entradas.PorPeriodo)
                           actividades += periodo.size();
                       if (actividades != 60)
                         throw std::runtime_error("el año no abrió la asignatura medida");
                       Oculta(anual);
                     }}});
}

void TOperaciones::Exportacion() {
  // What the teacher waits for between "Exportar" and the closing message:
  // the grade book of every subject of the course read, the sheets laid out
  // and written with libxlsxwriter, and the workbook put in place. The floor
  // is the same statements in sqlite3 and libxlsxwriter alone writing the
  // same sheets. A class of a school, as for the report cards of the whole
  // course.
  if (DMEstudiante->GetActivos(FObjetivo.CodCurso).size() > 100)
    return;
  const int periodo = DM->Valor(QStringLiteral("SELECT Periodo FROM tarea WHERE CodTarea=?"),
                                {FObjetivo.CodTarea}, QStringLiteral("Periodo"))
                          .toInt();
  const QString libro = FTemporal.filePath(QStringLiteral("calificaciones.xlsx"));
  const qint32 curso = FObjetivo.CodCurso;
  TOperacion op{QStringLiteral("Grade export of a course, 12 subjects (.xlsx)"),
                {[] {},
                 [curso, periodo, libro] {
                   const TExportacion datos = TExportacion::Lee(curso, periodo);
                   if (datos.Cuadernos.size() != 12 || datos.Estudiantes().empty())
                     throw std::runtime_error("el curso no dio sus asignaturas");
                   Exporta(datos, TFormatoExportacion::Xlsx, libro);
                 },
                 [] {}}};
  const auto hojas = std::make_shared<std::vector<THojaPiso>>();
  const auto decimales = std::make_shared<int>(0);
  op.PisoSinBD = {[curso, periodo, hojas, decimales] {
                    const TLibroXlsx xlsx = LibroXlsx(TExportacion::Lee(curso, periodo));
                    *hojas = HojasPiso(xlsx);
                    *decimales = xlsx.Decimales;
                  },
                  [hojas, decimales, libro] { EscribePiso(*hojas, *decimales, libro); }, [] {}};
  FLista.push_back(op);
  op.Nombre = QStringLiteral("Grade export of a course, 12 subjects (.xlsx), weighted");
  op.Pasos = Ponderado(op.Pasos);
  FLista.push_back(op);
}
