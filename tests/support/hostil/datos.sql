-- What a teacher keeps, on top of the program's template: the file every
-- hostile script of this folder is added to.
INSERT INTO curso VALUES (3, 'Primero A', 0, 'S'), (4, 'Segundo B', 1, 'S');;
INSERT INTO asignatura (CodAsignatura, CodCurso, Nombre, Orden, Activo)
  VALUES (1, 3, 'Física', 0, 'S');;
INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, FechaAsignacion, FechaEntrega, Nota,
  Periodo, Estado) VALUES (1, 1, 'Informe de laboratorio', '2026-03-02', '2026-03-09', 10, 1, 'A');;
INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, Identificacion, Genero, Activo,
  CodCurso) VALUES (1, 'Paz', 'Soto', 'Ana', '', 'F', 'S', 3),
  (2, 'Pérez', 'Lima', 'Luis', '', 'M', 'S', 3), (3, 'Vargas', 'Rojas', 'Eva', '', 'F', 'S', 3);;
INSERT INTO evaluacion VALUES (1, 1, 8, ''), (2, 1, 6, 'entregó tarde');;
INSERT INTO categoria VALUES (1, 'Conducta', 0);;
INSERT INTO historial (CodEstudiante, Fecha, Periodo, CodCategoria, Obs)
  VALUES (1, '2026-03-04', 1, 1, 'Ayudó a un compañero'), (2, '2026-03-05', 1, 1, 'Llegó tarde');;
