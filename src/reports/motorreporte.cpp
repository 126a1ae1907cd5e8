#include "reports/motorreporte.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "data/destino.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QToolBar>

#include <vector>

namespace {

TManejadorReporte manejadorReporte;

// A word longer than this (no real one comes near) is cut into pieces of
// TROZO_PALABRA letters by invisible break points: the layout looks for
// the end of the word on every line it breaks it at. A paragraph longer
// than PARRAFO_MAXIMO (some pages) goes on in a new one, at a place where
// a line may break: every printed page goes through every line of a
// paragraph before its own.
constexpr int PALABRA_MAXIMA = 1000;
constexpr int TROZO_PALABRA = 100;
constexpr int PARRAFO_MAXIMO = 20000;
constexpr QChar ESPACIO_INVISIBLE(0x200B);

// A place in a paragraph's text where an invisible break point, or the
// end of the paragraph, goes.
struct TCorte {
  int Posicion;
  bool Parrafo;
};

// The cuts of `texto`, in order: every TROZO_PALABRA letters of each run
// longer than PALABRA_MAXIMA without a place to break (never inside a
// letter and its accents), and the end of a paragraph at the first place
// to break after each PARRAFO_MAXIMO characters.
std::vector<TCorte> Cortes(const QString &texto) {
  std::vector<TCorte> cortes;
  QTextBoundaryFinder lineas(QTextBoundaryFinder::Line, texto);
  QTextBoundaryFinder letras(QTextBoundaryFinder::Grapheme, texto);
  qsizetype anterior = 0;
  qsizetype parrafo = 0; // where the paragraph being cut began
  const auto corta = [&](qsizetype p, bool entreLetras) {
    const bool fin = p - parrafo >= PARRAFO_MAXIMO;
    if (fin)
      parrafo = p;
    if (fin || entreLetras)
      cortes.push_back({int(p), fin});
  };
  for (qsizetype siguiente = lineas.toNextBoundary(); siguiente >= 0;
       siguiente = lineas.toNextBoundary()) {
    if (siguiente - anterior > PALABRA_MAXIMA) {
      letras.setPosition(anterior);
      int cuenta = 0;
      for (qsizetype p = letras.toNextBoundary(); p >= 0 && p < siguiente;
           p = letras.toNextBoundary())
        if (++cuenta % TROZO_PALABRA == 0)
          corta(p, true);
    }
    if (siguiente < texto.size())
      corta(siguiente, false);
    anterior = siguiente;
  }
  return cortes;
}

// What a resource the program did not give stands for: an image of one
// clear dot (nothing is loaded in its place, from anywhere), and empty
// text for a style sheet or anything else.
QVariant RecursoVacio(int tipo) {
  if (tipo == QTextDocument::ImageResource) {
    static const QImage punto = [] {
      QImage imagen(1, 1, QImage::Format_ARGB32);
      imagen.fill(Qt::transparent);
      return imagen;
    }();
    return punto;
  }
  if (tipo == QTextDocument::StyleSheetResource || tipo == QTextDocument::HtmlResource)
    return QString();
  return QByteArray();
}

// Each student's report starts a sheet of its own.
const QString SALTO_DE_HOJA = QStringLiteral("<div style=\"page-break-before: always\"></div>");

// "Página N de M", at the foot of every page, in two lines' room.
QFont LetraPie(const TDocumentoReporte &documento) {
  QFont pie = documento.defaultFont();
  pie.setPointSizeF(8.5);
  return pie;
}

qreal AltoPie(const TDocumentoReporte &documento, QPagedPaintDevice &dispositivo) {
  return QFontMetricsF(LetraPie(documento), &dispositivo).height() * 2;
}

QPageSize PapelPredeterminado() {
  const QPrinterInfo impresora = QPrinterInfo::defaultPrinter();
  if (!impresora.isNull() && impresora.defaultPageSize().isValid())
    return impresora.defaultPageSize();
  return QPageSize(QPageSize::A4);
}

void GuardaComoPdf(QWidget *padre, const TReporteListo &reporte) {
  TPideArchivo pedido;
  pedido.Tipo = TTipoArchivo::Guardar;
  pedido.Titulo = stGuardarPdf;
  pedido.Ruta =
      QDir(UltimaCarpeta(TRolCarpeta::Pdf)).filePath(NombreArchivoSeguro(reporte.NombrePdf));
  pedido.Filtro = stFiltroPdf;
  const QString ruta = PideDestino(padre, pedido, QStringLiteral("pdf"));
  if (ruta.isEmpty())
    return;
  // A failure reaches the error report, with its cause; the preview stays.
  EscribePdf(*reporte.Documento, ruta, reporte.Orientacion);
  RecuerdaCarpeta(TRolCarpeta::Pdf, QFileInfo(ruta).absolutePath());
}

void Previsualiza(QWidget *padre, const TReporteListo &reporte) {
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setPageOrientation(reporte.Orientacion);
  QPrintPreviewDialog vista(&impresora, padre);
  vista.setWindowTitle(QStringLiteral("Vista previa"));
  // The preview asks for painting again whenever its settings change and when it prints, so the
  // document is laid out anew for each request. Holding `reporte` by reference is enough because
  // exec() does not return until the window closes.
  QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                   [&reporte](QPrinter *p) { PintaDocumento(*reporte.Documento, *p); });
  // The button goes into the dialog's own toolbar, found by type. If none is found, the preview
  // opens without it.
  if (auto *barra = vista.findChild<QToolBar *>()) {
    barra->addSeparator();
    QAction *pdf = barra->addAction(stGuardarPdf);
    pdf->setObjectName(QStringLiteral("actGuardarPdf"));
    QObject::connect(pdf, &QAction::triggered, &vista,
                     [&vista, &reporte] { Protegido([&] { GuardaComoPdf(&vista, reporte); }); });
  }
  vista.exec();
}

} // namespace

