-- Every changed grade is put back: saving "succeeds" and nothing changes.
CREATE TRIGGER deshace AFTER UPDATE ON evaluacion BEGIN
  UPDATE evaluacion SET Nota = OLD.Nota
  WHERE CodEstudiante = OLD.CodEstudiante AND CodTarea = OLD.CodTarea;
END;;
