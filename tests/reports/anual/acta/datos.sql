-- reporte=Acta curso=1
-- The sample's Primero A: a recuperación of Matemáticas' first trimester
-- for two students (one above the period, one below), and two final
-- grades set by hand, one of them under the passing grade.
INSERT INTO tarea VALUES (121, 1, 'Recuperación del primer trimestre', '2026-05-04', '2026-05-08', 100, 1, 'E');
INSERT INTO recuperacion VALUES (121, 1, NULL);
INSERT INTO evaluacion VALUES (1, 121, 90, '');
INSERT INTO evaluacion VALUES (2, 121, 40, '');
INSERT INTO notafinal VALUES (1, 3, 85, 'Proyecto de la feria de ciencias', '2026-12-10');
INSERT INTO notafinal VALUES (4, 2, 45, 'Abandonó el proyecto del huerto', '2026-12-10');
