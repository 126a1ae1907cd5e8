/*
 * Builds the key that searches compare: decomposes the text, drops its accents, recomposes and
 * folds case.
 */
#include "base/busqueda.h"

QString ClaveBusqueda(const QString &texto) {
  const QString descompuesto = texto.normalized(QString::NormalizationForm_D);
  QString clave;
  clave.reserve(descompuesto.size());
  QChar anterior;
  for (const QChar c : descompuesto) {
    const bool marca = c.category() == QChar::Mark_NonSpacing;
    // Decomposed, "ñ" is n plus U+0303 and keeps it; "ã" loses it.
    const bool enie = c.unicode() == 0x0303 && anterior.toLower() == QLatin1Char('n');
    if (!marca || enie)
      clave += c;
    if (!marca)
      anterior = c;
  }
  return clave.normalized(QString::NormalizationForm_C).toCaseFolded();
}
