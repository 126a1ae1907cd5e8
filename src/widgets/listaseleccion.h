#pragma once

#include <QSqlQueryModel>
#include <QStringList>
#include <QTableView>

// The rows of a chooser, with each row's search key (ClaveBusqueda of the
// searched column) kept beside it, so that typing compares keys only.
class TModeloSeleccion : public QSqlQueryModel {
  Q_OBJECT

public:
  static constexpr int RolBusqueda = Qt::UserRole + 1;

  explicit TModeloSeleccion(QObject *padre = nullptr) : QSqlQueryModel(padre) {}
  QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;

protected:
  void queryChange() override { FClaves.clear(); }

private:
  mutable QStringList FClaves; // per row, filled on the first search
  mutable int FColumnaClaves = -1;
};

// The read-only list of a chooser: whole rows selected, the selection kept
// visible without focus, and the type-ahead search: a blank, a digit or a
// letter (accented letters and "ñ" too) grows the text typed so far and
// moves to the first row, in list order, whose column `ColumnaBusqueda`
// begins with it, whatever the capitals and accents; any other character
// empties it, and so does a key that moves the selection.
class TListaSeleccion : public QTableView {
  Q_OBJECT

public:
  explicit TListaSeleccion(QWidget *padre = nullptr);

  // A column shown: the result column's name, its title, and its least
  // width (0: none). Every column is as wide as its contents and title need;
  // the last one also takes the rest of the list's width.
  struct TColumna {
    QString Campo;
    QString Titulo;
    int Ancho = 0;
  };
  // Shows the model with only these columns, in this order; the type-ahead
  // searches the first one.
  void Muestra(TModeloSeleccion *modelo, const QList<TColumna> &columnas);
  // The width the list needs to show every column whole, as of the last
  // Muestra.
  int AnchoNecesario() const { return FAnchoNecesario; }
  // Column `campo` of the current row as a code; 0 when there is no row.
  qint32 CodigoActual(const QString &campo) const;
  // Makes `fila` the current, selected row (nothing when out of range).
  void VeAFila(int fila);

  QString CadenaBuscada() const { return FCadena; }
  void VaciaBusqueda() { FCadena.clear(); }
  // A character typed in the list (the NUL character is ignored).
  void Teclea(QChar caracter);

  void keyboardSearch(const QString &) override {}

signals:
  // A double click anywhere in the list, on a row or not.
  void DobleClic();

protected:
  void keyPressEvent(QKeyEvent *evento) override;
  void keyReleaseEvent(QKeyEvent *evento) override;
  void mouseDoubleClickEvent(QMouseEvent *evento) override;

private:
  QString FCadena;
  int FColumna = 0;
  int FAnchoNecesario = 0;
};
