/*
 * Opens SQLite under a random connection name and looks it up by that name in each call, so a lock
 * taken by Retiene or Lee outlasts the call, until Suelta rolls back.
 */
#include "support/otroprograma.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

TOtroPrograma::TOtroPrograma(const QString &ruta) : FNombre(QUuid::createUuid().toString()) {
  QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FNombre);
  bd.setDatabaseName(ruta);
  bd.open();
}

TOtroPrograma::~TOtroPrograma() {
  QSqlDatabase::database(FNombre).close();
  // No QSqlDatabase or query may still be using the name here; the temporary above is already
  // gone.
  QSqlDatabase::removeDatabase(FNombre);
}

bool TOtroPrograma::Ejecuta(const QString &sql) {
  QSqlQuery q(QSqlDatabase::database(FNombre));
  return q.exec(sql);
}

int TOtroPrograma::Numero(const QString &clave) {
  QSqlQuery q(QSqlDatabase::database(FNombre));
  q.prepare(QStringLiteral("SELECT Numero FROM valores WHERE Clave=?"));
  q.addBindValue(clave);
  return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

bool TOtroPrograma::Retiene() { return Ejecuta(QStringLiteral("BEGIN EXCLUSIVE")); }

bool TOtroPrograma::Lee() {
  QSqlQuery q(QSqlDatabase::database(FNombre));
  // A plain BEGIN locks nothing in SQLite; reading the table does.
  return q.exec(QStringLiteral("BEGIN")) &&
         q.exec(QStringLiteral("SELECT COUNT(*) FROM valores")) && q.next();
}

void TOtroPrograma::Suelta() { Ejecuta(QStringLiteral("ROLLBACK")); }
