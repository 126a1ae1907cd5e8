#pragma once

#include "data/escala.h"

#include <QAbstractSpinBox>

#include <optional>

// The grade field of every form: a spin edit over the grade scale that
// takes a decimal point or a comma alike, may be left empty (not graded),
// and keeps a loaded grade exactly (7.9 on a whole-number scale, or one
// outside a scale changed since) until the teacher edits it. It shows what
// it holds and checks nothing: the form compares Nota() with the scale.
class TEdicionNota : public QAbstractSpinBox {
  Q_OBJECT

public:
  explicit TEdicionNota(QWidget *padre = nullptr);

  void FijaEscala(const TEscala &escala);
  const TEscala &Escala() const { return FEscala; }
  // A grade loaded from the file (or a default): shown as the scale shows
  // it, given back exactly until edited.
  void FijaNota(std::optional<double> nota);
  // The grade to store: the loaded one while untouched, else what is
  // typed, rounded to the scale's precision. Nothing when not graded.
  std::optional<double> Nota() const;
  // The text is a number or empty.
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
  void Muestra(std::optional<double> nota);
  void Editada();

  TEscala FEscala;
  std::optional<double> FGuardada;
  bool FModificada = false;
};
