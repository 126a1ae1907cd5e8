/*
 * Edits the observation categories through the ordered-list base, each override being one call to
 * DMCategoria.
 */
#include "catalogs/categorias.h"

#include "base/recursos.h"
#include "data/oocategoria.h"

TfrmCategorias::TfrmCategorias(QWidget *padre)
    : TfrmListaOrdenada("grdCategorias",
                        {stSinNombreCategoria, stCategoriaExistente, stCategoriaConHistorial,
                         QStringLiteral("¿Desea borrar la categoría: ")},
                        true, 360, padre) {
  setWindowTitle(QStringLiteral("Categorías de observaciones"));
}

void TfrmCategorias::RecuperaCategorias() { Recupera(DMCategoria->GetTabla()); }

// True makes the base refuse the deletion and show the third text given in the constructor.
bool TfrmCategorias::EnUso(qint32 codigo) { return DMCategoria->ExistenRegistros(codigo); }

// On saving, orden is the entry's row in the grid, counted from 0.
void TfrmCategorias::Inserta(const QString &nombre, qint16 orden) {
  DMCategoria->Insert(nombre, orden);
}

void TfrmCategorias::Actualiza(qint32 codigo, const QString &nombre, qint16 orden) {
  DMCategoria->Update(codigo, nombre, orden);
}

void TfrmCategorias::Elimina(qint32 codigo) { DMCategoria->Delete(codigo); }
