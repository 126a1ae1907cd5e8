#pragma once

#include <QObject>
#include <QString>

inline const QString SectionUnix = QStringLiteral("UNIX");
inline const QString SectionGeneral = QStringLiteral("General");
inline const QString IdentResourcesPath = QStringLiteral("ResourcesPath");
inline const QString DefaultDirectory = QStringLiteral("/usr/share/tizaro/");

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

private:
  static bool CarpetaProgramaEscribible();
};

extern TConfigurations *vConfigurations;
