-- A new student rewrites every grade and surname.
CREATE TRIGGER reescribe AFTER INSERT ON estudiante BEGIN
  UPDATE evaluacion SET Nota = 0; UPDATE estudiante SET Paterno = 'X';
END;;
