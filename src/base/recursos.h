/*
 * Defines the program's Spanish texts as inline const QString objects, so the sources that include
 * it share one object for each text. Those with %1, %2 and so on are templates for QString::arg,
 * which fills the lowest number left wherever it stands in the sentence, so the numbers, and not
 * the reading order, are the agreement with the caller. Many texts are fragments that go into
 * others or are followed by a list; their lower case, leading spaces, final points and newlines
 * matter as much as their words. Some come in pairs for one and for several, where the caller has
 * to choose by the count.
 */
#pragma once

#include <QString>

// The program's user-facing messages.

inline const QString stSinAlumnos = QStringLiteral("Aún no existen estudiantes registrados.");
inline const QString stBorrarP = QStringLiteral("¿Realmente desea eliminar este registro?");
// The new name goes in at %s, which QString::arg does not take for a marker: it has to be filled
// by replacing the text or by printf-style formatting, unlike the %1 of the other templates.
inline const QString stRenombrado = QStringLiteral(
    "La copia de seguridad ha sido restaurada. La base de datos original fue renombrada a %s");
inline const QString stLibroExcel =
    QStringLiteral("No ha indicado el libro Excel para la importación");
inline const QString stImportarXLS =
    QStringLiteral("¿Desea proceder a la importación de datos de estudiantes?");
inline const QString stSinApellido = QStringLiteral("No ha registrado el apellido del estudiante.");
inline const QString stSinNombre = QStringLiteral("No ha registrado el nombre del estudiante.");
inline const QString stSinCurso = QStringLiteral("No ha registrado el curso del estudiante.");
inline const QString stSinNombreCurso = QStringLiteral("Debe registrar un nombre para el curso.");
inline const QString stSinCursos = QStringLiteral("Aún no ha registrado ningún curso.");
inline const QString stSinAsignatura = QStringLiteral("Debe seleccionar la asignatura");
inline const QString stSinFecha = QStringLiteral("Debe indicar una fecha.");
inline const QString stSinNota = QStringLiteral("No ha registrado la nota.");
inline const QString stSinDescripcion = QStringLiteral("Escriba una descripción, por favor.");
inline const QString stSinCriterio = QStringLiteral("Debe indicar un criterio de búsqueda");
inline const QString stNombreCursoExistente = QStringLiteral("Este nombre de curso ya existe");
// A refusal and not a question: after showing it the caller must leave the course where it is.
// stMateriaConNotas and stCategoriaConHistorial work the same way, while stBorrarConNotas lets the
// teacher go on.
inline const QString stCursoConInscritos =
    QStringLiteral("Este curso tiene estudiantes inscritos. No es posible borrarlo.");
inline const QString stNombreAsignaturaExistente =
    QStringLiteral("Este nombre de asignatura ya fue registrado en este curso.");
inline const QString stMateriaConNotas =
    QStringLiteral("Existen alumnos con notas en esta asignatura. No es posible borrarla.");
inline const QString stSinTareas = QStringLiteral("Aún no se han registrado tareas");
inline const QString stNoEncontrado = QStringLiteral("No se encontraron registros coincidentes.");
inline const QString stRegistroInvalido =
    QStringLiteral("Seleccione un registro válido, por favor.");
inline const QString stBorrarConNotas =
    QStringLiteral("Existen notas relacionadas. ¿Realmente desea eliminar este registro?");
inline const QString stSinNombreCategoria =
    QStringLiteral("Por favor, escriba el nombre de la categoría.");
// The choosers' message when their list is empty.
inline const QString stElijaCurso = QStringLiteral("Por favor, seleccione un curso válido.");
inline const QString stElijaEstudiante = QStringLiteral("Por favor, seleccione un estudiante.");
inline const QString stCategoriaExistente = QStringLiteral("Esta categoría ya ha sido registrada.");
inline const QString stSinCategoria = QStringLiteral("Debe registrar la categoría de observación.");
inline const QString stSinCategorias = QStringLiteral("Aún no se han registrado categorías");
inline const QString stSinHistorial =
    QStringLiteral("Aún no se han registrado anotaciones en el historial de alumnos");
// This text and the next two together state the rule minimum <= passing grade <= maximum. Equal
// values break none of them: a scale from 0 to 10 with a passing grade of 10 calls for no message.
inline const QString stMinimaMayor =
    QStringLiteral("La nota mínima no puede ser mayor a la nota máxima.");
inline const QString stAprobacionMayor =
    QStringLiteral("La nota de aprobación no puede ser mayor a la nota máxima.");
inline const QString stAprobacionMenor =
    QStringLiteral("La nota de aprobación no puede ser menor a la nota mínima");
inline const QString stNotaFueraRango =
    QStringLiteral("La nota registrada se encuentra fuera de rango.");
inline const QString stNotaMenor = QStringLiteral("La nota registrada es inferior a la permitida.");
// The grade scale and the period field.
inline const QString stNotaIlegible =
    QStringLiteral("La nota escrita no es un número. Escríbala con cifras, por ejemplo 7 o 7,5.");
// %1 is the grade already stored, %2 and %3 the lowest and highest of the present scale. A 12
// stored before the scale became 0 to 10 gives "La nota guardada (12) está fuera de la escala
// actual, de 0 a 10."
inline const QString stNotaGuardadaFueraEscala =
    QStringLiteral("La nota guardada (%1) está fuera de la escala actual, de %2 a %3. "
                   "Escriba una nota dentro de la escala.");
inline const QString stEtiquetaPeriodo = QStringLiteral("Periodo");
// The configuration's grade scale.
inline const QString stEscalaRedondeada =
    QStringLiteral("Sin decimales, la escala solo admite notas enteras. Se redondearon:\n");
// %1 is not a bare number but one of the phrases below, already filled: stNotasFuera with 3 gives
// "Hay 3 notas registradas fuera de la nueva escala". Passing the count alone would leave the
// sentence without its noun.
inline const QString stPreguntaFueraEscala =
    QStringLiteral("Hay %1 fuera de la nueva escala (de %2 a %3). ¿Desea guardar la "
                   "configuración de todos modos?");
// Has no marker, because the 1 is written in it: calling arg() on it changes nothing and makes Qt
// print a warning. It serves a count of exactly 1; the plural below takes any other.
inline const QString stUnaNotaFuera = QStringLiteral("1 nota registrada");
inline const QString stNotasFuera = QStringLiteral("%1 notas registradas");
inline const QString stUnaTareaFuera = QStringLiteral("1 tarea con su nota asignada");
inline const QString stTareasFuera = QStringLiteral("%1 tareas con su nota asignada");
// "Usar decimales" switched off with fractional grades stored; %1 names them
// as the texts above do.
inline const QString stPreguntaSinDecimales =
    QStringLiteral("Hay %1 con decimales. Sin decimales se redondearán a la nota entera más "
                   "cercana (6,5 pasa a 7 y 6,4 a 6). ¿Desea redondearlas y guardar la "
                   "configuración?");
// Weighting by kinds of activity switched on.
inline const QString stPonderarSinTipos =
    QStringLiteral("Aún no hay tipos de actividad: hasta que los registre en Utilidades, Tipos "
                   "de actividad, las notas se seguirán promediando. ¿Desea guardar la "
                   "configuración de todos modos?");
// For exactly one activity, so it takes no argument; stPonderarSinTipo takes the count. Both speak
// only of subjects that have kinds, since elsewhere an activity without a kind loses nothing.
inline const QString stPonderarUnaSinTipo =
    QStringLiteral("1 actividad de una asignatura con tipos de actividad no tiene tipo y no "
                   "contará en la nota ponderada. ¿Desea guardar la configuración de todos "
                   "modos?");
inline const QString stPonderarSinTipo =
    QStringLiteral("%1 actividades de asignaturas con tipos de actividad no tienen tipo y no "
                   "contarán en la nota ponderada. ¿Desea guardar la configuración de todos "
                   "modos?");
// The year's rules ("Calificación anual").
inline const QString stReglasAnioTitulo = QStringLiteral("Calificación anual");
inline const QString stSinLimite = QStringLiteral("Sin límite");
// The range includes both ends, so 0 is a valid weight for a period, unlike the weight of a kind
// (stPesoTipoInvalido). An empty field means 1 and must not be treated as 0 or as an error.
inline const QString stPesoPeriodoInvalido =
    QStringLiteral("El peso de un periodo debe ser un número de 0 a 100, por ejemplo 1, 2 o 1,5. "
                   "Déjelo vacío para que valga 1.");
