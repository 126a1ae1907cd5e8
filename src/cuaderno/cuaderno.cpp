/*
 * Shows a course's grades for one subject and period in a grid, where the teacher can type, paste,
 * chart, print and save them. FCuaderno holds the loaded grades and follows each accepted cell,
 * while the grid holds what is shown and which cells changed. BDaControles fills both from the
 * current selection; typed and pasted values pass through the scale's Acepta before they reach
 * FCuaderno. Saving reads the changed cells back from the grid and writes them in one transaction.
 * CodCurso must be set before the window is shown.
 */
#include "cuaderno/cuaderno.h"

#include "base/recursos.h"
#include "cuaderno/graficonotas.h"
#include "cuaderno/gridcuaderno.h"
#include "cuaderno/impresioncuaderno.h"
#include "data/ooasignatura.h"
#include "data/oocurso.h"
#include "data/ootarea.h"
#include "data/oovalores.h"
#include "reports/motorreporte.h"
#include "widgets/combos.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

TfrmCuaderno::TfrmCuaderno(QWidget *padre) : TDialogo(padre) {
  setObjectName(QStringLiteral("frmCuaderno"));
  setWindowTitle(stCuadernoTitulo);
  // setWindowFlags replaces the whole set, so the dialog type, title and close button are named
  // again along with the minimize and maximize buttons.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  lblCurso = new QLabel(this);
  lblCurso->setObjectName(QStringLiteral("lblCurso"));
  lblCurso->setTextFormat(Qt::PlainText);
  cboAsignatura = new QComboBox(this);
  cboAsignatura->setObjectName(QStringLiteral("cboAsignatura"));
  cboAsignatura->setMinimumWidth(220);
  ediPeriodo = new QSpinBox(this);
  ediPeriodo->setObjectName(QStringLiteral("ediPeriodo"));
  ediPeriodo->setMinimum(1);
  QPushButton *btnGrafico =
      CreaBoton("btnGrafico", QStringLiteral("&Gráfico"),
                QStringLiteral("Gráfico de las notas de la actividad elegida"));
  QPushButton *btnImprimir =
      CreaBoton("btnImprimir", QStringLiteral("&Imprimir"),
                QStringLiteral("Vista previa del cuaderno, para imprimir o guardar en PDF"));
  grdCuaderno = new TGridCuaderno(this);
  grdCuaderno->setObjectName(QStringLiteral("grdCuaderno"));
  grdCuaderno->setAccessibleName(stCuadernoTitulo);
  lblAviso = new QLabel(this);
  lblAviso->setObjectName(QStringLiteral("lblAviso"));
  lblAviso->setTextFormat(Qt::PlainText);

  auto *seleccion = new QHBoxLayout;
  seleccion->addWidget(new QLabel(QStringLiteral("Curso:"), this));
  seleccion->addWidget(lblCurso);
  seleccion->addSpacing(16);
  seleccion->addWidget(Rotulo(QStringLiteral("A&signatura:"), cboAsignatura));
  seleccion->addWidget(cboAsignatura);
  seleccion->addSpacing(16);
  seleccion->addWidget(Rotulo(QStringLiteral("&Periodo:"), ediPeriodo));
  seleccion->addWidget(ediPeriodo);
  seleccion->addStretch();
  const TPanelBotones panel = CreaPanelBotones();
  panel.capa->insertWidget(0, btnGrafico);
  panel.capa->insertWidget(1, btnImprimir);
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(seleccion);
  capa->addWidget(grdCuaderno, 1);
  capa->addWidget(lblAviso);
  capa->addLayout(panel.capa);
  resize(920, 600);
  // Tab follows the window from the top: the buttons were made first.
  setTabOrder(cboAsignatura, ediPeriodo);
  setTabOrder(ediPeriodo, grdCuaderno);
  setTabOrder(grdCuaderno, btnGrafico);
  setTabOrder(btnGrafico, btnImprimir);
  setTabOrder(btnImprimir, panel.btnAceptar);
  setTabOrder(panel.btnAceptar, panel.btnSalir);

  Conecta(cboAsignatura, &QComboBox::currentIndexChanged, this, &TfrmCuaderno::SeleccionCambiada);
  Conecta(ediPeriodo, &QSpinBox::valueChanged, this, &TfrmCuaderno::SeleccionCambiada);
  Conecta(grdCuaderno, &TGridCalificaciones::CeldaEditada, this,
          &TfrmCuaderno::grdCuadernoValidateEntry);
  Conecta(grdCuaderno, &TGridCalificaciones::PegadoPedido, this, &TfrmCuaderno::PegaNotas);
  Conecta(grdCuaderno->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &TfrmCuaderno::CabeceraClick);
  Conecta(btnGrafico, &QPushButton::clicked, this, &TfrmCuaderno::btnGraficoClick);
  Conecta(btnImprimir, &QPushButton::clicked, this, &TfrmCuaderno::btnImprimirClick);
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmCuaderno::btnAceptarClick);
}

