#pragma once

#include "data/escala.h"

#include <QAbstractSpinBox>

#include <optional>

// The grade field of every form: a spin edit over the grade scale that
// takes a decimal point or a comma alike, may be left empty (not graded),
// and keeps a loaded grade exactly (7.9 on a whole-number scale, or one
// outside a scale changed since) until the teacher edits it. It shows what
// it holds and checks nothing: the form compares Nota() with the scale.
// Where a student's cell is graded it also takes "NP" and "EX" ("*" for
// exento, any letter case); the arrows then step nothing while it shows
// one: the teacher deletes the mark or types a grade over it.
class TEdicionNota : public QAbstractSpinBox {
  Q_OBJECT

public:
  explicit TEdicionNota(QWidget *padre = nullptr);

  void FijaEscala(const TEscala &escala);
  const TEscala &Escala() const { return FEscala; }
  // Whether "NP", "EX" and "*" are taken; off unless a form says so (a
  // task's assigned grade and the scale's bounds are numbers only).
  void AdmiteMarcas(bool admite) { FMarcas = admite; }
  // A grade loaded from the file (or a default): shown as the scale shows
  // it, given back exactly until edited.
  void FijaNota(std::optional<double> nota) { FijaCalificacion({nota, TMarca::Ninguna}); }
  // A student's cell loaded from the file: its grade, as FijaNota, or its
  // mark, shown as "NP" or "EX".
  void FijaCalificacion(const TCalificacion &calificacion);
  // The grade to store: the loaded one while untouched, else what is
  // typed, rounded to the scale's precision. Nothing when not graded or
  // when the field holds a mark.
  std::optional<double> Nota() const;
  // The cell to store: the grade of Nota(), or the mark loaded or typed.
  TCalificacion Calificacion() const;
  // The text is a number, empty, or a mark the field takes.
  bool Legible() const;
  bool Modificada() const { return FModificada; }

  QValidator::State validate(QString &texto, int &pos) const override;
  void stepBy(int pasos) override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  // The teacher typed or stepped (not emitted by FijaNota).
  void NotaEditada();

protected:
  StepEnabled stepEnabled() const override;

private:
  void Muestra(const TCalificacion &calificacion);
  void Editada();
  // The mark typed; nothing when the field takes none or holds a number.
  std::optional<TMarca> MarcaEscrita() const;

  TEscala FEscala;
  TCalificacion FGuardada;
  bool FModificada = false;
  bool FMarcas = false;
};
