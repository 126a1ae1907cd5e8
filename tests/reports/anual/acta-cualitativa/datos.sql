-- reporte=Acta curso=2
-- The sample's Segundo B, four subjects, the final grades in words, one
-- set by hand.
DELETE FROM valores WHERE Clave='CUALITATIVA';
INSERT INTO valores VALUES ('CUALITATIVA', 1, '');
INSERT INTO notafinal VALUES (30, 6, 95, 'Olimpiada de Química', '2026-12-10');
