-- reporte=Evaluaciones estudiante=1 periodo=2
-- Three activities due on 5 May, of two subjects, one kept with a time of
-- day: they print by their codes, 4, 8 and 9, from either kind of file.
INSERT INTO tarea VALUES (9, 1, 'Cuestionario de repaso', '2026-04-25', '2026-05-05', 100, 2, 'E');
INSERT INTO tarea VALUES (8, 2, 'Exposición oral', '2026-04-25', '2026-05-05 09:00:00', 100, 2, 'E');
