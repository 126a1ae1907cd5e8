#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

class QComboBox;
class QSqlQueryModel;

// A statement that failed. Carries the driver's message, or a plain Spanish
// explanation when the database is busy or not open.
class ErrorBD : public std::runtime_error {
public:
  explicit ErrorBD(const QString &mensaje);
};

// The one database connection of the program.
//
// Statements are given as lines, joined with line breaks. Codes and numbers
// are pasted into the lines; text values are passed in `valores` and bound
// to the "?" placeholders in order. Every failure throws ErrorBD.
class TDM {
public:
  TDM();
  ~TDM();
  TDM(const TDM &) = delete;
  TDM &operator=(const TDM &) = delete;

  // Opens the database file BD ("ejemplo.db3" in the application folder
  // when empty). Shows its own message and returns false when the file is
  // missing, cannot be opened or is not a database of this program; the
  // connection is closed then.
  bool AbreBD(const QString &BD);
  void CierraBD();
  bool Abierta() const;
  // Full path of the database file of the connection.
  QString RutaBD() const;

  QSqlDatabase Conexion() const;

  // Runs a statement that changes data.
  void Ejecuta(const QStringList &lineas, const QVariantList &valores = {});
  // Runs a read and returns it positioned before its first row.
  QSqlQuery Consulta(const QStringList &lineas, const QVariantList &valores = {});
  // Runs a read and returns column `campo` of its first row; an invalid
  // value when there is no row.
  QVariant Valor(const QStringList &lineas, const QVariantList &valores, const QString &campo);

  // Runs a read into a list model (choosers) and loads all of its rows, so
  // that searching the list never goes back to the database.
  void AbreModelo(QSqlQueryModel *modelo, const QStringList &lineas);

  void IniciaTransaccion();
  void ConfirmaTransaccion();
  void DeshaceTransaccion();

  // How long a statement waits for a database locked by another program.
  void SetEsperaOcupada(int milisegundos) { FEsperaMs = milisegundos; }

private:
  QSqlQuery Prepara(const QStringList &lineas, const QVariantList &valores, bool soloLectura);
  bool EsBDTizaro(QString &error);

  QString FNombreConexion;
  QString FRuta;
  int FEsperaMs = 5000;
};

// A code or a number as it is pasted into a statement.
inline QString Num(qint64 n) { return QString::number(n); }

// Rolls back the open transaction unless Confirma() was reached, so that an
// exception leaving a multi-statement change leaves nothing half done.
class TTransaccion {
public:
  explicit TTransaccion(TDM &dm);
  ~TTransaccion();
  TTransaccion(const TTransaccion &) = delete;
  TTransaccion &operator=(const TTransaccion &) = delete;
  void Confirma();

private:
  TDM &FDM;
  bool FConfirmada = false;
};

// Empties the drop-down list, then adds one item per row of the query: the
// text of `campoNombre`, carrying the code of `campoCodigo`. No item is
// selected afterwards.
void LlenaComboConsulta(QComboBox *Combo, QSqlQuery consulta, const QString &campoNombre,
                        const QString &campoCodigo);

// Creates the database file `ruta` from the program's template script.
// Throws ErrorBD when it cannot.
void CreaBDDesdePlantilla(const QString &ruta, const QStringList &guionesExtra = {});

extern TDM *DM;