TDocumentoReporte::TDocumentoReporte(QObject *padre) : QTextDocument(padre) {
  // Nobody edits a report: nothing to undo, and no copy of every change.
  setUndoRedoEnabled(false);
  // Without shaping, Latin text gets no ligatures: a PDF keeps "fi" as the
  // two letters it is, and a search finds "calificaciones". Scripts that
  // need shaping are shaped all the same.
  QFont letra = defaultFont();
  letra.setStyleStrategy(QFont::PreferNoShaping);
  setDefaultFont(letra);
}

void TDocumentoReporte::FijaHtml(const QString &html) {
  setHtml(html);
  QTextCursor cursor(this);
  cursor.beginEditBlock();
  for (QTextBlock bloque = begin(); bloque.isValid(); bloque = bloque.next()) {
    const QString texto = bloque.text();
    if (texto.size() <= PALABRA_MAXIMA)
      continue;
    const std::vector<TCorte> cortes = Cortes(texto);
    // From the end, so that each cut leaves the earlier places, and this
    // block's start, as they were; the paragraphs cut off come next.
    for (auto corte = cortes.rbegin(); corte != cortes.rend(); ++corte) {
      cursor.setPosition(bloque.position() + corte->Posicion);
      if (corte->Parrafo)
        cursor.insertBlock();
      else
        cursor.insertText(QString(ESPACIO_INVISIBLE));
    }
  }
  cursor.endEditBlock();
}

void TDocumentoReporte::AgregaImagen(const QUrl &nombre, const QImage &imagen) {
  FImagenes.insert(nombre, imagen);
}

QVariant TDocumentoReporte::loadResource(int tipo, const QUrl &nombre) {
  const auto imagen = FImagenes.constFind(nombre);
  if (tipo == ImageResource && imagen != FImagenes.constEnd())
    return *imagen;
  return RecursoVacio(tipo);
}

std::unique_ptr<TDocumentoReporte> TDocumentoReporte::Copia() const {
  // What QTextDocument::clone copies, into a document of this kind.
  auto copia = std::make_unique<TDocumentoReporte>();
  copia->FImagenes = FImagenes;
  copia->setDefaultFont(defaultFont());
  copia->setDefaultStyleSheet(defaultStyleSheet());
  copia->setDefaultTextOption(defaultTextOption());
  copia->setIndentWidth(indentWidth());
  copia->setUseDesignMetrics(useDesignMetrics());
  copia->setMetaInformation(DocumentTitle, metaInformation(DocumentTitle));
  copia->setMetaInformation(DocumentUrl, metaInformation(DocumentUrl));
  copia->setMetaInformation(CssMedia, metaInformation(CssMedia));
  copia->setBaseUrl(baseUrl());
  QTextCursor(copia.get()).insertFragment(QTextDocumentFragment(this));
  copia->rootFrame()->setFrameFormat(rootFrame()->frameFormat());
  copia->setPageSize(pageSize());
  return copia;
}

TReporte::TReporte() : FDocumento(std::make_unique<TDocumentoReporte>()) {}

TReporte::~TReporte() = default;

void TReporte::LoadFromFile(const QString &nombre) {
  // Assigned only once the template has been read: if LeePlantilla throws, the earlier template
  // and its name both stay.
  FPlantilla = LeePlantilla(nombre, CarpetasPlantillas());
  FNombre = nombre;
}

void TReporte::Limpia() {
  FPaginas.clear();
  FBytes = 0;
  FDocumento->clear();
}

