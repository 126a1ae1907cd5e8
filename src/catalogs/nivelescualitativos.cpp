/*
 * Keeps the qualitative scale as a working list, FFilas, and shows it in a grid. Showing the
 * dialog reads the scale and the stored levels, or takes the default ones when none are stored.
 * Each command changes FFilas, sets FModificado and calls Muestra, which sorts the list and
 * redraws the grid, so a grid row is always the index of its level in FFilas. Codes of stored
 * levels taken off the list wait in Eliminados until GuardaDatos writes everything in one
 * transaction.
 */
#include "catalogs/nivelescualitativos.h"

#include "base/recursos.h"
#include "catalogs/editanivel.h"
#include "data/datamodule.h"
#include "data/oonivel.h"
#include "widgets/cuadrodlg.h"
#include "widgets/edicionnota.h"
#include "widgets/errores.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The order is that of the grid's columns and of the header labels set in the constructor.
enum TColumna { ColNombre, ColAbreviatura, ColDesde };

// Typing in the grid does not move the selection, and Tab leaves it, as in
// the editors of ordered lists. Enter on a level changes it, as a double
// click does, instead of pressing "Adicionar" with the fields empty.
class TGridNiveles : public QTableWidget {
  Q_OBJECT

public:
  TGridNiveles(QWidget *padre) : QTableWidget(0, 3, padre) { setTabKeyNavigation(false); }
  void keyboardSearch(const QString &) override {}

signals:
  void Intro();

protected:
  // Accepting the event keeps Enter from going on to the dialog's default button. Without a
  // current row there is nothing to change, and the key takes its usual way.
  void keyPressEvent(QKeyEvent *evento) override {
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && currentRow() >= 0) {
      evento->accept();
      emit Intro();
      return;
    }
    QTableWidget::keyPressEvent(evento);
  }
};

// Texts must match exactly, case included, while grades may differ by less than 1e-9. A default
// level renamed from "Notable" to "notable" thus makes the list one of the user's own.
bool Iguales(const TNivelCualitativo &a, const TNivelCualitativo &b) {
  return a.Nombre == b.Nombre && a.Abreviatura == b.Abreviatura &&
         std::abs(a.Desde - b.Desde) < 1e-9;
}

} // namespace

