#pragma once

#include <QSqlQuery>
#include <QString>

class QComboBox;

// Subjects of each course, table `asignatura`.
class TDMAsignatura {
public:
  // The course's subjects, active or not, by Orden then Nombre.
  QSqlQuery GetTabla(qint32 CodCurso);
  void Insert(qint32 CodCurso, const QString &Nombre, qint16 Orden);
  void Update(qint32 CodAsignatura, const QString &Nombre, qint16 Orden);
  void Delete(qint32 CodAsignatura);
  // True when students have grades in the subject.
  bool ExistenNotas(qint32 CodAsignatura);
  // The course's active subjects.
  void LlenaCombo(QComboBox *Combo, qint32 CodCurso);
  QString GetNombre(qint32 CodAsignatura);
};

extern TDMAsignatura *DMAsignatura;
