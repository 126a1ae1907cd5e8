#pragma once

#include "data/datamodule.h"
#include "widgets/dialogo.h"

class TListaSeleccion;
class TModeloSeleccion;

// The base of the choosers: a read-only list of rows read anew at every
// showing, searched by typing, and Aceptar (also Enter or a double click)
// to choose the current row. Each chooser gives its statement, the column
// shown with its title, the column of the code, and what to say when the
// list is empty.
class TfrmSeleccion : public TDialogo {
  Q_OBJECT

public:
  // Reads the list, makes its first row current and empties the search.
  void FormShow() override;
  // Chooses the current row: closes with OK, or, when the list is empty,
  // tells the user and closes as cancelled.
  void btnAceptarClick();

  QString CadenaBuscada() const;
  TListaSeleccion *Lista() const { return FLista; }

protected:
  TfrmSeleccion(const char *nombreLista, const QString &titulo, QWidget *padre);

  virtual TSentencia Sentencia() = 0;
  virtual void FijaCodigo(qint32 codigo) = 0;
  virtual void AvisaListaVacia() = 0;

  int ColumnaVisible = 0;
  int ColumnaCodigo = 1;
  QString TituloColumna = QStringLiteral("Nombre");

private:
  TModeloSeleccion *FModelo;
  TListaSeleccion *FLista;
};
