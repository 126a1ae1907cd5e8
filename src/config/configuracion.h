#pragma once

#include "widgets/dialogo.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TEdicionNota;

// The settings of the open database: the grade scale, how a subject's
// figure is made (sum, average or weighted by kinds of activity) and how an
// "NP" counts, the identification lines of the main window, how grades are
// recorded, the periods and the order of names.
class TfrmConfiguracion : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmConfiguracion(QWidget *padre = nullptr);

  void FormShow() override;
  void RecuperaDatos();
  bool DatosValidos();
  void GuardaEnBD();
  void btnAceptarClick();
  void chkDecimalesChange();
  void ediCantPeriodosChange();

private:
  // One grade bound: its box, which keeps the value loaded until the
  // teacher edits it, and what it stores (tenths).
  struct TLimite {
    TEdicionNota *Edicion = nullptr;
    qint32 Decimas() const;
    double Valor() const { return Decimas() / 10.0; }
    void Carga(qint32 decimas);
  };
  TEdicionNota *CreaEdicionNota(const char *nombre);
  // Gives the bound boxes the decimals of the box; without decimals, rounds
  // the bounds as whole grades and, when `avisar`, says which changed.
  void AjustaDecimales(bool avisar);
  // The questions asked before saving; false when the teacher says no.
  bool ConfirmaFueraDeEscala();
  bool ConfirmaSinDecimales();
  bool ConfirmaPonderacion();

  QCheckBox *chkDecimales;
  TEdicionNota *ediNotaMaxima;
  TEdicionNota *ediNotaMinima;
  TEdicionNota *ediNotaAprobacion;
  QRadioButton *radPromediar;
  QRadioButton *radSumar;
  QRadioButton *radPonderar;
  QCheckBox *chkNPMinima;
  QLineEdit *ediLinea1;
  QLineEdit *ediLinea2;
  QLineEdit *ediLinea3;
  QRadioButton *radSoloNota;
  QRadioButton *radNotaObs;
  QSpinBox *ediCantPeriodos;
  QSpinBox *ediGestion;
  QSpinBox *ediPeriodo;
  QCheckBox *chkUnirApellidos;

  TLimite FMaxima;
  TLimite FMinima;
  TLimite FAprobacion;
  // The stored grades with a fraction are rounded with the settings.
  bool FRedondeaNotas = false;
};