void TReporte::AgregaPagina(const TFilasReporte &filas, const TPideVariable &variables) {
  const QString html = RenderizaPlantilla(FPlantilla, FNombre, filas, variables, FBytes);
  FBytes += html.toUtf8().size() + SALTO_DE_HOJA.size();
  FPaginas << html;
}

void TReporte::ShowReport(QWidget *padre, const QString &nombrePdf,
                          QPageLayout::Orientation orientacion) {
  FDocumento->FijaHtml(FPaginas.join(SALTO_DE_HOJA));
  MuestraReporte(padre, {FDocumento.get(), nombrePdf, orientacion});
}

QStringList PiesDePagina(const TDocumentoReporte &documento) {
  // Each student's report starts where a sheet is forced to start, and is
  // numbered on its own: a sheet handed to a family says "Página 1 de 2",
  // not its place in the whole course's document.
  const qreal alto = documento.pageSize().height();
  const int paginas = documento.pageCount();
  QVector<int> inicios{0};
  if (alto > 0)
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
      if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
        const int pagina = int(documento.documentLayout()->blockBoundingRect(b).top() / alto);
        if (pagina > inicios.last() && pagina < paginas)
          inicios << pagina;
      }
  QStringList pies;
  for (int g = 0; g < inicios.size(); ++g) {
    const int fin = g + 1 < inicios.size() ? inicios.at(g + 1) : paginas;
    for (int i = inicios.at(g); i < fin; ++i)
      pies << stPaginaDe.arg(i - inicios.at(g) + 1).arg(fin - inicios.at(g));
  }
  return pies;
}

std::unique_ptr<TDocumentoReporte> Compone(const TDocumentoReporte &documento,
                                           QPagedPaintDevice &dispositivo) {
  std::unique_ptr<TDocumentoReporte> copia = documento.Copia();
  copia->documentLayout()->setPaintDevice(&dispositivo);
  const QRectF area = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiX());
  copia->setPageSize(QSizeF(area.width(), area.height() - AltoPie(*copia, dispositivo)));
  return copia;
}

void PintaDocumento(const TDocumentoReporte &documento, QPagedPaintDevice &dispositivo) {
  const std::unique_ptr<TDocumentoReporte> copia = Compone(documento, dispositivo);
  const QRectF area = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiX());
  const QRectF hoja(0, 0, area.width(), area.height());
  QPainter pintor(&dispositivo);
  const QFont pie = LetraPie(*copia);
  const qreal altoPie = AltoPie(*copia, dispositivo);
  const QStringList pies = PiesDePagina(*copia);
  const qreal alto = copia->pageSize().height();
  for (int i = 0; i < pies.size(); ++i) {
    if (i > 0)
      dispositivo.newPage();
    pintor.save();
    pintor.translate(0, -i * alto);
    const QRectF visible(0, i * alto, hoja.width(), alto);
    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.clip = visible;
    pintor.setClipRect(visible);
    copia->documentLayout()->draw(&pintor, contexto);
    pintor.restore();
    pintor.setFont(pie);
    pintor.setPen(Qt::black);
    pintor.drawText(QRectF(0, hoja.height() - altoPie, hoja.width(), altoPie),
                    Qt::AlignHCenter | Qt::AlignBottom, pies.at(i));
  }
}

void PreparaPdf(QPdfWriter &pdf, QPageLayout::Orientation orientacion) {
  pdf.setPageSize(PapelPredeterminado());
  pdf.setPageOrientation(orientacion);
  pdf.setPageMargins(QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter);
  pdf.setResolution(300);
}

void EscribePdf(const TDocumentoReporte &documento, const QString &ruta,
                QPageLayout::Orientation orientacion) {
  CompruebaDestino(ruta);
  try {
    TProvisional archivo(ruta, QStringLiteral("pdf"), QStringLiteral("pdf"));
    {
      QPdfWriter pdf(&archivo.Archivo());
      PreparaPdf(pdf, orientacion);
      pdf.setTitle(QFileInfo(ruta).completeBaseName());
      pdf.setCreator(QStringLiteral("Tizaro"));
      PintaDocumento(documento, pdf);
    }
    archivo.Termina();
  } catch (const ErrorEscritura &e) {
    throw ErrorArchivo(MensajeEscritura(stPdfNoGuardado.arg(QDir::toNativeSeparators(ruta)), e),
                       e.Detalle());
  }
}

void MuestraReporte(QWidget *padre, const TReporteListo &reporte) {
  if (manejadorReporte) {
    manejadorReporte(reporte);
    return;
  }
  Previsualiza(padre, reporte);
}

void FijaManejadorReporte(TManejadorReporte manejador) { manejadorReporte = std::move(manejador); }
