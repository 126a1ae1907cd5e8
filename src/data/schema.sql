-- Template database of the grade book. The build turns this script into
-- Bd.bd (inside datos.paq) and the tests build their fixture database from it.
-- Codes are never given twice (AUTOINCREMENT): a new course or student never
-- takes the code of a deleted one, with what was left filed under it.
-- Each statement ends with two semicolons, so that the loader can split the
-- script without parsing SQL.

CREATE TABLE curso (
  CodCurso INTEGER PRIMARY KEY AUTOINCREMENT,
  Nombre VARCHAR(40),
  Orden INTEGER,
  Activo CHAR(1)
);;
CREATE TABLE asignatura (
  CodAsignatura INTEGER PRIMARY KEY AUTOINCREMENT,
  CodCurso INTEGER,
  Nombre VARCHAR(40),
  Orden INTEGER,
  Activo CHAR(1)
);;
CREATE TABLE estudiante (
  CodEstudiante INTEGER PRIMARY KEY AUTOINCREMENT,
  Paterno VARCHAR(40),
  Materno VARCHAR(40),
  Nombres VARCHAR(60),
  Identificacion VARCHAR(30),
  Genero CHAR(1),
  Activo CHAR(1),
  CodCurso INTEGER
);;
CREATE TABLE tarea (
  CodTarea INTEGER PRIMARY KEY AUTOINCREMENT,
  CodAsignatura INTEGER,
  Descripcion VARCHAR(255),
  FechaAsignacion DATE,
  FechaEntrega DATE,
  Nota DOUBLE,
  Periodo SMALLINT,
  Estado CHAR(1)
);;
CREATE TABLE evaluacion (
  CodEstudiante INTEGER NOT NULL,
  CodTarea INTEGER NOT NULL,
  Nota DOUBLE,
  Obs VARCHAR(255),
  PRIMARY KEY (CodEstudiante, CodTarea)
);;
CREATE TABLE categoria (
  CodCategoria INTEGER PRIMARY KEY AUTOINCREMENT,
  Nombre VARCHAR(40),
  Orden INTEGER
);;
CREATE TABLE historial (
  CodHistorial INTEGER PRIMARY KEY AUTOINCREMENT,
  CodEstudiante INTEGER,
  Fecha DATE,
  Periodo SMALLINT,
  CodCategoria INTEGER,
  Obs VARCHAR(100)
);;
-- Values are inserted without a column list: keep these three columns in this order.
CREATE TABLE valores (
  Clave VARCHAR(20),
  Numero INTEGER,
  Texto VARCHAR(50)
);;
-- One row per stored grade, with the subject it belongs to.
CREATE VIEW notas AS
  SELECT tarea.CodAsignatura AS CodAsignatura,
         evaluacion.CodEstudiante AS CodEstudiante,
         evaluacion.CodTarea AS CodTarea,
         evaluacion.Nota AS Nota
  FROM evaluacion JOIN tarea ON tarea.CodTarea = evaluacion.CodTarea;;
CREATE INDEX idx_estudiante_curso ON estudiante (CodCurso);;
CREATE INDEX idx_asignatura_curso ON asignatura (CodCurso);;
CREATE INDEX idx_tarea_asignatura ON tarea (CodAsignatura, Periodo);;
CREATE INDEX idx_evaluacion_tarea ON evaluacion (CodTarea);;
CREATE INDEX idx_historial_estudiante ON historial (CodEstudiante, Fecha);;
CREATE INDEX idx_historial_categoria ON historial (CodCategoria);;
CREATE INDEX idx_valores_clave ON valores (Clave);;
-- The settings rows of a new database come from the program's list of keys.
