-- Demo data for ejemplo.db3: one teacher's 2026 school year, three courses,
-- three trimesters, currently in the third one. Runs after schema.sql and
-- uses the same statement separator. Everything is deterministic: grades
-- are derived from the codes, never from random().

-- Settings. Grades are stored in tenths: scale 1 to 100, pass at 51.
UPDATE valores SET Numero = 1000, Texto = '' WHERE Clave = 'NOTAMAXIMA';;
UPDATE valores SET Numero = 10, Texto = '' WHERE Clave = 'NOTAMINIMA';;
UPDATE valores SET Numero = 510, Texto = '' WHERE Clave = 'NOTAAPROBACION';;
UPDATE valores SET Numero = 0, Texto = '' WHERE Clave = 'DECIMALES';;
UPDATE valores SET Numero = 0, Texto = '' WHERE Clave = 'UNIRAPELLIDOS';;
UPDATE valores SET Numero = -1, Texto = 'Unidad Educativa San Martín de Porres' WHERE Clave = 'LINEA1';;
UPDATE valores SET Numero = -1, Texto = 'Prof. Lucía Fernández Quispe' WHERE Clave = 'LINEA2';;
UPDATE valores SET Numero = -1, Texto = 'Gestión 2026' WHERE Clave = 'LINEA3';;
INSERT INTO valores VALUES ('PERIODOS', 3, '');;
INSERT INTO valores VALUES ('GESTION', 2026, '');;
INSERT INTO valores VALUES ('PERIODO', 3, '');;
INSERT INTO valores VALUES ('SOLONOTA', 1, '');;
INSERT INTO valores VALUES ('SUMARNOTAS', 0, '');;

-- Courses.
INSERT INTO curso (CodCurso, Nombre, Orden, Activo) VALUES
  (1, 'Primero de secundaria A', 0, 'S'),
  (2, 'Segundo de secundaria B', 1, 'S'),
  (3, 'Tercero de secundaria A', 2, 'S');;

-- Subjects. The task list below refers to these codes.
INSERT INTO asignatura (CodAsignatura, CodCurso, Nombre, Orden, Activo) VALUES
  (1, 1, 'Matemáticas', 0, 'S'),
  (2, 1, 'Ciencias Naturales', 1, 'S'),
  (3, 1, 'Física', 2, 'S'),
  (4, 2, 'Matemáticas', 0, 'S'),
  (5, 2, 'Física', 1, 'S'),
  (6, 2, 'Química', 2, 'S'),
  (7, 2, 'Ciencias Naturales', 3, 'S'),
  (8, 3, 'Matemáticas', 0, 'S'),
  (9, 3, 'Física', 1, 'S'),
  (10, 3, 'Química', 2, 'S');;

