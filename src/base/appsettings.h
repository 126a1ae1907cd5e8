#pragma once

#include <QObject>
#include <QString>

inline const QString SectionUnix = QStringLiteral("UNIX");
inline const QString IdentResourcesPath = QStringLiteral("ResourcesPath");

// The application settings, "tizaro.ini": where the program keeps its
// session settings and its default database.
//
// Normally the file lives beside the executable. When that folder cannot be
// written (an installed program), the file goes to the user's configuration
// folder and the resources path defaults to the user's data folder.
class TConfigurations {
public:
  TConfigurations();
  ~TConfigurations(); // writes the file

  QString ConfigFilePath;
  QString ResourcesPath;

  static QString GetResourcesPath();
  void ReadFromFile(QObject *Sender = nullptr);
  // Returns false when the file could not be written.
  bool Save(QObject *Sender = nullptr);
  // An installed program's first run: the user's own copy of the sample.
  void CopiaEjemplo() const;

private:
  static bool CarpetaProgramaEscribible();
};

// Copies the sample database beside the program into `carpetaUsuario`, the
// user's data folder of an installed program, when `resourcesPath` is that
// folder and it has no sample yet. Anywhere else nothing is created: a
// resources path that names a missing folder (a USB stick not plugged in)
// must fail to open, not open the sample in place of the teacher's file.
bool CopiaEjemploInicial(const QString &carpetaPrograma, const QString &carpetaUsuario,
                         const QString &resourcesPath);

extern TConfigurations *vConfigurations;
