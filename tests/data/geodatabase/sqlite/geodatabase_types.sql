-- The declared types a geodatabase writes, read back by their storage classes.
create table Parcels(
  OBJECTID integer primary key not null,
  GlobalID uuidtext,
  small int16,
  medium int32,
  big int64,
  single float32,
  area float64,
  created realdate,
  notes xmltext,
  photo blob,
  gdb_from_date realdate,
  gdb_to_date realdate,
  gdb_archive_oid integer);
insert into Parcels values
  (1, '{2F1E0D3C-4B5A-6978-8796-A5B4C3D2E1F0}', -32768, 2147483647, 9007199254740993, 0.5, 1234.5678,
   julianday('2000-01-01'), '<a b="c"/>', x'89504E47', julianday('2020-02-02'), julianday('9999-12-31 23:59:59'), 1),
  (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, julianday('2020-02-02'), julianday('2020-03-03'), 2);
create view Parcels_evw as select OBJECTID, GlobalID, small from Parcels where gdb_to_date = julianday('9999-12-31 23:59:59');
