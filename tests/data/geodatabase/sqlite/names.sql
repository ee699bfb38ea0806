-- Quoted and mixed-case names of tables and columns.
create table "Mixed Case"("OBJECTID" integer primary key, "Shape Length" real, lower text, UPPER text);
insert into "Mixed Case" values (1, 12.5, 'a', 'B'), (2, NULL, 'c', NULL);
create table "a""b"("it's" text, "x.y" integer);
insert into "a""b" values ('quote''s', 7);
create table "Parcels.old"("_____marker_____name" text);
insert into "Parcels.old" values ('packed');
create table "select"("from" integer);
insert into "select" values (1), (2), (3);
