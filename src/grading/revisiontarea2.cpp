/*
 * Lets the teacher grade one student in one task: it shows the task's data as fixed text and
 * offers the grade and an annotation for editing. Each showing reads the scale first, because the
 * fields, the checks and the messages all use that copy. Accepting runs the checks and, only if
 * they pass, writes grade, mark and annotation in one call before closing. The codes of the task
 * and the student must be in place before the form is shown, since both the loading and the saving
 * go by them.
 */
#include "grading/revisiontarea2.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "data/ooasignatura.h"
#include "data/ootarea.h"
#include "data/oovalores.h"
#include "widgets/cuadrodlg.h"
#include "widgets/edicionnota.h"
#include "widgets/errores.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *Etiqueta(QWidget *padre, const char *nombre) {
  auto *etiqueta = new QLabel(padre);
  etiqueta->setObjectName(QString::fromLatin1(nombre));
  etiqueta->setTextFormat(Qt::PlainText); // stored names and descriptions, never markup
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
  // A fixed box keeps the layout the same however long a task's description is.
  lblDescripcion->setFixedSize(420, 70);
  lblFechaAsignacion = Etiqueta(this, "lblFechaAsignacion");
  lblFechaEntrega = Etiqueta(this, "lblFechaEntrega");
  lblNotaAsignada = Etiqueta(this, "lblNotaAsignada");
  ediNota = new TEdicionNota(this);
  ediNota->setObjectName(QStringLiteral("ediNota"));
  ediNota->AdmiteMarcas(true);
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
}

// The scale has to be read before the controls are filled, since the assigned grade is formatted
// with it and the student's grade is loaded with it. The text is selected last, once the grade is
// in the editor, so that typing replaces it.
void TfrmRevisionTarea2::FormShow() {
  IniciaControles();
  BDaControles();
  setWindowTitle(QStringLiteral("Calificación de tarea"));
  ediNota->setFocus();
  ediNota->selectAll();
}

void TfrmRevisionTarea2::IniciaControles() {
  Escala = TEscala::Lee();
  ediNota->FijaEscala(Escala);
}

void TfrmRevisionTarea2::BDaControles() {
  const TTarea t = DMTarea->GetDatos(CodTarea);
  lblAsignatura->setText(DMAsignatura->GetNombre(t.CodAsignatura));
  lblDescripcion->setText(t.Descripcion);
  lblFechaAsignacion->setText(FechaLiteral(t.FechaAsignacion, 2));
  lblFechaEntrega->setText(FechaLiteral(t.FechaEntrega, 2));
  lblNotaAsignada->setText(Escala.Muestra(t.Nota));
  // Only the annotation comes from this record; the grade is loaded by its own call, which also
  // takes the scale. With no record the annotation starts empty.
  const std::optional<TEvaluacion> evaluacion = DMTarea->GetEvaluacion(CodTarea, CodEstudiante);
  // The grade, or "NP" / "EX"; not graded shows empty.
  ediNota->FijaCalificacion(DMTarea->GetCalificacion(CodTarea, CodEstudiante, Escala));
  memAnotacion->setPlainText(evaluacion ? evaluacion->Obs : QString());
}

bool TfrmRevisionTarea2::DatosValidos() {
  // Empty (or 0 while the minimum is above 0) leaves the student not
  // graded, and is always accepted; so are "NP" and "EX".
  const std::optional<double> nota = ediNota->Nota();
  // Tells a stored grade nobody touched from one just typed. If the scale now ends at 10 and 85
  // was stored, the untouched 85 gets the message that quotes the grade and both limits; an 85
  // typed now gets only the one for a grade above the maximum.
  const bool guardadaFuera = !ediNota->Modificada() && nota && !Escala.Admitida(*nota);
  const QString fuera = stNotaGuardadaFueraEscala.arg(
      Escala.Muestra(nota), Escala.Muestra(Escala.Minima), Escala.Muestra(Escala.Maxima));
  // The conditions are all worked out before the call, so each one tests that there is a grade
  // before reading it. An untouched 85 on a scale up to 10 meets both the second and the last
  // condition; the fuller message stands first.
  return Comprueba({
      {!ediNota->Legible(), stNotaIlegible, ediNota},
      {guardadaFuera, fuera, ediNota},
      {nota && *nota < Escala.Minima, stNotaMenor, ediNota},
      {nota && *nota > Escala.Maxima, stNotaFueraRango, ediNota},
  });
}

void TfrmRevisionTarea2::btnAceptarClick() {
  if (!DatosValidos())
    return;
  const TCalificacion calificacion = ediNota->Calificacion();
  // A file without the program's tables gets them on their own first: a
  // save refused half-way must not take them with it.
  if (calificacion.Marca != TMarca::Ninguna)
    DM->CreaTablasPropias();
  // The form closes only after this returns: if the write throws, accept() is not reached.
  DMTarea->InsertEvaluacion(CodTarea, CodEstudiante, calificacion, memAnotacion->toPlainText());
  accept();
}