void TfrmCuaderno::FormShow() {
  // Nothing of an earlier showing (another course) stays, even when this
  // load fails half-way.
  FCuaderno = TCuaderno();
  grdCuaderno->FijaFilas(0);
  {
    // Filling the combo and the spin box would otherwise call SeleccionCambiada midway, with a new
    // subject and an old period. The block ends before BDaControles, which then loads once.
    const QSignalBlocker asignatura(cboAsignatura), periodo(ediPeriodo);
    lblCurso->setText(DMCurso->GetNombre(CodCurso));
    LlenaCombo(cboAsignatura, DMAsignatura->ListaCombo(CodCurso));
    if (cboAsignatura->count() > 0)
      cboAsignatura->setCurrentIndex(0);
    // The maximum goes first: with an old maximum of 3 still in place, a current period of 4 would
    // be cut to 3.
    ediPeriodo->setMaximum(DMValores->Periodos());
    ediPeriodo->setValue(DMValores->PeriodoActual());
  }
  BDaControles();
  // After the load, because the height wanted depends on the rows.
  AjustaAlto();
  grdCuaderno->setFocus();
}

void TfrmCuaderno::AjustaAlto() {
  // The rest of the window as its layout wants it, and the title bar,
  // which the window manager adds.
  const int resto = layout()->sizeHint().height() - grdCuaderno->sizeHint().height();
  const int barra = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  const QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
  const int disponible = pantalla ? pantalla->availableGeometry().height() - barra : height();
  // Grows toward the grid's full height but not past the screen, and does not shrink a window that
  // fits. With 600 now, 200 for the rest, 700 for the grid and 800 available, it takes
  // min(max(600, 900), 800) = 800.
  const int alto = std::min(std::max(height(), resto + grdCuaderno->AltoCompleto()), disponible);
  resize(width(), std::max(alto, minimumSizeHint().height()));
}

// With no subjects the current data is an invalid QVariant, which gives 0.
qint32 TfrmCuaderno::CodAsignatura() const { return cboAsignatura->currentData().toInt(); }

void TfrmCuaderno::BDaControles() {
  // Lee runs to its end before FCuaderno is replaced. If it throws, FCuaderno and the grid still
  // hold the earlier subject, which is what MuestraSeleccion goes back to.
  FCuaderno = TCuaderno::Lee(CodCurso, CodAsignatura(), ediPeriodo->value());
  grdCuaderno->Llena(FCuaderno);
  QStringList avisos;
  if (FCuaderno.Estudiantes.empty())
    avisos << stCuadernoSinEstudiantes;
  if (FCuaderno.Tareas.empty())
    avisos << stCuadernoSinTareas.arg(FCuaderno.Periodo);
  lblAviso->setText(avisos.join(QLatin1Char(' ')));
}

// Asks only when something would be lost, counting text in a cell still being edited; with nothing
// changed it answers true and shows no question.
bool TfrmCuaderno::PuedeDescartar() {
  return !(grdCuaderno->HayModificadas() || grdCuaderno->EdicionModificada()) ||
         CuadroDlg(stDescartarNotas, mtConfirmation, mbYes | mbNo, 0) == mrYes;
}

void TfrmCuaderno::MuestraSeleccion() {
  // Blocked, or setting the controls back would call SeleccionCambiada again and repeat the
  // question or the load.
  const QSignalBlocker asignatura(cboAsignatura), periodo(ediPeriodo);
  cboAsignatura->setCurrentIndex(cboAsignatura->findData(FCuaderno.CodAsignatura));
  ediPeriodo->setValue(FCuaderno.Periodo);
}

