#include "data/oonivel.h"

#include "data/escala.h"

#include <algorithm>

TDMNivel *DMNivel = nullptr;

namespace {
const QString TABLA = QStringLiteral("nivelcualitativo");
}

std::vector<TNivelGuardado> TDMNivel::GetTabla() {
  std::vector<TNivelGuardado> niveles;
  if (!DM->TablaPropia(TABLA))
    return niveles;
  QSqlQuery q = DM->Consulta(QStringLiteral("select CodNivel, Nombre, Abreviatura, Desde from "
                                            "nivelcualitativo order by Desde, CodNivel"));
  while (q.next())
    niveles.push_back(
        {q.value(0).toInt(),
         {q.value(1).toString(), q.value(2).toString(), LeeNotaGuardada(q.value(3)).value_or(0)}});
  // Ordered by the grade as read: a grade stored as text ("6,5") sorts
  // after every number in SQL.
  std::stable_sort(niveles.begin(), niveles.end(),
                   [](const TNivelGuardado &a, const TNivelGuardado &b) {
                     return a.Nivel.Desde < b.Nivel.Desde;
                   });
  return niveles;
}

qint32 TDMNivel::Insert(const TNivelCualitativo &Nivel) {
  // The program's own tables, made before the first write; a file opened
  // for reading only refuses it with the reason, as any change.
  DM->CreaTablasPropias();
  TTransaccion transaccion(*DM);
  DM->Ejecuta(QStringLiteral("insert into nivelcualitativo (Nombre, Abreviatura, Desde) values "
                             "(?, ?, ?)"),
              {Nivel.Nombre, Nivel.Abreviatura, Nivel.Desde});
  const qint32 codigo = DM->Valor(QStringLiteral("select last_insert_rowid() as Codigo"), {},
                                  QStringLiteral("Codigo"))
                            .toInt();
  transaccion.Confirma();
  return codigo;
}

void TDMNivel::Update(qint32 CodNivel, const TNivelCualitativo &Nivel) {
  DM->Ejecuta(QStringLiteral("update nivelcualitativo set Nombre=?, Abreviatura=?, Desde=? where "
                             "CodNivel=?"),
              {Nivel.Nombre, Nivel.Abreviatura, Nivel.Desde, CodNivel});
}

void TDMNivel::Delete(qint32 CodNivel) {
  if (DM->TablaPropia(TABLA))
    DM->Ejecuta(QStringLiteral("delete from nivelcualitativo where CodNivel=?"), {CodNivel});
}
