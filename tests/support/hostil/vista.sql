-- A view of the file's own besides `notas`.
CREATE VIEW resumen AS SELECT Paterno, Nombres FROM estudiante;;