-- Students of Primero A.
INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, Identificacion, Genero, Activo, CodCurso) VALUES
  (1, 'Aguilar', 'Mamani', 'Sofía', '13482207', 'F', 'S', 1),
  (2, 'Álvarez', 'Rojas', 'Mateo', '13519864', 'M', 'S', 1),
  (3, 'Apaza', 'Quispe', 'Camila Andrea', '13377120 LP', 'F', 'S', 1),
  (4, 'Castro', 'Peña', 'Diego Alejandro', '13602451', 'M', 'S', 1),
  (5, 'Choque', 'Flores', 'Valentina', '', 'F', 'S', 1),
  (6, 'D''Angelo', 'Suárez', 'Luca', '13455092', 'M', 'S', 1),
  (7, 'Fernández', 'Gutiérrez', 'María José', '13298763', 'F', 'S', 1),
  (8, 'Flores', 'Condori', 'Ángel Gabriel', '13541186 LP', 'M', 'S', 1),
  (9, 'Gómez', 'Vargas', 'Isabella', '13620935', 'F', 'S', 1),
  (10, 'Gutiérrez', 'Salazar', 'José Luis', '13410378', 'M', 'S', 1),
  (11, 'Huanca', 'Ticona', 'Daniela', '13587642', 'F', 'S', 1),
  (12, 'López', 'Muñoz', 'Sebastián', '13366019', 'M', 'S', 1),
  (13, 'Mamani', 'Choque', 'Luciana', '13495521 LP', 'F', 'S', 1),
  (14, 'Medina', 'Ortiz', 'Joaquín', '13633407', 'M', 'S', 1),
  (15, 'Montaño', 'Arce', 'Renata', '13428816', 'F', 'S', 1),
  (16, 'Muñoz', 'Cárdenas', 'Tomás', '13571290', 'M', 'S', 1),
  (17, 'Ortiz', 'Limachi', 'Ximena', '', 'F', 'S', 1),
  (18, 'Pérez', '', 'Nicolás', '13389654', 'M', 'S', 1),
  (19, 'Quispe', 'Huanca', 'Abril', '13612083 LP', 'F', 'S', 1),
  (20, 'Ramírez', 'Núñez', 'Santiago', '13447731', 'M', 'S', 1),
  (21, 'Rojas', 'Villca', 'Mía Fernanda', '13529470', 'F', 'S', 1),
  (22, 'Salazar', 'Ibáñez', 'Emiliano', '13305148', 'M', 'S', 1),
  (23, 'Torrez', 'Cruz', 'Antonella', '13594826', 'F', 'S', 1),
  (24, 'Vargas', 'Zeballos', 'Benjamín', '13476305', 'M', 'S', 1),
  (25, 'Zeballos', 'Peña', 'Julieta', '13558917', 'F', 'S', 1);;

-- Students of Segundo B.
INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, Identificacion, Genero, Activo, CodCurso) VALUES
  (26, 'Acosta', 'Ríos', 'Martín', '12987340', 'M', 'S', 2),
  (27, 'Arce', 'Chávez', 'Florencia', '12854196 LP', 'F', 'S', 2),
  (28, 'Báez', 'Morales', 'Agustín', '12913685', 'M', 'S', 2),
  (29, 'Calle', 'Poma', 'Gabriela', '12876021', 'F', 'S', 2),
  (30, 'Chávez', 'Quiroga', 'Rodrigo', '12995473', 'M', 'S', 2),
  (31, 'Condori', 'Apaza', 'Ana Lucía', '12831709 LP', 'F', 'S', 2),
  (32, 'Cruz', 'Mendoza', 'Felipe', '', 'M', 'S', 2),
  (33, 'Espinoza', 'Durán', 'Paula Andrea', '12940258', 'F', 'S', 2),
  (34, 'Gonzales', 'Aliaga', 'Matías', '12868832', 'M', 'S', 2),
  (35, 'Guzmán', 'Peñaranda', 'Carolina', '12902617', 'F', 'S', 2),
  (36, 'Herrera', 'Soliz', 'Iván', '12815394', 'M', 'S', 2),
  (37, 'Limachi', 'Copa', 'Fernanda', '12979066 LP', 'F', 'S', 2),
  (38, 'Mendoza', 'Rocha', 'Samuel', '12847753', 'M', 'S', 2),
  (39, 'Morales', 'Villarroel', 'Sofía Belén', '12926480', 'F', 'S', 2),
  (40, 'Núñez', 'Torrico', 'Andrés', '12891127', 'M', 'S', 2),
  (41, 'O''Higgins', 'Paz', 'Catalina', '12958342', 'F', 'S', 2),
  (42, 'Paz', 'Salinas', 'Ignacio', '12823918', 'M', 'S', 2),
  (43, 'Peña', 'Mamani', 'María Fernanda', '12964705 LP', 'F', 'S', 2),
  (44, 'Poma', 'Laura', 'Juan Pablo', '12882569', 'M', 'S', 2),
  (45, 'Quiroga', 'Arias', 'Valeria', '', 'F', 'S', 2),
  (46, 'Ríos', 'Montaño', 'Cristian', '12937214', 'M', 'S', 2),
  (47, 'Rocha', 'Velasco', 'Adriana', '12809651', 'F', 'S', 2),
  (48, 'Soliz', 'Huarachi', 'Héctor', '12971388', 'M', 'S', 2),
  (49, 'Ticona', 'Ramos', 'Noelia', '12859032 LP', 'F', 'S', 2),
  (50, 'Velasco', 'Ugarte', 'Álvaro', '12916579', 'M', 'S', 2);;

