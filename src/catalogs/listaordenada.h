#pragma once

#include "data/datamodule.h"
#include "widgets/dialogo.h"

#include <QVector>

class QLineEdit;
class QPushButton;
class QTableWidget;

// An editor of an ordered list of names (courses, subjects, categories).
// The grid is a working copy: adding, renaming, deleting and moving change
// only the grid; "&Aceptar" writes the whole list in one transaction, in
// the order shown, and "Cancelar" writes nothing.
class TfrmListaOrdenada : public TDialogo {
  Q_OBJECT

public:
  qint16 FilaLibre = 0;       // rows of the list, and the next free row
  QVector<qint32> Eliminados; // codes deleted in this showing

  QTableWidget *Grid() const { return FGrid; }

  bool NombreExistente(const QString &Nombre) const;
  void btnAdicionarClick();
  void btnModificarClick();
  void btnEliminarClick();
  void btnSubirClick();
  void btnBajarClick();
  void btnAceptarClick();
  bool DatosValidos() const { return true; }
  void GuardaDatos();

protected:
  struct TTextos {
    QString SinNombre;
    QString Existente;
    QString EnUso;
    QString Confirmacion; // followed by the name and "?"
  };

  TfrmListaOrdenada(const char *nombreGrid, const TTextos &textos, bool renombra, int alto,
                    QWidget *padre);

  // Fills the grid from the module's list.
  void Recupera(const TLista &lista);

  // What each list does with its module.
  virtual void Recuperar() = 0;
  virtual bool EnUso(qint32 codigo) = 0;
  virtual void Inserta(const QString &nombre, qint16 orden) = 0;
  virtual void Actualiza(qint32 codigo, const QString &nombre, qint16 orden) = 0;
  virtual void Elimina(qint32 codigo) = 0;

  void FormShow() override;

  QLineEdit *ediNombre;

private:
  void EscribeFila(int fila, const QString &nombre, const QString &codigo);
  void Mueve(int desplazamiento);

  TTextos FTextos;
  bool FRenombra;
  QTableWidget *FGrid;
};
