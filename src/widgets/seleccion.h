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
  // Chooses the current row and closes with OK; with no row, as SinFila
  // says.
  void btnAceptarClick();

  QString CadenaBuscada() const;
  TListaSeleccion *Lista() const { return FLista; }

protected:
  TfrmSeleccion(const char *nombreLista, const QString &titulo, QWidget *padre);

  virtual TSentencia Sentencia() = 0;
  virtual void FijaCodigo(qint32 codigo) = 0;
  // The message of a chooser that closes on an empty list.
  virtual void AvisaListaVacia() {}

  // What Aceptar does with no row to choose.
  enum class TSinFila {
    // AvisaListaVacia, then close as cancelled, so that the command goes
    // back to the chooser before (the course and student choosers).
    Cierra,
    // "Seleccione un registro válido, por favor." and the chooser stays
    // open (the task and observation choosers).
    SigueAbierta,
  };
  TSinFila SinFila = TSinFila::Cierra;

  // Reads the list again, from Sentencia().
  void Recarga();
  QVBoxLayout *Capa() const { return FCapa; }

  QList<TListaSeleccion::TColumna> Columnas{{QStringLiteral("Nombre"), QStringLiteral("Nombre")}};
  QString CampoCodigo;

private:
  void AjustaAncho();

  QVBoxLayout *FCapa;
  TModeloSeleccion *FModelo;
  TListaSeleccion *FLista;
};
