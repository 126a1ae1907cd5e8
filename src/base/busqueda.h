#pragma once

#include <QString>

// The form of a text that type-ahead searches compare: capitals and accents
// do not count ("Álvarez" and "alvarez" are the same), but "ñ" stays a
// letter of its own, as in Spanish.
QString ClaveBusqueda(const QString &texto);