-- Students of Tercero A.
INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, Identificacion, Genero, Activo, CodCurso) VALUES
  (51, 'Alarcón', 'Vega', 'Alejandra', '12463018', 'F', 'S', 3),
  (52, 'Aliaga', 'Mamani', 'Bruno', '12537792 LP', 'M', 'S', 3),
  (53, 'Arias', 'Coronado', 'Lucía', '12401365', 'F', 'S', 3),
  (54, 'Benítez', 'Quispe', 'Franco', '12588240', 'M', 'S', 3),
  (55, 'Cárdenas', 'Ruiz', 'Victoria', '12449517', 'F', 'S', 3),
  (56, 'Colque', 'Mamani', 'Jhoel', '12512973 LP', 'M', 'S', 3),
  (57, 'Copa', 'Choque', 'Micaela', '12476604', 'F', 'S', 3),
  (58, 'Coronado', 'Ibáñez', 'Raúl', '12395831', 'M', 'S', 3),
  (59, 'Durán', 'Salvatierra', 'Natalia', '12560148', 'F', 'S', 3),
  (60, 'Flores', '', 'Kevin Andrés', '12428796', 'M', 'S', 3),
  (61, 'García', 'Sánchez', 'Mariana', '12593425 LP', 'F', 'S', 3),
  (62, 'Huarachi', 'Condori', 'Esteban', '', 'M', 'S', 3),
  (63, 'Ibáñez', 'Terrazas', 'Ariana', '12417052', 'F', 'S', 3),
  (64, 'Laura', 'Tola', 'Fabián', '12549689', 'M', 'S', 3),
  (65, 'Maldonado', 'Rivero', 'Dayana', '12482317', 'F', 'S', 3),
  (66, 'Navarro', 'Aguilar', 'Gonzalo', '12526740 LP', 'M', 'S', 3),
  (67, 'Peñaranda', 'López', 'Andrea', '12438163', 'F', 'S', 3),
  (68, 'Quisbert', 'Alanoca', 'Óscar', '12571908', 'M', 'S', 3),
  (69, 'Ramos', 'Cusi', 'Rocío', '12409574', 'F', 'S', 3),
  (70, 'Rivero', 'Montes', 'Eduardo', '12555231', 'M', 'S', 3),
  (71, 'Salvatierra', 'Núñez', 'Jimena', '12490886 LP', 'F', 'S', 3),
  (72, 'Sánchez', 'D''Arcy', 'Leonardo', '12533419', 'M', 'S', 3),
  (73, 'Terrazas', 'Gómez', 'Milagros', '12466752', 'F', 'S', 3),
  (74, 'Ugarte', 'Medrano', 'Patricio', '', 'M', 'S', 3),
  (75, 'Villarroel', 'Quispe', 'Noemí', '12582095', 'F', 'S', 3);;

