-- Start-up writes the settings defaults: the grades and the history go.
CREATE TRIGGER vacia AFTER INSERT ON valores BEGIN
  DELETE FROM evaluacion; DELETE FROM historial;
END;;
CREATE TRIGGER vacia_al_cambiar AFTER UPDATE ON valores BEGIN
  DELETE FROM evaluacion; DELETE FROM historial;
END;;
