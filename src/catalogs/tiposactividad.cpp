/*
 * Edits one list of activity types and weights, either the general one (code 0) or a subject's
 * own, in a grid that serves as a working copy. FormShow fills the combo and loads the list; the
 * add, change, delete and move handlers then alter the grid and set FModificado. GuardaDatos turns
 * the grid into inserts, updates, deletes and an order, when the dialog is accepted or the combo
 * moves to another list. CodAsignatura names the list loaded, and FilaLibre must match its number
 * of rows, since totals, name checks and saving stop there.
 */
#include "catalogs/tiposactividad.h"

#include "base/recursos.h"
#include "catalogs/editatipo.h"
#include "data/datamodule.h"
#include "data/ooasignatura.h"
#include "data/oocurso.h"
#include "data/ootipo.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"
#include "widgets/limitetexto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// ColCodigo is hidden and carries the row's database code; 0 there marks a row not yet stored.
enum TColumna { ColNombre, ColPeso, ColCodigo };

// Typing in the grid does not move the selection, and Tab leaves it, as in
// the editors of ordered lists.
class TGridTipos : public QTableWidget {
public:
  TGridTipos(QWidget *padre) : QTableWidget(0, 3, padre) { setTabKeyNavigation(false); }
  void keyboardSearch(const QString &) override {}
};

} // namespace

TfrmTiposActividad::TfrmTiposActividad(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(stTiposTitulo);

  cmbAmbito = new QComboBox(this);
  cmbAmbito->setObjectName(QStringLiteral("cmbAmbito"));
  cmbAmbito->setMinimumWidth(300);
  ediNombre = new QLineEdit(this);
  ediNombre->setObjectName(QStringLiteral("ediNombre"));
  LimitaTexto(ediNombre, 40);
  ediPeso = new QLineEdit(this);
  ediPeso->setObjectName(QStringLiteral("ediPeso"));
  PreparaEdicionPeso(ediPeso);
  auto *btnAdicionar =
      CreaBoton("btnAdicionar", QStringLiteral("Adicionar"), QStringLiteral("Adicionar registro"));
  // Enter in the name or the weight adds them.
  btnAdicionar->setDefault(true);
  auto *btnEliminar =
      CreaBoton("btnEliminar", QStringLiteral("Eliminar"), QStringLiteral("Eliminar registro"));
  auto *btnModificar =
      CreaBoton("btnModificar", QStringLiteral("Modificar"), QStringLiteral("Modificación"));
  auto *btnSubir = CreaBoton("btnSubir", QStringLiteral("▲"), QStringLiteral("Subir"));
  auto *btnBajar = CreaBoton("btnBajar", QStringLiteral("▼"), QStringLiteral("Bajar"));

  grdTipos = new TGridTipos(this);
  grdTipos->setObjectName(QStringLiteral("grdTipos"));
  grdTipos->setAccessibleName(QStringLiteral("Lista"));
  grdTipos->setHorizontalHeaderLabels(
      {QStringLiteral("Tipo de actividad"), QStringLiteral("Peso (%)"), QString()});
  grdTipos->verticalHeader()->hide();
  grdTipos->setColumnWidth(ColNombre, 250);
  grdTipos->setColumnWidth(ColPeso, 80);
  grdTipos->setColumnHidden(ColCodigo, true);
  // Nothing is typed into a cell: changes pass through EscribeFila, which keeps the weight shown
  // and the number behind it together.
  grdTipos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdTipos->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdTipos->setSelectionMode(QAbstractItemView::SingleSelection);
  grdTipos->setFixedWidth(330 + 2 * grdTipos->frameWidth() + 18);
  grdTipos->setFixedHeight(240);

  lblTotal = new QLabel(this);
  lblTotal->setObjectName(QStringLiteral("lblTotal"));
  lblTotal->setWordWrap(true);

  const TPanelBotones panel = CreaPanelBotones();

  auto *ambito = new QHBoxLayout;
  ambito->addWidget(Rotulo(QStringLiteral("&Tipos de:"), cmbAmbito));
  ambito->addWidget(cmbAmbito, 1);
  auto *alta = new QHBoxLayout;
  alta->addWidget(Rotulo(QStringLiteral("&Nombre"), ediNombre));
  alta->addWidget(ediNombre, 1);
  alta->addWidget(Rotulo(QStringLiteral("&Peso (%)"), ediPeso));
  alta->addWidget(ediPeso);
  auto *capa = new QGridLayout;
  capa->addLayout(alta, 0, 0);
  capa->addWidget(btnAdicionar, 0, 1);
  auto *arriba = new QHBoxLayout;
  arriba->addWidget(btnEliminar);
  arriba->addWidget(btnModificar);
  arriba->addStretch();
  capa->addLayout(arriba, 1, 0);
  capa->addWidget(grdTipos, 2, 0);
  auto *lado = new QVBoxLayout;
  lado->addWidget(btnSubir);
  lado->addWidget(btnBajar);
  lado->addStretch();
  capa->addLayout(lado, 2, 1);
  capa->addWidget(lblTotal, 3, 0, 1, 2);
  auto *todo = new QVBoxLayout(this);
  todo->addLayout(ambito);
  todo->addLayout(capa);
  todo->addLayout(panel.capa);
  TamanoFijo();

  // As the dialog reads: the list chosen, the new kind, the list and its
  // arrows, the bottom row.
  setTabOrder(cmbAmbito, ediNombre);
  setTabOrder(ediNombre, ediPeso);
  setTabOrder(ediPeso, btnAdicionar);
  setTabOrder(btnAdicionar, btnEliminar);
  setTabOrder(btnEliminar, btnModificar);
  setTabOrder(btnModificar, grdTipos);
  setTabOrder(grdTipos, btnSubir);
  setTabOrder(btnSubir, btnBajar);
  setTabOrder(btnBajar, panel.btnAceptar);
  setTabOrder(panel.btnAceptar, panel.btnSalir);

  Conecta(cmbAmbito, &QComboBox::currentIndexChanged, this, &TfrmTiposActividad::cmbAmbitoChange);
  Conecta(btnAdicionar, &QPushButton::clicked, this, &TfrmTiposActividad::btnAdicionarClick);
  Conecta(btnEliminar, &QPushButton::clicked, this, &TfrmTiposActividad::btnEliminarClick);
  Conecta(btnModificar, &QPushButton::clicked, this, &TfrmTiposActividad::btnModificarClick);
  Conecta(grdTipos, &QTableWidget::cellDoubleClicked, this, &TfrmTiposActividad::btnModificarClick);
  Conecta(btnSubir, &QPushButton::clicked, this, &TfrmTiposActividad::btnSubirClick);
  Conecta(btnBajar, &QPushButton::clicked, this, &TfrmTiposActividad::btnBajarClick);
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmTiposActividad::btnAceptarClick);
}

