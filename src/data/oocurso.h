#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>

class QComboBox;
class QSqlQueryModel;

// Courses, table `curso`.
class TDMCurso {
public:
  TDMCurso();
  ~TDMCurso();

  qint32 Cantidad();
  // All courses, active or not, by Orden then Nombre; the caller walks it.
  QSqlQuery GetTabla();
  void Insert(const QString &Nombre, qint16 Orden);
  void Update(qint32 CodCurso, const QString &Nombre, qint16 Orden);
  void Delete(qint32 CodCurso);
  // Students enrolled, active or not.
  qint16 CantidadInscritos(qint32 CodCurso);
  QString GetNombre(qint32 CodCurso);
  QString GetCursoEstudiante(qint32 CodEstudiante);
  void LlenaCombo(QComboBox *Combo);

  // The active courses (Nombre, CodCurso) for the course chooser, which
  // reopens it with DM->AbreModelo(qrySeleccion, SQLSeleccion).
  QSqlQueryModel *qrySeleccion;
  const QStringList SQLSeleccion;
};

extern TDMCurso *DMCurso;
