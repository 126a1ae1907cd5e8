/*
 * Loads a chooser's rows and turns the accepted one into a code. Recarga must open the model
 * before Muestra reads its columns, and Muestra must run before AjustaAncho, which uses the width
 * it worked out. The button and the double click both end in btnAceptarClick, where a code of 0
 * stands for no row.
 */
#include "widgets/seleccion.h"

#include "base/recursos.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

TfrmSeleccion::TfrmSeleccion(const char *nombreLista, const QString &titulo, QWidget *padre)
    : TDialogo(padre), FModelo(new TModeloSeleccion(this)), FLista(new TListaSeleccion(this)) {
  setWindowTitle(titulo);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  FLista->setObjectName(QString::fromLatin1(nombreLista));
  FLista->setAccessibleName(titulo);
  const TPanelBotones panel = CreaPanelBotones(QStringLiteral("Aceptar"));
  panel.btnAceptar->setDefault(true);
  FCapa = new QVBoxLayout(this);
  FCapa->addWidget(FLista);
  FCapa->addLayout(panel.capa);

  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmSeleccion::btnAceptarClick);
  Conecta(FLista, &TListaSeleccion::DobleClic, this, &TfrmSeleccion::btnAceptarClick);
}

void TfrmSeleccion::FormShow() {
  Recarga();
  FLista->setFocus();
}

void TfrmSeleccion::Recarga() {
  FLista->VaciaBusqueda();
  DM->AbreModelo(FModelo, Sentencia());
  FLista->Muestra(FModelo, Columnas);
  AjustaAncho();
  FLista->VeAFila(0);
}

void TfrmSeleccion::AjustaAncho() {
  // Wide enough for every column whole, within the screen; never narrower
  // than the chooser already is.
  const QMargins margenes = FCapa->contentsMargins();
  int ancho = FLista->AnchoNecesario() + margenes.left() + margenes.right();
  const QScreen *pantalla = screen();
  if (!pantalla)
    return;
  const QRect disponible = pantalla->availableGeometry();
  const int marco = frameGeometry().width() - width();
  // resize() takes a width without the window frame, so the frame comes off the screen's: 800
  // available less 16 of frame leaves 784.
  ancho = std::min(ancho, disponible.width() - marco);
  if (ancho <= width())
    return;
  resize(ancho, height());
  // QRect::right() is left + width - 1, hence the + 1: a screen ending at 799 and a frame 700 wide
  // give x = 100.
  if (isVisible() && frameGeometry().right() > disponible.right())
    move(std::max(disponible.left(), disponible.right() - frameGeometry().width() + 1), y());
}

QString TfrmSeleccion::CadenaBuscada() const { return FLista->CadenaBuscada(); }

void TfrmSeleccion::btnAceptarClick() {
  const qint32 codigo = FLista->CodigoActual(CampoCodigo);
  // FijaCodigo is called for 0 too, before the dialog closes or complains.
  FijaCodigo(codigo);
  if (codigo != 0) {
    accept();
  } else if (SinFila == TSinFila::Cierra) {
    AvisaListaVacia();
    reject();
  } else {
    CuadroDlg(stRegistroInvalido, mtError, mbOK, 0);
    FLista->setFocus();
  }
}
