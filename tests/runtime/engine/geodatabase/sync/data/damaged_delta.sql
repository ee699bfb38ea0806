-- A delta whose results table carries text where numbers belong and whose
-- datasets table is missing.
CREATE TABLE GDB_DataChangesEditResults (ID INTEGER PRIMARY KEY AUTOINCREMENT, ObjectId int64,
  ObjectGuid uuidtext, Success int32, Code int32, Description TEXT(255), ChangeType int32,
  SyncedLayerId int32, ObjectType int32);
INSERT INTO GDB_DataChangesEditResults
  (ObjectId, ObjectGuid, Success, Code, Description, ChangeType, SyncedLayerId, ObjectType) VALUES
  ('one', 'not a guid', 'no', 'x', 'text', 'y', 'z', 'w');