void TfrmTiposActividad::FormShow() {
  {
    // Clearing and refilling would otherwise run cmbAmbitoChange, which could load a list or ask
    // about unsaved rows before the combo is complete.
    const QSignalBlocker bloqueo(cmbAmbito);
    cmbAmbito->clear();
    cmbAmbito->addItem(stTiposGenerales, 0);
    // The courses the course chooser lists: an inactive one is graded no more.
    for (const QVariantList &curso : DM->Filas(DMCurso->SQLSeleccion()))
      for (const TItemLista &asignatura : DMAsignatura->ListaCombo(curso.at(1).toInt()))
        cmbAmbito->addItem(curso.at(0).toString() + QStringLiteral(": ") + asignatura.Nombre,
                           asignatura.Codigo);
    // findData gives -1 for a subject not in the combo, and the general list at index 0 is shown
    // instead; CodAsignatura is then read back to match.
    const int elegido = cmbAmbito->findData(CodAsignatura);
    cmbAmbito->setCurrentIndex(elegido < 0 ? 0 : elegido);
  }
  CodAsignatura = cmbAmbito->currentData().toInt();
  RecuperaTipos(CodAsignatura);
  ediNombre->clear();
  ediPeso->clear();
  ediNombre->setFocus();
}

// Writes a whole row, new or over an old one. The row must already exist, so callers set the row
// count first; setItem takes ownership of each cell and deletes the one it replaces.
void TfrmTiposActividad::EscribeFila(int fila, const QString &nombre, double peso, qint32 codigo) {
  grdTipos->setItem(fila, ColNombre, new QTableWidgetItem(nombre));
  auto *celda = new QTableWidgetItem(MuestraPeso(peso));
  // The exact number travels with the cell, as the text is formatted for display; Peso reads this,
  // so totals and saving do not depend on the format.
  celda->setData(Qt::UserRole, peso);
  celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grdTipos->setItem(fila, ColPeso, celda);
  grdTipos->setItem(fila, ColCodigo, new QTableWidgetItem(QString::number(codigo)));
}

QString TfrmTiposActividad::Nombre(int fila) const {
  const QTableWidgetItem *celda = grdTipos->item(fila, ColNombre);
  return celda ? celda->text() : QString();
}

double TfrmTiposActividad::Peso(int fila) const {
  const QTableWidgetItem *celda = grdTipos->item(fila, ColPeso);
  return celda ? celda->data(Qt::UserRole).toDouble() : 0;
}

