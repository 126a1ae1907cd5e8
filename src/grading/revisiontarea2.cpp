#include "grading/revisiontarea2.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "data/ooasignatura.h"
#include "data/ootarea.h"
#include "data/oovalores.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QLabel *Etiqueta(QWidget *padre, const char *nombre) {
  auto *etiqueta = new QLabel(padre);
  etiqueta->setObjectName(QString::fromLatin1(nombre));
  etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return etiqueta;
}

} // namespace

TfrmRevisionTarea2::TfrmRevisionTarea2(QWidget *padre) : TDialogo(padre) {
  lblAsignatura = Etiqueta(this, "lblAsignatura");
  lblDescripcion = Etiqueta(this, "lblDescripcion");
  lblDescripcion->setWordWrap(true);
  lblDescripcion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblDescripcion->setFrameShape(QFrame::StyledPanel);
  lblDescripcion->setFixedSize(420, 70);
  lblFechaAsignacion = Etiqueta(this, "lblFechaAsignacion");
  lblFechaEntrega = Etiqueta(this, "lblFechaEntrega");
  lblNotaAsignada = Etiqueta(this, "lblNotaAsignada");
  ediNota = new QDoubleSpinBox(this);
  ediNota->setObjectName(QStringLiteral("ediNota"));
  ediNota->setSingleStep(1);
  ediNota->setAlignment(Qt::AlignRight);
  memAnotacion = new QPlainTextEdit(this);
  memAnotacion->setObjectName(QStringLiteral("memAnotacion"));
  memAnotacion->setTabChangesFocus(true);
  memAnotacion->setFixedHeight(80);

  auto *tarea = new QFormLayout;
  tarea->addRow(QStringLiteral("Asignatura:"), lblAsignatura);
  tarea->addRow(QStringLiteral("Descripción:"), lblDescripcion);
  auto *fechas = new QHBoxLayout;
  fechas->addWidget(new QLabel(QStringLiteral("Fecha de asignación:"), this));
  fechas->addWidget(lblFechaAsignacion);
  fechas->addSpacing(12);
  fechas->addWidget(new QLabel(QStringLiteral("Fecha de entrega:"), this));
  fechas->addWidget(lblFechaEntrega);
  fechas->addSpacing(12);
  fechas->addWidget(new QLabel(QStringLiteral("Nota asignada:"), this));
  fechas->addWidget(lblNotaAsignada);
  fechas->addStretch();
  auto *linea = new QFrame(this);
  linea->setFrameShape(QFrame::HLine);
  linea->setFrameShadow(QFrame::Sunken);
  auto *calificacion = new QFormLayout;
  calificacion->addRow(QStringLiteral("Nota"), ediNota);
  calificacion->addRow(QStringLiteral("Anotación"), memAnotacion);

  const TPanelBotones panel = CreaPanelBotones();
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(tarea);
  capa->addLayout(fechas);
  capa->addWidget(linea);
  capa->addLayout(calificacion);
  capa->addLayout(panel.capa);
  TamanoFijo();

  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmRevisionTarea2::btnAceptarClick);
  // Any change by the teacher, even to what the rounded field already shows.
  Conecta(ediNota, &QDoubleSpinBox::valueChanged, this, &TfrmRevisionTarea2::ediNotaChange);
  Conecta(ediNota, &QDoubleSpinBox::textChanged, this, &TfrmRevisionTarea2::ediNotaChange);
}

void TfrmRevisionTarea2::FormShow() {
  IniciaControles();
  BDaControles();
  setWindowTitle(QStringLiteral("Calificación de tarea"));
  ediNota->setFocus();
  ediNota->selectAll();
}

void TfrmRevisionTarea2::IniciaControles() {
  Decimales = DMValores->GetNumero(QStringLiteral("DECIMALES")) == 1;
  MaxNota = DMValores->GetNumero(QStringLiteral("NOTAMAXIMA")) / 10.0;
  MinNota = DMValores->GetNumero(QStringLiteral("NOTAMINIMA")) / 10.0;
  // 0 stays within reach; DatosValidos applies the minimum.
  const QSignalBlocker bloqueo(ediNota);
  ediNota->setDecimals(Decimales ? 1 : 0);
  ediNota->setRange(0, MaxNota);
}

void TfrmRevisionTarea2::BDaControles() {
  const TTarea t = DMTarea->GetDatos(CodTarea);
  lblAsignatura->setText(DMAsignatura->GetNombre(t.CodAsignatura));
  lblDescripcion->setText(t.Descripcion);
  lblFechaAsignacion->setText(FechaLiteral(t.FechaAsignacion, 2));
  lblFechaEntrega->setText(FechaLiteral(t.FechaEntrega, 2));
  lblNotaAsignada->setText(QString::number(t.Nota, 'f', 1));
  const std::optional<TEvaluacion> evaluacion = DMTarea->GetEvaluacion(CodTarea, CodEstudiante);
  {
    const QSignalBlocker bloqueo(ediNota);
    ediNota->setValue(evaluacion ? evaluacion->Nota : 0);
  }
  FNotaGuardada = evaluacion ? std::optional<double>(evaluacion->Nota) : std::nullopt;
  memAnotacion->setPlainText(evaluacion ? evaluacion->Obs : QString());
}

double TfrmRevisionTarea2::NotaAGuardar() const { return FNotaGuardada.value_or(ediNota->value()); }

bool TfrmRevisionTarea2::DatosValidos() {
  const double nota = NotaAGuardar();
  if (nota <= 0 || nota >= MinNota)
    return true;
  CuadroDlg(stNotaMenor, mtError, mbOK, 0);
  ediNota->setFocus();
  return false;
}

void TfrmRevisionTarea2::btnAceptarClick() {
  if (!DatosValidos())
    return;
  DMTarea->InsertEvaluacion(CodTarea, CodEstudiante, NotaAGuardar(), memAnotacion->toPlainText());
  accept();
}

void TfrmRevisionTarea2::ediNotaChange() { FNotaGuardada.reset(); }
