#include "widgets/seleccion.h"

#include "base/recursos.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSeleccion::TfrmSeleccion(const char *nombreLista, const QString &titulo, QWidget *padre)
    : TDialogo(padre), FModelo(new TModeloSeleccion(this)), FLista(new TListaSeleccion(this)) {
  setWindowTitle(titulo);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  FLista->setObjectName(QString::fromLatin1(nombreLista));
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
  FLista->VeAFila(0);
}

QString TfrmSeleccion::CadenaBuscada() const { return FLista->CadenaBuscada(); }

void TfrmSeleccion::btnAceptarClick() {
  const qint32 codigo = FLista->CodigoActual(CampoCodigo);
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
