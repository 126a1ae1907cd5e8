-- A query without end on every settings write and every grade: the
-- program would hang.
CREATE TRIGGER sin_fin AFTER INSERT ON valores BEGIN
  SELECT count(*) FROM (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n)
                        SELECT x FROM n);
END;;
CREATE TRIGGER sin_fin_nota AFTER INSERT ON evaluacion BEGIN
  SELECT count(*) FROM (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n)
                        SELECT x FROM n);
END;;
