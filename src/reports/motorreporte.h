#pragma once

#include "base/plantillareporte.h"

#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QWidget;

// The document of every report and print: HTML laid out for paper, under
// the rules for text the teacher did not write. It loads nothing the
// program did not give it: an image, a style sheet or anything else its
// HTML names, by a file, a network or a data: address, is an empty one;
// only the images added with AgregaImagen exist. Its text has no
// ligatures, so that a PDF reader finds every word ("fi" stays two
// letters), and no run of text too long to break.
class TDocumentoReporte : public QTextDocument {
  Q_OBJECT

public:
  explicit TDocumentoReporte(QObject *padre = nullptr);

  // Takes `html` as its content. A run of text without a place to break a
  // line (thousands of letters in one word) gets invisible break points,
  // and a paragraph of many pages goes on in new ones, so that laying it
  // out and printing it take time in proportion to it, not to its square.
  void FijaHtml(const QString &html);
  // An image the HTML shows as <img src="nombre">.
  void AgregaImagen(const QUrl &nombre, const QImage &imagen);
  // A copy to lay out on another device or page size: the same text,
  // formats, images and rules.
  std::unique_ptr<TDocumentoReporte> Copia() const;

protected:
  QVariant loadResource(int tipo, const QUrl &nombre) override;

private:
  QHash<QUrl, QImage> FImagenes;
};

// The report object of a report window: the template it loads, the pages it
// renders from rows and variables, and the preview it opens. One document
// may hold the pages of several students, each starting a new sheet.
class TReporte {
public:
  TReporte();
  ~TReporte();
  TReporte(const TReporte &) = delete;
  TReporte &operator=(const TReporte &) = delete;

  // Loads the template file `nombre` (a bare file name) from the working
  // folder, else from the program's folder. Throws ErrorPlantilla.
  void LoadFromFile(const QString &nombre);
  // Starts an empty document.
  void Limpia();
  // Renders the rows through the loaded template and adds them to the
  // document, on a sheet of their own. The template's other names are
  // asked from `variables`.
  void AgregaPagina(const TFilasReporte &filas, const TPideVariable &variables);
  // Shows the document in the preview window (print, zoom, save as PDF),
  // proposing `nombrePdf` when it is saved; across the sheet when asked.
  void ShowReport(QWidget *padre, const QString &nombrePdf,
                  QPageLayout::Orientation orientacion = QPageLayout::Portrait);

private:
  QString FNombre;
  QString FPlantilla;
  QStringList FPaginas;
  qint64 FBytes = 0; // the HTML of FPaginas, against the limits' cap
  std::unique_ptr<TDocumentoReporte> FDocumento;
};

// The foot of each page of `documento` as laid out on its page size: each
// student's report, which starts a sheet of its own, numbered on its own.
QStringList PiesDePagina(const TDocumentoReporte &documento);

// The copy of `documento` that is printed on `dispositivo`: laid out on its
// pages, the room of the foot kept at the bottom of each.
std::unique_ptr<TDocumentoReporte> Compone(const TDocumentoReporte &documento,
                                           QPagedPaintDevice &dispositivo);

// Lays `documento` out on the pages of `dispositivo` (a printer or a PDF
// writer), with "Página N de M" at the foot of each.
void PintaDocumento(const TDocumentoReporte &documento, QPagedPaintDevice &dispositivo);

// The paper, margins and resolution of the PDF files the program writes.
void PreparaPdf(QPdfWriter &pdf, QPageLayout::Orientation orientacion);

// Writes `documento` as a PDF file at `ruta`, on the default printer's paper
// (A4 when there is none); the file takes its name only once complete.
// Refuses a file the program must never write over (data/destino.h).
// Throws with the message for the teacher and the cause: a full disk, a
// folder that cannot be written...
void EscribePdf(const TDocumentoReporte &documento, const QString &ruta,
                QPageLayout::Orientation orientacion = QPageLayout::Portrait);

// ---- The preview, replaceable by tests ------------------------------------

struct TReporteListo {
  const TDocumentoReporte *Documento = nullptr;
  QString NombrePdf; // the name proposed when it is saved as PDF
  // A report too wide for a standing sheet prints across it.
  QPageLayout::Orientation Orientacion = QPageLayout::Portrait;
};
using TManejadorReporte = std::function<void(const TReporteListo &)>;

// Shows a finished report in the preview window titled "Vista previa",
// which also has a "Guardar PDF" button. Every report goes through here.
void MuestraReporte(QWidget *padre, const TReporteListo &reporte);
// Replaces the preview (tests receive the finished document); an empty
// handler restores it.
void FijaManejadorReporte(TManejadorReporte manejador);
