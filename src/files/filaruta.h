#pragma once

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

// "..." beside the path of a database file to be made: the save chooser,
// titled `titulo`, from what the box holds; the name picked goes into the
// box, with ".db3" when the chooser gave no extension.
void EligeBDNueva(QWidget *dialogo, QLineEdit *edicion, const QString &titulo);

// What is wrong with `ruta` as the path of a database file to be made: no
// name, a file (or link) already there, a folder that does not exist.
// Empty when nothing is.
QString FalloBDNueva(const QString &ruta);