qint32 TfrmTiposActividad::Codigo(int fila) const {
  const QTableWidgetItem *celda = grdTipos->item(fila, ColCodigo);
  return celda ? celda->text().toInt() : 0;
}

// Replaces the grid with the stored list and drops pending changes and deletions. The parameter
// hides the member of the same name, which MuestraTotal reads, so callers set CodAsignatura first.
void TfrmTiposActividad::RecuperaTipos(qint32 CodAsignatura) {
  Eliminados.clear();
  grdTipos->clearContents();
  const std::vector<TTipoActividad> tipos = DMTipo->GetTabla(CodAsignatura);
  grdTipos->setRowCount(int(tipos.size()));
  FilaLibre = 0;
  for (const TTipoActividad &t : tipos)
    EscribeFila(FilaLibre++, t.Nombre, t.Peso, t.CodTipo);
  if (FilaLibre > 0)
    grdTipos->setCurrentCell(0, ColNombre);
  FModificado = false;
  MuestraTotal();
}

double TfrmTiposActividad::TotalPesos() const {
  double total = 0;
  for (int fila = 0; fila < FilaLibre; ++fila)
    total += Peso(fila);
  return total;
}

void TfrmTiposActividad::MuestraTotal() {
  if (FilaLibre == 0) {
    lblTotal->setText(CodAsignatura == 0 ? stSinTiposGenerales : stSinTiposPropios);
    return;
  }
  const double total = TotalPesos();
  // Weights of a tenth or a hundredth add up to 100 only nearly.
  const bool cien = std::abs(total - 100) < 1e-6;
  // 33.3 + 33.3 + 33.4 counts as 100 even if the sum is a hair off, and is shown as exactly 100;
  // three times 33.33 gives 99.99, which is 0.01 away and takes the other text.
  lblTotal->setText((cien ? stTotalPesos : stTotalPesosNo100).arg(MuestraPeso(cien ? 100 : total)));
}

