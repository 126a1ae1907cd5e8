#include "files/filaruta.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFilaRuta CreaFilaRuta(QWidget *dialogo, QGridLayout *capa, int fila, const char *nombreEdicion,
                       const QString &etiqueta) {
  auto *edicion = new QLineEdit(dialogo);
  edicion->setObjectName(QString::fromLatin1(nombreEdicion));
  edicion->setMinimumWidth(420);
  auto *rotulo = new QLabel(etiqueta, dialogo);
  rotulo->setBuddy(edicion);
  auto *examinar = new QPushButton(QStringLiteral("..."), dialogo);
  examinar->setObjectName(QStringLiteral("btnExaminar"));
  examinar->setAutoDefault(false);
  QFont negrita = examinar->font();
  negrita.setBold(true);
  examinar->setFont(negrita);
  examinar->setFixedWidth(32);
  capa->addWidget(rotulo, fila, 0, 1, 2);
  capa->addWidget(edicion, fila + 1, 0);
  capa->addWidget(examinar, fila + 1, 1);
  return {edicion, examinar};
}
