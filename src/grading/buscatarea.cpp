/*
 * Turns the criteria typed in a search dialog into one parameterised query over tasks, their
 * subjects and their courses. Picking a course fills and enables the subject list; without a
 * course that list stays disabled. Busqueda reads the fields and adds a condition for each one
 * filled in, and Elige passes such a query to a selection dialog and returns the code of the task
 * picked there. CriteriosValidos reports a malformed date.
 */
#include "grading/buscatarea.h"

#include "base/recursos.h"
#include "data/ooasignatura.h"
#include "data/oocurso.h"
#include "grading/selecciontarea.h"
#include "widgets/combos.h"
#include "widgets/cuadrodlg.h"
#include "widgets/edicionfecha.h"
#include "widgets/errores.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

TfrmBuscaTarea::TfrmBuscaTarea(QWidget *padre)
    : TfrmBusqueda(QStringLiteral("Búsqueda de tarea"), QStringLiteral("CodTarea"), padre) {
  cmbCurso = new QComboBox(this);
  cmbCurso->setObjectName(QStringLiteral("cmbCurso"));
  cmbCurso->setMinimumWidth(260);
  btnLimpiaCurso = CreaBoton("btnLimpiaCurso", QString(), QStringLiteral("Quitar el curso"));
  cmbAsignatura = new QComboBox(this);
  cmbAsignatura->setObjectName(QStringLiteral("cmbAsignatura"));
  btnLimpiaAsignatura =
      CreaBoton("btnLimpiaAsignatura", QString(), QStringLiteral("Quitar la asignatura"));
  for (QPushButton *b : {btnLimpiaCurso, btnLimpiaAsignatura})
    b->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
  // Kept as a member, unlike the labels made by Rotulo, because it is enabled and disabled along
  // with its combo.
  lblAsignatura = new QLabel(QStringLiteral("Asignatura"), this);
  lblAsignatura->setObjectName(QStringLiteral("lblAsignatura"));
  lblAsignatura->setBuddy(cmbAsignatura);
  ediFechaEntrega = new TEdicionFecha(this);
  ediFechaEntrega->setObjectName(QStringLiteral("ediFechaEntrega"));
  ediTexto = new QLineEdit(this);
  ediTexto->setObjectName(QStringLiteral("ediTexto"));

  auto *campos = new QGridLayout;
  campos->addWidget(Rotulo(QStringLiteral("Curso"), cmbCurso), 0, 0);
  campos->addWidget(cmbCurso, 0, 1);
  campos->addWidget(btnLimpiaCurso, 0, 2);
  campos->addWidget(lblAsignatura, 1, 0);
  campos->addWidget(cmbAsignatura, 1, 1);
  campos->addWidget(btnLimpiaAsignatura, 1, 2);
  campos->addWidget(Rotulo(QStringLiteral("Fecha de entrega"), ediFechaEntrega), 2, 0);
  campos->addWidget(ediFechaEntrega, 2, 1);
  campos->addWidget(Rotulo(QStringLiteral("Texto"), ediTexto), 3, 0);
  campos->addWidget(ediTexto, 3, 1);
  Monta(campos, cmbCurso);
  for (QWidget *w : {static_cast<QWidget *>(lblAsignatura), static_cast<QWidget *>(cmbAsignatura),
                     static_cast<QWidget *>(btnLimpiaAsignatura)})
    w->setEnabled(false);

  Conecta(cmbCurso, &QComboBox::currentIndexChanged, this, &TfrmBuscaTarea::cmbCursoChange);
  Conecta(btnLimpiaCurso, &QPushButton::clicked, this, &TfrmBuscaTarea::btnLimpiaCursoClick);
  Conecta(btnLimpiaAsignatura, &QPushButton::clicked, this,
          &TfrmBuscaTarea::btnLimpiaAsignaturaClick);
}

