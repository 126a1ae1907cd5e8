/*
 * Edits a list of names in a grid and writes it back through virtual calls that the derived class
 * directs to its own module. FormShow asks the derived class to reload, which comes back through
 * Recupera to fill the grid. The button handlers then work on rows 0 to FilaLibre - 1, on the
 * hidden code column and on Eliminados, which collects the codes to delete. GuardaDatos turns
 * these into inserts, updates and deletions, using the row number as the order.
 */
#include "catalogs/listaordenada.h"

#include "catalogs/editalinea.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"
#include "widgets/instancia.h"
#include "widgets/limitetexto.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The editors' grid: typing in it does not move the selection (only the
// choosers search as the user types), and Tab leaves it.
class TGridLista : public QTableWidget {
public:
  TGridLista(int filas, int columnas, QWidget *padre) : QTableWidget(filas, columnas, padre) {
    setTabKeyNavigation(false);
  }
  void keyboardSearch(const QString &) override {}
};

} // namespace

// nombreGrid becomes the grid's object name and alto its fixed height in pixels. With renombra
// false the rename button and the double click do nothing.
TfrmListaOrdenada::TfrmListaOrdenada(const char *nombreGrid, const TTextos &textos, bool renombra,
                                     int alto, QWidget *padre)
    : TDialogo(padre), FTextos(textos), FRenombra(renombra) {

  ediNombre = new QLineEdit(this);
  ediNombre->setObjectName(QStringLiteral("ediNombre"));
  // The same limit as the Largo that btnModificarClick gives the rename dialog; keep the two
  // equal.
  LimitaTexto(ediNombre, 40);
  ediNombre->setAccessibleName(QStringLiteral("Nombre"));
  auto *btnAdicionar =
      CreaBoton("btnAdicionar", QStringLiteral("Adicionar"), QStringLiteral("Adicionar registro"));
  auto *btnEliminar =
      CreaBoton("btnEliminar", QStringLiteral("Eliminar"), QStringLiteral("Eliminar registro"));
  auto *btnModificar =
      CreaBoton("btnModificar", QStringLiteral("Modificar"), QStringLiteral("Modificación"));
  // Enter in the name adds it.
  btnAdicionar->setDefault(true);
  // The hint's trailing space is the program's own text, kept as it is.
  auto *btnSubir = CreaBoton("btnSubir", QStringLiteral("▲"), QStringLiteral("Subir "));
  auto *btnBajar = CreaBoton("btnBajar", QStringLiteral("▼"), QStringLiteral("Bajar"));

  FGrid = new TGridLista(1, 2, this);
  FGrid->setObjectName(QString::fromLatin1(nombreGrid));
  FGrid->setAccessibleName(QStringLiteral("Lista"));
  FGrid->horizontalHeader()->hide();
  FGrid->verticalHeader()->hide();
  FGrid->setColumnWidth(0, 296);
  // The hidden column carries each entry's code as text, so it moves and goes with its row. The
  // text "0" marks an entry not yet in the database.
  FGrid->setColumnHidden(1, true);
  FGrid->setShowGrid(true);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrid->setFixedWidth(296 + 2 * FGrid->frameWidth() + 18);
  FGrid->setFixedHeight(alto);

  const TPanelBotones panel = CreaPanelBotones();

  auto *capa = new QGridLayout;
  capa->addWidget(ediNombre, 0, 0);
  capa->addWidget(btnAdicionar, 0, 1);
  auto *arriba = new QHBoxLayout;
  arriba->addWidget(btnEliminar);
  arriba->addWidget(btnModificar);
  arriba->addStretch();
  capa->addLayout(arriba, 1, 0);
  capa->addWidget(FGrid, 2, 0);
  auto *lado = new QVBoxLayout;
  lado->addWidget(btnSubir);
  lado->addWidget(btnBajar);
  lado->addStretch();
  capa->addLayout(lado, 2, 1);
  // The list before the arrows at its right.
  setTabOrder(btnModificar, FGrid);
  // Tab would otherwise follow the order of creation, in which both arrows come before the grid.
  setTabOrder(FGrid, btnSubir);
  setTabOrder(btnSubir, btnBajar);
  auto *todo = new QVBoxLayout(this);
  todo->addLayout(capa);
  todo->addLayout(panel.capa);
  TamanoFijo();

  Conecta(btnAdicionar, &QPushButton::clicked, this, &TfrmListaOrdenada::btnAdicionarClick);
  Conecta(btnEliminar, &QPushButton::clicked, this, &TfrmListaOrdenada::btnEliminarClick);
  Conecta(btnModificar, &QPushButton::clicked, this, &TfrmListaOrdenada::btnModificarClick);
  // The signal's row and column are not used: the double click has already made its row the
  // current one, which the handler reads.
  Conecta(FGrid, &QTableWidget::cellDoubleClicked, this, &TfrmListaOrdenada::btnModificarClick);
  Conecta(btnSubir, &QPushButton::clicked, this, &TfrmListaOrdenada::btnSubirClick);
  Conecta(btnBajar, &QPushButton::clicked, this, &TfrmListaOrdenada::btnBajarClick);
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmListaOrdenada::btnAceptarClick);
}