// Each weight can be valid alone and the set still fail: with 0, 0 and 0 the weighted mean would
// divide by a sum of 0. That takes a check of the whole set besides the check of each field.
inline const QString stPesosPeriodosCero =
    QStringLiteral("Al menos un periodo debe pesar más que 0: si no, el año no tendría nota.");
// %1 is the minimum typed, %2 and %3 the ends of the scale. An empty field stands for no
// threshold, so it has to be told apart from a grade before the range is tested.
inline const QString stMinimoFueraEscala =
    QStringLiteral("La nota mínima de cada periodo (%1) está fuera de la escala, de %2 a %3. "
                   "Escriba una nota de la escala, o déjela vacía para no exigir ninguna.");
// A sum is not bound by the scale: four grades of 3 add up to 12 where the highest grade is 10, so
// comparing it with the passing grade would say nothing.
inline const QString stReglasAnioSuma =
    QStringLiteral("Con «Sumar notas» (Configuración) la nota del año no se compara con la de "
                   "aprobación: los umbrales no se aplican.");
// The example line: %1 the periods' figures, %2 as the report card prints
// them, %3 the year's grade.
inline const QString stEjemploAnual =
    QStringLiteral("Con estas reglas, unos periodos de %1 (en el boletín: %2) dan en el año: %3.");
// %1 the recuperación's grade, %2 its period, %3 the year's grade then.
inline const QString stEjemploRecuperacion =
    QStringLiteral("Con una recuperación de %1 en el periodo %2: %3.");
// A fragment that fits the last marker of stEjemploAnual and stEjemploRecuperacion, which bring
// the final point. With 4,9 it ends the line as "4,9, por debajo de la aprobación por los
// umbrales."
inline const QString stEjemploLimitada =
    QStringLiteral("%1, por debajo de la aprobación por los umbrales");
// Lower case and without a point, so that it can stand inside a sentence where a figure would go.
inline const QString stEjemploSinNota = QStringLiteral("sin nota");
// The course grid.
inline const QString stErrorNota = QStringLiteral("Error");
inline const QString stTareaDelCurso = QStringLiteral("Tarea: %1    Curso: %2");
// Yes means losing the changes here, while in stTiposSinGuardar yes means saving them. Code copied
// from one question to the other has to swap its answers.
inline const QString stDescartarNotas =
    QStringLiteral("Hay notas modificadas que no se han guardado. ¿Desea descartarlas?");
// %3 is %1 less %2: 30 grades copied onto a row with 25 places from there down give 30, 25 and 5.
// The caller works out all three before it pastes, since the teacher may still say no.
inline const QString stPegadoSobrante =
    QStringLiteral("Se copiaron %1 notas, pero desde la fila elegida solo caben %2: sobran %3 "
                   "líneas, que no se pegarán. ¿Desea pegar las que caben?");
// Ends in a newline because the list of rejected grades follows it, one to a line.
inline const QString stPegadoRechazado =
    QStringLiteral("Estas notas no se pegaron por estar fuera de rango o no ser números:\n");
// %1 is the student, %2 what was written, which need not be a number, and %3 and %4 the scale.
// Names and typed text may hold a percent sign and a digit, so the values belong in a single arg()
// call, which does not search the inserted text again.
inline const QString stNotaFilaFueraEscala =
    QStringLiteral("La nota de %1 (%2) no es un número de la escala, de %3 a %4.");
// A grade is stored for a student by code, so a row without one has nothing to be filed under,
// however valid its grade is.
inline const QString stNotaFilaSinCodigo =
    QStringLiteral("La nota de %1 no se puede guardar: el estudiante no tiene código.");
// The grade book of a subject.
inline const QString stCuadernoTitulo = QStringLiteral("Cuaderno de notas");
inline const QString stCuadernoSinAsignaturas =
    QStringLiteral("El curso no tiene asignaturas. Regístrelas en Utilidades, Asignaturas.");
inline const QString stCuadernoSinTareas =
    QStringLiteral("La asignatura no tiene actividades en el periodo %1.");
inline const QString stCuadernoSinEstudiantes =
    QStringLiteral("El curso no tiene estudiantes activos.");
inline const QString stColumnaEstudiante = QStringLiteral("Estudiante");
inline const QString stColumnaPromedio = QStringLiteral("Promedio");
// The alternative to stColumnaPromedio: the heading has to follow the way the grades are figured,
// or a sum would be read as an average.
inline const QString stColumnaSuma = QStringLiteral("Suma");
inline const QString stFilaMedia = QStringLiteral("Media");
// Kept apart from the mean because a single low grade moves them differently: 2, 8 and 8 have a
// mean of 6 and a median of 8.
inline const QString stFilaMediana = QStringLiteral("Mediana");
inline const QString stFilaMinima = QStringLiteral("Mínima");
inline const QString stFilaMaxima = QStringLiteral("Máxima");
inline const QString stFilaAprobados = QStringLiteral("Aprobados");
inline const QString stFilaSinCalificar = QStringLiteral("Sin calificar");
// Cells marked "no presentado" and "exento", counted apart.
inline const QString stFilaNoPresentadas = QStringLiteral("NP");
inline const QString stFilaExentas = QStringLiteral("Exentas");
// A weighted subject: a task of none of its kinds, which does not count,
// and the title of a kind's column (its name, then its weight).
inline const QString stSinTipo = QStringLiteral("(sin tipo)");
// The newline puts the weight on a second line of the heading. The last percent sign is printed as
// it is, since arg() takes only a percent followed by a digit: "Exámenes" and 30 give "Exámenes"
// over "30 %".
inline const QString stColumnaTipo = QStringLiteral("%1\n%2 %");
inline const QString stTareaTipo = QStringLiteral("Tipo: %1");
// The counterpart of stTareaTipo for a task without a kind; it warns of the effect because the
// task's grade is left out of the weighted figure.
inline const QString stTareaSinTipo = QStringLiteral("Sin tipo: no cuenta en la nota");
// The tooltip of a task's column: its description, then its dates.
inline const QString stTareaFechas = QStringLiteral("%1\nAsignada: %2    Entrega: %3");
// Takes the place of either date in stTareaFechas, as in "Entrega: sin fecha", hence the lower
// case.
inline const QString stFechaNinguna = QStringLiteral("sin fecha");
// The sign of a grade under the passing grade, on screen and on paper.
inline const QString stSignoReprobado = QStringLiteral("▼");
// The triangle is written out again here and not taken from stSignoReprobado; if the sign changes,
// both texts must change or the legend explains a mark that is not there.
inline const QString stLeyendaReprobado =
    QStringLiteral("▼ Nota por debajo de la nota de aprobación (%1).");
inline const QString stCuadernoEncabezado =
    QStringLiteral("Curso: %1    Asignatura: %2    Periodo: %3");
// Carries no extension, whereas stBoletinAnualPdf ends in its own ".pdf". Course and subject are
// free text: a slash in either would be read as a folder if the result is used as a file name.
inline const QString stCuadernoPdf = QStringLiteral("Cuaderno - %1 - %2 - Periodo %3");
// Rows come before columns in both pairs. A block of 10 by 3 with room for 8 by 2 fills the
// markers with 10, 3, 8 and 2: 16 cells are pasted and 14 left out. No marker tells the remainder,
// as it can lie below, to the right or both.
inline const QString stPegadoBloqueSobrante =
    QStringLiteral("Se copiaron %1 filas de %2 columnas, pero desde la celda elegida solo caben "
                   "%3 filas de %4 columnas. Lo que sobra no se pegará. ¿Desea pegar lo que "
                   "cabe?");
inline const QString stGraficoTitulo = QStringLiteral("Gráfico de notas");
inline const QString stGraficoEjeNotas = QStringLiteral("Nota");
inline const QString stGraficoEjeEstudiantes = QStringLiteral("Estudiantes");
inline const QString stGraficoAprobacion = QStringLiteral("Aprobación: %1");
inline const QString stGraficoSinNotas = QStringLiteral("Sin notas registradas.");
inline const QString stElijaColumnaTarea =
    QStringLiteral("Elija una celda de la columna de una actividad para ver su gráfico.");
// The year of a subject in the grade book, and the final grade set by hand.
inline const QString stAnualTitulo = QStringLiteral("Año escolar de una asignatura");
inline const QString stAnualSinTareas = QStringLiteral("La asignatura no tiene actividades en "
                                                       "el año.");
