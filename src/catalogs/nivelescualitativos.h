#pragma once

#include "data/calculo.h"
#include "widgets/dialogo.h"

#include <QVector>

#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;
class TEdicionNota;

// The qualitative scale: the word a year's grade is printed with
// ("Notable (7)"), each level from its grade up to the next level's. The
// list is kept in the order of those grades. As in the editors of ordered
// lists, the grid is a working copy: adding, changing, deleting and
// "Restablecer" change only the grid, and "&Aceptar" writes the list in
// one transaction. A list that is the Spanish levels fitted to the scale
// is stored as none, so that it keeps fitting the scale when that changes.
class TfrmNivelesCualitativos : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmNivelesCualitativos(QWidget *padre = nullptr);

  QVector<qint32> Eliminados; // stored codes deleted in this showing

  void FormShow() override;
  void RecuperaNiveles();
  void btnAdicionarClick();
  void btnModificarClick();
  void btnEliminarClick();
  void btnRestablecerClick();
  void btnAceptarClick();
  void GuardaDatos();

  // The list shown, in order.
  std::vector<TNivelCualitativo> Niveles() const;

private:
  struct TFila {
    qint32 Codigo = 0; // 0: not stored yet
    TNivelCualitativo Nivel;
  };
  // Puts the rows in the order of their grades and shows them, the row of
  // `elegido` (an index before sorting; -1 none) selected.
  void Muestra(int elegido);
  std::vector<TNivelCualitativo> Otros(int excepto) const;
  bool PorDefecto() const;

  QLineEdit *ediNombre;
  QLineEdit *ediAbreviatura;
  TEdicionNota *ediDesde;
  QTableWidget *grdNiveles;
  QLabel *lblNota;

  TEscala FEscala;
  std::vector<TFila> FFilas;
  bool FModificado = false;
};
