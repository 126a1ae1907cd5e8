/*
 * Runs one form that either registers students or edits an existing one, depending on Opcion. The
 * caller sets Opcion, and CodEstudiante when editing, before showing it; FormShow then fills the
 * course list and loads the record or clears the fields. Accepting passes through DatosValidos,
 * gathers the widgets with Controles and inserts or updates through DMEstudiante. The evaluation
 * and history buttons call functions stored by FijaAccesosEstudiante, so the form needs no include
 * from the folders that supply them.
 */
#include "students/estudiante.h"

#include "base/recursos.h"
#include "data/oocurso.h"
#include "widgets/combos.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by all student forms. While either is null, FormShow leaves its button disabled.
TAccesoEstudiante AccesoEvaluacion = nullptr;
TAccesoEstudiante AccesoHistorial = nullptr;

QLineEdit *Edicion(QWidget *padre, const char *nombre) {
  auto *edicion = new QLineEdit(padre);
  edicion->setObjectName(QString::fromLatin1(nombre));
  edicion->setMinimumWidth(180);
  return edicion;
}

QComboBox *Lista(QWidget *padre, const char *nombre) {
  auto *lista = new QComboBox(padre);
  lista->setObjectName(QString::fromLatin1(nombre));
  lista->setEditable(false);
  lista->setMinimumWidth(180);
  return lista;
}

} // namespace

void FijaAccesosEstudiante(TAccesoEstudiante evaluacion, TAccesoEstudiante historial) {
  AccesoEvaluacion = evaluacion;
  AccesoHistorial = historial;
}

TfrmEstudiante::TfrmEstudiante(QWidget *padre) : TDialogo(padre) {
  ediPaterno = Edicion(this, "ediPaterno");
  ediMaterno = Edicion(this, "ediMaterno");
  ediNombres = Edicion(this, "ediNombres");
  ediIdentificacion = Edicion(this, "ediIdentificacion");
  cmbGenero = Lista(this, "cmbGenero");
  cmbGenero->addItems({QStringLiteral("Femenino"), QStringLiteral("Masculino")});
  cmbGenero->setCurrentIndex(0);
  cmbCursos = Lista(this, "cmbCursos");

  auto *campos = new QGridLayout;
  const struct {
    const char *etiqueta;
    QWidget *control;
  } filas[] = {{"Primer apellido", ediPaterno}, {"Segundo apellido", ediMaterno},
               {"Nombres", ediNombres},         {"Doc. identificación", ediIdentificacion},
               {"Género", cmbGenero},           {"Curso", cmbCursos}};
  // Two fields share a row, each with a label column and a control column: i = 3 gives row 1,
  // label in column 2, control in column 3. The bound must match the number of rows in filas.
  for (int i = 0; i < 6; ++i) {
    auto *etiqueta = new QLabel(QString::fromUtf8(filas[i].etiqueta), this);
    etiqueta->setBuddy(filas[i].control);
    campos->addWidget(etiqueta, i / 2, (i % 2) * 2, Qt::AlignRight);
    campos->addWidget(filas[i].control, i / 2, (i % 2) * 2 + 1);
  }
  campos->setColumnMinimumWidth(2, 130);

  const TPanelBotones panel = CreaPanelBotones();
  btnEliminar = CreaBoton("btnEliminar", QStringLiteral("&Limpiar"));
  btnEvaluacion = CreaBoton("btnEvaluacion", QStringLiteral("Evaluación"));
  btnHistorial = CreaBoton("btnHistorial", QStringLiteral("Historial"));
  // Each insertion at 0 pushes the earlier ones right, so the reverse order here shows as
  // btnEliminar, btnEvaluacion, btnHistorial.
  panel.capa->insertWidget(0, btnHistorial);
  panel.capa->insertWidget(0, btnEvaluacion);
  panel.capa->insertWidget(0, btnEliminar);
  // Made after the panel's own buttons, shown at their left: Tab reaches
  // them first.
  setTabOrder(cmbCursos, btnEliminar);
  setTabOrder(btnEliminar, btnEvaluacion);
  setTabOrder(btnEvaluacion, btnHistorial);
  setTabOrder(btnHistorial, panel.btnAceptar);
  setTabOrder(panel.btnAceptar, panel.btnSalir);

  auto *capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addSpacing(8);
  capa->addLayout(panel.capa);
  TamanoFijo();

  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmEstudiante::btnAceptarClick);
  Conecta(btnEliminar, &QPushButton::clicked, this, &TfrmEstudiante::btnEliminarClick);
  Conecta(btnEvaluacion, &QPushButton::clicked, this, &TfrmEstudiante::btnEvaluacionClick);
  Conecta(btnHistorial, &QPushButton::clicked, this, &TfrmEstudiante::btnHistorialClick);
}