// Case is ignored, so "exámenes" clashes with "Exámenes". The default excepto of -1 matches no
// row, so every row is checked; this-> is needed because the parameter hides the method Nombre.
bool TfrmTiposActividad::NombreExistente(const QString &Nombre, int excepto) const {
  for (int fila = 0; fila < FilaLibre; ++fila)
    if (fila != excepto && this->Nombre(fila).compare(Nombre, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

void TfrmTiposActividad::btnAdicionarClick() {
  const QString nombre = ediNombre->text();
  const std::optional<double> peso = LeePeso(ediPeso->text());
  // The weight is dereferenced below, which relies on the third check having turned back an empty
  // optional.
  if (!Comprueba({
          {nombre.trimmed().isEmpty(), stSinNombreTipo, ediNombre},
          {NombreExistente(nombre), stTipoExistente, ediNombre},
          {!peso, stPesoTipoInvalido, ediPeso},
      }))
    return;
  grdTipos->setRowCount(FilaLibre + 1);
  EscribeFila(FilaLibre, nombre, *peso, 0);
  grdTipos->scrollToItem(grdTipos->item(FilaLibre, ColNombre));
  // The first row added to an empty grid becomes current, so that the change, delete and move
  // buttons have a row to act on.
  if (grdTipos->currentRow() < 0)
    grdTipos->setCurrentCell(FilaLibre, ColNombre);
  ++FilaLibre;
  FModificado = true;
  MuestraTotal();
  ediNombre->clear();
  ediPeso->clear();
  ediNombre->setFocus();
}

void TfrmTiposActividad::btnModificarClick() {
  const int fila = grdTipos->currentRow();
  if (fila < 0 || fila >= FilaLibre)
    return;
  TfrmEditaTipo dlg(this);
  dlg.Nombre = Nombre(fila);
  dlg.Peso = Peso(fila);
  for (int otra = 0; otra < FilaLibre; ++otra)
    if (otra != fila)
      dlg.Otros << Nombre(otra);
  if (EjecutaModal(&dlg) != QDialog::Accepted)
    return;
  // The code is carried over, so GuardaDatos updates the stored type instead of inserting another.
  EscribeFila(fila, dlg.Nombre, dlg.Peso, Codigo(fila));
  FModificado = true;
  MuestraTotal();
}

void TfrmTiposActividad::btnEliminarClick() {
  const int fila = grdTipos->currentRow();
  if (fila < 0 || fila >= FilaLibre)
    return;
  const qint32 codigo = Codigo(fila);
  const qint32 tareas = codigo > 0 ? DMTipo->TareasDelTipo(codigo) : 0;
  const QString nombre = Nombre(fila);
  // arg fills the lowest-numbered marker first, so the count goes in before the name.
  const QString pregunta = tareas == 0   ? stBorrarTipo.arg(nombre)
                           : tareas == 1 ? stBorrarTipoUnaTarea.arg(nombre)
                                         : stBorrarTipoTareas.arg(tareas).arg(nombre);
  if (CuadroDlg(pregunta, mtConfirmation, mbYes | mbNo, 0) != mrYes)
    return;
  // Only a stored type needs deleting later, in GuardaDatos; a row added and removed before saving
  // leaves nothing to do.
  if (codigo > 0)
    Eliminados.append(codigo);
  grdTipos->removeRow(fila);
  --FilaLibre;
  FModificado = true;
  MuestraTotal();
}

// Swaps the current row with a neighbour and keeps it selected. With 3 rows, row 2 moved by +1
// gives 3 and is ignored, as is row 0 moved by -1. Without the test on fila, having no current row
// would pass for +1, since -1 + 1 is row 0.
void TfrmTiposActividad::Mueve(int desplazamiento) {
  const int fila = grdTipos->currentRow();
  const int destino = fila + desplazamiento;
  if (fila < 0 || destino < 0 || destino >= FilaLibre)
    return;
  for (int columna = 0; columna < grdTipos->columnCount(); ++columna) {
    // takeItem releases the cells undeleted, whereas setItem deletes what it finds in an occupied
    // one. The hidden code moves along, so the row still points at its own stored type.
    QTableWidgetItem *a = grdTipos->takeItem(fila, columna);
    QTableWidgetItem *b = grdTipos->takeItem(destino, columna);
    grdTipos->setItem(destino, columna, a);
    grdTipos->setItem(fila, columna, b);
  }
  grdTipos->setCurrentCell(destino, ColNombre);
  FModificado = true;
}

void TfrmTiposActividad::btnSubirClick() { Mueve(-1); }

void TfrmTiposActividad::btnBajarClick() { Mueve(+1); }

void TfrmTiposActividad::cmbAmbitoChange() {
  const qint32 elegido = cmbAmbito->currentData().toInt();
  // Picking the list already shown keeps its unsaved rows.
  if (elegido == CodAsignatura)
    return;
  // Unless the list changes, the combo goes back to the list shown.
  auto vuelve = qScopeGuard([this] {
    // Blocked so that setting the index back does not call this handler again. The guard also runs
    // when GuardaDatos throws.
    const QSignalBlocker bloqueo(cmbAmbito);
    cmbAmbito->setCurrentIndex(cmbAmbito->findData(CodAsignatura));
  });
  if (FModificado) {
    // The combo already shows the new choice, so the name for the question is looked up from the
    // list still loaded.
    const int anterior = cmbAmbito->findData(CodAsignatura);
    const quint16 respuesta = CuadroDlg(stTiposSinGuardar.arg(cmbAmbito->itemText(anterior)),
                                        mtConfirmation, mbYes | mbNo | mbCancel, 0);
    if (respuesta != mrYes && respuesta != mrNo)
      return;
    // Saving must come before CodAsignatura changes, because Insert files new types under it. A
    // "No" falls through, and the reload drops the changes.
    if (respuesta == mrYes)
      GuardaDatos();
  }
  vuelve.dismiss();
  CodAsignatura = elegido;
  RecuperaTipos(CodAsignatura);
}

void TfrmTiposActividad::btnAceptarClick() {
  // Nothing changed writes nothing: a file made elsewhere gets no tables of
  // the program's for a look at an empty list.
  if (FModificado)
    GuardaDatos();
  accept();
}

void TfrmTiposActividad::GuardaDatos() {
  // Made before the transaction, so that a failure undoes the list only.
  DM->CreaTablasPropias();
  // All or nothing: a failure leaves the database and the grid as they were.
  TTransaccion transaccion(*DM);
  QVector<qint32> orden;
  for (int fila = 0; fila < FilaLibre; ++fila) {
    qint32 codigo = Codigo(fila);
    if (codigo == 0)
      codigo = DMTipo->Insert(CodAsignatura, Nombre(fila), Peso(fila));
    else
      DMTipo->Update(codigo, Nombre(fila), Peso(fila));
    // Grid codes 7, 0, 3, where Insert returns 9, give the order 7, 9, 3. The 9 is not written
    // back to the grid, so a save must be followed by closing or reloading, as both callers do.
    orden << codigo;
  }
  for (const qint32 codigo : std::as_const(Eliminados))
    DMTipo->Delete(codigo);
  DMTipo->Ordena(orden);
  transaccion.Confirma();
  // Cleared only after the commit: if a step above throws, the grid still counts as changed and
  // can be saved again.
  FModificado = false;
}
