#pragma once

class QWidget;

// The commands of the "&Utilidades" menu.

// "&Cursos": the course editor.
void EditaCursos(QWidget *padre);
// "&Asignaturas": the subjects of one course after another, chosen in the
// course chooser until it is cancelled.
void EditaAsignaturas(QWidget *padre);
// "Categorías para historial": the category editor.
void EditaCategorias(QWidget *padre);
// "Tipos de actividad...": the kinds of activity and their weights.
void EditaTiposActividad(QWidget *padre);
// "Escala cualitativa...": the words a year's grade is printed with.
void EditaNivelesCualitativos(QWidget *padre);
