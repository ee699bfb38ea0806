-- Turns a geodatabase of the current release, holding the change-tracked
-- table Parcels, back into a file of release 103001: the release number and
-- the update trigger of the editable view as that release wrote it.
update gdb_version set release = 103001;
drop trigger "Parcels_evw_update";
create trigger "Parcels_evw_update" instead of update on "Parcels_evw" begin select 1; end;
