/*
 * Collects benchmark times and prints them as a Markdown table. Anota folds repeated measurements
 * of one operation and size into a single row; Markdown then groups the rows by operation, in the
 * order first seen, and looks up each operation's 1 % row to work out its growth.
 */
#include "tabla.h"

#include <algorithm>

namespace {

// Keeps about three significant digits: 3.14159 gives 3.14, 31.4159 gives 31.4 and 3141.59 gives
// 3142.
QString Ms(double ms) { return QString::number(ms, 'f', ms < 10 ? 2 : ms < 1000 ? 1 : 0); }

} // namespace

void TTabla::Anota(const QString &operacion, const QString &tamano, double nuestro,
                   std::optional<double> piso) {
  if (!FOperaciones.contains(operacion))
    FOperaciones << operacion;
  // Interference only ever adds time: the lowest of the rounds is kept.
  for (TFila &f : FFilas) {
    if (f.Operacion != operacion || f.Tamano != tamano)
      continue;
    f.Nuestro = std::min(f.Nuestro, nuestro);
    // A round without a floor leaves the earlier one as it is.
    if (piso)
      f.Piso = f.Piso ? std::min(*f.Piso, *piso) : *piso;
    return;
  }
  FFilas.push_back({operacion, tamano, nuestro, piso});
}

const TTabla::TFila *TTabla::Busca(const QString &operacion, const QString &tamano) const {
  for (const TFila &f : FFilas)
    if (f.Operacion == operacion && f.Tamano == tamano)
      return &f;
  return nullptr;
}

QString TTabla::Markdown(const QString &encabezado) const {
  QString t =
      encabezado + QStringLiteral("\n\n| Operation | Size | Ours (ms) | Floor (ms) | Ratio | "
                                  "Growth 1 % → 100 % |\n|---|---|--:|--:|--:|--:|\n");
  for (const QString &operacion : FOperaciones) {
    const TFila *uno = Busca(operacion, QStringLiteral("1 %"));
    for (const TFila &f : FFilas) {
      if (f.Operacion != operacion)
        continue;
      QString piso = QStringLiteral("—"), razon = QStringLiteral("—"), crecimiento;
      if (f.Piso) {
        piso = Ms(*f.Piso);
        if (*f.Piso > 0)
          razon = QString::number(f.Nuestro / *f.Piso, 'f', 1) + QLatin1Char('x');
      }
      // With 2 ms at 1 % and 5 ms at 100 % the cell reads 2.50x; without a 1 % row it stays empty.
      if (f.Tamano == QLatin1String("100 %") && uno && uno->Nuestro > 0)
        crecimiento = QString::number(f.Nuestro / uno->Nuestro, 'f', 2) + QLatin1Char('x');
      t += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
               .arg(operacion, f.Tamano, Ms(f.Nuestro), piso, razon, crecimiento);
    }
  }
  return t;
}
