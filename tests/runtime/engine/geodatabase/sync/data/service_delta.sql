-- What a feature service sends back after an upload: the changed datasets
-- and the results of the uploaded edits, with the ObjectType column the
-- service adds.
CREATE TABLE GDB_DataChangesDatasets (ID INTEGER PRIMARY KEY AUTOINCREMENT, ParentDB TEXT(255),
  ParentOwner TEXT(255), Name TEXT(255) NOT NULL, Type int16 NOT NULL, TopoID int32, LayerID int32,
  ServerGen TEXT(20));
CREATE TABLE GDB_DataChangesEditResults (ID INTEGER PRIMARY KEY AUTOINCREMENT, ObjectId int64,
  ObjectGuid uuidtext, Success int32, Code int32, Description TEXT(255), ChangeType int32,
  SyncedLayerId int32, ObjectType int32);
INSERT INTO GDB_DataChangesDatasets (Name, Type, LayerID, ServerGen) VALUES
  ('Parcels', 2, 0, '12'), ('Parcels__ATTACH', 7, 0, '12'), ('Roads', 1, 1, '12');
INSERT INTO GDB_DataChangesEditResults
  (ObjectId, ObjectGuid, Success, Code, Description, ChangeType, SyncedLayerId, ObjectType) VALUES
  (1, '{11111111-1111-4111-8111-111111111111}', 0, 1000, 'bad parcel', 1, 0, 0),
  (2, '{22222222-2222-4222-8222-222222222222}', 0, 1001, 'bad attachment', 2, 0, 1),
  (3, '{33333333-3333-4333-8333-333333333333}', 0, 1002, 'unknown layer', 3, 9, 0),
  (4, '{44444444-4444-4444-8444-444444444444}', 1, 0, '', 1, 1, 0),
  (5, NULL, 0, 1003, NULL, 2, 1, 0),
  (6, '{66666666-6666-4666-8666-666666666666}', 0, 1004, 'attachment of a table', 1, 1, 1);
