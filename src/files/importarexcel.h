#pragma once

class QWidget;

// "Importar de MS Excel": the student import dialog, shown until the
// teacher closes it.
void ImportarDeExcel(QWidget *padre);
