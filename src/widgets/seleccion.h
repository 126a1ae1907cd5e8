#pragma once

#include "data/datamodule.h"
#include "widgets/dialogo.h"
#include "widgets/listaseleccion.h"

class QVBoxLayout;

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
  // Chooses the current row and closes with OK; with no row, ListaVacia.
  void btnAceptarClick();

  QString CadenaBuscada() const;
  TListaSeleccion *Lista() const { return FLista; }

protected:
  TfrmSeleccion(const char *nombreLista, const QString &titulo, QWidget *padre);

  virtual TSentencia Sentencia() = 0;
  virtual void FijaCodigo(qint32 codigo) = 0;
  // Aceptar with no row to choose: by default the course and student
  // choosers' way, the message and then closing as cancelled.
  virtual void ListaVacia();
  virtual void AvisaListaVacia() {}

  // Reads the list again, from Sentencia().
  void Recarga();
  QVBoxLayout *Capa() const { return FCapa; }

  QList<TListaSeleccion::TColumna> Columnas{{QStringLiteral("Nombre"), QStringLiteral("Nombre")}};
  QString CampoCodigo;

private:
  QVBoxLayout *FCapa;
  TModeloSeleccion *FModelo;
  TListaSeleccion *FLista;
};
