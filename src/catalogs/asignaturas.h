/*
 * Declares the list editor bound to one course, whose code the reload and the inserts both read
 * from CodCurso.
 */
#pragma once

#include "catalogs/listaordenada.h"

// The subjects of one course.
class TfrmAsignaturas : public TfrmListaOrdenada {
  Q_OBJECT

public:
  explicit TfrmAsignaturas(QWidget *padre = nullptr);
  void RecuperaAsignaturas(qint32 CodCurso);

  qint32 CodCurso = 0; // set by the caller before showing

protected:
  void FormShow() override;
  // Run by the base FormShow, so each showing reloads the current course.
  void Recuperar() override { RecuperaAsignaturas(CodCurso); }
  bool EnUso(qint32 codigo) override;
  void Inserta(const QString &nombre, qint16 orden) override;
  void Actualiza(qint32 codigo, const QString &nombre, qint16 orden) override;
  void Elimina(qint32 codigo) override;
};