// The period is a number put in by the caller, so one text serves however many periods the year is
// divided into.
inline const QString stColumnaPeriodo = QStringLiteral("Periodo %1");
inline const QString stColumnaFinalCalculada = QStringLiteral("Final calculada");
// Stands beside stColumnaFinalCalculada and does not replace it: the grade set by hand and the
// calculated one are different values, and removing the first brings back the second
// (stVolverAlCalculo).
inline const QString stColumnaFinalFijada = QStringLiteral("Final fijada");
inline const QString stColumnaCalificacion = QStringLiteral("Calificación");
inline const QString stColumnaParaAprobar = QStringLiteral("Para aprobar");
inline const QString stColumnaObservaciones = QStringLiteral("Observaciones");
// A period's figure that its recuperación changed: the figure, then what counts.
inline const QString stPeriodoRecuperado = QStringLiteral("%1 → %2");
// The period takes %1 here, so the figures move one place from stPeriodoRecuperado: 4 recovered to
// 6 in period 2 is filled with 4 and 6 there, but with 2, 4 and 6 here.
inline const QString stPeriodoRecuperadoTip =
    QStringLiteral("Periodo %1: %2. Con la recuperación cuenta %3.");
inline const QString stRecuperacionPeriodo = QStringLiteral("Recuperación del periodo %1");
// The markers stand in reverse: %1 is the period, as in stRecuperacionPeriodo, and %2 the kind,
// though it is read first. Arguments given in reading order would swap them.
inline const QString stRecuperacionTipo = QStringLiteral("Recuperación de %2 del periodo %1");
// For when there is no name to show for the kind; it takes the period alone, so the kind must not
// be passed.
inline const QString stRecuperacionTipoSinNombre =
    QStringLiteral("Recuperación de un tipo de actividad del periodo %1");
inline const QString stRecuperacionAnio = QStringLiteral("Recuperación del año");
// What a student who fails the year needs in a recuperación to pass it.
inline const QString stNecesitaPeriodo = QStringLiteral("%1 en la recuperación del periodo %2");
inline const QString stNecesitaAnio = QStringLiteral("%1 en la recuperación del año");
// The period is %1 here but %2 in stNecesitaPeriodo, where %1 is the grade needed. This one has no
// grade to give, because even the highest would not bring the year to a pass.
inline const QString stNecesitaNingunaPeriodo =
    QStringLiteral("ninguna nota en la recuperación del periodo %1 basta");
inline const QString stNecesitaNingunaAnio =
    QStringLiteral("ninguna nota en la recuperación del año basta");
// A whole text with its capital, for when neither a period's recuperación nor the year's is
// enough; the lower-case fragments above each speak of one.
inline const QString stNecesitaNinguna = QStringLiteral("Ninguna recuperación basta");
// Ends in a newline so that the needs can follow one to a line; their lower case continues this
// sentence.
inline const QString stNecesitaTip = QStringLiteral("Para aprobar el año necesita:\n");
// A threshold of the school's rules kept the year's grade below the pass.
inline const QString stLimitadaUmbral = QStringLiteral("Limitada por los umbrales: %1");
// This and the next three are the reasons that go into stLimitadaUmbral, as in "Limitada por los
// umbrales: cada periodo debe llegar a 4".
inline const QString stUmbralMinimo = QStringLiteral("cada periodo debe llegar a %1");
// The limit on failed periods has three wordings: this one for 0, stUmbralUnReprobado for 1 and
// stUmbralReprobados from 2 up. Only the last takes the number.
inline const QString stUmbralNingunReprobado = QStringLiteral("ningún periodo reprobado");
inline const QString stUmbralUnReprobado = QStringLiteral("como máximo 1 periodo reprobado");
inline const QString stUmbralReprobados = QStringLiteral("como máximo %1 periodos reprobados");
inline const QString stAnualSinNotas = QStringLiteral("sin notas");
inline const QString stFijadaMotivo = QStringLiteral("Fijada a mano: %1");
// %1 is the date and %2 the reason, while in stFijadaMotivo the reason is %1. The reason is free
// text and may contain "%2", so date and reason go in one arg() call.
inline const QString stFijadaTip = QStringLiteral("Fijada a mano el %1.\nMotivo: %2");
inline const QString stAnualSoloLectura =
    QStringLiteral("El archivo está abierto solo para lectura: las notas finales no se pueden "
                   "fijar ni quitar.");
// %3 is the calculated grade that will count again, so it has to be worked out before the question
// is asked, while the grade set by hand still stands.
inline const QString stVolverAlCalculo =
    QStringLiteral("¿Quitar la nota final fijada a mano para %1 (%2) y volver a la calculada "
                   "(%3)?");
inline const QString stNotaFinalTitulo = QStringLiteral("Nota final fijada a mano");
inline const QString stNotaFinalFalta = QStringLiteral("Escriba la nota final.");
inline const QString stNotaFinalFueraEscala =
    QStringLiteral("La nota final debe ser un número de la escala, de %1 a %2.");
// The reason is a condition for saving and not a remark: a final grade in range but without a
// reason is still refused.
inline const QString stNotaFinalSinMotivo =
    QStringLiteral("Escriba el motivo de la nota final: es obligatorio, y queda junto a la "
                   "nota para explicar por qué no vale la calculada.");
inline const QString stSinArchivoBackup =
    QStringLiteral("Debe indicar el nombre del archivo para la copia de seguridad.");
inline const QString stErrorAlAbrir = QStringLiteral("No se pudo abrir la base de datos indicada.");
inline const QString stBDAbierta =
    QStringLiteral("La nueva base de datos ha sido creada y abierta.");
inline const QString stSinArchivo =
    QStringLiteral("No ha indicado el nombre y/o ubicación del archivo.");
inline const QString stArchivoNoEncontrado =
    QStringLiteral("El archivo indicado no pudo ser encontrado.");

// Texts shown by single places of the program, kept here with the others.
inline const QString stErrorConexion =
    QStringLiteral("No fue posible conectarse al servidor de bases de datos.");
inline const QString stNoEsBDTizaro =
    QStringLiteral("El archivo indicado no es una base de datos de Tizaro.");
// The one database error here that passes by itself: trying the same operation again can succeed
// without the teacher changing anything.
inline const QString stBDOcupada = QStringLiteral(
    "La base de datos está ocupada por otro programa. Espere un momento e inténtelo de nuevo.");
// For a file closed to writing by its permissions. When the cause is what the file contains,
// stBDSoloLecturaReparos is the right text, since looking at the permissions would lead the
// teacher nowhere.
inline const QString stBDSoloLectura =
    QStringLiteral("La base de datos está abierta solo para lectura: no se pueden guardar "
                   "cambios en ella. Compruebe los permisos del archivo y de su carpeta.");
inline const QString stDiscoLleno =
    QStringLiteral("No queda espacio en el disco para guardar los cambios.");
// Why a file could not be written, after the sentence that says which.
inline const QString stArchivoGrandeParaDisco =
    QStringLiteral("El archivo es más grande de lo que admite ese disco (una memoria USB con "
                   "formato FAT admite archivos de hasta 4 GiB). Guárdelo en otro disco.");
// Names the folder and says what to do, the form ErrorCarpeta asks of its message, so it can be
// shown without a sentence before it.
inline const QString stDiscoSoloLectura =
    QStringLiteral("El disco de la carpeta %1 es de solo lectura (una memoria USB protegida "
                   "contra escritura, un CD). Elija otra carpeta.");
inline const QString stDiscoNoResponde = QStringLiteral(
    "El disco de la carpeta %1 falló al escribir. Compruebe el disco o la memoria USB.");
// For folders such as /proc, which belong to the kernel and hold no disk files: freeing space or
// changing permissions there would not help, so the advice is only to choose another.
inline const QString stCarpetaSinArchivos =
    QStringLiteral("La carpeta %1 no es un lugar donde se puedan guardar archivos: es parte del "
                   "sistema, no de un disco. Elija otra carpeta.");
// Names no file, since it follows the sentence that does. It fits TProvisional::Termina with
// SinReemplazar, where a file that appeared meanwhile stays and EEXIST is the error.
inline const QString stYaHayArchivo =
    QStringLiteral("Ya existe un archivo con ese nombre, y Tizaro no lo reemplaza.");
