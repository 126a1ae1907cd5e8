#include "data/datamodule.h"

#include <QSqlDatabase>

// The connection's life and what it runs live in the files beside this one:
// datamodule_sentencias.cpp (statements, transactions), datamodule_sondeo.cpp
// (probing a file before it is opened), datamodule_apertura.cpp (opening,
// switching and closing), datamodule_revision.cpp (the check of the pages on
// a thread of its own), datamodule_plantilla.cpp (new files) and
// colacion.cpp (the Spanish order).

TDM *DM = nullptr;

TDM::TDM() : FAvisosRevision(std::make_unique<TAvisosBD>()) {}

TDM::~TDM() { CierraBD(); }

QSqlDatabase TDM::Conexion() const {
  return FSesion.Conexion.isEmpty() ? QSqlDatabase()
                                    : QSqlDatabase::database(FSesion.Conexion, false);
}

bool TDM::Abierta() const { return Conexion().isOpen(); }
