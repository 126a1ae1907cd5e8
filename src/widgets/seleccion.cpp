#include "widgets/seleccion.h"

#include "widgets/errores.h"
#include "widgets/listaseleccion.h"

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
  auto *capa = new QVBoxLayout(this);
  capa->addWidget(FLista);
  capa->addLayout(panel.capa);

  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmSeleccion::btnAceptarClick);
  Conecta(FLista, &TListaSeleccion::DobleClic, this, &TfrmSeleccion::btnAceptarClick);
}

void TfrmSeleccion::FormShow() {
  FLista->VaciaBusqueda();
  DM->AbreModelo(FModelo, Sentencia());
  FLista->Muestra(FModelo, ColumnaVisible, TituloColumna);
  FLista->VeAFila(0);
  FLista->setFocus();
}

QString TfrmSeleccion::CadenaBuscada() const { return FLista->CadenaBuscada(); }

void TfrmSeleccion::btnAceptarClick() {
  const qint32 codigo = FLista->CodigoActual(ColumnaCodigo);
  FijaCodigo(codigo);
  if (codigo != 0) {
    accept();
    return;
  }
  AvisaListaVacia();
  reject();
}
