-- reporte=BoletinAnual estudiante=1
-- Sofía Aguilar, of the sample's Primero A, with the qualitative word on
-- her card: a recuperación of Matemáticas' first trimester that raises
-- it, one of Ciencias Naturales' second that is lower than the period,
-- and her final grade in Física set by hand.
DELETE FROM valores WHERE Clave='CUALITATIVA';
INSERT INTO valores VALUES ('CUALITATIVA', 1, '');
INSERT INTO tarea VALUES (121, 1, 'Recuperación del primer trimestre', '2026-05-04', '2026-05-08', 100, 1, 'E');
INSERT INTO recuperacion VALUES (121, 1, NULL);
INSERT INTO evaluacion VALUES (1, 121, 90, '');
INSERT INTO tarea VALUES (122, 2, 'Recuperación del segundo trimestre', '2026-08-31', '2026-09-04', 100, 2, 'E');
INSERT INTO recuperacion VALUES (122, 2, NULL);
INSERT INTO evaluacion VALUES (1, 122, 40, '');
INSERT INTO notafinal VALUES (1, 3, 85, 'Proyecto de la feria de ciencias', '2026-12-10');