TfrmNivelesCualitativos::TfrmNivelesCualitativos(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(stNivelesTitulo);

  ediNombre = new QLineEdit(this);
  ediNombre->setObjectName(QStringLiteral("ediNombre"));
  ediAbreviatura = new QLineEdit(this);
  ediAbreviatura->setObjectName(QStringLiteral("ediAbreviatura"));
  TfrmEditaNivel::Prepara(ediNombre, ediAbreviatura);
  ediDesde = new TEdicionNota(this);
  ediDesde->setObjectName(QStringLiteral("ediDesde"));
  auto *btnAdicionar =
      CreaBoton("btnAdicionar", QStringLiteral("Adicionar"), QStringLiteral("Adicionar registro"));
  // Enter in any of the three fields adds the level.
  btnAdicionar->setDefault(true);
  auto *btnEliminar =
      CreaBoton("btnEliminar", QStringLiteral("Eliminar"), QStringLiteral("Eliminar registro"));
  auto *btnModificar =
      CreaBoton("btnModificar", QStringLiteral("Modificar"), QStringLiteral("Modificación"));
  auto *btnRestablecer =
      CreaBoton("btnRestablecer", QStringLiteral("Restablecer"),
                QStringLiteral("Volver a los niveles de siempre, ajustados a la escala"));

  // The typed pointer is kept for connecting Intro, which the QTableWidget pointer of the class
  // does not offer.
  auto *grid = new TGridNiveles(this);
  grdNiveles = grid;
  grdNiveles->setObjectName(QStringLiteral("grdNiveles"));
  grdNiveles->setAccessibleName(QStringLiteral("Lista"));
  grdNiveles->setHorizontalHeaderLabels(
      {QStringLiteral("Nivel"), QStringLiteral("Abreviatura"), QStringLiteral("Desde")});
  grdNiveles->verticalHeader()->hide();
  grdNiveles->horizontalHeader()->setSectionResizeMode(ColNombre, QHeaderView::Stretch);
  grdNiveles->setColumnWidth(ColAbreviatura, 90);
  grdNiveles->setColumnWidth(ColDesde, 70);
  grdNiveles->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdNiveles->setSelectionBehavior(QAbstractItemView::SelectRows);
  grdNiveles->setSelectionMode(QAbstractItemView::SingleSelection);
  grdNiveles->setMinimumWidth(400);
  grdNiveles->setFixedHeight(200);

  lblNota = new QLabel(this);
  lblNota->setObjectName(QStringLiteral("lblNota"));
  lblNota->setWordWrap(true);

  const TPanelBotones panel = CreaPanelBotones();

  auto *alta = new QHBoxLayout;
  alta->addWidget(Rotulo(QStringLiteral("&Nombre"), ediNombre));
  alta->addWidget(ediNombre, 1);
  alta->addWidget(Rotulo(QStringLiteral("A&brev."), ediAbreviatura));
  alta->addWidget(ediAbreviatura);
  alta->addWidget(Rotulo(QStringLiteral("&Desde"), ediDesde));
  alta->addWidget(ediDesde);
  auto *capa = new QGridLayout;
  capa->addLayout(alta, 0, 0);
  capa->addWidget(btnAdicionar, 0, 1);
  auto *arriba = new QHBoxLayout;
  arriba->addWidget(btnEliminar);
  arriba->addWidget(btnModificar);
  arriba->addStretch();
  arriba->addWidget(btnRestablecer);
  capa->addLayout(arriba, 1, 0, 1, 2);
  capa->addWidget(grdNiveles, 2, 0, 1, 2);
  capa->addWidget(lblNota, 3, 0, 1, 2);
  auto *todo = new QVBoxLayout(this);
  todo->addLayout(capa);
  todo->addLayout(panel.capa);
  TamanoFijo();

  // As the dialog reads: the new level, the buttons over the list, the
  // list, the bottom row.
  setTabOrder(ediNombre, ediAbreviatura);
  setTabOrder(ediAbreviatura, ediDesde);
  setTabOrder(ediDesde, btnAdicionar);
  setTabOrder(btnAdicionar, btnEliminar);
  setTabOrder(btnEliminar, btnModificar);
  setTabOrder(btnModificar, btnRestablecer);
  setTabOrder(btnRestablecer, grdNiveles);
  setTabOrder(grdNiveles, panel.btnAceptar);
  setTabOrder(panel.btnAceptar, panel.btnSalir);

  Conecta(btnAdicionar, &QPushButton::clicked, this, &TfrmNivelesCualitativos::btnAdicionarClick);
  Conecta(btnEliminar, &QPushButton::clicked, this, &TfrmNivelesCualitativos::btnEliminarClick);
  Conecta(btnModificar, &QPushButton::clicked, this, &TfrmNivelesCualitativos::btnModificarClick);
  // Double click, Enter and the button share one handler, which works on the grid's current row.
  Conecta(grdNiveles, &QTableWidget::cellDoubleClicked, this,
          &TfrmNivelesCualitativos::btnModificarClick);
  Conecta(grid, &TGridNiveles::Intro, this, &TfrmNivelesCualitativos::btnModificarClick);
  Conecta(btnRestablecer, &QPushButton::clicked, this,
          &TfrmNivelesCualitativos::btnRestablecerClick);
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmNivelesCualitativos::btnAceptarClick);
}

// The scale is read before the rows, because both the default levels and the way grades are shown
// depend on it. Everything typed or pending from an earlier showing is dropped.
void TfrmNivelesCualitativos::FormShow() {
  FEscala = TEscala::Lee();
  ediDesde->FijaEscala(FEscala);
  RecuperaNiveles();
  ediNombre->clear();
  ediAbreviatura->clear();
  ediDesde->FijaNota(std::nullopt);
  ediNombre->setFocus();
}

void TfrmNivelesCualitativos::RecuperaNiveles() {
  Eliminados.clear();
  FFilas.clear();
  // Stored levels keep their code; the default ones below get 0, which marks rows without a record
  // in the database.
  for (const TNivelGuardado &n : DMNivel->GetTabla())
    FFilas.push_back({n.CodNivel, n.Nivel});
  // None kept: the levels every year's grade is printed with.
  if (FFilas.empty())
    for (const TNivelCualitativo &n : NivelesPorDefecto(FEscala))
      FFilas.push_back({0, n});
  // Filling in the default levels does not count as a change, so accepting at once stores nothing.
  FModificado = false;
  Muestra(FFilas.empty() ? -1 : 0);
}