// The general cause, which gives no reason of its own; the system's words in the details are then
// the only clue, so they should go with it.
inline const QString stEscrituraFallida =
    QStringLiteral("El sistema no permitió escribir el archivo en la carpeta %1.");
inline const QString stErrorEntradaSalida =
    QStringLiteral("No se pudo leer o escribir el archivo de la base de datos. Compruebe el "
                   "disco o la memoria USB donde se encuentra.");
inline const QString stBDDanada =
    QStringLiteral("El archivo de la base de datos está dañado. Restaure una copia de seguridad.");
// The change was refused by something stored in the file, such as a constraint or a trigger, so
// trying again gives the same result, unlike with stBDOcupada.
inline const QString stBDRechazaCambio =
    QStringLiteral("La base de datos no admitió el cambio: lo impide una regla guardada en el "
                   "archivo.");
inline const QString stConexionSinDefensa =
    QStringLiteral("Tizaro no pudo preparar la conexión para abrir la base de datos con "
                   "seguridad.");
// A file opened for reading only because of what it holds: what the teacher
// is told when it opens (the reason, then stAbiertaSoloLectura), and what a
// save is told.
inline const QString stAbiertaSoloLectura =
    QStringLiteral("Se abrió solo para lectura: puede consultarla, imprimir sus informes y hacer "
                   "copias de seguridad, pero no guardar cambios en ella.");
// %2 is the whole list, made of the bullet texts below joined by line breaks. It has to be built
// before this template is filled.
inline const QString stBDConReparos =
    QStringLiteral("La base de datos %1 contiene elementos que Tizaro no crea y que podrían "
                   "cambiar o borrar datos al guardar:\n%2");
// The names come from the file and can hold anything. Chained calls on a trigger called "a%2" of
// the table "notas" would print «anotas», because the second arg() also finds the marker inside
// the name; a single call with both values does not.
inline const QString stReparoDisparador = QStringLiteral("• el disparador «%1» de la tabla «%2»");
inline const QString stReparoTablaVirtual = QStringLiteral("• la tabla virtual «%1»");
inline const QString stReparoVista = QStringLiteral("• la vista «%1»");
inline const QString stReparoColumna =
    QStringLiteral("• el valor automático de la columna «%1» de la tabla «%2»");
// Closes a list that was cut short: %1 counts what is not shown, not the total. With 14 elements
// and 10 listed, it is 4.
inline const QString stReparosMas = QStringLiteral("• y %1 más");
// Told when a save is refused, after the opening message has gone; it gives the kind of cause
// without repeating the list of stBDConReparos.
inline const QString stBDSoloLecturaReparos =
    QStringLiteral("La base de datos está abierta solo para lectura: contiene elementos que "
                   "Tizaro no crea y que podrían cambiar o borrar datos al guardar.");
// A "-wal" beside the file that would damage it.
inline const QString stWalApartado = QStringLiteral(
    "Junto a la base de datos %1 había un registro de cambios que no le corresponde o que la "
    "dañaría. Tizaro lo apartó, sin borrarlo, como %2, y abrió la base de datos sin él.");
// The log stayed where it was, so %2 is not a new name as in stWalApartado. SQLite would normally
// apply a "-wal" found beside the database, which is why the text promises both things: opened
// without it and for reading only.
inline const QString stWalNoApartado = QStringLiteral(
    "Junto a la base de datos %1 hay un registro de cambios que no le corresponde o que la "
    "dañaría (%2), y no se pudo apartar. Tizaro abrió la base de datos solo para lectura, sin "
    "él.");
inline const QString stArchivoInexistente = QStringLiteral("El archivo no existe.");
inline const QString stRutaEsCarpeta = QStringLiteral("La ruta indicada es una carpeta.");
// A pipe or a device has a path like a file, but opening one can wait without end or act on the
// device, so the type has to be known before anything is opened.
inline const QString stNoEsArchivoComun =
    QStringLiteral("La ruta indicada no es un archivo común (es un dispositivo o una tubería): "
                   "Tizaro solo abre archivos de base de datos.");
// %1 is the file beside the database, not the database. SQLite finds such files by their names and
// opens them by itself, so checking only the path the teacher chose would not be enough.
inline const QString stAuxiliarNoComun =
    QStringLiteral("Junto a la base de datos está %1, que no es un archivo común: Tizaro no abre "
                   "la base de datos así.");
inline const QString stSinPermisoLectura = QStringLiteral("No tiene permiso para leer el archivo.");
// Permission to read the file is not enough for a database with a write-ahead log: SQLite needs
// its index file in the same folder and creates it if it is not there, even just to read. Copying
// to another folder must therefore take the log along too.
inline const QString stCarpetaSinEscritura = QStringLiteral(
    "No se puede escribir en la carpeta %1, y este archivo no se puede leer sin escribir en ella: "
    "tiene cambios guardados aparte que solo se leen creando allí un archivo de índice. Copie la "
    "base de datos a una carpeta donde pueda escribir, o pida permiso de escritura en esta.");
inline const QString stSoloLectura = QStringLiteral(" (solo lectura)");
inline const QString stSinNombreAsignatura =
    QStringLiteral("Debe registrar un nombre para la asignatura.");
inline const QString stCategoriaConHistorial =
    QStringLiteral("Existen anotaciones del historial en esta categoría. No es posible borrarla.");
// The editor of kinds of activity and their weights.
inline const QString stTiposTitulo = QStringLiteral("Tipos de actividad");
// stSinTiposPropios quotes this name word for word, so the two must be changed together.
inline const QString stTiposGenerales = QStringLiteral("Todas las asignaturas");
inline const QString stSinNombreTipo = QStringLiteral("Escriba el nombre del tipo de actividad.");
inline const QString stTipoExistente =
    QStringLiteral("Este tipo de actividad ya está en la lista.");
// Greater than 0 and up to 100: a kind with weight 0 is refused here, though a period may weigh 0.
// An empty field has no default either.
inline const QString stPesoTipoInvalido =
    QStringLiteral("Escriba el peso del tipo: un porcentaje mayor que 0 y de hasta 100, por "
                   "ejemplo 30 o 12,5.");
// For a kind that no activity uses. With activities, the two texts below tell what is lost, so the
// count must be known before asking.
inline const QString stBorrarTipo = QStringLiteral("¿Desea borrar el tipo de actividad: %1?");
inline const QString stBorrarTipoUnaTarea =
    QStringLiteral("1 actividad es del tipo «%1»: si lo borra, quedará sin tipo y no contará en "
                   "la nota ponderada. ¿Desea borrarlo?");
// The count takes %1 and moves the kind's name to %2; in stBorrarTipo and stBorrarTipoUnaTarea the
// name is %1.
inline const QString stBorrarTipoTareas =
    QStringLiteral("%1 actividades son del tipo «%2»: si lo borra, quedarán sin tipo y no "
                   "contarán en la nota ponderada. ¿Desea borrarlo?");
// Yes saves the changes and no drops them, the reverse of stDescartarNotas.
inline const QString stTiposSinGuardar =
    QStringLiteral("Hay cambios sin guardar en los tipos de «%1». ¿Desea guardarlos?");
inline const QString stTotalPesos = QStringLiteral("Total de los pesos: %1 %");
// A total other than 100 is a notice and not an error, because the weights count in proportion: 30
// and 20 add up to 50 and count as 60 % and 40 %. Only the first marker is filled; the other
// percent signs are plain text.
inline const QString stTotalPesosNo100 =
    QStringLiteral("Total de los pesos: %1 %. No suman 100 %: cada tipo cuenta en proporción a "
                   "su peso.");
inline const QString stSinTiposGenerales =
    QStringLiteral("Sin tipos de actividad: las notas se suman o se promedian, como diga la "
                   "configuración.");
// A subject without kinds of its own falls back on the general ones, so an empty list here does
// not mean that its grades go unweighted. That is the case only when the general list is empty
// too, as stSinTiposGenerales says.
inline const QString stSinTiposPropios =
    QStringLiteral("Esta asignatura no tiene tipos propios: usa los de «Todas las asignaturas».");
// The editor of the qualitative scale.
inline const QString stNivelesTitulo = QStringLiteral("Escala cualitativa");
inline const QString stSinNombreNivel =
    QStringLiteral("Escriba el nombre del nivel, por ejemplo «Notable».");
