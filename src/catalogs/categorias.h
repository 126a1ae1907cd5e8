/*
 * Declares the list editor for categories, which needs no value set before it is shown.
 */
#pragma once

#include "catalogs/listaordenada.h"

// The categories of the history observations.
class TfrmCategorias : public TfrmListaOrdenada {
  Q_OBJECT

public:
  explicit TfrmCategorias(QWidget *padre = nullptr);
  void RecuperaCategorias();

protected:
  // The base FormShow calls this, so each showing refills the grid.
  void Recuperar() override { RecuperaCategorias(); }
  bool EnUso(qint32 codigo) override;
  void Inserta(const QString &nombre, qint16 orden) override;
  void Actualiza(qint32 codigo, const QString &nombre, qint16 orden) override;
  void Elimina(qint32 codigo) override;
};
