#pragma once

#include "data/datamodule.h"

// The rows of a read as a list: the column `Nombre` (or `campoNombre`) and
// the code of `campoCodigo`, in the order read.
TLista LeeLista(QSqlQuery consulta, const QString &campoCodigo,
                const QString &campoNombre = QStringLiteral("Nombre"));