inline const QString stNivelExistente = QStringLiteral("Este nivel ya está en la lista.");
inline const QString stDesdeNivelInvalido =
    QStringLiteral("Escriba desde qué nota vale el nivel: una nota de la escala, de %1 a %2.");
// A level runs up to the start of the next, so two that start at the same grade would leave one of
// them with no grades at all. %1 is the level that already starts there.
inline const QString stDesdeNivelRepetido = QStringLiteral(
    "El nivel «%1» ya vale desde esa nota. Cada nivel empieza en una nota distinta.");
inline const QString stBorrarNivel = QStringLiteral("¿Desea borrar el nivel: %1?");
// These levels are worked out from the scale and move with it, unlike those the teacher writes,
// which keep their starting grades.
inline const QString stNivelesPorDefecto =
    QStringLiteral("Son los niveles de siempre, ajustados a la escala: si la escala cambia, "
                   "cambian con ella.");
// Only the start of each level is written. With levels from 0, 5 and 7, the second covers from 5
// up to just below 7, and the last reaches the top of the scale.
inline const QString stNivelesPropios =
    QStringLiteral("Cada nivel vale desde su nota hasta la del siguiente. «Restablecer» vuelve a "
                   "los niveles de siempre.");
// An empty list is valid and does not leave the reports without levels: the usual ones take its
// place.
inline const QString stSinNiveles =
    QStringLiteral("Sin niveles: se imprimirán los de siempre, ajustados a la escala.");
// The kind of a task in the task form.
inline const QString stPesoTareaInvalido =
    QStringLiteral("El peso dentro del tipo debe ser un número mayor que 0 y de hasta 100, por "
                   "ejemplo 2 o 0,5. Déjelo vacío para que valga 1.");
// What a task recovers, in the task form.
inline const QString stNoEsRecuperacion = QStringLiteral("(no es recuperación)");
inline const QString stOpcionRecuperacionPeriodo = QStringLiteral("Periodo %1");
// %1 is the period and %2 the kind, the same order of arguments as stRecuperacionTipo, though that
// sentence reads the other way round.
inline const QString stOpcionRecuperacionTipo = QStringLiteral("Periodo %1: %2");
inline const QString stOpcionRecuperacionAnio = QStringLiteral("Todo el año");
inline const QString stSinBDAbierta = QStringLiteral("No hay una base de datos abierta.");
// The current period may be equal to the number of periods: with 4 periods, 4 is accepted and 5 is
// not.
inline const QString stPeriodoMayor =
    QStringLiteral("El periodo actual no puede ser mayor a la cantidad de periodos.");
// Covers two failures: text that is not day/month/year, and a well-written day that does not
// exist, such as 31/02.
inline const QString stFechaInvalida =
    QStringLiteral("La fecha indicada no existe o no está escrita como día/mes/año.");
// A hint for people, in Spanish letters, and not a format for QDate, which expects "dd/MM/yyyy":
// there "aaaa" is not the year.
inline const QString stFormatoFecha = QStringLiteral("dd/mm/aaaa");

// Reports.
inline const QString stPlantillaNoEncontrada =
    QStringLiteral("No se encontró la plantilla de reporte %1 en ninguna de estas carpetas:\n%2");
inline const QString stPlantillaGrande =
    QStringLiteral("El archivo %1 es demasiado grande para ser una plantilla de reporte.");
inline const QString stPlantillaIlegible = QStringLiteral("No se puede leer la plantilla %1:\n%2");
inline const QString stPlantillaNoTexto =
    QStringLiteral("La plantilla %1 no es un archivo de texto UTF-8.");
inline const QString stPlantillaInvalida = QStringLiteral("La plantilla %1 no es válida: %2");
// %2 is the deepest nesting admitted. A limit on depth keeps a template that nests without end
// from using up the stack where its sections are handled by recursion.
inline const QString stPlantillaAnidada =
    QStringLiteral("La plantilla %1 no se puede usar: anida más de %2 secciones una dentro de "
                   "otra, y una plantilla de reporte nunca necesita tantas.");
// %2 is the limit in MB of the finished report, not of the template. Repeated sections multiply
// when nested: a list of 40 inside itself three deep gives 64,000 copies, so a small template can
// pass the limit.
inline const QString stReporteGrande = QStringLiteral(
    "El reporte hecho con la plantilla %1 pasa de %2 MB, mucho más de lo que ocupan los reportes "
    "de un curso entero: la plantilla repite su contenido sin medida. Revise la plantilla, o "
    "imprima un estudiante a la vez.");
inline const QString stSinAsignaturasCurso =
    QStringLiteral("El curso del estudiante no tiene asignaturas.");
inline const QString stSinActividadesPeriodo = QStringLiteral("Sin actividades en el periodo %1.");
inline const QString stSinObservacionesFechas =
    QStringLiteral("Sin observaciones entre el %1 y el %2.");
// For a range with no start, where stSinObservacionesFechas would have nothing to put in its %1.
inline const QString stSinObservacionesHasta = QStringLiteral("Sin observaciones hasta el %1.");
// The history's "Desde" when none was typed: the list starts at the first.
inline const QString stDesdeSinFecha = QStringLiteral("la primera observación");
// The student was there when the window was filled and has gone since, so the code in hand has to
// be looked up again before it is used.
inline const QString stEstudianteInexistente =
    QStringLiteral("El estudiante ya no existe en la base de datos: otra ventana lo eliminó.");
inline const QString stAprobado = QStringLiteral("Aprobado");
inline const QString stReprobado = QStringLiteral("Reprobado");
// A subject without a counted grade in the period: its figure reads 0.
inline const QString stSinNotas = QStringLiteral("Sin notas");
// The report card: a period in which no subject of the course has an
// activity; how the figures are made; what the general average counts.
inline const QString stBoletinSinActividades = QStringLiteral(
    "Ninguna asignatura del curso tiene actividades en el periodo %1: no hay notas que informar.");
inline const QString stCalculoSuma = QStringLiteral("Suma");
inline const QString stCalculoPromedio = QStringLiteral("Promedio");
inline const QString stCalculoPonderado =
    QStringLiteral("Promedio ponderado por tipos de actividad");
// %1 is how the subjects without kinds are figured (stCalculoSuma or
// stCalculoPromedio, in lower case).
inline const QString stCalculoPonderadoMixto =
    QStringLiteral("Promedio ponderado por tipos de actividad; %1 en las asignaturas sin tipos");
// A fragment to go inside a sentence. The average is divided by %1, the subjects with grades: with
// 6 of 8 graded, by 6 and not by 8. stPromedioDeUna serves when %1 would be 1.
inline const QString stPromedioDe =
    QStringLiteral("media de las notas de las %1 asignaturas con notas");
inline const QString stPromedioDeUna = QStringLiteral("la nota de la única asignatura con notas");
// Starts with its own semicolon, so it is joined without a space after stPromedioDe or
// stPromedioDeUna. It quotes stSinNotas and has to change with it.
inline const QString stPromedioSinLasDemas =
    QStringLiteral("; las asignaturas «Sin notas» no cuentan");
// Marks beside the grades: how many a subject holds, and what they mean.
inline const QString stMarcasNP = QStringLiteral("%1 NP");
inline const QString stMarcasEX = QStringLiteral("%1 EX");
inline const QString stLeyendaNPNoCuenta =
    QStringLiteral("NP: no presentado, no cuenta en la nota.");
// The alternative to stLeyendaNPNoCuenta; the one printed must match how the figures were made.
// With grades 8 and 6, one NP and a lowest grade of 0, the mean is 7 when it does not count and
// 4,67 when it counts as the lowest.
inline const QString stLeyendaNPMinima =
    QStringLiteral("NP: no presentado, cuenta como la nota mínima (%1).");