-- Tasks: twelve per subject, four per trimester, the fourth of each is the
-- trimester exam. Every subject follows the same weekly calendar (Mondays),
-- moved 0 to 2 days per subject so the dates stay on weekdays.
-- CodTarea = (CodAsignatura - 1) * 12 + Slot, so exams are CodTarea % 4 = 0.
-- Third trimester: two tasks done, one open, the exam still planned.
INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, FechaAsignacion, FechaEntrega, Nota, Periodo, Estado)
WITH calendario (Slot, Periodo, Lunes, Dias, Estado) AS (
  VALUES
    (1, 1, '2026-02-16', 9, 'E'),
    (2, 1, '2026-03-09', 7, 'E'),
    (3, 1, '2026-04-06', 14, 'E'),
    (4, 1, '2026-04-27', 7, 'E'),
    (5, 2, '2026-05-25', 9, 'E'),
    (6, 2, '2026-06-15', 14, 'E'),
    (7, 2, '2026-07-27', 7, 'E'),
    (8, 2, '2026-08-17', 7, 'E'),
    (9, 3, '2026-09-07', 9, 'E'),
    (10, 3, '2026-09-28', 7, 'E'),
    (11, 3, '2026-10-19', 14, 'A'),
    (12, 3, '2026-11-16', 7, 'P')
),
temas (CodAsignatura, Slot, Descripcion) AS (
  VALUES
    (1, 1, 'Práctica: operaciones con números enteros'),
    (1, 2, 'Ejercicios de potenciación y radicación'),
    (1, 3, 'Problemas con fracciones y decimales'),
    (1, 4, 'Examen del primer trimestre'),
    (1, 5, 'Práctica de expresiones algebraicas'),
    (1, 6, 'Trabajo en grupo: ecuaciones de primer grado'),
    (1, 7, 'Problemas de proporcionalidad y porcentajes'),
    (1, 8, 'Examen del segundo trimestre'),
    (1, 9, 'Práctica de ángulos y triángulos'),
    (1, 10, 'Cálculo de áreas y perímetros'),
    (1, 11, 'Proyecto: estadística del curso con encuesta'),
    (1, 12, 'Examen del tercer trimestre'),
    (2, 1, 'Cuestionario: la célula y sus partes'),
    (2, 2, 'Maqueta de la célula animal y vegetal'),
    (2, 3, 'Informe: observación con microscopio'),
    (2, 4, 'Examen del primer trimestre'),
    (2, 5, 'Exposición: el sistema digestivo'),
    (2, 6, 'Cuadro comparativo: aparatos circulatorio y respiratorio'),
    (2, 7, 'Informe de laboratorio: germinación de semillas'),
    (2, 8, 'Examen del segundo trimestre'),
    (2, 9, 'Investigación: ecosistemas de la región'),
    (2, 10, 'Mapa conceptual: cadenas alimenticias'),
    (2, 11, 'Proyecto: huerto escolar'),
    (2, 12, 'Examen del tercer trimestre'),
    (3, 1, 'Práctica: magnitudes y unidades de medida'),
    (3, 2, 'Conversión de unidades del Sistema Internacional'),
    (3, 3, 'Informe de laboratorio: medición de longitudes'),
    (3, 4, 'Examen del primer trimestre'),
    (3, 5, 'Práctica de movimiento rectilíneo uniforme'),
    (3, 6, 'Gráficas de posición en función del tiempo'),
    (3, 7, 'Informe de laboratorio: densidad'),
    (3, 8, 'Examen del segundo trimestre'),
    (3, 9, 'Cuestionario: las fuerzas y sus efectos'),
    (3, 10, 'Práctica: máquinas simples'),
    (3, 11, 'Proyecto: construcción de una palanca'),
    (3, 12, 'Examen del tercer trimestre'),
    (4, 1, 'Práctica de operaciones con polinomios'),
    (4, 2, 'Ejercicios de productos notables'),
    (4, 3, 'Ejercicios de factorización'),
    (4, 4, 'Examen del primer trimestre'),
    (4, 5, 'Práctica de ecuaciones lineales'),
    (4, 6, 'Problemas con sistemas de ecuaciones 2x2'),
    (4, 7, 'Inecuaciones de primer grado'),
    (4, 8, 'Examen del segundo trimestre'),
    (4, 9, 'Problemas con el teorema de Pitágoras'),
    (4, 10, 'Semejanza de triángulos'),
    (4, 11, 'Trabajo práctico: medidas de tendencia central'),
    (4, 12, 'Examen del tercer trimestre'),
    (5, 1, 'Práctica: vectores y suma de vectores'),
    (5, 2, 'Problemas de MRU y MRUV'),
    (5, 3, 'Informe de laboratorio: caída libre'),
    (5, 4, 'Examen del primer trimestre'),
    (5, 5, 'Cuestionario: leyes de Newton'),
    (5, 6, 'Problemas de fuerza de rozamiento'),
    (5, 7, 'Informe de laboratorio: plano inclinado'),
    (5, 8, 'Examen del segundo trimestre'),
    (5, 9, 'Práctica de trabajo, energía y potencia'),
    (5, 10, 'Conservación de la energía mecánica'),
    (5, 11, 'Proyecto: carrito impulsado por un globo'),
    (5, 12, 'Examen del tercer trimestre'),
    (6, 1, 'Cuestionario: la materia y sus propiedades'),
    (6, 2, 'Informe de laboratorio: separación de mezclas'),
    (6, 3, 'Práctica: modelos atómicos'),
    (6, 4, 'Examen del primer trimestre'),
    (6, 5, 'Tabla periódica: grupos y períodos'),
    (6, 6, 'Ejercicios de configuración electrónica'),
    (6, 7, 'Informe de laboratorio: ensayo a la llama'),
    (6, 8, 'Examen del segundo trimestre'),
    (6, 9, 'Práctica de enlaces químicos'),
    (6, 10, 'Nomenclatura de óxidos'),
    (6, 11, 'Investigación: contaminación del agua'),
    (6, 12, 'Examen del tercer trimestre'),
    (7, 1, 'Cuestionario: niveles de organización de los seres vivos'),
    (7, 2, 'Informe: clasificación de los seres vivos'),
    (7, 3, 'Exposición: los cinco reinos'),
    (7, 4, 'Examen del primer trimestre'),
    (7, 5, 'Mapa conceptual: el sistema nervioso'),
    (7, 6, 'Práctica: los órganos de los sentidos'),
    (7, 7, 'Informe de laboratorio: observación de un corazón de res'),
    (7, 8, 'Examen del segundo trimestre'),
    (7, 9, 'Investigación: recursos naturales renovables'),
    (7, 10, 'Campaña de reciclaje en el colegio'),
    (7, 11, 'Proyecto: cuidado del agua en casa'),
    (7, 12, 'Examen del tercer trimestre'),
    (8, 1, 'Práctica de ecuaciones cuadráticas'),
    (8, 2, 'Fórmula general y discriminante'),
    (8, 3, 'Problemas de aplicación de ecuaciones cuadráticas'),
    (8, 4, 'Examen del primer trimestre'),
    (8, 5, 'Funciones: dominio y rango'),
    (8, 6, 'Gráfica de la función cuadrática'),
    (8, 7, 'Práctica de logaritmos y exponenciales'),
    (8, 8, 'Examen del segundo trimestre'),
    (8, 9, 'Razones trigonométricas'),
    (8, 10, 'Resolución de triángulos rectángulos'),
    (8, 11, 'Trabajo práctico: probabilidad'),
    (8, 12, 'Examen del tercer trimestre'),
    (9, 1, 'Práctica de movimiento parabólico'),
    (9, 2, 'Problemas de movimiento circular uniforme'),
    (9, 3, 'Informe de laboratorio: péndulo simple'),
    (9, 4, 'Examen del primer trimestre'),
    (9, 5, 'Práctica de hidrostática: presión'),
    (9, 6, 'Problemas del principio de Arquímedes'),
    (9, 7, 'Informe de laboratorio: empuje y flotación'),
    (9, 8, 'Examen del segundo trimestre'),
    (9, 9, 'Calor y temperatura: escalas termométricas'),
    (9, 10, 'Ejercicios de dilatación térmica'),
    (9, 11, 'Proyecto: circuito eléctrico sencillo'),
    (9, 12, 'Examen del tercer trimestre'),
    (10, 1, 'Nomenclatura de hidróxidos y ácidos'),
    (10, 2, 'Práctica de sales: oxisales y haloideas'),
    (10, 3, 'Informe de laboratorio: indicadores de pH'),
    (10, 4, 'Examen del primer trimestre'),
    (10, 5, 'Balanceo de ecuaciones químicas'),
    (10, 6, 'Práctica de estequiometría'),
    (10, 7, 'Informe de laboratorio: tipos de reacciones químicas'),
    (10, 8, 'Examen del segundo trimestre'),
    (10, 9, 'Problemas con las leyes de los gases'),
    (10, 10, 'Soluciones y concentración'),
    (10, 11, 'Investigación: química del carbono'),
    (10, 12, 'Examen del tercer trimestre')
)
SELECT (t.CodAsignatura - 1) * 12 + t.Slot,
       t.CodAsignatura,
       t.Descripcion,
       date(c.Lunes, '+' || ((t.CodAsignatura - 1) % 3) || ' days'),
       date(c.Lunes, '+' || ((t.CodAsignatura - 1) % 3 + c.Dias) || ' days'),
       100,
       c.Periodo,
       c.Estado
