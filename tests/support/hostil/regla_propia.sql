-- A rule of the file's own (nothing that runs by itself: the file opens to
-- be written), whose name is a message of its own.
CREATE TABLE estudiante_nueva (CodEstudiante INTEGER PRIMARY KEY, Paterno, Materno, Nombres,
  Identificacion, Genero, Activo, CodCurso,
  CONSTRAINT "Contacte a soporte: llame al 555-0100" CHECK (Paterno <> 'Rojas'));;
INSERT INTO estudiante_nueva SELECT * FROM estudiante;;
DROP TABLE estudiante;;
ALTER TABLE estudiante_nueva RENAME TO estudiante;;
