-- Saving a grade empties the history.
CREATE TRIGGER borra_historial AFTER INSERT ON evaluacion BEGIN DELETE FROM historial; END;;
