-- A column the program does not know that fills itself: every new student
-- would take 5 MB.
CREATE TABLE estudiante_nueva (CodEstudiante INTEGER PRIMARY KEY AUTOINCREMENT,
  Paterno VARCHAR(40), Materno VARCHAR(40), Nombres VARCHAR(60), Identificacion VARCHAR(30),
  Genero CHAR(1), Activo CHAR(1), CodCurso INTEGER, Foto BLOB DEFAULT (zeroblob(5000000)));;
INSERT INTO estudiante_nueva (CodEstudiante, Paterno, Materno, Nombres, Identificacion, Genero,
  Activo, CodCurso) SELECT * FROM estudiante;;
DROP TABLE estudiante;;
ALTER TABLE estudiante_nueva RENAME TO estudiante;;