std::vector<TNivelCualitativo> TfrmNivelesCualitativos::Niveles() const {
  std::vector<TNivelCualitativo> niveles;
  for (const TFila &f : FFilas)
    niveles.push_back(f.Nivel);
  return niveles;
}

// Lists of different length are unequal, and the comparison goes by position, so FFilas must
// already be sorted by grade, as Muestra leaves it.
bool TfrmNivelesCualitativos::PorDefecto() const {
  const std::vector<TNivelCualitativo> defecto = NivelesPorDefecto(FEscala);
  return std::equal(FFilas.begin(), FFilas.end(), defecto.begin(), defecto.end(),
                    [](const TFila &f, const TNivelCualitativo &n) { return Iguales(f.Nivel, n); });
}

void TfrmNivelesCualitativos::Muestra(int elegido) {
  const TFila *fila = elegido >= 0 ? &FFilas[std::size_t(elegido)] : nullptr;
  // The chosen row is copied before sorting, because the pointer keeps its place in the vector and
  // may show another level afterwards. From here on the pointer only tells whether a row was asked
  // for.
  const TFila marcada = fila ? *fila : TFila{};
  // The sort is stable, so levels with the same grade keep their relative order.
  std::stable_sort(FFilas.begin(), FFilas.end(),
                   [](const TFila &a, const TFila &b) { return a.Nivel.Desde < b.Nivel.Desde; });
  grdNiveles->clearContents();
  grdNiveles->setRowCount(int(FFilas.size()));
  int seleccion = -1;
  for (int r = 0; r < int(FFilas.size()); ++r) {
    const TNivelCualitativo &n = FFilas[std::size_t(r)].Nivel;
    grdNiveles->setItem(r, ColNombre, new QTableWidgetItem(n.Nombre));
    grdNiveles->setItem(r, ColAbreviatura, new QTableWidgetItem(n.Abreviatura));
    auto *desde = new QTableWidgetItem(FEscala.Muestra(n.Desde));
    desde->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdNiveles->setItem(r, ColDesde, desde);
    // The code alone does not identify a row, since all unsaved ones have 0, so the content is
    // compared too. With levels from 0, 5 and 7, one added from 6 enters at index 3 and is found
    // again at row 2. The first match is taken.
    if (fila && seleccion < 0 && FFilas[std::size_t(r)].Codigo == marcada.Codigo &&
        Iguales(n, marcada.Nivel))
      seleccion = r;
  }
  if (seleccion >= 0) {
    grdNiveles->setCurrentCell(seleccion, ColNombre);
    grdNiveles->scrollToItem(grdNiveles->item(seleccion, ColNombre));
  }
  lblNota->setText(FFilas.empty() ? stSinNiveles
                   : PorDefecto() ? stNivelesPorDefecto
                                  : stNivelesPropios);
}

// Pass the row being edited to leave it out of the comparison, or -1 for a new level, which is
// compared with all the rows.
std::vector<TNivelCualitativo> TfrmNivelesCualitativos::Otros(int excepto) const {
  std::vector<TNivelCualitativo> otros;
  for (int r = 0; r < int(FFilas.size()); ++r)
    if (r != excepto)
      otros.push_back(FFilas[std::size_t(r)].Nivel);
  return otros;
}

void TfrmNivelesCualitativos::btnAdicionarClick() {
  if (!TfrmEditaNivel::Valida(ediNombre, ediDesde, FEscala, Otros(-1)))
    return;
  FFilas.push_back({0, TfrmEditaNivel::Lee(ediNombre, ediAbreviatura, ediDesde)});
  FModificado = true;
  // The new level is last until Muestra sorts it into place, so its index is passed as it stands
  // before sorting.
  Muestra(int(FFilas.size()) - 1);
  ediNombre->clear();
  ediAbreviatura->clear();
  ediDesde->FijaNota(std::nullopt);
  ediNombre->setFocus();
}

