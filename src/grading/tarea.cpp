#include "grading/tarea.h"

#include "base/recursos.h"
#include "data/ooasignatura.h"
#include "data/ootarea.h"
#include "data/oovalores.h"
#include "widgets/combos.h"
#include "widgets/cuadrodlg.h"
#include "widgets/edicionfecha.h"
#include "widgets/errores.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TfrmTarea::TfrmTarea(QWidget *padre) : TDialogo(padre) {
  cmbAsignatura = new QComboBox(this);
  cmbAsignatura->setObjectName(QStringLiteral("cmbAsignatura"));
  cmbAsignatura->setMinimumWidth(260);
  memDescripcion = new QPlainTextEdit(this);
  memDescripcion->setObjectName(QStringLiteral("memDescripcion"));
  memDescripcion->setTabChangesFocus(true);
  memDescripcion->setFixedHeight(90);
  ediFechaAsignacion = new TEdicionFecha(this);
  ediFechaAsignacion->setObjectName(QStringLiteral("ediFechaAsignacion"));
  ediNota = new QDoubleSpinBox(this);
  ediNota->setObjectName(QStringLiteral("ediNota"));
  ediNota->setSingleStep(1);
  ediNota->setAlignment(Qt::AlignRight);
  ediFechaEntrega = new TEdicionFecha(this);
  ediFechaEntrega->setObjectName(QStringLiteral("ediFechaEntrega"));

  auto *estado = new QGroupBox(QStringLiteral("Estado"), this);
  radPendiente = new QRadioButton(QStringLiteral("Pendiente"), estado);
  radPendiente->setObjectName(QStringLiteral("radPendiente"));
  radAsignada = new QRadioButton(QStringLiteral("Asignada"), estado);
  radAsignada->setObjectName(QStringLiteral("radAsignada"));
  radEvaluada = new QRadioButton(QStringLiteral("Evaluada"), estado);
  radEvaluada->setObjectName(QStringLiteral("radEvaluada"));
  radPendiente->setChecked(true);
  auto *capaEstado = new QHBoxLayout(estado);
  for (QRadioButton *r : {radPendiente, radAsignada, radEvaluada})
    capaEstado->addWidget(r);

  auto *campos = new QFormLayout;
  campos->addRow(QStringLiteral("Asignatura"), cmbAsignatura);
  campos->addRow(QStringLiteral("Descripción"), memDescripcion);
  campos->addRow(QStringLiteral("Fecha de asignación"), ediFechaAsignacion);
  campos->addRow(QStringLiteral("Nota asignada"), ediNota);
  campos->addRow(QStringLiteral("Fecha de entrega"), ediFechaEntrega);

  const TPanelBotones panel = CreaPanelBotones();
  btnEliminar = CreaBoton("btnEliminar", QStringLiteral("&Eliminar"));
  panel.capa->insertWidget(0, btnEliminar);
  // Made after the panel's buttons but shown at their left: Tab reaches it first.
  setTabOrder(radEvaluada, btnEliminar);
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addWidget(estado);
  capa->addLayout(panel.capa);
  TamanoFijo();

  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmTarea::btnAceptarClick);
  Conecta(btnEliminar, &QPushButton::clicked, this, &TfrmTarea::btnEliminarClick);
  // Any change by the teacher, even to what the rounded field already shows.
  Conecta(ediNota, &QDoubleSpinBox::valueChanged, this, &TfrmTarea::ediNotaChange);
  Conecta(ediNota, &QDoubleSpinBox::textChanged, this, &TfrmTarea::ediNotaChange);
}

void TfrmTarea::IniciaControles() {
  Periodo = quint8(DMValores->GetNumero(QStringLiteral("PERIODO")));
  NotaMaxima = DMValores->GetNumero(QStringLiteral("NOTAMAXIMA")) / 10.0;
  NotaMinima = DMValores->GetNumero(QStringLiteral("NOTAMINIMA")) / 10.0;
  Decimales = DMValores->GetNumero(QStringLiteral("DECIMALES")) == 1;
  const QSignalBlocker bloqueo(ediNota);
  ediNota->setDecimals(Decimales ? 1 : 0);
  ediNota->setRange(NotaMinima, NotaMaxima);
}

