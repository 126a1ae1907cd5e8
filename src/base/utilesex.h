#pragma once

#include <QString>

// Application-wide state, set when the main window is first shown.
extern QString G_NOMBRE_PROG;
extern QString G_CARPETA_BD;  // application folder, with its trailing separator
extern QString G_CONFIG_GRAL; // full path of "tizaro.cdr"

// The mode of a record dialog, its field `Opcion`.
enum class TModo : quint8 { Nuevo = 1, Edicion = 2 };
constexpr int G_SUMA = 1;
constexpr int G_PROMEDIO = 2;
constexpr int G_VERSION_MAYOR = 1;
inline const QString G_VERSION_MENOR = QStringLiteral("1.0");
// The application title, shown by the toolkit's standard message box.
inline const QString G_TITULO_APP = QStringLiteral("Tizaro: Vendaluz");

// The session settings, "tizaro.cdr": the database opened at start-up and a
// few values carried along unchanged.
class TConfig {
public:
  explicit TConfig(const QString &Nombre);

  void LeerConfig();
  // Returns false when the file could not be written.
  bool GrabarConfig() const;

  QString Path() const { return FPath; }
  QString Host() const { return FHost; }
  QString BD() const { return FBD; }
  void SetBD(const QString &bd) { FBD = bd; }
  QString Usuario() const { return FUsuario; }
  QString Password() const { return FPassword; }
  QString Nombre() const { return FNombre; }
  QString Logo() const { return FLogo; }
  bool AjustarLogo() const { return FAjustarLogo; }
  qint32 Ejecuciones() const { return FEjecuciones; }
  // The folder the last backup went to; the backup dialog proposes it.
  QString CarpetaBackup() const { return FCarpetaBackup; }
  void SetCarpetaBackup(const QString &carpeta) { FCarpetaBackup = carpeta; }

private:
  QString FPath;
  QString FHost;
  QString FBD;
  QString FUsuario;
  QString FPassword;
  QString FNombre;
  QString FLogo;
  bool FAjustarLogo = false;
  qint32 FEjecuciones = 0;
  QString FCarpetaBackup;
};

extern TConfig *Config;
