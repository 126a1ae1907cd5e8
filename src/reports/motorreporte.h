#pragma once

#include "base/plantillareporte.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;
class QWidget;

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
  // proposing `nombrePdf` when it is saved.
  void ShowReport(QWidget *padre, const QString &nombrePdf);

private:
  QString FNombre;
  QString FPlantilla;
  QStringList FPaginas;
  std::unique_ptr<QTextDocument> FDocumento;
};

// The foot of each page of `documento` as laid out on its page size: each
// student's report, which starts a sheet of its own, numbered on its own.
QStringList PiesDePagina(const QTextDocument &documento);

// Lays `documento` out on the pages of `dispositivo` (a printer or a PDF
// writer), with "Página N de M" at the foot of each.
void PintaDocumento(const QTextDocument &documento, QPagedPaintDevice &dispositivo);

// Writes `documento` as a PDF file at `ruta`, on the default printer's paper
// (A4 when there is none); the file takes its name only once complete.
// Refuses a file the program must never write over (data/destino.h).
// Throws with the message for the teacher and the cause: a full disk, a
// folder that cannot be written...
void EscribePdf(const QTextDocument &documento, const QString &ruta,
                QPageLayout::Orientation orientacion = QPageLayout::Portrait);
// The same, false when it could not be written.
bool GuardaPdf(const QTextDocument &documento, const QString &ruta,
               QPageLayout::Orientation orientacion = QPageLayout::Portrait);

// ---- The preview, replaceable by tests ------------------------------------

struct TReporteListo {
  const QTextDocument *Documento = nullptr;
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