void TfrmTarea::FormShow() {
  IniciaControles();
  if (Opcion == TModo::Edicion)
    CodCurso = DMTarea->GetCursoCorrespondiente(CodTarea);
  LlenaCombo(cmbAsignatura, DMAsignatura->ListaCombo(CodCurso));
  if (Opcion == TModo::Nuevo) {
    setWindowTitle(QStringLiteral("Registro de nueva tarea"));
    btnEliminar->setText(QStringLiteral("&Limpiar"));
    LimpiarControles();
  } else {
    setWindowTitle(QStringLiteral("Consulta/modificación de tarea"));
    btnEliminar->setText(QStringLiteral("&Borrar"));
    BDaControles();
    cmbAsignatura->setFocus();
  }
}

void TfrmTarea::LimpiarControles() {
  cmbAsignatura->setCurrentIndex(-1);
  memDescripcion->clear();
  ediFechaAsignacion->FijaFecha(QDate());
  ediFechaEntrega->FijaFecha(QDate());
  ediNota->setValue(NotaMaxima);
  FNotaGuardada.reset();
  cmbAsignatura->setFocus();
}

void TfrmTarea::BDaControles() {
  const TTarea t = DMTarea->GetDatos(CodTarea);
  cmbAsignatura->setCurrentIndex(cmbAsignatura->findData(t.CodAsignatura));
  memDescripcion->setPlainText(t.Descripcion);
  ediFechaAsignacion->FijaFecha(t.FechaAsignacion);
  ediFechaEntrega->FijaFecha(t.FechaEntrega);
  {
    const QSignalBlocker bloqueo(ediNota);
    ediNota->setValue(t.Nota);
  }
  FNotaGuardada = t.Nota;
  FPeriodoGuardado = t.Periodo;
  radPendiente->setChecked(t.Estado == QLatin1String("P"));
  radAsignada->setChecked(t.Estado == QLatin1String("A"));
  radEvaluada->setChecked(t.Estado == QLatin1String("E"));
}

double TfrmTarea::NotaAGuardar() const { return FNotaGuardada.value_or(ediNota->value()); }

QString TfrmTarea::EstadoElegido() const {
  if (radPendiente->isChecked())
    return QStringLiteral("P");
  return radAsignada->isChecked() ? QStringLiteral("A") : QStringLiteral("E");
}

bool TfrmTarea::DatosValidos() {
  const double nota = NotaAGuardar();
  return Comprueba({
      {cmbAsignatura->currentIndex() < 0, stSinAsignatura, cmbAsignatura},
      {memDescripcion->toPlainText().isEmpty(), stSinDescripcion, memDescripcion},
      {ediFechaAsignacion->Invalida(), stFechaInvalida, ediFechaAsignacion},
      {ediFechaEntrega->Invalida(), stFechaInvalida, ediFechaEntrega},
      {ediFechaAsignacion->Vacia(), stSinFecha, ediFechaAsignacion},
      {ediFechaEntrega->Vacia(), stSinFecha, ediFechaEntrega},
      {nota < NotaMinima, stSinNota, ediNota},
      {nota > NotaMaxima, stNotaFueraRango, ediNota},
  });
}

void TfrmTarea::btnAceptarClick() {
  if (!DatosValidos())
    return;
  TTarea t;
  t.CodAsignatura = cmbAsignatura->currentData().toInt();
  t.Descripcion = memDescripcion->toPlainText();
  t.FechaAsignacion = ediFechaAsignacion->Fecha();
  t.FechaEntrega = ediFechaEntrega->Fecha();
  t.Nota = NotaAGuardar();
  t.Estado = EstadoElegido();
  if (Opcion == TModo::Nuevo) {
    t.Periodo = Periodo;
    DMTarea->Insert(t);
    LimpiarControles();
  } else {
    // Correcting a task never moves it, and its grades, to another period.
    t.Periodo = FPeriodoGuardado;
    DMTarea->Update(CodTarea, t);
    accept();
  }
}

void TfrmTarea::btnEliminarClick() {
  if (Opcion != TModo::Edicion) {
    LimpiarControles();
    return;
  }
  const QString pregunta = DMTarea->TieneNotas(CodTarea) ? stBorrarConNotas : stBorrarP;
  if (CuadroDlg(pregunta, mtConfirmation, mbYes | mbNo, 0) != mrYes)
    return;
  DMTarea->Delete(CodTarea);
  accept();
}

void TfrmTarea::ediNotaChange() { FNotaGuardada.reset(); }