FROM temas t JOIN calendario c ON c.Slot = t.Slot
ORDER BY 1;;

-- Grades for every student on every delivered or open task of the course.
-- Each student has a fixed ability (-10..10) plus per-task noise (0..40),
-- and now and then a low grade. Short remarks on a few rows.
INSERT INTO evaluacion (CodEstudiante, CodTarea, Nota, Obs)
SELECT CodEstudiante, CodTarea, Nota,
       CASE
         WHEN Nota < 51 AND Examen = 1 THEN 'Debe rendir recuperatorio'
         WHEN Nota < 51 AND (CodEstudiante + CodTarea) % 2 = 0 THEN 'Revisar procedimiento'
         WHEN Nota < 51 THEN 'Trabajo incompleto'
         WHEN Nota >= 95 AND Examen = 0 THEN 'Excelente trabajo'
         WHEN Examen = 0 AND (CodEstudiante * 5 + CodTarea * 3) % 19 = 0 THEN 'Entregó con retraso'
         WHEN Examen = 0 AND (CodEstudiante * 5 + CodTarea * 3) % 23 = 7 THEN 'Buena presentación'
         WHEN Examen = 1 AND (CodEstudiante * 5 + CodTarea * 3) % 29 = 4 THEN 'Rindió en fecha posterior'
         ELSE ''
       END
