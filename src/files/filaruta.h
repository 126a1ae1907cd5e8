#pragma once

#include "widgets/dialogo.h"

#include <QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// A path the teacher types or picks: its label above, the box, and the
// small bold "..." button beside it that opens the chooser.
struct TFilaRuta {
  QLineEdit *Edicion;
  QPushButton *Examinar;
};

TFilaRuta CreaFilaRuta(QWidget *dialogo, QGridLayout *capa, int fila, const char *nombreEdicion,
                       const QString &etiqueta);

// A dialog about one path: its row on top, what the dialog adds below it
// in Campos (from row 2), and "&Aceptar" and "Cancelar" at the bottom. The
// "..." button runs btnExaminarClick and "&Aceptar" btnAceptarClick.
class TDialogoRuta : public TDialogo {
  Q_OBJECT

public:
  virtual void btnExaminarClick() = 0;
  virtual void btnAceptarClick() = 0;

protected:
  TDialogoRuta(QWidget *padre, const char *nombre, const QString &titulo, const char *nombreEdicion,
               const QString &etiqueta);

  QGridLayout *Campos;
  TFilaRuta Fila;
};

// "..." beside the path of a database file to be made: the save chooser,
// titled `titulo`, from what the box holds; the name picked goes into the
// box, with ".db3" unless it already ends with it.
void EligeBDNueva(QWidget *dialogo, QLineEdit *edicion, const QString &titulo);

// What is wrong with `ruta` as the path of a database file to be made: no
// name, a file (or link) already there, a folder that does not exist, a
// name the program must never write (the open database's side files...).
// Empty when nothing is.
QString FalloBDNueva(const QString &ruta);
