#pragma once

#include "base/plantillareporte.h"
#include "data/datamodule.h"
#include "reports/motorreporte.h"
#include "widgets/dialogo.h"

class QHBoxLayout;
class QPushButton;
class QSpinBox;

// The base of the three report windows. "&Imprimir" builds the report's
// statement in `qryReporte`, reads its rows into `frDBDataSet1` as the
// template sees them, renders them through the window's template with
// `frReport1` and opens the preview; the window stays open to print again.
class TfrmReporte : public TDialogo {
  Q_OBJECT

public:
  qint32 CodEstudiante = 0;

  // The statement of the last report printed, its values bound.
  TSentencia qryReporte;
  // Its rows as the template sees them.
  TFilasReporte frDBDataSet1;
  TReporte frReport1;

  // The variables every report answers, by their exact names (letter case
  // included): "NombreEstudiante", "NombreCurso", "Linea1", "Linea2" and
  // "Linea3", read when the template asks. Any other name leaves ParValue
  // as it came.
  void frReport1GetValue(const QString &ParName, QVariant &ParValue);

  void btnImprimirClick();
  // The report of every active student of the course of CodEstudiante, one
  // after another in the chooser's order, in one document.
  void btnTodoCursoClick();

protected:
  TfrmReporte(const QString &plantilla, QWidget *padre);

  // Checks what was typed before anything is read; false after saying what
  // is wrong.
  virtual bool DatosValidos() { return true; }
  // Builds qryReporte and frDBDataSet1 for CodEstudiante, of the course
  // CodCurso.
  virtual void PreparaDatos() = 0;
  // The report's own variables (the period, the dates, the line shown when
  // there are no rows…); an invalid value for a name it does not know.
  virtual QVariant Variable(const QString &nombre) const = 0;
  // How the document is called when saved, for one student or, with an
  // empty name, for the whole course.
  virtual QString NombrePdf(const QString &estudiante) const = 0;

  // The bottom row: "&Imprimir", "Todo el curso" when asked for, and
  // "Cancelar".
  QHBoxLayout *CreaBotones(bool todoElCurso);
  // The windows that print one period: "Periodo" and its box from
  // `minimo` up, and the bottom row with "Todo el curso"; a window of fixed
  // size with only a close box.
  void MontaPeriodo(int minimo);
  // The period box at the current period, up to the year's periods; at
  // every showing.
  void IniciaPeriodo();
  QSpinBox *ediPeriodo = nullptr;
  // The course of CodEstudiante, read once per student printed.
  qint32 CodCurso = 0;

  QPushButton *btnImprimir = nullptr;
  QPushButton *btnTodoCurso = nullptr;
  QPushButton *btnSalir = nullptr;

private:
  // Renders the report of CodEstudiante into frReport1's document; false
  // (after saying so) when the student no longer exists.
  bool AgregaEstudiante();

  QString FPlantilla;
};