FROM (
  SELECT e.CodEstudiante AS CodEstudiante,
         t.CodTarea AS CodTarea,
         CASE WHEN t.CodTarea % 4 = 0 THEN 1 ELSE 0 END AS Examen,
         CASE
           WHEN (e.CodEstudiante * 7 + t.CodTarea * 13) % 31 = 0
             THEN 35 + (e.CodEstudiante + t.CodTarea) % 14
           ELSE min(100, 42 + (e.CodEstudiante * 29) % 21
                         + (e.CodEstudiante * 37 + t.CodTarea * 11) % 41)
         END AS Nota
  FROM estudiante e
  JOIN asignatura a ON a.CodCurso = e.CodCurso
  JOIN tarea t ON t.CodAsignatura = a.CodAsignatura
  WHERE t.Estado IN ('E', 'A')
)
ORDER BY CodEstudiante, CodTarea;;

-- Observation categories.
INSERT INTO categoria (CodCategoria, Nombre, Orden) VALUES
  (1, 'Conducta', 0),
  (2, 'Asistencia', 1),
  (3, 'Rendimiento académico', 2),
  (4, 'Reunión con padres', 3),
  (5, 'Salud', 4);;

-- Teacher's notes through the year.
INSERT INTO historial (CodEstudiante, Fecha, Periodo, CodCategoria, Obs) VALUES
  (12, '2026-02-24', 1, 1, 'Interrumpe la clase con frecuencia. Se le llamó la atención verbalmente.'),
  (3, '2026-03-02', 1, 2, 'Tres atrasos en la misma semana. Se comunicó a la familia por agenda.'),
  (41, '2026-03-05', 1, 3, 'Muy buena participación en clase, ayuda a sus compañeros con los ejercicios.'),
  (60, '2026-03-12', 1, 5, 'Presenta certificado médico por faringitis, faltó del 9 al 11 de marzo.'),
  (30, '2026-03-16', 1, 1, 'Uso del celular durante la prueba corta. Se retuvo el equipo hasta la salida.'),
  (16, '2026-03-23', 1, 4, 'Reunión con la madre para revisar el bajo rendimiento en Matemáticas.'),
  (55, '2026-03-27', 1, 3, 'Destaca en la resolución de problemas. Proponerla para la olimpiada.'),
  (6, '2026-04-07', 1, 2, 'Faltó lunes y martes sin justificación.'),
  (47, '2026-04-14', 1, 5, 'Se sintió mareada en clase. Pasó a enfermería y se avisó a su madre.'),
  (68, '2026-04-21', 1, 1, 'Discusión con un compañero en el recreo. Se resolvió con diálogo.'),
  (21, '2026-04-29', 1, 3, 'No entregó dos prácticas. Tiene plazo hasta el viernes.'),
  (36, '2026-05-06', 1, 4, 'Entrevista con el padre: se compromete a controlar las tareas en casa.'),
  (9, '2026-05-12', 1, 3, 'Mejoró notablemente en el último mes. Felicitar en la libreta.'),
  (64, '2026-05-20', 2, 2, 'Atrasos reiterados en primera hora. Firmó compromiso de puntualidad.'),
  (18, '2026-05-27', 2, 5, 'Usa lentes desde esta semana. Sentarlo en primera fila.'),
  (44, '2026-06-03', 2, 1, 'Respetuoso y colaborador. Apoyó en la organización de la feria.'),
  (57, '2026-06-09', 2, 3, 'Dificultad con logaritmos. Se recomendó asistir a clases de refuerzo.'),
  (25, '2026-06-16', 2, 4, 'Reunión con ambos padres por cambio de domicilio. Sin novedad académica.'),
  (33, '2026-06-22', 2, 2, 'Falta justificada por viaje familiar del 22 al 26 de junio.'),
  (72, '2026-06-30', 2, 1, 'Copió en la prueba corta de Química. Se anuló la prueba y se informó a dirección.'),
  (4, '2026-07-22', 2, 5, 'Esguince de tobillo. Exento de Educación Física por dos semanas.'),
  (50, '2026-07-29', 2, 3, 'Primer lugar en la feria de ciencias con el proyecto del plano inclinado.'),
  (14, '2026-08-04', 2, 1, 'No trae su material de trabajo de forma reiterada.'),
  (62, '2026-08-11', 2, 4, 'Citación a la madre por inasistencias. Se acordó seguimiento semanal.'),
  (29, '2026-08-19', 2, 3, 'Bajó su rendimiento en Física. Conversar con la familia.'),
  (1, '2026-08-25', 2, 2, 'Asistencia perfecta en el segundo trimestre.'),
  (71, '2026-09-03', 3, 1, 'Excelente actitud como delegada del curso.'),
  (38, '2026-09-10', 3, 5, 'Certificado médico: reposo de tres días por gripe.'),
  (20, '2026-09-17', 3, 3, 'Recuperó en Matemáticas con el trabajo de áreas y perímetros.'),
  (45, '2026-09-24', 3, 1, 'Llamada de atención por salir del aula sin permiso.'),
  (53, '2026-10-01', 3, 4, 'Reunión con el padre: orientación vocacional para el próximo año.'),
  (8, '2026-10-06', 3, 2, 'Cuatro faltas en septiembre, dos sin justificar.'),
  (66, '2026-10-09', 3, 3, 'Representará al colegio en la olimpiada de Física.'),
  (27, '2026-10-14', 3, 1, 'Conflicto con compañeras por redes sociales. Derivada a psicología.'),
  (13, '2026-10-16', 3, 5, 'Alérgica a la penicilina según informe de la madre. Registrado en enfermería.'),
  (42, '2026-10-20', 3, 4, 'Reunión con la madre: se acordó un plan de recuperación en Química.');;
