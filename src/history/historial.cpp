/*
 * Edits one student's observation: its date, period, category and text, stored through
 * DMHistorial. FormShow prepares the period range and the categories, then Opcion decides between
 * LimpiarControles for a new observation and BDaControles for a stored one. Accepting checks the
 * controls with DatosValidos and builds a THistorial from them. CodEstudiante links the steps: the
 * caller gives it in new mode, BDaControles reads it in modify mode, and saving writes it back.
 */
#include "history/historial.h"

#include "base/recursos.h"
#include "base/reloj.h"
#include "data/oocategoria.h"
#include "data/oocurso.h"
#include "data/ooestudiante.h"
#include "data/oohistorial.h"
#include "data/oovalores.h"
#include "widgets/combos.h"
#include "widgets/cuadrodlg.h"
#include "widgets/edicionfecha.h"
#include "widgets/errores.h"
#include "widgets/limitetexto.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmHistorial *frmHistorial = nullptr;

TfrmHistorial::TfrmHistorial(QWidget *padre) : TDialogo(padre) {
  lblNombreEstudiante = new QLabel(this);
  lblNombreEstudiante->setObjectName(QStringLiteral("lblNombreEstudiante"));
  // Plain text, so that a name holding characters such as < is shown as it is and not read as
  // markup.
  lblNombreEstudiante->setTextFormat(Qt::PlainText);
  QFont negrita = lblNombreEstudiante->font();
  negrita.setBold(true);
  lblNombreEstudiante->setFont(negrita);
  lblNombreEstudiante->setWordWrap(true);
  // A fixed size keeps the form from changing with the length of the name.
  lblNombreEstudiante->setFixedSize(400, 40);
  ediFecha = new TEdicionFecha(this);
  ediFecha->setObjectName(QStringLiteral("ediFecha"));
  ediPeriodo = new QSpinBox(this);
  ediPeriodo->setObjectName(QStringLiteral("ediPeriodo"));
  ediPeriodo->setAlignment(Qt::AlignRight);
  cmbCategoria = new QComboBox(this);
  cmbCategoria->setObjectName(QStringLiteral("cmbCategoria"));
  memObs = new QPlainTextEdit(this);
  memObs->setObjectName(QStringLiteral("memObs"));
  memObs->setTabChangesFocus(true);
  memObs->setFixedHeight(80);
  LimitaTexto(memObs, LargoObs);

  auto *campos = new QFormLayout;
  campos->addRow(QStringLiteral("Fecha"), ediFecha);
  campos->addRow(stEtiquetaPeriodo, ediPeriodo);
  campos->addRow(QStringLiteral("Categoría"), cmbCategoria);
  campos->addRow(QStringLiteral("Anotación"), memObs);
  const TPanelBotones panel = CreaPanelBotones();
  // The delete button's hint reads "Cancelar la operación" on purpose, as
  // the program has always shown it.
  btnEliminar = CreaBoton("btnEliminar", QStringLiteral("&Eliminar"),
                          QStringLiteral("Cancelar la operación"));
  panel.capa->insertWidget(0, btnEliminar);
  // Made after the panel's buttons but shown at their left: Tab reaches it first.
  setTabOrder(memObs, btnEliminar);
  auto *capa = new QVBoxLayout(this);
  capa->addWidget(lblNombreEstudiante);
  capa->addLayout(campos);
  capa->addLayout(panel.capa);
  TamanoFijo();

  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmHistorial::btnAceptarClick);
  Conecta(btnEliminar, &QPushButton::clicked, this, &TfrmHistorial::btnEliminarClick);
}

void TfrmHistorial::FormShow() {
  // Set before any period is shown, because the spin box forces values into its current range:
  // with three periods, a stored 5 shows as 3.
  ediPeriodo->setRange(1, DMValores->Periodos());
  LlenaCombo(cmbCategoria, DMCategoria->GetTabla());
  // This text serves new mode. In modify mode BDaControles finds out the student from the
  // observation and writes the label again.
  lblNombreEstudiante->setText(QStringLiteral("Nombre: ") + DMEstudiante->GetNombre(CodEstudiante));
  if (Opcion == TModo::Nuevo) {
    setWindowTitle(QStringLiteral("Registro de nueva observación"));
    btnEliminar->setText(QStringLiteral("&Limpiar"));
    LimpiarControles();
  } else {
    setWindowTitle(QStringLiteral("Consulta/modificación de observación"));
    btnEliminar->setText(QStringLiteral("&Borrar"));
    BDaControles();
    cmbCategoria->setFocus();
  }
}

// Also runs after each insertion, so the next observation starts with today's date, the current
// period and no category. The student stays, as CodEstudiante is not changed.
void TfrmHistorial::LimpiarControles() {
  ediFecha->FijaFecha(Hoy());
  ediPeriodo->setValue(DMValores->PeriodoActual());
  cmbCategoria->setCurrentIndex(-1);
  memObs->clear();
  ediFecha->setFocus();
}

void TfrmHistorial::BDaControles() {
  const THistorial h = DMHistorial->GetDatos(CodHistorial);
  // Replaces any earlier student, so that the label below and the record saved by btnAceptarClick
  // belong to this observation.
  CodEstudiante = h.CodEstudiante;
  // A period outside the year's (a file made elsewhere) shows at the
  // nearest bound: the teacher sees where the observation will be filed.
  ediPeriodo->setValue(h.Periodo);
  lblNombreEstudiante->setText(DMEstudiante->GetNombre(CodEstudiante) + QStringLiteral("\n(") +
                               DMCurso->GetCursoEstudiante(CodEstudiante) + QStringLiteral(")"));
  // A category that is no longer in the list gives -1, and DatosValidos then asks for one before
  // saving.
  cmbCategoria->setCurrentIndex(cmbCategoria->findData(h.CodCategoria));
  ediFecha->FijaFecha(h.Fecha);
  memObs->setPlainText(h.Obs);
}

// The malformed date has its own row ahead of the empty one, with a different message. The
// observation's text is not required.
bool TfrmHistorial::DatosValidos() {
  return Comprueba({
      {ediFecha->Invalida(), stFechaInvalida, ediFecha},
      {ediFecha->Vacia(), stSinFecha, ediFecha},
      {cmbCategoria->currentIndex() < 0, stSinCategoria, cmbCategoria},
  });
}

void TfrmHistorial::btnAceptarClick() {
  if (!DatosValidos())
    return;
  THistorial h;
  h.CodEstudiante = CodEstudiante;
  h.Fecha = ediFecha->Fecha();
  h.CodCategoria = cmbCategoria->currentData().toInt();
  h.Obs = memObs->toPlainText();
  h.Periodo = ediPeriodo->value();
  // In new mode the form stays open for another observation of the same student; in modify mode
  // saving closes it.
  if (Opcion == TModo::Nuevo) {
    DMHistorial->Insert(h);
    LimpiarControles();
  } else {
    DMHistorial->Update(CodHistorial, h);
    accept();
  }
}

// Only modify mode has something stored to delete; in new mode the button just clears the form,
// without a question.
void TfrmHistorial::btnEliminarClick() {
  if (Opcion != TModo::Edicion) {
    LimpiarControles();
    return;
  }
  // Any answer but mrYes keeps the observation and leaves the form open.
  if (CuadroDlg(stBorrarP, mtConfirmation, mbYes | mbNo, 0) != mrYes)
    return;
  DMHistorial->Delete(CodHistorial);
  accept();
}
