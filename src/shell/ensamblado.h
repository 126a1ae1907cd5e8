#pragma once

// Hands every lower folder the commands of the folders above it that it
// opens: the student form's "Evaluación" and "Historial", and the main
// window's refresh after the database-file commands. The program runs
// it once before any window exists, and every test program does the same,
// so that both are put together alike.
void EnsamblaPrograma();
