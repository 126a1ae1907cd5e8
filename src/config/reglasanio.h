#pragma once

#include "data/calculo.h"
#include "data/claves.h"
#include "widgets/dialogo.h"

#include <QVector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TEdicionNota;

// The school's rules for the year's final grade: how the periods make it,
// what a recuperación does, the thresholds that keep it below the pass,
// how period figures and the year's grade are rounded, and whether the
// qualitative word is printed. A line below shows what the rules chosen
// make of a few periods, as the one calculation computes it.
class TfrmReglasAnio : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmReglasAnio(QWidget *padre = nullptr);

  void FormShow() override;
  void RecuperaDatos();
  bool DatosValidos();
  void GuardaEnBD();
  void btnAceptarClick();
  // Shows the weights only for the weighted mean.
  void radCombinacionChange();
  // The fraction only for rounding "desde la fracción".
  void cmbRedondeoChange();
  void MuestraEjemplo();

  // The rules as the controls set them (unreadable weights weigh 1).
  TReglasAnio ReglasElegidas() const;

private:
  struct TRedondeo {
    QComboBox *Modo = nullptr;
    QSpinBox *Fraccion = nullptr; // tenths
    QCheckBox *SoloAprobados = nullptr;
    TReglaRedondeo Regla() const;
  };
  TRedondeo CreaRedondeo(const char *modo, const char *fraccion, const char *soloAprobados);
  QWidget *GrupoRedondeo(const char *nombre, const QString &caption, const TRedondeo &r);
  void CargaRedondeo(const TRedondeo &r, const TReglaRedondeo &regla);
  void GuardaRedondeo(const TRedondeo &r, TClave modo, TClave fraccion, TClave soloAprobados);
  // The weight typed for a period: empty is 1; nothing when unreadable.
  std::optional<double> Peso(int periodo) const;

  QRadioButton *radMedia;
  QRadioButton *radPonderada;
  QRadioButton *radContinua;
  QRadioButton *radUltimo;
  QWidget *pnlPesos;
  QVector<QLineEdit *> ediPesos; // one per period, as many as a year may have
  QVector<QLabel *> lblPesos;
  QRadioButton *radRecuperacionMayor;
  QRadioButton *radRecuperacionReemplaza;
  QRadioButton *radRecuperacionSiReprobo;
  QCheckBox *chkRecuperacionTope;
  TEdicionNota *ediMinimoPeriodo;
  QSpinBox *ediReprobados;
  QLabel *lblSuma;
  TRedondeo FRedondeoPeriodo;
  TRedondeo FRedondeoAnio;
  QCheckBox *chkCualitativa;
  QLabel *lblEjemplo;

  // Read at every showing: the figures' rules, and the rules stored (the
  // periods and the qualitative levels come from there).
  TReglasCifra FReglas;
  TReglasAnio FLeidas;
  // Loading: the example is made once, when every control holds its value.
  bool FCargando = false;
};
