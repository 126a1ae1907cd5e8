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
#include <QTextDocument>
#include <QToolBar>

namespace {

TManejadorReporte manejadorReporte;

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
  QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                   [&reporte](QPrinter *p) { PintaDocumento(*reporte.Documento, *p); });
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

TReporte::TReporte() : FDocumento(std::make_unique<QTextDocument>()) {}

TReporte::~TReporte() = default;

void TReporte::LoadFromFile(const QString &nombre) {
  FPlantilla = LeePlantilla(nombre, CarpetasPlantillas());
  FNombre = nombre;
}

void TReporte::Limpia() {
  FPaginas.clear();
  FDocumento->clear();
}

void TReporte::AgregaPagina(const TFilasReporte &filas, const TPideVariable &variables) {
  FPaginas << RenderizaPlantilla(FPlantilla, FNombre, filas, variables);
}

void TReporte::ShowReport(QWidget *padre, const QString &nombrePdf) {
  // Each student's report starts a sheet of its own.
  FDocumento->setHtml(FPaginas.join(QStringLiteral("<div style=\"page-break-before: always\">"
                                                   "</div>")));
  MuestraReporte(padre, {FDocumento.get(), nombrePdf});
}

QStringList PiesDePagina(const QTextDocument &documento) {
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

void PintaDocumento(const QTextDocument &documento, QPagedPaintDevice &dispositivo) {
  std::unique_ptr<QTextDocument> copia(documento.clone());
  copia->documentLayout()->setPaintDevice(&dispositivo);
  const QRectF area = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiX());
  const QRectF hoja(0, 0, area.width(), area.height());
  QPainter pintor(&dispositivo);
  QFont pie = copia->defaultFont();
  pie.setPointSizeF(8.5);
  const qreal altoPie = QFontMetricsF(pie, &dispositivo).height() * 2;
  copia->setPageSize(QSizeF(hoja.width(), hoja.height() - altoPie));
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

void EscribePdf(const QTextDocument &documento, const QString &ruta,
                QPageLayout::Orientation orientacion) {
  CompruebaDestino(ruta);
  try {
    TProvisional archivo(ruta, QStringLiteral("pdf"), QStringLiteral("pdf"));
    {
      QPdfWriter pdf(&archivo.Archivo());
      pdf.setPageSize(PapelPredeterminado());
      pdf.setPageOrientation(orientacion);
      pdf.setPageMargins(QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter);
      pdf.setResolution(300);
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

bool GuardaPdf(const QTextDocument &documento, const QString &ruta,
               QPageLayout::Orientation orientacion) {
  try {
    EscribePdf(documento, ruta, orientacion);
    return true;
  } catch (const ErrorTizaro &) {
    return false;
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