void TfrmCuaderno::SeleccionCambiada() {
  // Subject and period always name what the grid shows: when the teacher
  // keeps the changes, or the other subject cannot be read (a busy file),
  // they go back to it, so that "&Aceptar" never files grades under a
  // subject they were not typed for.
  if (!PuedeDescartar()) {
    MuestraSeleccion();
    return;
  }
  // The error is thrown on once the controls are restored, so the caller still learns that the
  // load failed.
  try {
    BDaControles();
  } catch (...) {
    MuestraSeleccion();
    throw;
  }
}

void TfrmCuaderno::grdCuadernoValidateEntry(int fila, int columna) {
  // Negative for a row that is no student's or a column that is no activity's, where there is no
  // grade to check.
  const int estudiante = grdCuaderno->Estudiante(fila);
  const int tarea = grdCuaderno->Tarea(columna);
  if (estudiante < 0 || tarea < 0)
    return;
  TCalificacion nota;
  if (!FCuaderno.Escala().Acepta(grdCuaderno->Nota(fila, columna), nota)) {
    // A press on "&Aceptar" that took the focus from the cell ends here.
    FRechazoReciente = true;
    QTimer::singleShot(0, this, [this] { FRechazoReciente = false; });
    CuadroDlg(stErrorNota, mtError, mbOK, 0);
    grdCuaderno->Rechaza(fila, columna);
    return;
  }
  // The cell is rewritten in the scale's own form, and FCuaderno changes before Actualiza, which
  // is given it to work from.
  grdCuaderno->MuestraNota(fila, columna, FCuaderno.Escala().Muestra(nota));
  FCuaderno.Estudiantes[estudiante].Notas[tarea] = nota;
  grdCuaderno->Actualiza(FCuaderno, estudiante, tarea);
}

void TfrmCuaderno::PegaNotas() {
  const int fila0 = grdCuaderno->currentRow();
  const int columna0 = grdCuaderno->currentColumn();
  if (grdCuaderno->Estudiante(fila0) < 0 || grdCuaderno->Tarea(columna0) < 0)
    return;
  // Reads the block as rows by line and cells by tab, the way a spreadsheet copies it. A final
  // line break leaves an empty last line, dropped so that two grades, each ended by a break, count
  // as two rows and not three.
  QStringList lineas = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
  if (!lineas.isEmpty() && lineas.last().trimmed().isEmpty())
    lineas.removeLast();
  QVector<QStringList> bloque;
  int columnas = 0;
  for (const QString &linea : lineas) {
    bloque << linea.split(QLatin1Char('\t'));
    bloque.last().last() = bloque.last().last().trimmed(); // the line's "\r"
    columnas = std::max(columnas, int(bloque.last().size()));
  }
  // Room from the current cell down and to the right. Rows and students share their index here:
  // with 30 students and the cell at row index 27, three rows fit, and a block of five asks before
  // dropping the last two.
  const int caben = int(FCuaderno.Estudiantes.size()) - fila0;
  const int cabenColumnas = int(FCuaderno.Tareas.size()) - grdCuaderno->Tarea(columna0);
  if ((bloque.size() > caben || columnas > cabenColumnas) &&
      CuadroDlg(
          stPegadoBloqueSobrante.arg(bloque.size()).arg(columnas).arg(caben).arg(cabenColumnas),
          mtConfirmation, mbYes | mbNo, 0) != mrYes)
    return;
  QStringList rechazadas;
  // A yes above means the block is cut to what fits. A refused value is noted with the student's
  // name and the rest go on, so one message at the end covers them all.
  for (int i = 0; i < std::min(int(bloque.size()), caben); ++i) {
    for (int k = 0; k < std::min(int(bloque[i].size()), cabenColumnas); ++k) {
      const QString valor = bloque[i][k].trimmed();
      // A blank cell of the block touches nothing.
      if (valor.isEmpty())
        continue;
      const int fila = fila0 + i;
      const int columna = columna0 + k;
      TCalificacion nota;
      if (!FCuaderno.Escala().Acepta(valor, nota)) {
        rechazadas << FCuaderno.Estudiantes[fila].Nombre + QStringLiteral(": ") + valor;
        continue;
      }
      grdCuaderno->FijaNota(fila, columna, FCuaderno.Escala().Muestra(nota));
      FCuaderno.Estudiantes[fila].Notas[grdCuaderno->Tarea(columna)] = nota;
      grdCuaderno->Actualiza(FCuaderno, fila, grdCuaderno->Tarea(columna));
    }
  }
  if (!rechazadas.isEmpty())
    CuadroDlg(stPegadoRechazado + rechazadas.join(QLatin1Char('\n')), mtError, mbOK, 0);
}

