#pragma once

#include "widgets/dialogo.h"

#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The kinds of activity ("Exámenes", "Trabajos") and the weight, a
// percentage, each has in a subject's weighted figure: those for every
// subject, or a subject's own, which it then uses instead. Chosen in
// cmbAmbito: "Todas las asignaturas" first, then every subject of the
// active courses. As in the editors of ordered lists, the grid is a working
// copy: adding, changing, deleting and moving change only the grid, and
// "&Aceptar" writes the list in one transaction, in the order shown.
class TfrmTiposActividad : public TDialogo {
  Q_OBJECT

public:
  explicit TfrmTiposActividad(QWidget *padre = nullptr);

  // The list edited: a subject's, or 0 for every subject. May be set before
  // showing.
  qint32 CodAsignatura = 0;
  qint16 FilaLibre = 0;       // rows of the list
  QVector<qint32> Eliminados; // codes deleted in this showing

  void FormShow() override;
  void RecuperaTipos(qint32 CodAsignatura);
  bool NombreExistente(const QString &Nombre, int excepto = -1) const;
  void btnAdicionarClick();
  void btnModificarClick();
  void btnEliminarClick();
  void btnSubirClick();
  void btnBajarClick();
  void btnAceptarClick();
  void cmbAmbitoChange();
  void GuardaDatos();
  // The weights of the list, added.
  double TotalPesos() const;

private:
  void EscribeFila(int fila, const QString &nombre, double peso, qint32 codigo);
  QString Nombre(int fila) const;
  double Peso(int fila) const;
  qint32 Codigo(int fila) const;
  void Mueve(int desplazamiento);
  void MuestraTotal();

  QComboBox *cmbAmbito;
  QLineEdit *ediNombre;
  QLineEdit *ediPeso;
  QTableWidget *grdTipos;
  QLabel *lblTotal;
  // Changed since loaded: a change of list asks first.
  bool FModificado = false;
};
