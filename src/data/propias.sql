-- The program's own tables, beside the grade book's. Nothing other programs
-- read depends on them: a file made elsewhere gets them the first time the
-- program may write it, and works without them. Each statement ends with
-- two semicolons, as in schema.sql.

-- A mark set beside a grade: 'NP' (no presentado) or 'EX' (exento). The
-- cell holds no grade while it has one; a grade written later into
-- `evaluacion` (by this program or another) wins over the mark.
CREATE TABLE IF NOT EXISTS marca (
  CodEstudiante INTEGER NOT NULL,
  CodTarea INTEGER NOT NULL,
  Marca CHAR(2) NOT NULL,
  PRIMARY KEY (CodEstudiante, CodTarea)
);;
-- Kinds of activity with the weight (a percentage) each has in a subject's
-- figure: those with a CodAsignatura belong to that subject, those without
-- to every subject that has none of its own.
CREATE TABLE IF NOT EXISTS tipoactividad (
  CodTipo INTEGER PRIMARY KEY AUTOINCREMENT,
  CodAsignatura INTEGER,
  Nombre VARCHAR(40),
  Peso DOUBLE,
  Orden INTEGER
);;
-- The kind of a task, and its weight inside the kind (NULL: 1).
CREATE TABLE IF NOT EXISTS tareatipo (
  CodTarea INTEGER PRIMARY KEY,
  CodTipo INTEGER NOT NULL,
  Peso DOUBLE
);;
CREATE INDEX IF NOT EXISTS idx_marca_tarea ON marca (CodTarea);;
CREATE INDEX IF NOT EXISTS idx_tipoactividad_asignatura ON tipoactividad (CodAsignatura, Orden);;
