#pragma once

#include <QTableView>

class QSqlQueryModel;

// The read-only list of a chooser: whole rows selected, and its own
// type-ahead left to the dialog that owns it (which keeps the text typed
// so far and searches the list itself).
class TTablaSeleccion : public QTableView {
  Q_OBJECT

public:
  explicit TTablaSeleccion(QWidget *padre = nullptr);

  // Shows `modelo`, its column `visible` under the title `titulo`; the other
  // columns stay hidden.
  void Muestra(QSqlQueryModel *modelo, int visible, const QString &titulo);
  // Column `columna` of the current row as a code; 0 when no row is current.
  qint32 CodigoActual(int columna) const;
  // Makes `fila` the current, selected row (nothing when out of range).
  void VeAFila(int fila);

  // The type-ahead search over column `columna`: a blank, digit or letter
  // grows `cadena` and moves to the first row that begins with it (the
  // selection stays when none does); any other character empties it.
  void Busca(QString &cadena, QChar caracter, int columna);

  void keyboardSearch(const QString &) override {}

signals:
  // A key that types a character (its text), and any key released.
  void CaracterPulsado(QChar caracter);
  void TeclaSoltada(int tecla);

protected:
  void keyPressEvent(QKeyEvent *evento) override;
  void keyReleaseEvent(QKeyEvent *evento) override;
};

// What the type-ahead search takes: a blank, a digit or an unaccented letter.
bool EsCaracterBusqueda(QChar c);
// Page Up, Page Down, End, Home and the arrows: moving starts a new search.
bool EsTeclaDesplazamiento(int tecla);
// First row, in list order, whose column `columna` begins with `prefijo`
// whatever the case; -1 when none does.
int LocalizaPrefijo(const QSqlQueryModel *modelo, int columna, const QString &prefijo);
