#include "grading/buscatarea.h"

#include "base/recursos.h"
#include "data/lista.h"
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
#include <QVBoxLayout>

TfrmBuscaTarea::TfrmBuscaTarea(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(QStringLiteral("Búsqueda de tarea"));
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
  lblAsignatura = new QLabel(QStringLiteral("Asignatura"), this);
  lblAsignatura->setObjectName(QStringLiteral("lblAsignatura"));
  ediFechaEntrega = new TEdicionFecha(this);
  ediFechaEntrega->setObjectName(QStringLiteral("ediFechaEntrega"));
  ediTexto = new QLineEdit(this);
  ediTexto->setObjectName(QStringLiteral("ediTexto"));

  auto *campos = new QGridLayout;
  campos->addWidget(new QLabel(QStringLiteral("Curso"), this), 0, 0);
  campos->addWidget(cmbCurso, 0, 1);
  campos->addWidget(btnLimpiaCurso, 0, 2);
  campos->addWidget(lblAsignatura, 1, 0);
  campos->addWidget(cmbAsignatura, 1, 1);
  campos->addWidget(btnLimpiaAsignatura, 1, 2);
  campos->addWidget(new QLabel(QStringLiteral("Fecha de entrega"), this), 2, 0);
  campos->addWidget(ediFechaEntrega, 2, 1);
  campos->addWidget(new QLabel(QStringLiteral("Texto"), this), 3, 0);
  campos->addWidget(ediTexto, 3, 1);
  const TPanelBotones panel = CreaPanelBotones();
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addLayout(panel.capa);
  TamanoFijo();
  for (QWidget *w : {static_cast<QWidget *>(lblAsignatura), static_cast<QWidget *>(cmbAsignatura),
                     static_cast<QWidget *>(btnLimpiaAsignatura)})
    w->setEnabled(false);

  Conecta(cmbCurso, &QComboBox::currentIndexChanged, this, &TfrmBuscaTarea::cmbCursoChange);
  Conecta(btnLimpiaCurso, &QPushButton::clicked, this, &TfrmBuscaTarea::btnLimpiaCursoClick);
  Conecta(btnLimpiaAsignatura, &QPushButton::clicked, this,
          &TfrmBuscaTarea::btnLimpiaAsignaturaClick);
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmBuscaTarea::btnAceptarClick);
}

void TfrmBuscaTarea::FormShow() {
  LlenaCombo(cmbCurso, DMCurso->ListaCombo());
  cmbCursoChange();
  cmbCurso->setFocus();
}

void TfrmBuscaTarea::cmbCursoChange() {
  const bool hayCurso = cmbCurso->currentIndex() >= 0;
  for (QWidget *w : {static_cast<QWidget *>(lblAsignatura), static_cast<QWidget *>(cmbAsignatura),
                     static_cast<QWidget *>(btnLimpiaAsignatura)})
    w->setEnabled(hayCurso);
  if (hayCurso)
    LlenaCombo(cmbAsignatura, DMAsignatura->ListaCombo(cmbCurso->currentData().toInt()));
}

void TfrmBuscaTarea::btnLimpiaCursoClick() {
  // The subject goes with its course: a disabled list must not keep
  // restricting the search where the teacher cannot see it.
  cmbAsignatura->setCurrentIndex(-1);
  cmbCurso->setCurrentIndex(-1);
}

void TfrmBuscaTarea::btnLimpiaAsignaturaClick() { cmbAsignatura->setCurrentIndex(-1); }

TSentencia TfrmBuscaTarea::Busqueda() const {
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
    s.Sql += QStringLiteral("\nand tarea.Descripcion like ?");
    s.Valores << QStringLiteral("%") + ediTexto->text() + QStringLiteral("%");
  }
  return s;
}

void TfrmBuscaTarea::btnAceptarClick() {
  // A date that is not one is a criterion typed wrong, not a missing one.
  if (!Comprueba({{ediFechaEntrega->Invalida(), stFechaInvalida, ediFechaEntrega}}))
    return;
  if (cmbCurso->currentIndex() < 0 && cmbAsignatura->currentIndex() < 0 &&
      ediFechaEntrega->Vacia() && ediTexto->text().isEmpty()) {
    CuadroDlg(stSinCriterio, mtError, mbOK, 0);
    cmbCurso->setFocus();
    return;
  }
  const TSentencia busqueda = Busqueda();
  const QList<qint32> halladas = PrimerosCodigos(busqueda, QStringLiteral("CodTarea"));
  if (halladas.isEmpty()) {
    CuadroDlg(stNoEncontrado, mtInformation, mbOK, 0);
    return;
  }
  if (halladas.size() == 1) {
    CodTarea = halladas.first();
    accept();
    return;
  }
  TfrmSeleccionTarea seleccion(this);
  seleccion.CadenaSQL = busqueda;
  if (EjecutaModal(&seleccion) == QDialog::Accepted) {
    CodTarea = seleccion.CodTarea;
    accept();
  }
}
