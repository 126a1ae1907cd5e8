#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The results, one row per operation and size, in the order measured.
class TTabla {
public:
  // A time measured again keeps the lower of the two.
  void Anota(const QString &operacion, const QString &tamano, double nuestro,
             std::optional<double> piso);
  // The Markdown table, under a line that says how it was measured. The
  // growth is the time at 100 % over the time at 1 %.
  QString Markdown(const QString &encabezado) const;

private:
  struct TFila {
    QString Operacion;
    QString Tamano;
    double Nuestro;
    std::optional<double> Piso;
  };
  const TFila *Busca(const QString &operacion, const QString &tamano) const;
  QStringList FOperaciones;
  QVector<TFila> FFilas;
};
