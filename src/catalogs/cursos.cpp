/*
 * Edits the courses through the ordered-list base, each override being one call to DMCurso.
 */
#include "catalogs/cursos.h"

#include "base/recursos.h"
#include "data/oocurso.h"

TfrmCursos::TfrmCursos(QWidget *padre)
    : TfrmListaOrdenada("grdCursos",
                        {stSinNombreCurso, stNombreCursoExistente, stCursoConInscritos,
                         QStringLiteral("¿Desea borrar el curso: ")},
                        true, 260, padre) {
  setWindowTitle(QStringLiteral("Registro de cursos"));
}

void TfrmCursos::RecuperaCursos() { Recupera(DMCurso->GetTabla()); }

// A count of 1 or more makes the base refuse the deletion; with 0 it goes on to ask for
// confirmation.
bool TfrmCursos::EnUso(qint32 codigo) { return DMCurso->CantidadInscritos(codigo) > 0; }

void TfrmCursos::Inserta(const QString &nombre, qint16 orden) { DMCurso->Insert(nombre, orden); }

// Called on saving for unchanged rows too, since their order may differ.
void TfrmCursos::Actualiza(qint32 codigo, const QString &nombre, qint16 orden) {
  DMCurso->Update(codigo, nombre, orden);
}

void TfrmCursos::Elimina(qint32 codigo) { DMCurso->Delete(codigo); }