// Has a single wording because an exempt activity does not count under either treatment of NP.
inline const QString stLeyendaEX = QStringLiteral("EX: exento, no cuenta en la nota.");
// The evaluation detail: a mark, a task's kind and its weight inside it,
// and the figure of a weighted subject kind by kind.
inline const QString stDetalleNP = QStringLiteral("NP");
inline const QString stDetalleExento = QStringLiteral("Exento");
// The weight here is the task's inside its kind, a relative number such as 2 or 0,5, so it carries
// no percent sign, unlike the kind's weight in stDesgloseTipo.
inline const QString stTipoConPeso = QStringLiteral("%1 (peso %2)");
// %3 is the list of kinds, built first from the two texts below, which leave the final point to
// this one. Kinds of 60 % with mean 7 and 40 % with mean 8 explain a grade of 7,4: 4,2 plus 3,2.
inline const QString stDesgloseAsignatura = QStringLiteral("%1, nota %2: %3.");
// Without a grade the list of kinds becomes %2, where stDesgloseAsignatura has it in %3.
inline const QString stDesgloseAsignaturaSinNotas = QStringLiteral("%1, sin notas: %2.");
inline const QString stDesgloseTipo = QStringLiteral("%1 %2 %, media %3");
// A kind without grades gives up its weight instead of counting as 0: with 60 % at mean 7 and 40 %
// empty, the subject has 7 and not 4,2.
inline const QString stDesgloseTipoVacio = QStringLiteral("%1 %2 %, sin notas (no cuenta)");
// The year's report card and the course's record of the year.
inline const QString stBoletinAnualPdf = QStringLiteral("Boletin anual - %1.pdf");
inline const QString stBoletinAnualDe = QStringLiteral("Estudiante: %1\nCurso: %2");
inline const QString stTituloPeriodoCorto = QStringLiteral("P. %1");
// A period's figure and, below it, the recuperación that counted; an arrow
// to what it left when that is neither of the two.
inline const QString stRecuperacionDe = QStringLiteral("Rec.: %1");
inline const QString stRecuperacionQueda = QStringLiteral("Rec.: %1 → %2");
// The sign after a final grade the teacher set by hand.
inline const QString stSignoNotaManual = QStringLiteral("*");
// The asterisk means a grade set by hand here, but a failing grade in the legends of the exported
// workbook (stLeyendaAnio, stLeyendaReprobadas). The two meanings must not meet on one page.
inline const QString stLeyendaNotaManual = QStringLiteral("* Nota final fijada por el docente.");
inline const QString stCalculoMedia = QStringLiteral("media de los periodos");
// %1 is the list of the periods' weights; with all of them equal the result is the plain mean of
// stCalculoMedia.
inline const QString stCalculoPonderada = QStringLiteral("media ponderada de los periodos (%1)");
// All the year's activities go together, so a period with more of them weighs more. One activity
// of 4 in the first period and three of 8 in the second average 7 this way, but 6 as a mean of the
// periods.
inline const QString stCalculoContinua =
    QStringLiteral("evaluación continua, con todas las actividades del año");
inline const QString stCalculoUltimo = QStringLiteral("nota del último periodo");
inline const QString stActaTitulo = QStringLiteral("Acta de evaluación");
inline const QString stNotaAbreviada = QStringLiteral("%1 (%2)");
inline const QString stNivelAbreviado = QStringLiteral("%1 %2");
// Has no extension, because the acta comes in two formats, PDF and .xlsx, and the caller adds the
// one chosen.
inline const QString stActaNombre = QStringLiteral("Acta de evaluacion - %1");
inline const QString stActaCurso = QStringLiteral("Curso: %1    Estudiantes: %2");
// %2 is one of the stCalculo fragments about the year, whose lower case fits after the colon; this
// text puts the final point.
inline const QString stActaReglas = QStringLiteral("Nota de aprobación: %1. Nota final: %2.");
inline const QString stActaHoja = QStringLiteral("Hoja %1 de %2");
inline const QString stActaEmision = QStringLiteral("Emitida el %1.");
inline const QString stHojaActa = QStringLiteral("Acta");
inline const QString stColumnaNumero = QStringLiteral("N.º");
inline const QString stColumnaReprobadas = QStringLiteral("Reprobadas");
inline const QString stLeyendaActaReprobadas =
    QStringLiteral("Sombreadas y en negrita: notas finales bajo la de aprobación.");
inline const QString stFirmaDocente = QStringLiteral("Firma del docente");
inline const QString stFirmaDireccion = QStringLiteral("Firma y sello de la dirección");
inline const QString stActaFormato = QStringLiteral("Formato");
// The ampersand marks the shortcut letter of a Qt button: Alt+P here and Alt+E in the next option.
// The letters must stay different within one window.
inline const QString stActaPdfOpcion = QStringLiteral("&PDF: vista previa para imprimir o guardar");
inline const QString stActaXlsxOpcion = QStringLiteral("Libro de &Excel (.xlsx)");
inline const QString stActaSinAsignaturas =
    QStringLiteral("El curso %1 no tiene asignaturas: no hay acta que imprimir.");
inline const QString stActaSinEstudiantes =
    QStringLiteral("El curso %1 no tiene estudiantes activos: no hay acta que imprimir.");
inline const QString stActaGuardada = QStringLiteral("El acta se guardó en %1.");
// The second sentence is a promise about how the file is written: it holds when writing goes
// through TProvisional, which leaves the old file in place until the new one is complete. Writing
// over the file directly would make it untrue.
inline const QString stActaNoGuardada = QStringLiteral(
    "No se pudo guardar el acta en %1. Si ese archivo ya existía, sigue como estaba.");
inline const QString stPaginaDe = QStringLiteral("Página %1 de %2");
inline const QString stGuardarPdf = QStringLiteral("Guardar PDF");
// QFileDialog reads the patterns between the parentheses, so they are syntax and not just words;
// two semicolons separate one filter from the next.
inline const QString stFiltroPdf = QStringLiteral("Documentos PDF (*.pdf)");
inline const QString stPdfNoGuardado = QStringLiteral("No se pudo guardar el documento %1.");

// Reading a workbook to import.
inline const QString stLibroVacio = QStringLiteral("El archivo %1 está vacío.");
inline const QString stLibroNoReconocido = QStringLiteral(
    "El archivo %1 no es un libro que Tizaro pueda leer. Guárdelo como libro de Excel (.xlsx o "
    ".xls), de LibreOffice (.ods) o como texto separado por comas (.csv).");
// Both .xlsx and .ods are zip files, so finding a zip is not enough to know a workbook: what it
// contains has to be looked at, and this is the answer when it is neither.
inline const QString stLibroZipAjeno =
    QStringLiteral("El archivo %1 es un archivo comprimido, pero no contiene un libro de Excel ni "
                   "de LibreOffice.");
inline const QString stLibroDanado =
    QStringLiteral("El libro %1 está incompleto o dañado y no se puede leer.");
// %2 is a lower-case cause such as the ones below; stLibroDanado is for when none is known.
inline const QString stLibroDanadoPorque =
    QStringLiteral("El libro %1 está dañado y no se puede leer: %2");
// Why an .xlsx is damaged, after stLibroDanadoPorque.
inline const QString stLibroFaltaParte = QStringLiteral("le falta la parte %1");
inline const QString stLibroFaltaHoja = QStringLiteral("le falta su primera hoja");
// An .xlsx cell can hold the position of its text in a table shared by the workbook. A position
// past the end of that table leaves the cell without content to show, so the workbook counts as
// damaged.
inline const QString stLibroTextoInexistente =
    QStringLiteral("una celda remite a un texto que no existe");
inline const QString stLibroSinReferencia =
    QStringLiteral("una fila o una celda no tiene una referencia válida");
inline const QString stLibroIlegible = QStringLiteral("El libro %1 no se puede leer:\n%2");
// An encrypted .xlsx is no longer a zip but is wrapped in the container used by .xls, so neither
// the extension nor the first bytes alone tell this case from an old workbook.
inline const QString stLibroProtegido = QStringLiteral(
    "El libro %1 está protegido con contraseña. Ábralo en su programa de hojas de cálculo, "
    "guárdelo sin contraseña e inténtelo de nuevo.");
inline const QString stLibroSinHojas = QStringLiteral("El libro %1 no tiene ninguna hoja.");
// %2 names the version of Excel that wrote it ("Excel 4.0").
inline const QString stLibroExcelAntiguo = QStringLiteral(
    "El libro %1 es de %2, una versión de Excel que Tizaro no lee. Ábralo en su programa de hojas "
    "de cálculo y guárdelo como «Libro de Excel 97-2003» (.xls) o como «Libro de Excel» (.xlsx).");
// The program that reads .xls workbooks: missing, and what its end said
// (in the details of a damaged workbook).
inline const QString stLectorXlsFalta =
    QStringLiteral("El libro %1 no se puede leer: falta el programa %2, que Tizaro instala a su "
                   "lado para leer los libros .xls. Vuelva a instalar Tizaro.");
