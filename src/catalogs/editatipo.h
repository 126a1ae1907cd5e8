#pragma once

#include "data/calculo.h"
#include "widgets/dialogo.h"

#include <QStringList>

#include <optional>

class QLineEdit;

// A kind's weight as the teacher writes it, with a decimal point or a
// comma: a percentage above 0 and up to 100; nothing for anything else.
std::optional<double> LeePeso(const QString &texto);
// An edit that takes a weight: digits and one decimal point or comma.
void PreparaEdicionPeso(QLineEdit *edicion);

// Changes the name and the weight of one kind of activity.
class TfrmEditaTipo : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmEditaTipo(QWidget *padre = nullptr);

  QString Nombre;
  double Peso = 0;
  // The names of the other kinds of the list, which this one may not take.
  QStringList Otros;

  void FormShow() override;
  bool DatosValidos();
  void btnAceptarClick();

private:
  QLineEdit *ediNombre;
  QLineEdit *ediPeso;
};
