/*
 * Lists the courses with their codes in a read-only grid, built empty by the constructor and
 * filled from DMCurso at each showing.
 */
#include "catalogs/infocursos.h"

#include "data/oocurso.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmInfoCursos::TfrmInfoCursos(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(QStringLiteral("Códigos de cursos"));
  grdCursos = new QTableWidget(0, 3, this);
  grdCursos->setObjectName(QStringLiteral("grdCursos"));
  grdCursos->setHorizontalHeaderLabels(
      {QStringLiteral("#"), QStringLiteral("Nombre del curso"), QStringLiteral("Código")});
  grdCursos->verticalHeader()->hide();
  // Tab leaves the list for the button; the arrows move in it.
  grdCursos->setTabKeyNavigation(false);
  grdCursos->setAccessibleName(windowTitle());
  grdCursos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdCursos->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdCursos->setColumnWidth(0, 25);
  grdCursos->setColumnWidth(1, 250);
  grdCursos->setColumnWidth(2, 60);
  // The sum repeats the three column widths set above, so a change to one must be made here too.
  // With a frame of 1 pixel the width is 335 + 2 + 20 = 357.
  grdCursos->setFixedSize(25 + 250 + 60 + 2 * grdCursos->frameWidth() + 20, 300);

  auto *btnAceptar = CreaBoton("btnAceptar", QStringLiteral("&Aceptar"),
                               QStringLiteral("Guardar cambios y salir"));
  btnAceptar->setDefault(true);
  connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);

  auto *abajo = new QHBoxLayout;
  abajo->addStretch();
  abajo->addWidget(btnAceptar);
  auto *capa = new QVBoxLayout(this);
  capa->addWidget(grdCursos);
  capa->addLayout(abajo);
  TamanoFijo();
}

// Setting the row count first gives setItem existing cells to fill. The grid owns the items and
// deletes those of an earlier showing as they are replaced.
void TfrmInfoCursos::FormShow() {
  const TLista cursos = DMCurso->GetTabla();
  grdCursos->setRowCount(int(cursos.size()));
  for (int i = 0; i < cursos.size(); ++i) {
    // The position in the list, from 1, not the code: a first course with code 7 shows 1 here and
    // 7 in the last column.
    grdCursos->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
    grdCursos->setItem(i, 1, new QTableWidgetItem(cursos[i].Nombre));
    grdCursos->setItem(i, 2, new QTableWidgetItem(QString::number(cursos[i].Codigo)));
  }
}

// Escape closes with OK too: the list only informs.
void TfrmInfoCursos::reject() { accept(); }
