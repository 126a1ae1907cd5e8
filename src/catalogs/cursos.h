/*
 * Declares the list editor for courses, which needs no value set before it is shown.
 */
#pragma once

#include "catalogs/listaordenada.h"

// The list of courses.
class TfrmCursos : public TfrmListaOrdenada {
  Q_OBJECT

public:
  explicit TfrmCursos(QWidget *padre = nullptr);
  void RecuperaCursos();

protected:
  // The base FormShow calls this, so each showing refills the grid.
  void Recuperar() override { RecuperaCursos(); }
  bool EnUso(qint32 codigo) override;
  void Inserta(const QString &nombre, qint16 orden) override;
  void Actualiza(qint32 codigo, const QString &nombre, qint16 orden) override;
  void Elimina(qint32 codigo) override;
};
