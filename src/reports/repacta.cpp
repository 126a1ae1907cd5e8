/*
 * Shows the window that prints a course's record for the year or saves it as a workbook. FormShow
 * resets the window for the course in CodCurso; accepting reads the record again, stops with a
 * warning when it has no subjects or no students, and otherwise hands the same TActa to Imprime or
 * GuardaXlsx. Imprime cuts the subjects into sheets and renders them one after another through the
 * template, while GuardaXlsx asks for a path and writes the file. CodCurso must be set before
 * FormShow and before the click, since both use it.
 */
#include "reports/repacta.h"

#include "base/recursos.h"
#include "base/reloj.h"
#include "base/utiles.h"
#include "data/acta.h"
#include "data/oocurso.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

TfrmRepActa::TfrmRepActa(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(stActaTitulo);
  lblCurso = new QLabel(this);
  lblCurso->setObjectName(QStringLiteral("lblCurso"));
  lblCurso->setTextFormat(Qt::PlainText); // a name from the file, never markup
  lblCurso->setMinimumWidth(320);
  auto *formato = new QGroupBox(stActaFormato, this);
  // Both radio buttons are children of the group box, which makes them exclusive: checking one
  // clears the other, so btnAceptarClick asks just one of them.
  rbtPdf = new QRadioButton(stActaPdfOpcion, formato);
  rbtPdf->setObjectName(QStringLiteral("rbtPdf"));
  rbtXlsx = new QRadioButton(stActaXlsxOpcion, formato);
  rbtXlsx->setObjectName(QStringLiteral("rbtXlsx"));
  auto *capaFormato = new QVBoxLayout(formato);
  capaFormato->addWidget(rbtPdf);
  capaFormato->addWidget(rbtXlsx);
  const TPanelBotones panel = CreaPanelBotones();
  panel.btnAceptar->setToolTip(QStringLiteral("Imprimir o guardar el acta del curso"));
  panel.btnAceptar->setDefault(true);
  auto *capa = new QVBoxLayout(this);
  capa->addWidget(lblCurso);
  capa->addWidget(formato);
  capa->addLayout(panel.capa);
  TamanoFijo();
  SoloCierre();
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmRepActa::btnAceptarClick);
}

// Undoes what an earlier showing left: the path of its last save, and the format, which goes back
// to PDF.
void TfrmRepActa::FormShow() {
  Archivo.clear();
  lblCurso->setText(stTituloCurso.arg(DMCurso->GetNombre(CodCurso)));
  rbtPdf->setChecked(true);
  rbtPdf->setFocus();
}

void TfrmRepActa::btnAceptarClick() {
  // Declared outside the block so that the record outlives the wait cursor; the warning, the
  // preview and the save dialog open with the normal one.
  TActa acta;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack, so the one set above needs its own restore; the guard gives it even
    // when Lee throws.
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    acta = TActa::Lee(CodCurso);
  }
  // A course with neither subjects nor students is told about the subjects. Past this check
  // Imprime can count on at least one sheet and one row.
  const QString sinDatos = acta.Asignaturas.isEmpty() ? stActaSinAsignaturas
                           : acta.Estudiantes.empty() ? stActaSinEstudiantes
                                                      : QString();
  if (!sinDatos.isEmpty()) {
    CuadroDlg(sinDatos.arg(acta.Curso), mtWarning, mbOK, 0);
    return;
  }
  if (rbtXlsx->isChecked())
    GuardaXlsx(acta);
  else
    Imprime(acta);
}

