#pragma once

#include <functional>

class QWidget;

// The database-file commands of the "&Archivo" menu. After each one that
// leaves another file open (or the restored one), that file is the one
// opened at the next start, and the action set with FijaAlCambiarBD runs.
// Each returns true when it switched the database.

// "&Abrir": another database file.
bool AbrirBD(QWidget *padre);
// "&Nuevo": a new database file from the template.
bool NuevaBD(QWidget *padre);
// "&Copia de seguridad": the day's archive of the open database. It never
// switches the database.
void CopiaSeguridad(QWidget *padre);
// "&Restaura de copia": an archive put back in place of the open database.
bool RestauraCopia(QWidget *padre);

// What the program does once the database was switched (the main window
// shows the new file and writes its missing defaults); set when the program
// is put together.
void FijaAlCambiarBD(std::function<void()> accion);

// "Exportar calificaciones": the grade book of a course and period to an
// .xlsx workbook, or its summary to a .csv file. It never switches the
// database.
void ExportarCalificaciones(QWidget *padre);
// "Nuevo año escolar": a new database file for the next school year, made
// from the open one, which is left as it was.
bool NuevoAnioEscolar(QWidget *padre);
