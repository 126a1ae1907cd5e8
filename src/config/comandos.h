#pragma once

class QWidget;

// The "C&onfiguracion" command: the settings dialog. True when the teacher
// saved, so that the caller shows the new identification lines.
bool Configuracion(QWidget *padre);
