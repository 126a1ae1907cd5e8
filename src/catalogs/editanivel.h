#pragma once

#include "data/calculo.h"
#include "widgets/dialogo.h"

#include <vector>

class QLineEdit;
class TEdicionNota;

// Changes one level of the qualitative scale: its name, its abbreviation
// and the grade it starts from.
class TfrmEditaNivel : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmEditaNivel(QWidget *padre = nullptr);

  TNivelCualitativo Nivel;
  TEscala Escala;
  // The other levels of the list, whose name and grade this one may not take.
  std::vector<TNivelCualitativo> Otros;

  void FormShow() override;
  bool DatosValidos();
  void btnAceptarClick();

  // The checks of a level typed in these fields among `otros`, in order;
  // the first that fails is said and takes the focus. The level editor
  // checks the one it adds the same way.
  static bool Valida(QLineEdit *nombre, TEdicionNota *desde, const TEscala &escala,
                     const std::vector<TNivelCualitativo> &otros);
  // The fields' level, once valid.
  static TNivelCualitativo Lee(QLineEdit *nombre, QLineEdit *abreviatura, TEdicionNota *desde);
  // The limits of what is typed in the texts.
  static void Prepara(QLineEdit *nombre, QLineEdit *abreviatura);

private:
  QLineEdit *ediNombre;
  QLineEdit *ediAbreviatura;
  TEdicionNota *ediDesde;
};
