/*
 * Lays out the about box: the picture and a column of text lines side by side, above a bar with
 * one button. All of it is built in the constructor, and the text lines share one helper that
 * gives them their font and object name. The version shown comes from the program's global
 * constants.
 */
#include "shell/acercade.h"

#include "base/utilesex.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The size is in pixels, not points, so the text keeps its proportion to the picture, also
// measured in pixels, whatever the screen's font resolution.
QLabel *Linea(QWidget *padre, const char *nombre, const QString &texto, int pixeles,
              bool negrita = false) {
  auto *etiqueta = new QLabel(texto, padre);
  etiqueta->setObjectName(QString::fromLatin1(nombre));
  QFont fuente(QStringLiteral("Arial"));
  fuente.setPixelSize(pixeles);
  fuente.setBold(negrita);
  etiqueta->setFont(fuente);
  return etiqueta;
}

} // namespace

TfrmAcercaDe::TfrmAcercaDe(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(QStringLiteral("Acerca de"));
  auto *Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  // The picture is fitted inside 96 by 96 without distortion: one of 200 by 100 would come out 96
  // by 48.
  Image1->setPixmap(QPixmap(QStringLiteral(":/resources/tizaro.png"))
                        .scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  auto *textos = new QVBoxLayout;
  textos->addWidget(Linea(this, "Label4", QStringLiteral("Tizaro"), 27, true));
  textos->addWidget(Linea(this, "Label5", QStringLiteral("Vendaluz"), 19));
  textos->addSpacing(8);
  textos->addWidget(Linea(this, "Label1", QStringLiteral("© 2026 Los autores de Tizaro"), 13));
  textos->addWidget(Linea(this, "Label2",
                          QStringLiteral("Versión %1.%2").arg(G_VERSION_MAYOR).arg(G_VERSION_MENOR),
                          13));
  textos->addWidget(
      Linea(this, "Label3", QStringLiteral("Libreta de calificaciones para docentes"), 13));
  auto *arriba = new QHBoxLayout;
  arriba->addWidget(Image1, 0, Qt::AlignTop);
  arriba->addSpacing(12);
  arriba->addLayout(textos);

  auto *Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto *barra = new QHBoxLayout(Panel1);
  barra->setContentsMargins(0, 8, 0, 0);
  // The stretch before the button pushes it to the right edge.
  barra->addStretch();
  QPushButton *btnAceptar = CreaBoton("btnAceptar", QStringLiteral("&Aceptar"),
                                      QStringLiteral("Guardar cambios y salir"));
  // As the default button it also answers the Enter key.
  btnAceptar->setDefault(true);
  barra->addWidget(btnAceptar);
  connect(btnAceptar, &QPushButton::clicked, this, &QDialog::accept);

  auto *capa = new QVBoxLayout(this);
  capa->addLayout(arriba);
  capa->addWidget(Panel1);
  TamanoFijo();
  SoloCierre();
}
