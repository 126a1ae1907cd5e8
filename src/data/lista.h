#pragma once

#include "data/datamodule.h"

// The rows of a read as a list: the column `Nombre` (or `campoNombre`) and
// the code of `campoCodigo`, in the order read.
TLista LeeLista(QSqlQuery consulta, const QString &campoCodigo,
                const QString &campoNombre = QStringLiteral("Nombre"));

// The codes in column `campo` of the first `cuantos` rows of a search: a
// search dialog needs to know only whether it found none, one or more.
QList<qint32> PrimerosCodigos(const TSentencia &busqueda, const QString &campo, int cuantos = 2);
