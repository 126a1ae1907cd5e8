#pragma once

#include "data/calculo.h"
#include "data/datamodule.h"

#include <QHash>

#include <optional>
#include <vector>

// The kind of a task, and its weight inside the kind.
struct TTipoTarea {
  qint32 CodTipo = 0;         // 0: no kind
  std::optional<double> Peso; // nothing: 1
  double PesoEfectivo() const { return Peso.value_or(1); }
  bool operator==(const TTipoTarea &o) const { return CodTipo == o.CodTipo && Peso == o.Peso; }
};

// Kinds of activity and their weights (table `tipoactividad`), and the kind
// of each task (table `tareatipo`), both of the program's own. On a file
// without them there are no kinds: every figure is the sum or the average.
class TDMTipo {
public:
  // The kinds that weigh in a subject's figure: its own, or, when it has
  // none, those for every subject; in their order.
  std::vector<TTipoActividad> TiposAsignatura(qint32 CodAsignatura);
  // The kinds kept for one subject (0: those for every subject), in order.
  std::vector<TTipoActividad> GetTabla(qint32 CodAsignatura);
  // A new kind, last in its list; returns its code.
  qint32 Insert(qint32 CodAsignatura, const QString &Nombre, double Peso);
  void Update(qint32 CodTipo, const QString &Nombre, double Peso);
  // Deletes the kind; its tasks are left without a kind.
  void Delete(qint32 CodTipo);
  // Stores the order of a list: `codigos` first to last.
  void Ordena(const QVector<qint32> &codigos);

  TTipoTarea GetTipoTarea(qint32 CodTarea);
  // Sets the kind of a task; kind 0 takes it away.
  void SetTipoTarea(qint32 CodTarea, const TTipoTarea &Tipo);
  // The kinds of a subject's tasks in a period, by task.
  QHash<qint32, TTipoTarea> TiposTareas(qint32 CodAsignatura, int Periodo);
  // The kinds of the tasks of a course in a period, by task.
  QHash<qint32, TTipoTarea> TiposTareasCurso(qint32 CodCurso, int Periodo);
  void DeleteTarea(qint32 CodTarea);

  // Whether the file holds any kind, for one subject or for all.
  bool HayTipos();
  // How many tasks have the kind.
  qint32 TareasDelTipo(qint32 CodTipo);
  // How many tasks a weighted figure leaves out: tasks of a subject that has
  // kinds (its own or those for every subject) without one of them.
  qint32 TareasSinTipo();
};

extern TDMTipo *DMTipo;