// %1 is the limit in milliseconds, after which the reading program is stopped. This, an exit with
// a status and a crash are three different endings; the last has no status to show.
inline const QString stLectorXlsTiempo =
    QStringLiteral("La lectura del libro no terminó en %1 ms y se detuvo.");
inline const QString stLectorXlsEstado =
    QStringLiteral("El programa que lee el libro terminó con el estado %1.");
inline const QString stLectorXlsFallo =
    QStringLiteral("El programa que lee el libro terminó por un fallo.");
// A DOCTYPE can define entities that expand to far more text than the file holds, so the refusal
// has to come before the content is expanded.
inline const QString stLibroConDTD =
    QStringLiteral("El libro %1 contiene una declaración de tipo de documento (DOCTYPE), que "
                   "un libro de cálculo nunca trae. No se leyó.");
// %2, %3 and %4 are the limits and not the workbook's own size. Passing any one of them is enough,
// so the text does not tell which it was.
inline const QString stLibroGrande = QStringLiteral(
    "El libro %1 es demasiado grande: su primera hoja pasa de %2 filas, de %3 columnas o de %4 "
    "celdas con datos.");

// Importing students.
inline const QString stHojaVacia = QStringLiteral("La primera hoja del libro %1 está vacía.");
// The first filter is the one the dialog starts with and covers the four kinds of file that can be
// imported; the last lets through files with another extension.
inline const QString stFiltroLibros =
    QStringLiteral("Libros de cálculo (*.xls *.xlsx *.ods *.csv);;Libros MS Excel (*.xls "
                   "*.xlsx);;Todos los archivos (*)");
inline const QString stTituloLibro = QStringLiteral("Libro a importar");
inline const QString stImportarNuevos = QStringLiteral("Estudiantes que se registrarán: %1");
// The four leading spaces set it as a line of the list under stImportarNuevos. %1 is the course,
// %2 its code and %3 how many students go into it.
inline const QString stImportarEnCurso = QStringLiteral("    %1 (código %2): %3");
inline const QString stImportarNadaNuevo =
    QStringLiteral("El libro no tiene ningún estudiante que se pueda registrar.");
inline const QString stImportarRechazadas = QStringLiteral("Estas filas no se registrarán:");
inline const QString stImportarRepetidos =
    QStringLiteral("Estos estudiantes ya están registrados en su curso, o están dos veces en el "
                   "libro, y se omitirán:");
// %2 is one of the stMotivo texts, written in lower case to follow the colon: "Fila 12: no tiene
// apellidos."
inline const QString stImportarFila = QStringLiteral("    Fila %1: %2");
inline const QString stImportarMas = QStringLiteral("    ... y %1 filas más.");
inline const QString stImportarYMas = QStringLiteral("y %1 más");
// %1 is the first row without names, which ends the list, and not the last student's row. With
// names down to row 20, row 21 empty and data in row 25, it reads 21 and 25; the rows below are
// reported so that students are not lost in silence.
inline const QString stImportarTrasFin = QStringLiteral(
    "La lista termina en la fila %1, que no tiene nombres. Estas filas de más abajo tienen "
    "datos pero no se leerán: %2.");
inline const QString stMotivoSinCurso = QStringLiteral("no indica el código de curso.");
inline const QString stMotivoCursoNoEntero =
    QStringLiteral("el código de curso %1 no es un número entero.");
inline const QString stMotivoCursoInexistente =
    QStringLiteral("no existe ningún curso con el código %1.");
inline const QString stMotivoSinApellido = QStringLiteral("no tiene apellidos.");
inline const QString stMotivoGenero = QStringLiteral("el género «%1» no es F ni M.");
inline const QString stMotivoRepetido = QStringLiteral("%1, en %2.");
// %3 is the earlier row of the same workbook that holds the student. stMotivoRepetido, without it,
// serves for one repeated with respect to the database.
inline const QString stMotivoRepetidoEnLibro = QStringLiteral("%1, en %2, como en la fila %3.");
inline const QString stMotivoYaRegistrado = QStringLiteral("ya estaba registrado: %1");
inline const QString stImportados = QStringLiteral("Estudiantes registrados: %1.");
inline const QString stImportadosNinguno = QStringLiteral("No se registró ningún estudiante.");
inline const QString stImportarOmitidas = QStringLiteral("Se omitieron estas filas:");
// One row that cannot be saved undoes the whole import, so the text is true only if the rows are
// stored in a single transaction that is rolled back. %2 is the cause, on a line of its own.
inline const QString stImportarFalloFila =
    QStringLiteral("No se importó ningún estudiante: la fila %1 del libro no se pudo guardar.\n%2");
inline const QString stImportando = QStringLiteral("Registrando estudiantes...");
// Help.
inline const QString stAyudaNoEncontrada =
    QStringLiteral("No se encontró la página de ayuda %1 en ninguna de estas carpetas:\n%2");
inline const QString stAyudaNoAbierta =
    QStringLiteral("No se pudo abrir la página de ayuda %1 en el navegador.");
// Database files: opening, creating, backing up and restoring.
inline const QString stArchivoYaExiste =
    QStringLiteral("Ya existe un archivo llamado %1. Escriba otro nombre para la nueva base de "
                   "datos: Tizaro no reemplaza un archivo que ya existe.");
// A file the program must never write over, whatever name it is given.
inline const QString stDestinoEsLaBD =
    QStringLiteral("El archivo %1 es la base de datos abierta: Tizaro no la reemplaza. Elija "
                   "otro nombre de archivo.");
// %1 is the file beside the database and %2 the database. Replacing a "-wal" could lose changes
// already saved that have not yet been moved into the main file, so comparing the target with the
// database's own path is not enough.
inline const QString stDestinoEsDeLaBD =
    QStringLiteral("El archivo %1 es parte de la base de datos abierta (%2), que lo guarda junto "
                   "a ella: Tizaro no lo reemplaza. Elija otro nombre de archivo.");
inline const QString stDestinoEsDelPrograma =
    QStringLiteral("El archivo %1 es uno de los que Tizaro necesita para funcionar: no se puede "
                   "reemplazar. Elija otro nombre de archivo.");
inline const QString stCarpetaNoExiste = QStringLiteral("La carpeta %1 no existe.");
inline const QString stCarpetaNoEscribible =
    QStringLiteral("No se puede escribir en la carpeta %1. Compruebe sus permisos o elija otra.");
inline const QString stPlantillaBDFalta =
    QStringLiteral("No se encontró la plantilla de bases de datos %1, que se instala con Tizaro. "
                   "Vuelva a instalar el programa.");
inline const QString stPlantillaBDIlegible =
    QStringLiteral("No se pudo leer la plantilla de bases de datos %1: está dañada o no es la "
                   "de Tizaro. Vuelva a instalar el programa.");
inline const QString stNoSeCreoBD = QStringLiteral("No se pudo crear la base de datos %1.");
// A success in part: the database stays open and usable, and only the next start is affected. It
// is a warning, not a reason to close what was opened. %1 is the configuration file.
inline const QString stConfigNoGrabada =
    QStringLiteral("La base de datos está abierta, pero no se pudo guardar la configuración en "
                   "%1: al volver a iniciar, Tizaro abrirá la base de datos anterior.");
inline const QString stBackupExiste =
    QStringLiteral("La ubicación seleccionada ya contiene un archivo de respaldo.");
inline const QString stBackupSobreescribir = QStringLiteral("¿Desea sobreescribirlo?");
inline const QString stBackupDeOtraBD =
    QStringLiteral("Ese archivo es la copia de otra base de datos: %1.");
// Follows stBackupDeOtraBD, which "la" refers back to. There %1 is the database the copy was made
// from; here it is the open one, whose data would be replaced.
inline const QString stRestaurarOtraBD =
    QStringLiteral("Si la restaura, sus datos reemplazarán a los de la base de datos abierta, "
                   "%1.\n\r¿Desea restaurarla?");
// The limit is the one that applies to restoring, tested when the copy is made: otherwise the
// teacher would find out that it is of no use only on needing it.
inline const QString stBackupGrande =
    QStringLiteral("La base de datos ocupa más de %1 GiB: Tizaro no podría restaurar esa copia. "
                   "No se escribió ninguna copia.");
inline const QString stBackupHecho = QStringLiteral("La copia de seguridad se guardó en %1.");
inline const QString stBackupFallo =
    QStringLiteral("No se pudo guardar la copia de seguridad en %1. La base de datos sigue "
                   "abierta y sin cambios.");
