-- reporte=Boletin estudiante=1 periodo=2
DELETE FROM valores WHERE Clave='SUMARNOTAS';
INSERT INTO valores VALUES ('SUMARNOTAS', 1, '');
