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