void TfrmRepActa::Imprime(const TActa &acta) {
  frReport1.LoadFromFile(QStringLiteral("Acta.lrf"));
  // frReport1 lives as long as the window, so without this a second print would follow the pages
  // of the first.
  frReport1.Limpia();
  const int asignaturas = int(acta.Asignaturas.size());
  // Division rounded up: 25 subjects give (25 + 11) / 12 = 3 sheets, the last with primera = 24
  // and enHoja = 1.
  const int hojas = (asignaturas + ASIGNATURAS_POR_HOJA - 1) / ASIGNATURAS_POR_HOJA;
  TFilasReporte filas;
  filas.Columnas = {QStringLiteral("Numero"), QStringLiteral("Nombre")};
  for (int k = 1; k <= ASIGNATURAS_POR_HOJA; ++k)
    filas.Columnas << QStringLiteral("N%1").arg(k);
  filas.Columnas << QStringLiteral("Reprobadas");
  // Taken once, so that every sheet bears the same date even if midnight passes while they are
  // made.
  const QString emision = FechaLiteral(Hoy(), 4);
  for (int hoja = 0; hoja < hojas; ++hoja) {
    const int primera = hoja * ASIGNATURAS_POR_HOJA;
    const int enHoja = std::min(ASIGNATURAS_POR_HOJA, asignaturas - primera);
    filas.Filas.clear();
    // Each sheet goes through all the students in the same order, so a student keeps the same
    // number on every one.
    for (std::size_t e = 0; e < acta.Estudiantes.size(); ++e) {
      const TEstudianteActa &estudiante = acta.Estudiantes[e];
      QStringList fila{QString::number(e + 1), estudiante.Nombre};
      // Cells past the sheet's last subject are filled with empty text: each row needs its 15
      // cells (number, name, 12 grades, failed) to match Columnas.
      for (int k = 0; k < ASIGNATURAS_POR_HOJA; ++k)
        fila << (k < enHoja ? estudiante.Notas[std::size_t(primera + k)].Texto : QString());
      fila << QString::number(estudiante.Reprobadas);
      filas.Filas << fila;
    }
    // Answers the template's names for this sheet. It holds references to the locals of this turn
    // of the loop, so it must not be kept beyond it.
    frReport1.AgregaPagina(filas, [&](const QString &nombre) -> QVariant {
      // Names count from 1 and the list from 0: on the second sheet primera is 12, so A3 is
      // Asignaturas.at(14), the fifteenth subject.
      for (int k = 1; k <= ASIGNATURAS_POR_HOJA; ++k) {
        if (nombre == QStringLiteral("A%1").arg(k))
          return k <= enHoja ? acta.Asignaturas.at(primera + k - 1) : QString();
        if (nombre == QStringLiteral("ConA%1").arg(k))
          return k <= enHoja;
      }
      // One digit after "Linea", so Linea1 to Linea9 at most. A last character that is no digit
      // gives -1, and a number past the list finds no line; both fall through to the invalid value
      // at the end.
      if (nombre.startsWith(QLatin1String("Linea")) && nombre.size() == 6) {
        const int linea = nombre.back().digitValue();
        if (linea >= 1 && linea <= acta.Lineas.size())
          return acta.Lineas.at(linea - 1);
      }
      if (nombre == QLatin1String("NombreCurso"))
        return acta.Curso;
      if (nombre == QLatin1String("Estudiantes"))
        return int(acta.Estudiantes.size());
      if (nombre == QLatin1String("ConHojas"))
        return hojas > 1;
      if (nombre == QLatin1String("Hoja"))
        return stActaHoja.arg(hoja + 1).arg(hojas);
      if (nombre == QLatin1String("NotaAprobacion"))
        return acta.NotaAprobacion();
      if (nombre == QLatin1String("Calculo"))
        return TextoCalculoAnual(acta.Anio);
      if (nombre == QLatin1String("ConManual"))
        return acta.ConManual();
      if (nombre == QLatin1String("Niveles"))
        return LeyendaNiveles(acta.Anio);
      if (nombre == QLatin1String("ConNiveles"))
        return !LeyendaNiveles(acta.Anio).isEmpty();
      if (nombre == QLatin1String("LeyendaManual"))
        return stLeyendaNotaManual;
      if (nombre == QLatin1String("FechaEmision"))
        return emision;
      return QVariant();
    });
  }
  // A sheet of more subjects than fit standing prints across the paper.
  const bool horizontal = std::min(asignaturas, int(ASIGNATURAS_POR_HOJA)) > 5;
  frReport1.ShowReport(this, stActaNombre.arg(acta.Curso) + QStringLiteral(".pdf"),
                       horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void TfrmRepActa::GuardaXlsx(const TActa &acta) {
  TPideArchivo pedido;
  pedido.Titulo = windowTitle();
  pedido.Ruta =
      QDir(UltimaCarpeta(TRolCarpeta::Exportacion))
          .filePath(NombreArchivoSeguro(stActaNombre.arg(acta.Curso)) + QStringLiteral(".xlsx"));
  pedido.Filtro = stFiltroXlsx;
  const QString ruta = PideDestino(this, pedido, QStringLiteral("xlsx"));
  // Without a path nothing is written, and Archivo keeps the path of the previous save.
  if (ruta.isEmpty())
    return;
  {
    // A failure reaches the error report and the window stays open.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    GuardaActaXlsx(acta, ruta);
  }
  // Reached only when GuardaActaXlsx has not thrown, so a failed save changes neither Archivo nor
  // the remembered folder.
  Archivo = ruta;
  RecuerdaCarpeta(TRolCarpeta::Exportacion, QFileInfo(ruta).absolutePath());
  CuadroDlg(stActaGuardada.arg(QDir::toNativeSeparators(ruta)), mtInformation, mbOK, 0);
}
