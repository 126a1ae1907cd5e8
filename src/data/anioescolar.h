#pragma once

#include <QHash>
#include <QString>
#include <QVector>

// What the new school year's file is made with.
struct TNuevoAnio {
  QString Ruta;   // the new file; it must not exist
  qint32 Gestion; // the new year, stored as TClave::Gestion
  bool PasarEstudiantes = false;
  // Course of this year -> course of the new year its active students go
  // to. A course that is missing, or mapped to 0, keeps its students here.
  QHash<qint32, qint32> Cursos;
};

// A course inactive now, and so in the new year too, and how many active
// students the new year would file under it.
struct TCursoInactivo {
  qint32 CodCurso = 0;
  QString Nombre;
  int Estudiantes = 0;
};

// The inactive courses that the active students of the open file would go
// to in the new year, in course order: no course chooser lists them, so
// those students would be in the new file but out of sight. Empty when
// students are not passed.
QVector<TCursoInactivo> CursosInactivosConEstudiantes(const TNuevoAnio &datos);

// Makes the new school year's database file from the one open in DM, which
// is only read: its courses, subjects, kinds of activity with their weights,
// levels of the qualitative scale, observation categories and settings (the
// year's rules among them)
// (with TClave::Gestion the new year and TClave::Periodo 1), and its active students
// when asked, each in the course their course maps to. No tasks, grades or
// observations. The file is made from the template under a temporary name
// beside `Ruta`, filled in one transaction on a connection of its own, and
// renamed to `Ruta` once complete; on failure nothing of it is left.
// Throws ErrorBD with a message for the user.
void CreaNuevoAnio(const TNuevoAnio &datos);

// `texto` (an identification line, a file's name) with the school year
// open now, `gestion`, moved on to the next: that year written on its own
// (not inside a longer number), and a school year written as two years in
// a row that holds it ("2025-2026", "2026/2027", "2025 - 26"), whose years
// move on together. Any other year stays as written. False when the text
// does not name this school year.
bool AvanzaAnio(const QString &texto, qint32 gestion, QString &avanzado);

// The name proposed for the new year's file: the open file's name with
// `gestion` (the year open now) moved on as AvanzaAnio does when it holds it,
// otherwise the name followed by " <next year>"; always in the same folder
// and with the extension ".db3".
QString NombreNuevoAnio(const QString &rutaActual, qint32 gestion);
