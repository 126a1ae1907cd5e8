/*
 * Shows one subject's year in a read-only grid and lets the teacher set a final grade by hand or
 * take it back. FormShow needs CodCurso already set; it fills the subject combo and then calls
 * BDaControles, which reads the year into FAnio and passes it to the grid. The buttons and dialogs
 * afterwards work from FAnio, using the grid's current row as the index into FAnio.Estudiantes, so
 * grid and FAnio must change together. After a hand-set grade is accepted or withdrawn, Relee
 * loads the year again instead of patching the cells.
 */
#include "cuaderno/cuadernoanual.h"

#include "base/recursos.h"
#include "cuaderno/gridanual.h"
#include "cuaderno/notafinal.h"
#include "data/ooasignatura.h"
#include "data/oocurso.h"
#include "data/oonotafinal.h"
#include "widgets/combos.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

TfrmCuadernoAnual::TfrmCuadernoAnual(QWidget *padre) : TDialogo(padre) {
  setObjectName(QStringLiteral("frmCuadernoAnual"));
  setWindowTitle(stAnualTitulo);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  lblCurso = new QLabel(this);
  lblCurso->setObjectName(QStringLiteral("lblCurso"));
  lblCurso->setTextFormat(Qt::PlainText);
  cboAsignatura = new QComboBox(this);
  cboAsignatura->setObjectName(QStringLiteral("cboAsignatura"));
  cboAsignatura->setMinimumWidth(220);
  grdAnual = new TGridAnual(this);
  grdAnual->setObjectName(QStringLiteral("grdAnual"));
  grdAnual->setAccessibleName(stAnualTitulo);
  lblAviso = new QLabel(this);
  lblAviso->setObjectName(QStringLiteral("lblAviso"));
  lblAviso->setTextFormat(Qt::PlainText);
  lblAviso->setWordWrap(true);
  btnFijarNota = CreaBoton("btnFijarNota", QStringLiteral("&Fijar nota final..."));
  btnVolverCalculo = CreaBoton("btnVolverCalculo", QStringLiteral("&Volver al cálculo"));
  QPushButton *btnSalir =
      CreaBoton("btnSalir", QStringLiteral("&Cerrar"), QStringLiteral("Cerrar la ventana"));

  auto *seleccion = new QHBoxLayout;
  seleccion->addWidget(new QLabel(QStringLiteral("Curso:"), this));
  seleccion->addWidget(lblCurso);
  seleccion->addSpacing(16);
  seleccion->addWidget(Rotulo(QStringLiteral("A&signatura:"), cboAsignatura));
  seleccion->addWidget(cboAsignatura);
  seleccion->addStretch();
  auto *botones = new QHBoxLayout;
  botones->addWidget(btnFijarNota);
  botones->addWidget(btnVolverCalculo);
  botones->addStretch();
  botones->addWidget(btnSalir);
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(seleccion);
  capa->addWidget(grdAnual, 1);
  capa->addWidget(lblAviso);
  capa->addLayout(botones);
  // Wide enough for every column of a year of three periods, as far as the
  // screen goes.
  const QScreen *pantalla = QGuiApplication::primaryScreen();
  // On a screen 1024 pixels wide the window opens at min(1240, 1024) = 1024; with no screen
  // reported it falls back to 1240.
  resize(pantalla ? std::min(1240, pantalla->availableGeometry().width()) : 1240, 600);
  setTabOrder(cboAsignatura, grdAnual);
  setTabOrder(grdAnual, btnFijarNota);
  setTabOrder(btnFijarNota, btnVolverCalculo);
  setTabOrder(btnVolverCalculo, btnSalir);

  Conecta(cboAsignatura, &QComboBox::currentIndexChanged, this,
          &TfrmCuadernoAnual::SeleccionCambiada);
  Conecta(grdAnual, &TGridAnual::FijacionPedida, this, &TfrmCuadernoAnual::btnFijarNotaClick);
  // The buttons depend on the chosen student. This signal can also arrive while the grid is being
  // refilled, so ActualizaBotones must find FAnio and the grid's row count already in step.
  Conecta(grdAnual, &QTableWidget::currentCellChanged, this, &TfrmCuadernoAnual::ActualizaBotones);
  Conecta(btnFijarNota, &QPushButton::clicked, this, &TfrmCuadernoAnual::btnFijarNotaClick);
  Conecta(btnVolverCalculo, &QPushButton::clicked, this, &TfrmCuadernoAnual::btnVolverCalculoClick);
  connect(btnSalir, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCuadernoAnual::FormShow() {
  // Nothing of an earlier showing (another course) stays, even when this
  // load fails half-way.
  FAnio = TAnioAsignatura();
  grdAnual->Llena(FAnio, {});
  {
    // Filling the combo changes its index, and each change would run SeleccionCambiada and read a
    // year. With its signals held back, the single read is the call to BDaControles below.
    const QSignalBlocker asignatura(cboAsignatura);
    lblCurso->setText(DMCurso->GetNombre(CodCurso));
    LlenaCombo(cboAsignatura, DMAsignatura->ListaCombo(CodCurso));
    if (cboAsignatura->count() > 0)
      cboAsignatura->setCurrentIndex(0);
  }
  BDaControles();
  grdAnual->setFocus();
}

// With no subject in the combo, currentData() is an invalid QVariant and the code comes out as 0.
qint32 TfrmCuadernoAnual::CodAsignatura() const { return cboAsignatura->currentData().toInt(); }

int TfrmCuadernoAnual::EstudianteActual() const {
  return grdAnual->Estudiante(grdAnual->currentRow());
}

void TfrmCuadernoAnual::BDaControles() {
  // Both reads finish before FAnio or the grid is touched. If either throws, the earlier year
  // stays whole in both, and SeleccionCambiada counts on that to go back.
  TAnioAsignatura anio = TAnioAsignatura::Lee(CodCurso, CodAsignatura());
  const QHash<qint32, TNotaFinal> manuales = DMNotaFinal->NotasAsignatura(anio.CodAsignatura);
  // FAnio is replaced before the grid is filled: Llena moves the current cell, which calls
  // ActualizaBotones, and that indexes FAnio with the grid's new rows.
  FAnio = std::move(anio);
  grdAnual->Llena(FAnio, manuales);
  QStringList avisos;
  // The empty case has to be tested first, since the next branch calls front(). That branch looks
  // at the first student's periods and gives its notice when none holds an entry and the year has
  // no recuperaciones.
  if (FAnio.Estudiantes.empty())
    avisos << stCuadernoSinEstudiantes;
  else if (FAnio.Recuperaciones.empty() &&
           std::all_of(FAnio.Estudiantes.front().Entradas.PorPeriodo.begin(),
                       FAnio.Estudiantes.front().Entradas.PorPeriodo.end(),
                       [](const std::vector<TEntradaCifra> &p) { return p.empty(); }))
    avisos << stAnualSinTareas;
  avisos << stLeyendaReprobado.arg(FAnio.Reglas.Escala.Muestra(FAnio.Reglas.Escala.Aprobacion));
  lblAviso->setText(avisos.join(QLatin1Char(' ')));
  ActualizaBotones();
}

void TfrmCuadernoAnual::SeleccionCambiada() {
  // The subject always names what the grid shows: when another one cannot
  // be read (a busy file), it goes back to it.
  try {
    BDaControles();
  } catch (...) {
    // FAnio still holds the year on show, so its subject code finds the entry to return to. The
    // blocker keeps that return from starting another read, and the rethrow leaves the error to
    // the caller.
    const QSignalBlocker asignatura(cboAsignatura);
    cboAsignatura->setCurrentIndex(cboAsignatura->findData(FAnio.CodAsignatura));
    throw;
  }
}

void TfrmCuadernoAnual::Relee() {
  const int fila = grdAnual->currentRow();
  const int columna = grdAnual->currentColumn();
  BDaControles();
  // Llena has just put the current cell on the first row. The old position is restored if it still
  // holds a student: row 4 of a year that comes back with 4 students gives -1, and row 0 stays
  // chosen.
  if (grdAnual->Estudiante(fila) >= 0)
    grdAnual->setCurrentCell(fila, columna);
  ActualizaBotones();
}

void TfrmCuadernoAnual::ActualizaBotones() {
  // A file that cannot be written keeps its grades: the buttons say why.
  const bool soloLectura = DM->SoloLectura();
  const int i = EstudianteActual();
  // The test of i comes first because -1, cast to size_t, would index far beyond the vector.
  const bool conManual = i >= 0 && FAnio.Estudiantes[std::size_t(i)].Final.Manual.has_value();
  btnFijarNota->setEnabled(!soloLectura && i >= 0);
  btnVolverCalculo->setEnabled(!soloLectura && conManual);
  btnFijarNota->setToolTip(
      soloLectura ? stAnualSoloLectura
                  : QStringLiteral("Fijar a mano la nota final del estudiante elegido, con su "
                                   "motivo (también Intro o doble clic en su fila)"));
  btnVolverCalculo->setToolTip(soloLectura
                                   ? stAnualSoloLectura
                                   : QStringLiteral("Quitar la nota fijada a mano: vale de nuevo "
                                                    "la nota calculada"));
}

void TfrmCuadernoAnual::btnFijarNotaClick() {
  // Checked again although the button is disabled then: Enter or a double click in the grid comes
  // here without passing through the button.
  if (DM->SoloLectura()) {
    CuadroDlg(stAnualSoloLectura, mtInformation, mbOK, 0);
    return;
  }
  const int i = EstudianteActual();
  if (i < 0) {
    CuadroDlg(stElijaEstudiante, mtInformation, mbOK, 0);
    return;
  }
  // This reference points into FAnio, which Relee replaces, so it must not be used after that
  // call.
  const TAnioEstudiante &e = FAnio.Estudiantes[std::size_t(i)];
  TfrmNotaFinal dlg(this);
  dlg.CodEstudiante = e.CodEstudiante;
  dlg.CodAsignatura = FAnio.CodAsignatura;
  dlg.Estudiante = e.Nombre;
  dlg.Asignatura = cboAsignatura->currentText();
  dlg.Calculada = MuestraAnual(e.Final.Calculada, FAnio.Reglas, FAnio.Anio);
  dlg.Escala = FAnio.Reglas.Escala;
  dlg.Manual = e.Final.Manual;
  dlg.Motivo = e.Final.Motivo;
  // Nothing is written in this method; an accepted dialog leads to a fresh read, and a cancelled
  // one leaves the grid as it is.
  if (EjecutaModal(&dlg) == QDialog::Accepted)
    Relee();
}

void TfrmCuadernoAnual::btnVolverCalculoClick() {
  const int i = EstudianteActual();
  // The same conditions that enable the button, tested before Manual is shown in the question
  // below.
  if (i < 0 || DM->SoloLectura() || !FAnio.Estudiantes[std::size_t(i)].Final.Manual)
    return;
  const TAnioEstudiante &e = FAnio.Estudiantes[std::size_t(i)];
  const QString calculada = MuestraAnual(e.Final.Calculada, FAnio.Reglas, FAnio.Anio);
  // The three-argument arg() fills its places in one pass, so a "%1" inside a student's name is
  // not taken for a placeholder. An empty calculated text is replaced by stAnualSinNotas, and any
  // answer but Yes changes nothing.
  if (CuadroDlg(stVolverAlCalculo.arg(e.Nombre,
                                      MuestraAnual(e.Final.Manual, FAnio.Reglas, FAnio.Anio),
                                      calculada.isEmpty() ? stAnualSinNotas : calculada),
                mtConfirmation, mbYes | mbNo, 0) != mrYes)
    return;
  // If this throws, the reread is skipped and the grid keeps the hand-set grade it was showing.
  DMNotaFinal->VuelveAlCalculo(e.CodEstudiante, FAnio.CodAsignatura);
  Relee();
}