void TfrmCuaderno::MuestraGrafico(int tarea) {
  TfrmGraficoNotas grafico(this);
  grafico.Muestra(FCuaderno, tarea);
  EjecutaModal(&grafico);
}

// A click on a header that is no activity's does nothing; btnGraficoClick answers the same case
// with a message.
void TfrmCuaderno::CabeceraClick(int columna) {
  if (grdCuaderno->Tarea(columna) >= 0)
    MuestraGrafico(grdCuaderno->Tarea(columna));
}

void TfrmCuaderno::btnGraficoClick() {
  const int tarea = grdCuaderno->Tarea(grdCuaderno->currentColumn());
  if (tarea < 0) {
    CuadroDlg(stElijaColumnaTarea, mtInformation, mbOK, 0);
    return;
  }
  MuestraGrafico(tarea);
}

void TfrmCuaderno::btnImprimirClick() {
  // Closes the open cell so that a grade just typed passes its check and reaches FCuaderno, from
  // which the document is made.
  grdCuaderno->TerminaEdicion();
  const QString asignatura = cboAsignatura->currentText();
  // Owns the document; reporte only holds the pointer, so this has to live until MuestraReporte
  // returns.
  const std::unique_ptr<TDocumentoReporte> documento =
      DocumentoCuaderno(FCuaderno, lblCurso->text(), asignatura);
  TReporteListo reporte;
  reporte.Documento = documento.get();
  reporte.NombrePdf = stCuadernoPdf.arg(lblCurso->text(), asignatura).arg(FCuaderno.Periodo);
  reporte.Orientacion = OrientacionCuaderno(FCuaderno);
  MuestraReporte(this, reporte);
}

void TfrmCuaderno::btnAceptarClick() {
  // A grade being typed is checked as leaving its cell would; a refused one
  // has had its message and keeps the window open.
  grdCuaderno->TerminaEdicion();
  if (FRechazoReciente)
    return;
  // Only the cells the teacher changed are written, with the grade or the
  // mark they show (each was checked when it was typed or pasted); a grade
  // kept as stored, even outside the scale, is not touched.
  struct TCambio {
    qint32 CodTarea;
    qint32 CodEstudiante;
    TCalificacion Celda;
  };
  // Collected first and written later, since whether a changed cell has a mark must be known
  // before the transaction starts.
  std::vector<TCambio> cambios;
  bool hayMarcas = false;
  for (int i = 0; i < int(FCuaderno.Estudiantes.size()); ++i) {
    for (int j = 0; j < int(FCuaderno.Tareas.size()); ++j) {
      // Columna turns an activity's index into its grid column, the reverse of Tarea; the
      // student's index serves as the row.
      const int columna = TGridCuaderno::Columna(j);
      TCalificacion celda;
      if (!grdCuaderno->Modificada(i, columna) ||
          !FCuaderno.Escala().Acepta(grdCuaderno->Nota(i, columna), celda))
        continue;
      cambios.push_back(
          {FCuaderno.Tareas[j].CodTarea, FCuaderno.Estudiantes[i].CodEstudiante, celda});
      hayMarcas = hayMarcas || celda.Marca != TMarca::Ninguna;
    }
  }
  // A file without the program's tables gets them before the save, on
  // their own: a save refused half-way must not take them with it.
  if (hayMarcas)
    DM->CreaTablasPropias();
  // If a write throws, the marks are not cleared and the window is not accepted, so the changed
  // cells can be saved again.
  TTransaccion transaccion(*DM);
  for (const TCambio &c : cambios)
    DMTarea->GuardaCalificacion(c.CodTarea, c.CodEstudiante, c.Celda);
  transaccion.Confirma();
  grdCuaderno->LimpiaMarcas();
  accept();
}

// Esc and the close button arrive here too, as QDialog sends both through reject().
void TfrmCuaderno::reject() {
  if (!PuedeDescartar())
    return;
  // Nothing typed here may reach the next course's showing.
  grdCuaderno->FijaFilas(0);
  TDialogo::reject();
}
