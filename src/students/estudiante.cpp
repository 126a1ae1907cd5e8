#include "students/estudiante.h"

#include "data/oocurso.h"
#include "data/ooestudiante.h"
#include "shell/recursos.h"
#include "shell/utiles.h"
#include "shell/utilesex.h"
#include "widgets/dialogo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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

TfrmEstudiante::TfrmEstudiante(QWidget *padre) : QDialog(padre) {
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
  for (int i = 0; i < 6; ++i) {
    auto *etiqueta = new QLabel(QString::fromUtf8(filas[i].etiqueta), this);
    etiqueta->setBuddy(filas[i].control);
    campos->addWidget(etiqueta, i / 2, (i % 2) * 2, Qt::AlignRight);
    campos->addWidget(filas[i].control, i / 2, (i % 2) * 2 + 1);
  }
  campos->setColumnMinimumWidth(2, 130);

  const TPanelBotones panel = CreaPanelBotones(this);
  btnEliminar = CreaBoton(this, "btnEliminar", QStringLiteral("&Limpiar"));
  btnEvaluacion = CreaBoton(this, "btnEvaluacion", QStringLiteral("Evaluación"));
  btnHistorial = CreaBoton(this, "btnHistorial", QStringLiteral("Historial"));
  // Grading one student and writing an observation are not available yet.
  btnEvaluacion->setEnabled(false);
  btnHistorial->setEnabled(false);
  panel.capa->insertWidget(0, btnHistorial);
  panel.capa->insertWidget(0, btnEvaluacion);
  panel.capa->insertWidget(0, btnEliminar);

  auto *capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addSpacing(8);
  capa->addLayout(panel.capa);
  TamanoFijo(this);

  connect(panel.btnAceptar, &QPushButton::clicked, this, &TfrmEstudiante::btnAceptarClick);
  connect(btnEliminar, &QPushButton::clicked, this, &TfrmEstudiante::btnEliminarClick);
}

void TfrmEstudiante::showEvent(QShowEvent *evento) {
  QDialog::showEvent(evento);
  FormShow();
}

void TfrmEstudiante::FormShow() {
  DMCurso->LlenaCombo(cmbCursos);
  btnEvaluacion->setVisible(Opcion == G_EDICION);
  btnHistorial->setVisible(Opcion == G_EDICION);
  if (Opcion == G_EDICION) {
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

void TfrmEstudiante::LimpiarControles() {
  for (QLineEdit *e : {ediPaterno, ediMaterno, ediNombres, ediIdentificacion})
    e->clear();
  ediPaterno->setFocus();
}

void TfrmEstudiante::BDaControles() {
  QString paterno, materno, nombres, identificacion, genero;
  qint32 codCurso = 0;
  DMEstudiante->GetDatos(CodEstudiante, paterno, materno, nombres, identificacion, genero,
                         codCurso);
  ediPaterno->setText(paterno);
  ediMaterno->setText(materno);
  ediNombres->setText(nombres);
  ediIdentificacion->setText(identificacion);
  cmbGenero->setCurrentIndex(genero == QLatin1String("F") ? 0 : 1);
  cmbCursos->setCurrentIndex(cmbCursos->findData(codCurso));
}

bool TfrmEstudiante::DatosValidos() {
  const struct {
    bool falla;
    const QString &mensaje;
    QWidget *foco;
  } pruebas[] = {
      {ediPaterno->text().isEmpty() && ediMaterno->text().isEmpty(), stSinApellido, ediPaterno},
      {ediNombres->text().isEmpty(), stSinNombre, ediNombres},
      {cmbCursos->currentIndex() < 0, stSinCurso, cmbCursos},
  };
  for (const auto &p : pruebas) {
    if (p.falla) {
      CuadroDlg(p.mensaje, mtError, mbOK, 0);
      p.foco->setFocus();
      return false;
    }
  }
  return true;
}

void TfrmEstudiante::btnAceptarClick() {
  if (!DatosValidos())
    return;
  const qint32 codCurso = cmbCursos->currentIndex() < 0 ? 0 : cmbCursos->currentData().toInt();
  const QString genero = cmbGenero->currentText().left(1);
  if (Opcion == G_NUEVO) {
    DMEstudiante->Insert(ediPaterno->text(), ediMaterno->text(), ediNombres->text(),
                         ediIdentificacion->text(), genero, codCurso);
    LimpiarControles();
  } else {
    DMEstudiante->Update(CodEstudiante, ediPaterno->text(), ediMaterno->text(), ediNombres->text(),
                         ediIdentificacion->text(), genero, codCurso);
    accept();
  }
}

void TfrmEstudiante::btnEliminarClick() {
  if (Opcion != G_EDICION) {
    LimpiarControles();
    return;
  }
  const QString pregunta = DMEstudiante->TieneNotas(CodEstudiante) ? stBorrarConNotas : stBorrarP;
  if (CuadroDlg(pregunta, mtConfirmation, mbYes | mbNo, 0) != mrYes)
    return;
  DMEstudiante->Delete(CodEstudiante);
  accept();
}
