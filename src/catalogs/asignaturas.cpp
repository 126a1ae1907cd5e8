/*
 * Supplies the ordered-list editor with the subjects of a single course: the base class drives the
 * editing, and the overrides pass its reads, checks and writes on to DMAsignatura.
 */
#include "catalogs/asignaturas.h"

#include "base/recursos.h"
#include "data/ooasignatura.h"
#include "data/oocurso.h"

TfrmAsignaturas::TfrmAsignaturas(QWidget *padre)
    : TfrmListaOrdenada("grdAsignaturas",
                        {stSinNombreAsignatura, stNombreAsignaturaExistente, stMateriaConNotas,
                         QStringLiteral("¿Desea borrar la asignatura: ")},
                        true, 260, padre) {
  setWindowTitle(QStringLiteral("Registro de asignaturas"));
}

// The title and the list both depend on CodCurso, so it must be set before each showing.
void TfrmAsignaturas::FormShow() {
  setWindowTitle(DMCurso->GetNombre(CodCurso));
  TfrmListaOrdenada::FormShow();
}

// The parameter hides the field of the same name, while Inserta uses the field.
void TfrmAsignaturas::RecuperaAsignaturas(qint32 CodCurso) {
  Recupera(DMAsignatura->GetTabla(CodCurso));
}

bool TfrmAsignaturas::EnUso(qint32 codigo) { return DMAsignatura->ExistenNotas(codigo); }

void TfrmAsignaturas::Inserta(const QString &nombre, qint16 orden) {
  DMAsignatura->Insert(CodCurso, nombre, orden);
}

void TfrmAsignaturas::Actualiza(qint32 codigo, const QString &nombre, qint16 orden) {
  DMAsignatura->Update(codigo, nombre, orden);
}

void TfrmAsignaturas::Elimina(qint32 codigo) { DMAsignatura->Delete(codigo); }