void TfrmEstudiante::FormShow() {
  // Must come before BDaControles, which looks for the student's course in this list.
  LlenaCombo(cmbCursos, DMCurso->ListaCombo());
  btnEvaluacion->setVisible(Opcion == TModo::Edicion);
  btnHistorial->setVisible(Opcion == TModo::Edicion);
  btnEvaluacion->setEnabled(AccesoEvaluacion != nullptr);
  btnHistorial->setEnabled(AccesoHistorial != nullptr);
  if (Opcion == TModo::Edicion) {
    setWindowTitle(QStringLiteral("Consulta/modificación de estudiante"));
    btnEliminar->setText(QStringLiteral("&Borrar"));
    BDaControles();
    ediPaterno->setFocus();
  } else {
    setWindowTitle(QStringLiteral("Registro de nuevo estudiante"));
    btnEliminar->setText(QStringLiteral("&Limpiar"));
    LimpiarControles();
  }
}

// Gender and course keep their selection, so several students of one course can be entered in a
// row.
void TfrmEstudiante::LimpiarControles() {
  for (QLineEdit *e : {ediPaterno, ediMaterno, ediNombres, ediIdentificacion})
    e->clear();
  ediPaterno->setFocus();
}

void TfrmEstudiante::BDaControles() {
  const TEstudiante e = DMEstudiante->GetDatos(CodEstudiante);
  ediPaterno->setText(e.Paterno);
  ediMaterno->setText(e.Materno);
  ediNombres->setText(e.Nombres);
  ediIdentificacion->setText(e.Identificacion);
  // Any value other than "F", an empty one included, selects the second entry; the indexes follow
  // the order of addItems in the constructor.
  cmbGenero->setCurrentIndex(e.Genero == QLatin1String("F") ? 0 : 1);
  // findData gives -1 for a course not in the list. The combo is then left without a selection,
  // and DatosValidos asks for a course before saving.
  cmbCursos->setCurrentIndex(cmbCursos->findData(e.CodCurso));
}

// The conditions describe failures. One surname of the two is enough; the first row fails only
// when both are empty.
bool TfrmEstudiante::DatosValidos() {
  return Comprueba({
      {ediPaterno->text().isEmpty() && ediMaterno->text().isEmpty(), stSinApellido, ediPaterno},
      {ediNombres->text().isEmpty(), stSinNombre, ediNombres},
      {cmbCursos->currentIndex() < 0, stSinCurso, cmbCursos},
  });
}

TEstudiante TfrmEstudiante::Controles() const {
  TEstudiante e;
  e.Paterno = ediPaterno->text();
  e.Materno = ediMaterno->text();
  e.Nombres = ediNombres->text();
  e.Identificacion = ediIdentificacion->text();
  // The first letter is what gets stored, "F" or "M", matching the test in BDaControles. Changing
  // the captions would change the stored data.
  e.Genero = cmbGenero->currentText().left(1);
  e.CodCurso = cmbCursos->currentIndex() < 0 ? 0 : cmbCursos->currentData().toInt();
  return e;
}

void TfrmEstudiante::btnAceptarClick() {
  if (!DatosValidos())
    return;
  if (Opcion == TModo::Nuevo) {
    DMEstudiante->Insert(Controles());
    // The form stays open for the next student, whereas an edit closes it with accept.
    LimpiarControles();
  } else {
    DMEstudiante->Update(CodEstudiante, Controles());
    accept();
  }
}

void TfrmEstudiante::btnEliminarClick() {
  if (Opcion != TModo::Edicion) {
    LimpiarControles();
    return;
  }
  const QString pregunta = DMEstudiante->TieneNotas(CodEstudiante) ? stBorrarConNotas : stBorrarP;
  // Anything but mrYes keeps the record, including mrCancel from a box closed without a button.
  if (CuadroDlg(pregunta, mtConfirmation, mbYes | mbNo, 0) != mrYes)
    return;
  DMEstudiante->Delete(CodEstudiante);
  accept();
}

void TfrmEstudiante::btnEvaluacionClick() {
  // CodEstudiante refers to a stored student only when editing, so the mode is tested along with
  // the pointer.
  if (Opcion == TModo::Edicion && AccesoEvaluacion)
    AccesoEvaluacion(this, CodEstudiante);
}

void TfrmEstudiante::btnHistorialClick() {
  if (Opcion == TModo::Edicion && AccesoHistorial)
    AccesoHistorial(this, CodEstudiante);
}
