#pragma once

#include <QSqlQuery>
#include <QString>

// Students, table `estudiante`.
class TDMEstudiante {
public:
  void Insert(const QString &Paterno, const QString &Materno, const QString &Nombres,
              const QString &Identificacion, const QString &Genero, qint32 CodCurso);
  void Update(qint32 CodEstudiante, const QString &Paterno, const QString &Materno,
              const QString &Nombres, const QString &Identificacion, const QString &Genero,
              qint32 CodCurso);
  // Empty texts and course 0 when the student does not exist.
  void GetDatos(qint32 CodEstudiante, QString &Paterno, QString &Materno, QString &Nombres,
                QString &Identificacion, QString &Genero, qint32 &CodCurso);
  qint32 Cantidad();
  bool TieneNotas(qint32 CodEstudiante);
  // Deletes the student and the student's grades; the history stays.
  void Delete(qint32 CodEstudiante);
  // Given names first.
  QString GetNombre(qint32 CodEstudiante);
  qint32 GetCodCurso(qint32 CodEstudiante);
  // The course's students (CodEstudiante, NombreCompleto with surnames
  // first), active or not, in the order the settings ask for.
  QSqlQuery GetTabla(qint32 CodCurso);
};

// The ORDER BY line of student lists, from the setting "UNIRAPELLIDOS".
QString OrdenEstudiantes();

extern TDMEstudiante *DMEstudiante;
