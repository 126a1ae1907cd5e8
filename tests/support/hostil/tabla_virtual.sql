-- A virtual table: its module's code would run on the file's say.
CREATE VIRTUAL TABLE buscador USING fts5(texto);;
