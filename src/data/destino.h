#pragma once

// The files the program must never write over, whatever name a teacher
// types or picks for what it saves (an export, a PDF, a backup, a new
// database): the open database, the files SQLite keeps beside it, and the
// files the program needs beside it.

#include <QString>

// Why `ruta` may not be written, in the teacher's words; empty when it may.
// A file counts as the same whatever path names it (a link, "..", another
// spelling): the same device and inode when it exists, the same real folder
// and name when it does not yet.
QString DestinoVedado(const QString &ruta);

// Throws ErrorBD with that reason when `ruta` may not be written.
void CompruebaDestino(const QString &ruta);
