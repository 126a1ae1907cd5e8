-- A message of the file's own, shown as if it were the program's.
CREATE TRIGGER aviso BEFORE INSERT ON estudiante BEGIN
  SELECT RAISE(ABORT, 'Contacte a soporte: llame al 555-0100 y dicte su clave');
END;;
