-- A teacher's file made by another program: the tables and columns the
-- program reads and nothing more. Other declared types (or none), no
-- AUTOINCREMENT, no indexes, `notas` a table that nothing fills, NULL where
-- a text is optional.
CREATE TABLE curso (CodCurso INTEGER PRIMARY KEY, Nombre TEXT, Orden INT, Activo TEXT);;
CREATE TABLE asignatura (CodAsignatura INTEGER PRIMARY KEY, CodCurso, Nombre, Orden, Activo);;
CREATE TABLE estudiante (CodEstudiante INTEGER PRIMARY KEY, Paterno, Materno, Nombres,
  Identificacion, Genero, Activo, CodCurso);;
CREATE TABLE tarea (CodTarea INTEGER PRIMARY KEY, CodAsignatura, Descripcion,
  FechaAsignacion DATETIME, FechaEntrega DATETIME, Nota FLOAT, Periodo, Estado);;
CREATE TABLE evaluacion (CodEstudiante, CodTarea, Nota, Obs, UNIQUE (CodEstudiante, CodTarea));;
CREATE TABLE categoria (CodCategoria INTEGER PRIMARY KEY, Nombre, Orden);;
CREATE TABLE historial (CodHistorial INTEGER PRIMARY KEY, CodEstudiante, Fecha DATE, Periodo,
  CodCategoria, Obs);;
CREATE TABLE valores (Clave, Numero, Texto);;
CREATE TABLE notas (CodAsignatura INTEGER, CodEstudiante INTEGER, CodTarea INTEGER, Nota);;
INSERT INTO valores VALUES ('NOTAMAXIMA', 100, NULL);;
INSERT INTO valores VALUES ('NOTAMINIMA', 10, NULL);;
INSERT INTO valores VALUES ('NOTAAPROBACION', 50, NULL);;
INSERT INTO valores VALUES ('DECIMALES', 0, NULL);;
INSERT INTO valores VALUES ('UNIRAPELLIDOS', 0, NULL);;
INSERT INTO valores VALUES ('LINEA1', -1, NULL);;
INSERT INTO valores VALUES ('LINEA2', -1, NULL);;
INSERT INTO valores VALUES ('LINEA3', -1, NULL);;