void TfrmListaOrdenada::FormShow() {
  Recuperar();
  ediNombre->clear();
  ediNombre->setFocus();
}

// setItem hands the items to the grid and deletes those they replace, so a pointer to an old item
// of this row must not be used afterwards.
void TfrmListaOrdenada::EscribeFila(int fila, const QString &nombre, const QString &codigo) {
  FGrid->setItem(fila, 0, new QTableWidgetItem(nombre));
  FGrid->setItem(fila, 1, new QTableWidgetItem(codigo));
}

// Starts the working copy afresh, dropping edits and pending deletions of an earlier showing.
// FilaLibre is the write position while filling and the number of entries at the end: three items
// go to rows 0, 1 and 2 and leave it at 3.
void TfrmListaOrdenada::Recupera(const TLista &lista) {
  FilaLibre = 0;
  Eliminados.clear();
  FGrid->clearContents();
  FGrid->setRowCount(int(lista.size()));
  for (const TItemLista &item : lista) {
    EscribeFila(FilaLibre, item.Nombre, QString::number(item.Codigo));
    ++FilaLibre;
  }
  // An empty list keeps one blank row, which the first added entry takes. The grid therefore has
  // FilaLibre rows, or 1 when FilaLibre is 0.
  if (FGrid->rowCount() == 0)
    FGrid->setRowCount(1);
  FGrid->setCurrentCell(0, 0);
}

// Ignores case but not accents or spaces: "ÁLGEBRA" matches "Álgebra", while "Algebra" does not.
// Only the grid is searched, so a name deleted in this showing is free again.
bool TfrmListaOrdenada::NombreExistente(const QString &Nombre) const {
  const QString buscado = Nombre.toLower();
  for (int fila = 0; fila < FilaLibre; ++fila) {
    const QTableWidgetItem *item = FGrid->item(fila, 0);
    if (item && item->text().toLower() == buscado)
      return true;
  }
  return false;
}

void TfrmListaOrdenada::btnAdicionarClick() {
  const QString nombre = ediNombre->text();
  const QString error = nombre.isEmpty()          ? FTextos.SinNombre
                        : NombreExistente(nombre) ? FTextos.Existente
                                                  : QString();
  if (!error.isEmpty()) {
    CuadroDlg(error, mtError, mbOK, 0);
    ediNombre->setFocus();
    return;
  }
  // With no entries the blank row is used. With three, a fourth row is made and the entry goes to
  // row 3, the old FilaLibre.
  if (FilaLibre > 0)
    FGrid->setRowCount(FGrid->rowCount() + 1);
  EscribeFila(FilaLibre, nombre, QStringLiteral("0"));
  FGrid->scrollToItem(FGrid->item(FilaLibre, 0));
  ++FilaLibre;
  ediNombre->clear();
  ediNombre->setFocus();
}