void TfrmBuscaTarea::FormShow() {
  LlenaCombo(cmbCurso, DMCurso->ListaCombo());
  // Called directly because a combo signals only when its index changes: the subject row must
  // match the course list even if filling it left the index as it was.
  cmbCursoChange();
  cmbCurso->setFocus();
}

void TfrmBuscaTarea::cmbCursoChange() {
  const bool hayCurso = cmbCurso->currentIndex() >= 0;
  for (QWidget *w : {static_cast<QWidget *>(lblAsignatura), static_cast<QWidget *>(cmbAsignatura),
                     static_cast<QWidget *>(btnLimpiaAsignatura)})
    w->setEnabled(hayCurso);
  // The subjects depend on the course, so each change of course loads the list again.
  if (hayCurso)
    LlenaCombo(cmbAsignatura, DMAsignatura->ListaCombo(cmbCurso->currentData().toInt()));
}

void TfrmBuscaTarea::btnLimpiaCursoClick() {
  // The subject goes with its course: a disabled list must not keep
  // restricting the search where the teacher cannot see it.
  cmbAsignatura->setCurrentIndex(-1);
  // If a course was chosen, this change of index runs cmbCursoChange, which disables the subject
  // row.
  cmbCurso->setCurrentIndex(-1);
}

void TfrmBuscaTarea::btnLimpiaAsignaturaClick() { cmbAsignatura->setCurrentIndex(-1); }

TSentencia TfrmBuscaTarea::Busqueda() const {
  // The "where 1=1" lets every criterion below start with "and", whichever come first. Each adds
  // its placeholder and its value together, so both stay in the same order: course 3 and text
  // "mapa" add two conditions, with the values 3 and "%mapa%". With no criteria, every task that
  // has a subject and a course is found.
  TSentencia s{QStringLiteral("select substr(tarea.Descripcion, 1, 30) AS Descripcion, "
                              "tarea.CodTarea, FechaAsignacion, FechaEntrega, Periodo, "
                              "asignatura.Nombre AS NombreAsignatura, curso.Nombre AS NombreCurso\n"
                              "from tarea join asignatura on "
                              "asignatura.CodAsignatura=tarea.CodAsignatura\n"
                              "join curso on curso.CodCurso=asignatura.CodCurso\nwhere 1=1"),
               {}};
  if (cmbCurso->currentIndex() >= 0) {
    s.Sql += QStringLiteral("\nand curso.CodCurso=?");
    s.Valores << cmbCurso->currentData().toInt();
  }
  if (cmbAsignatura->currentIndex() >= 0) {
    s.Sql += QStringLiteral("\nand tarea.CodAsignatura=?");
    s.Valores << cmbAsignatura->currentData().toInt();
  }
  if (!ediFechaEntrega->Vacia()) {
    // A date stored by another program may carry a time after it.
    s.Sql += QStringLiteral("\nand substr(FechaEntrega, 1, 10)=?");
    s.Valores << ediFechaEntrega->Fecha();
  }
  if (!ediTexto->text().isEmpty()) {
    // Tests the whole description, so a match beyond the 30 characters selected above still
    // counts.
    s.Sql += QStringLiteral("\nand tarea.Descripcion like ?");
    s.Valores << QStringLiteral("%") + ediTexto->text() + QStringLiteral("%");
  }
  return s;
}

// The query has to be set before the dialog runs. Returns 0 when it is not accepted, so callers
// can take 0 as nothing chosen.
qint32 TfrmBuscaTarea::Elige(const TSentencia &busqueda) {
  TfrmSeleccionTarea seleccion(this);
  seleccion.CadenaSQL = busqueda;
  return EjecutaModal(&seleccion) == QDialog::Accepted ? seleccion.CodTarea : 0;
}

// Only the date is checked: course and subject come from lists, and the text is free.
bool TfrmBuscaTarea::CriteriosValidos() {
  // A date that is not one is a criterion typed wrong, not a missing one.
  return Comprueba({{ediFechaEntrega->Invalida(), stFechaInvalida, ediFechaEntrega}});
}