inline const QString stCopiaNoEsDeTizaro =
    QStringLiteral("El archivo %1 no es una copia de seguridad de Tizaro: %2");
// One of the two reasons for %2 of stCopiaNoEsDeTizaro, with stCopiaSinBD. A backup holds exactly
// one file, so a second one is refused even if the first is a database.
inline const QString stCopiaVariasEntradas = QStringLiteral("contiene %1 archivos, y no uno.");
inline const QString stCopiaSinBD = QStringLiteral("no contiene ninguna base de datos.");
// It can say that nothing was restored only while the extracted database is checked before the
// open one is touched; that order has to be kept.
inline const QString stCopiaDanada =
    QStringLiteral("La base de datos de la copia %1 está dañada o no es de Tizaro. No se "
                   "restauró nada.");
// SQLite removes its companion files when the last connection closes in order. If they remain
// after the program has closed its own, another one probably holds the database, and replacing it
// would mix two databases. %1 lists those files.
inline const QString stBDEnUso =
    QStringLiteral("No se puede restaurar mientras otro programa usa la base de datos: junto a "
                   "ella siguen los archivos %1. Cierre ese programa e inténtelo de nuevo.");
inline const QString stRestauraFallo =
    QStringLiteral("No se pudo restaurar la copia de seguridad. La base de datos original sigue "
                   "abierta, sin cambios.");
// The graver of the two endings: with stRestauraFallo the original is open again, but here no
// database is open, so %1 must give the full place where the original was kept.
inline const QString stRestauraSinOriginal =
    QStringLiteral("No se pudo restaurar la copia de seguridad, ni volver a abrir la base de "
                   "datos original. Está guardada, sin cambios, en %1.");
inline const QString stFiltroBD =
    QStringLiteral("Base de datos de Tizaro (*.db3);;Todos los archivos (*)");
inline const QString stFiltroBDNueva =
    QStringLiteral("Base de datos Tizaro (*.db3);;Todos los archivos (*)");
// Two patterns for one name because matching can tell capitals from small letters. A copy renamed
// to begin otherwise appears only under the second filter.
inline const QString stFiltroCopia = QStringLiteral(
    "Copia de seguridad de Tizaro (tizaro*.bak Tizaro*.bak);;Todos los archivos (*)");
// Steps of long work, in the progress window.
inline const QString stProgresoCopiando = QStringLiteral("Copiando la base de datos…");
inline const QString stProgresoComprimiendo = QStringLiteral("Comprimiendo la copia de seguridad…");
inline const QString stProgresoExtrayendo = QStringLiteral("Extrayendo la copia de seguridad…");
inline const QString stProgresoComprobando =
    QStringLiteral("Comprobando la base de datos de la copia…");
// Exporting the grades of a course and period, and reading a workbook's
// sheet by its position.
inline const QString stLibroSinEsaHoja = QStringLiteral("El libro %1 no tiene una hoja %2.");
// Says that this kind of workbook can be read only in its first sheet, whether or not it has more;
// stLibroSinEsaHoja is for a sheet that does not exist.
inline const QString stLibroSoloPrimeraHoja =
    QStringLiteral("Del libro %1 solo se puede leer la primera hoja.");
inline const QString stExportarSinCurso = QStringLiteral("Elija el curso que desea exportar.");
inline const QString stExportarSinArchivo =
    QStringLiteral("Escriba el nombre del archivo donde se guardarán las calificaciones.");
// Nothing was written only if the course is checked before the output file is made; the same holds
// for stExportarSinEstudiantes.
inline const QString stExportarSinAsignaturas = QStringLiteral(
    "El curso %1 no tiene asignaturas: no hay calificaciones que exportar. No se escribió nada.");
inline const QString stExportarSinEstudiantes =
    QStringLiteral("El curso %1 no tiene estudiantes activos: no hay calificaciones que "
                   "exportar. No se escribió nada.");
inline const QString stExportarReemplazar =
    QStringLiteral("Ya existe el archivo %1.\n\r¿Desea reemplazarlo?");
inline const QString stExportarHecho = QStringLiteral("Las calificaciones se guardaron en %1.");
// As with stActaNoGuardada, the last sentence depends on the file being replaced in one step at
// the end.
inline const QString stExportarFallo =
    QStringLiteral("No se pudieron guardar las calificaciones en %1. Si ese archivo ya existía, "
                   "sigue como estaba.");
inline const QString stFiltroXlsx = QStringLiteral("Libros de Excel (*.xlsx)");
// The separator is a semicolon because grades are written with a decimal comma: 7,5 between commas
// would be split into two columns.
inline const QString stFiltroCsv =
    QStringLiteral("Texto separado por punto y coma (*.csv);;Todos los archivos (*)");
inline const QString stExportarNombre = QStringLiteral("%1 - Periodo %2");
// Names a sheet, and Excel admits up to 31 characters there, none of them a slash, colon,
// asterisk, question mark or square bracket. Names must also differ within a workbook without
// regard to capitals, so a subject called "resumen" would clash with this one.
inline const QString stHojaResumen = QStringLiteral("Resumen");
// The exported workbook's sheet of the year's final grades.
inline const QString stHojaAnio = QStringLiteral("Año escolar");
inline const QString stTituloAnio = QStringLiteral("Notas finales del año");
inline const QString stLeyendaAnio =
    QStringLiteral("La nota fijada por el docente, donde la hay; las reprobadas, sombreadas, en "
                   "negrita y con «*».");
inline const QString stHojaAsignatura = QStringLiteral("Asignatura");
inline const QString stTituloCurso = QStringLiteral("Curso: %1");
inline const QString stTituloPeriodo = QStringLiteral("Periodo %1");
inline const QString stTituloResumen = QStringLiteral("Resumen de calificaciones");
// The title of a kind's column: its name and weight.
inline const QString stTituloTipo = QStringLiteral("%1 (%2 %)");
// %1 is the passing grade. The asterisk is text, so it survives where the shading is lost, but it
// makes the cell more than a plain number.
inline const QString stLeyendaReprobadas =
    QStringLiteral("* Nota bajo la de aprobación (%1), sombreada.");
// New school year: a new file with this year's courses, subjects, categories
// and settings, and the students the teacher moves on.
inline const QString stNuevoAnioLleva =
    QStringLiteral("El nuevo año tendrá los mismos cursos, asignaturas, tipos de actividad con "
                   "sus pesos, categorías y configuración, sin actividades, notas ni "
                   "observaciones.");
inline const QString stNuevoAnioEstudiantes =
    QStringLiteral("Pasan solo los estudiantes activos, con sus códigos y datos, al curso del "
                   "nuevo año elegido para su curso de este año. Los inactivos no pasan.");
// Students the new year would file under an inactive course.
inline const QString stNuevoAnioUnoEnInactivo =
    QStringLiteral("1 estudiante activo pasaría a un curso inactivo (%1). Un curso inactivo no "
                   "aparece al elegir un curso: en el nuevo año no podría calificarlo ni "
                   "imprimir su boletín. Para pasarlo a un curso activo, elíjalo en la tabla."
                   "\n\r¿Desea crear el nuevo año de todos modos?");
// %1 is the count and %2 the courses; the text for one student has no count and takes the courses
// as %1. In both, yes creates the year as it stands.
inline const QString stNuevoAnioEnInactivos =
    QStringLiteral("%1 estudiantes activos pasarían a cursos inactivos (%2). Un curso inactivo no "
                   "aparece al elegir un curso: en el nuevo año no podría calificarlos ni "
                   "imprimir sus boletines. Para pasarlos a un curso activo, elíjalo en la tabla."
                   "\n\r¿Desea crear el nuevo año de todos modos?");
// An entry of the list of courses that is not one: the parentheses set it apart from real names,
// and the code must recognise it by something other than its text, since a course could be called
// the same.
inline const QString stNoPasar = QStringLiteral("(no pasar)");
inline const QString stCursoNuevoAnioFalta =
    QStringLiteral("El curso %1 no está en la base de datos del nuevo año.");
// %1 is the school year and %2 the new file, on a line of its own. The earlier year can be left
// unchanged because the new one is a separate file.
inline const QString stNuevoAnioAbierto =
    QStringLiteral("La base de datos del año escolar %1 está abierta:\n%2\n\nLa del año "
                   "anterior quedó sin cambios.");
