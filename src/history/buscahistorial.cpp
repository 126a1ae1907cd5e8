/*
 * Turns the criteria filled in on the form into one SQL statement with bound values, and offers
 * its rows for choice. FormShow loads the two combos, CriteriosValidos rejects a malformed date,
 * Busqueda writes the statement and Elige shows it in a TfrmSeleccionHistorial. A criterion left
 * empty adds no condition, so an empty form searches all observations. The column aliases in the
 * statement are the names that list window displays.
 */
#include "history/buscahistorial.h"

#include "base/recursos.h"
#include "data/oocategoria.h"
#include "data/oocurso.h"
#include "data/ooestudiante.h"
#include "history/seleccionhistorial.h"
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

TfrmBuscaHistorial::TfrmBuscaHistorial(QWidget *padre)
    : TfrmBusqueda(QStringLiteral("Búsqueda en historial"), QStringLiteral("CodHistorial"), padre) {
  cmbCurso = new QComboBox(this);
  cmbCurso->setObjectName(QStringLiteral("cmbCurso"));
  cmbCurso->setMinimumWidth(260);
  ediNombre = new QLineEdit(this);
  ediNombre->setObjectName(QStringLiteral("ediNombre"));
  cmbCategoria = new QComboBox(this);
  cmbCategoria->setObjectName(QStringLiteral("cmbCategoria"));
  ediFecha = new TEdicionFecha(this);
  ediFecha->setObjectName(QStringLiteral("ediFecha"));
  auto *btnLimpiaCurso = CreaBoton("btnLimpiaCurso", QString(), QStringLiteral("Quitar el curso"));
  auto *btnLimpiaCategoria =
      CreaBoton("btnLimpiaCategoria", QString(), QStringLiteral("Quitar la categoría"));
  for (QPushButton *b : {btnLimpiaCurso, btnLimpiaCategoria})
    b->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));

  auto *campos = new QGridLayout;
  campos->addWidget(Rotulo(QStringLiteral("Curso"), cmbCurso), 0, 0);
  campos->addWidget(cmbCurso, 0, 1);
  campos->addWidget(btnLimpiaCurso, 0, 2);
  campos->addWidget(Rotulo(QStringLiteral("Nombre"), ediNombre), 1, 0);
  campos->addWidget(ediNombre, 1, 1);
  campos->addWidget(Rotulo(QStringLiteral("Categoría"), cmbCategoria), 2, 0);
  campos->addWidget(cmbCategoria, 2, 1);
  campos->addWidget(btnLimpiaCategoria, 2, 2);
  campos->addWidget(Rotulo(QStringLiteral("Fecha"), ediFecha), 3, 0);
  campos->addWidget(ediFecha, 3, 1);
  Monta(campos, cmbCurso);
  // The clear buttons are made after the fields: Tab follows the rows.
  QWidget *const orden[] = {cmbCurso,     btnLimpiaCurso,     ediNombre,
                            cmbCategoria, btnLimpiaCategoria, ediFecha};
  // Starts at 1 because each step links a control to the one before it: six controls, five links.
  for (std::size_t i = 1; i < std::size(orden); ++i)
    setTabOrder(orden[i - 1], orden[i]);

  Conecta(btnLimpiaCurso, &QPushButton::clicked, this, &TfrmBuscaHistorial::btnLimpiaCursoClick);
  Conecta(btnLimpiaCategoria, &QPushButton::clicked, this,
          &TfrmBuscaHistorial::btnLimpiaCategoriaClick);
}

// The combos are refilled at every showing, so they follow changes in courses and categories. The
// name and the date are not touched here.
void TfrmBuscaHistorial::FormShow() {
  LlenaCombo(cmbCurso, DMCurso->ListaCombo());
  LlenaCombo(cmbCategoria, DMCategoria->GetTabla());
  cmbCurso->setFocus();
}

// Busqueda reads index -1 as no criterion. The combo is not editable, so its list offers the user
// no way back to that state.
void TfrmBuscaHistorial::btnLimpiaCursoClick() { cmbCurso->setCurrentIndex(-1); }

void TfrmBuscaHistorial::btnLimpiaCategoriaClick() { cmbCategoria->setCurrentIndex(-1); }

TSentencia TfrmBuscaHistorial::Busqueda() const {
  // The condition 1=1 lets each criterion be appended with AND, whichever comes first. FechaTexto
  // rearranges the stored year-month-day text for display: 2024-03-05 becomes 05/03/2024. The
  // joins are inner ones, so an observation whose student or category no longer exists is not
  // listed.
  TSentencia s{
      QStringLiteral("select historial.*, ") + NombreCompletoSQL() +
          QStringLiteral(" AS NombreCompleto,\ncategoria.Nombre AS NombreCategoria,\n"
                         "substr(historial.Fecha, 9, 2) || '/' || substr(historial.Fecha, 6, 2) || "
                         "'/' || substr(historial.Fecha, 1, 4) AS FechaTexto\n"
                         "from historial join estudiante on "
                         "historial.CodEstudiante=estudiante.CodEstudiante\n"
                         "join categoria on historial.CodCategoria=categoria.CodCategoria\n"
                         "where 1=1"),
      {}};
  // From here on, each placeholder added to the text is followed at once by its value. The values
  // are matched by position, so the two must keep the same order.
  if (cmbCurso->currentIndex() >= 0) {
    s.Sql += QStringLiteral("\nAND estudiante.CodCurso=?");
    s.Valores << cmbCurso->currentData().toInt();
  }
  if (cmbCategoria->currentIndex() >= 0) {
    s.Sql += QStringLiteral("\nAND historial.CodCategoria=?");
    s.Valores << cmbCategoria->currentData().toInt();
  }
  if (!ediFecha->Vacia()) {
    // A date stored by another program may carry a time after it.
    s.Sql += QStringLiteral("\nAND substr(historial.Fecha, 1, 10)=?");
    s.Valores << ediFecha->Fecha();
  }
  // Matches the text anywhere in the full name: "ana" is bound as "%ana%" and finds "Mariana".
  if (!ediNombre->text().isEmpty()) {
    s.Sql += QStringLiteral("\nAND ") + NombreCompletoSQL() + QStringLiteral(" LIKE ?");
    s.Valores << QStringLiteral("%") + ediNombre->text() + QStringLiteral("%");
  }
  // Sorts on the stored form of the date, whose text order is also its time order. FechaTexto
  // would sort by day first, putting 01/12/2024 before 05/03/2024.
  s.Sql += QStringLiteral("\nORDER BY substr(historial.Fecha, 1, 10), NombreCompleto COLLATE ") +
           COLACION;
  return s;
}

// Returns 0 when the list is closed without a choice. The window lives only for this call, so its
// code is read before returning.
qint32 TfrmBuscaHistorial::Elige(const TSentencia &busqueda) {
  TfrmSeleccionHistorial seleccion(this);
  seleccion.CadenaSQL = busqueda;
  return EjecutaModal(&seleccion) == QDialog::Accepted ? seleccion.CodHistorial2 : 0;
}

bool TfrmBuscaHistorial::CriteriosValidos() {
  // A date that is not one is a criterion typed wrong, not a missing one.
  return Comprueba({{ediFecha->Invalida(), stFechaInvalida, ediFecha}});
}
