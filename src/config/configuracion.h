#pragma once

#include "widgets/dialogo.h"

#include <QString>
#include <optional>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The settings of the open database: the grade scale, the identification
// lines of the main window, how grades are recorded, the periods and the
// order of names.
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
  // One grade bound: its box and, while the teacher has not edited the box,
  // the value loaded in tenths (a box with no decimals shows 7.5 as 8).
  struct TLimite {
    QDoubleSpinBox *Edicion = nullptr;
    std::optional<qint32> Guardado;
    qint32 Decimas() const;
    double Valor() const { return Decimas() / 10.0; }
    void Carga(qint32 decimas);
    void Muestra();
  };
  QDoubleSpinBox *CreaEdicionNota(const char *nombre);
  // The teacher edited a bound: from now on its box says what is stored.
  void ediNotaMaximaChange() { FMaxima.Guardado.reset(); }
  void ediNotaMinimaChange() { FMinima.Guardado.reset(); }
  void ediNotaAprobacionChange() { FAprobacion.Guardado.reset(); }

  QCheckBox *chkDecimales;
  QDoubleSpinBox *ediNotaMaxima;
  QDoubleSpinBox *ediNotaMinima;
  QDoubleSpinBox *ediNotaAprobacion;
  QRadioButton *radPromediar;
  QRadioButton *radSumar;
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
};
