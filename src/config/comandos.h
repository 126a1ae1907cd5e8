#pragma once

class QWidget;

// The "C&onfiguracion" command: the settings dialog. True when the teacher
// saved, so that the caller shows the new identification lines.
bool Configuracion(QWidget *padre);
// "Calificación anual...": the school's rules for the year's final grade.
void ReglasAnio(QWidget *padre);