void TfrmNivelesCualitativos::btnModificarClick() {
  // The row serves directly as an index of FFilas, and is -1 when the grid has no current cell.
  const int fila = grdNiveles->currentRow();
  if (fila < 0 || fila >= int(FFilas.size()))
    return;
  TfrmEditaNivel dlg(this);
  dlg.Nivel = FFilas[std::size_t(fila)].Nivel;
  dlg.Escala = FEscala;
  dlg.Otros = Otros(fila);
  if (EjecutaModal(&dlg) != QDialog::Accepted)
    return;
  // Only the level is replaced: the code stays, so a stored row is updated on saving and not
  // inserted again.
  FFilas[std::size_t(fila)].Nivel = dlg.Nivel;
  FModificado = true;
  Muestra(fila);
}

void TfrmNivelesCualitativos::btnEliminarClick() {
  const int fila = grdNiveles->currentRow();
  if (fila < 0 || fila >= int(FFilas.size()))
    return;
  // This refers into the vector, so the name and the code are used before the erase below.
  const TFila &f = FFilas[std::size_t(fila)];
  if (CuadroDlg(stBorrarNivel.arg(f.Nivel.Nombre), mtConfirmation, mbYes | mbNo, 0) != mrYes)
    return;
  // A row with code 0 was never stored, so removing it from the list is enough.
  if (f.Codigo > 0)
    Eliminados.append(f.Codigo);
  FFilas.erase(FFilas.begin() + fila);
  FModificado = true;
  // The selection goes to the level that took the deleted one's place, or to the new last one:
  // deleting row 4 of five gives min(4, 3) = 3. An emptied list selects nothing.
  Muestra(FFilas.empty() ? -1 : std::min(fila, int(FFilas.size()) - 1));
}

void TfrmNivelesCualitativos::btnRestablecerClick() {
  // The stored rows are replaced by new ones with code 0, so their codes join those deleted
  // earlier in this showing.
  for (const TFila &f : FFilas)
    if (f.Codigo > 0)
      Eliminados.append(f.Codigo);
  FFilas.clear();
  for (const TNivelCualitativo &n : NivelesPorDefecto(FEscala))
    FFilas.push_back({0, n});
  FModificado = true;
  Muestra(0);
}

void TfrmNivelesCualitativos::btnAceptarClick() {
  // Nothing changed writes nothing: a file made elsewhere gets no tables of
  // the program's for a look at the levels.
  if (FModificado)
    GuardaDatos();
  accept();
}

void TfrmNivelesCualitativos::GuardaDatos() {
  // The Spanish levels fitted to the scale are kept as none: they follow
  // the scale, where rows stored would stay as they were.
  const bool porDefecto = PorDefecto();
  // A copy is extended and Eliminados stays untouched until the commit, so a failed save can be
  // tried again with the same pending deletions.
  QVector<qint32> borrar = Eliminados;
  // To keep the default list as none, the stored rows still shown must go as well. No code is
  // added twice, since a deleted row has already left FFilas.
  for (const TFila &f : FFilas)
    if (porDefecto && f.Codigo > 0)
      borrar.append(f.Codigo);
  // The list is the default one and no record is left to remove, so the database already says so.
  if (porDefecto && borrar.isEmpty())
    return;
  // Made before the transaction, so that a failure undoes the list only.
  if (!porDefecto)
    DM->CreaTablasPropias();
  // All or nothing: a failure leaves the database and the grid as they were.
  TTransaccion transaccion(*DM);
  // New codes are gathered apart and reach the rows only after the commit; otherwise a failure
  // would leave rows with codes that do not exist.
  std::vector<qint32> codigos;
  if (!porDefecto)
    for (const TFila &f : FFilas) {
      if (f.Codigo == 0)
        codigos.push_back(DMNivel->Insert(f.Nivel));
      else
        DMNivel->Update(f.Codigo, f.Nivel);
    }
  for (const qint32 codigo : std::as_const(borrar))
    DMNivel->Delete(codigo);
  transaccion.Confirma();
  // Saved: the rows added now have their codes, and nothing is pending.
  std::size_t nuevo = 0;
  // The rows are walked in the order of the inserts, so each new one takes the next code: rows 4,
  // 0, 7, 0 with inserts giving 8 and 9 end as 4, 8, 7, 9. For the default list the records are
  // gone, so every code goes back to 0.
  for (TFila &f : FFilas) {
    if (porDefecto)
      f.Codigo = 0;
    else if (f.Codigo == 0)
      f.Codigo = codigos[nuevo++];
  }
  Eliminados.clear();
  FModificado = false;
}

#include "nivelescualitativos.moc"
