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
-- An activity that is the recuperación of a period of its subject (Periodo;
-- 0: of the whole year), or only of one kind of activity in it (CodTipo;
-- NULL: of the whole period). It counts in no period's figure: its grade
-- takes the place of what it recovers, by the school's rule.
CREATE TABLE IF NOT EXISTS recuperacion (
  CodTarea INTEGER PRIMARY KEY,
  Periodo SMALLINT NOT NULL,
  CodTipo INTEGER
);;
-- A year's final grade set by the teacher, with the reason; the calculated
-- one is kept beside it, never stored.
CREATE TABLE IF NOT EXISTS notafinal (
  CodEstudiante INTEGER NOT NULL,
  CodAsignatura INTEGER NOT NULL,
  Nota DOUBLE NOT NULL,
  Motivo VARCHAR(255),
  Fecha DATE,
  PRIMARY KEY (CodEstudiante, CodAsignatura)
);;
-- The qualitative scale: the word for the grades from Desde up to the next
-- level. Empty: the Spanish levels, fitted to the scale.
CREATE INDEX IF NOT EXISTS idx_notafinal_asignatura ON notafinal (CodAsignatura);;
CREATE TABLE IF NOT EXISTS nivelcualitativo (
  CodNivel INTEGER PRIMARY KEY AUTOINCREMENT,
  Nombre VARCHAR(40),
  Abreviatura VARCHAR(10),
  Desde DOUBLE
);;