void TfrmListaOrdenada::btnModificarClick() {
  const int fila = FGrid->currentRow();
  // currentRow is -1 when no cell is current.
  if (!FRenombra || fila < 0)
    return;
  const QTableWidgetItem *actual = FGrid->item(fila, 0);
  TInstancia<TfrmEditaLinea> dlg(frmEditaLinea, this);
  dlg->Largo = 40;
  dlg->Texto = actual ? actual->text() : QString();
  if (EjecutaModal(dlg.get()) == QDialog::Accepted) {
    // The code is kept, so saving updates the same record. text() returns a copy, which outlives
    // the item that EscribeFila replaces.
    const QTableWidgetItem *codigo = FGrid->item(fila, 1);
    EscribeFila(fila, dlg->Texto, codigo ? codigo->text() : QString());
  }
}

void TfrmListaOrdenada::btnEliminarClick() {
  const int fila = FGrid->currentRow();
  const QTableWidgetItem *celda = fila >= 0 ? FGrid->item(fila, 1) : nullptr;
  bool esCodigo = false;
  const qint32 codigo = celda ? celda->text().toInt(&esCodigo) : 0;
  // The blank row of an empty list holds no entry.
  if (!esCodigo)
    return;
  if (EnUso(codigo)) {
    CuadroDlg(FTextos.EnUso, mtError, mbOK, 0);
    return;
  }
  const QString nombre = FGrid->item(fila, 0) ? FGrid->item(fila, 0)->text() : QString();
  if (CuadroDlg(FTextos.Confirmacion + nombre + QStringLiteral("?"), mtConfirmation, mbYes | mbNo,
                0) != mrYes)
    return;
  // Nothing is deleted yet: GuardaDatos goes through these codes once the user accepts.
  Eliminados.append(codigo);
  // The last remaining row is emptied instead of removed, to keep the blank row that
  // btnAdicionarClick writes into.
  if (FGrid->rowCount() > 1) {
    FGrid->removeRow(fila);
    --FilaLibre;
  } else {
    FGrid->clearContents();
    FilaLibre = 0;
  }
}

// Swaps the current row with a neighbour. From row 2, -1 gives row 1; from row 0 it gives -1, and
// the move is ignored, as it is past the last row.
void TfrmListaOrdenada::Mueve(int desplazamiento) {
  const int fila = FGrid->currentRow();
  const int destino = fila + desplazamiento;
  if (fila < 0 || destino < 0 || destino >= FGrid->rowCount())
    return;
  for (int columna = 0; columna < 2; ++columna) {
    // takeItem releases an item without deleting it. Both are taken before either is placed,
    // because setItem would delete an item still in the cell. Swapping both columns keeps each
    // name with its code.
    QTableWidgetItem *a = FGrid->takeItem(fila, columna);
    QTableWidgetItem *b = FGrid->takeItem(destino, columna);
    FGrid->setItem(destino, columna, a);
    FGrid->setItem(fila, columna, b);
  }
  // The selection follows the entry, so repeated clicks keep moving the same one.
  FGrid->setCurrentCell(destino, 0);
}

void TfrmListaOrdenada::btnSubirClick() { Mueve(-1); }

void TfrmListaOrdenada::btnBajarClick() { Mueve(+1); }

void TfrmListaOrdenada::btnAceptarClick() {
  if (!DatosValidos())
    return;
  // The dialog closes only after the save has returned.
  GuardaDatos();
  accept();
}

void TfrmListaOrdenada::GuardaDatos() {
  // All or nothing: a failure leaves the database and the grid as they were,
  // so that a second "&Aceptar" starts again from the same list.
  TTransaccion transaccion(*DM);
  // Unchanged rows are written too, since a move or a deletion can alter their order. Codes 5, 0
  // and 2 from top to bottom give an update of 5 with order 0, an insert with order 1 and an
  // update of 2 with order 2.
  for (int fila = 0; fila < FilaLibre; ++fila) {
    const QString nombre = FGrid->item(fila, 0) ? FGrid->item(fila, 0)->text() : QString();
    const QString codigo = FGrid->item(fila, 1) ? FGrid->item(fila, 1)->text() : QString();
    if (codigo == QLatin1String("0"))
      Inserta(nombre, qint16(fila));
    else
      Actualiza(codigo.toInt(), nombre, qint16(fila));
  }
  // as_const keeps the loop from detaching the vector, that is, copying shared data.
  for (const qint32 codigo : std::as_const(Eliminados))
    Elimina(codigo);
  // Must stay last, so that the deletions are confirmed together with the rows.
  transaccion.Confirma();
}
