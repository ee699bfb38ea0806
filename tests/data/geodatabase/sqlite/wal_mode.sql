-- A file its writer left in WAL mode; the engine leaves it in rollback-journal
-- mode when it closes it.
PRAGMA journal_mode = WAL;
create table journaled(id integer primary key, label text);
insert into journaled(label) values ('one'), ('two'), ('three');
