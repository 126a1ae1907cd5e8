/*
 * Builds the path row shared by the file dialogs and the dialog frame around it, and holds the
 * picking and checking of a path for a new database. TDialogoRuta places the row first and routes
 * its two buttons to the handlers of the derived dialog. EligeBDNueva and FalloBDNueva work on a
 * plain box or path, so they do not depend on that class.
 */
#include "files/filaruta.h"

#include "base/recursos.h"
#include "data/destino.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFilaRuta CreaFilaRuta(QWidget *dialogo, QGridLayout *capa, int fila, const char *nombreEdicion,
                       const QString &etiqueta) {
  auto *edicion = new QLineEdit(dialogo);
  edicion->setObjectName(QString::fromLatin1(nombreEdicion));
  edicion->setMinimumWidth(420);
  auto *rotulo = new QLabel(etiqueta, dialogo);
  rotulo->setBuddy(edicion);
  auto *examinar = new QPushButton(QStringLiteral("..."), dialogo);
  examinar->setObjectName(QStringLiteral("btnExaminar"));
  // Push buttons in a QDialog are auto-default, so without this Enter in the path box could open
  // the chooser instead of accepting.
  examinar->setAutoDefault(false);
  QFont negrita = examinar->font();
  negrita.setBold(true);
  examinar->setFont(negrita);
  examinar->setFixedWidth(32);
  // The row takes two grid rows, so with fila 0 the next free one is 2.
  capa->addWidget(rotulo, fila, 0, 1, 2);
  capa->addWidget(edicion, fila + 1, 0);
  capa->addWidget(examinar, fila + 1, 1);
  return {edicion, examinar};
}

TDialogoRuta::TDialogoRuta(QWidget *padre, const char *nombre, const QString &titulo,
                           const char *nombreEdicion, const QString &etiqueta)
    : TDialogo(padre), Campos(new QGridLayout) {
  setObjectName(QString::fromLatin1(nombre));
  setWindowTitle(titulo);
  Fila = CreaFilaRuta(this, Campos, 0, nombreEdicion, etiqueta);
  const TPanelBotones panel = CreaPanelBotones();
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(Campos);
  capa->addLayout(panel.capa);
  // The handlers are pure virtual here. Connecting them is fine because the call is resolved at
  // the click, when the derived dialog is complete.
  Conecta(Fila.Examinar, &QPushButton::clicked, this, &TDialogoRuta::btnExaminarClick);
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TDialogoRuta::btnAceptarClick);
}

void EligeBDNueva(QWidget *dialogo, QLineEdit *edicion, const QString &titulo) {
  TPideArchivo pedido;
  pedido.Tipo = TTipoArchivo::Guardar;
  pedido.Titulo = titulo;
  pedido.Ruta = edicion->text();
  pedido.Filtro = stFiltroBDNueva;
  const QString ruta = PideDestino(dialogo, pedido, QStringLiteral("db3"));
  if (!ruta.isEmpty())
    edicion->setText(ruta);
}

QString FalloBDNueva(const QString &ruta) {
  const QFileInfo info(ruta);
  const QString carpeta = info.absolutePath();
  if (ruta.isEmpty())
    return stSinArchivo;
  // exists() follows links and is false for one whose target is gone, so isSymLink() is needed to
  // refuse a broken link too.
  if (info.exists() || info.isSymLink())
    return stArchivoYaExiste.arg(ruta);
  if (!QFileInfo(carpeta).isDir())
    return stCarpetaNoExiste.arg(carpeta);
  return DestinoVedado(ruta);
}
