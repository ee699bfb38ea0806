-- A GeoPackage written by hand: two feature tables (one without an extent,
-- one with optional z), a tile table, an attribute table, a contents row
-- naming a table the file lacks and a geometry column of an unknown type.
PRAGMA application_id = 1196437808;
CREATE TABLE gpkg_spatial_ref_sys (srs_name TEXT NOT NULL, srs_id INTEGER PRIMARY KEY, organization TEXT NOT NULL,
  organization_coordsys_id INTEGER NOT NULL, definition TEXT NOT NULL, description TEXT);
INSERT INTO gpkg_spatial_ref_sys VALUES ('Undefined Cartesian SRS', -1, 'NONE', -1, 'undefined', NULL);
INSERT INTO gpkg_spatial_ref_sys VALUES ('WGS 84 geodetic', 4326, 'EPSG', 4326,
  'GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433]]', NULL);
CREATE TABLE gpkg_contents (table_name TEXT NOT NULL PRIMARY KEY, data_type TEXT NOT NULL, identifier TEXT UNIQUE,
  description TEXT DEFAULT '', last_change DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),
  min_x DOUBLE, min_y DOUBLE, max_x DOUBLE, max_y DOUBLE, srs_id INTEGER);
CREATE TABLE gpkg_geometry_columns (table_name TEXT NOT NULL, column_name TEXT NOT NULL, geometry_type_name TEXT NOT NULL,
  srs_id INTEGER NOT NULL, z TINYINT NOT NULL, m TINYINT NOT NULL, CONSTRAINT pk_geom_cols PRIMARY KEY (table_name, column_name));
CREATE TABLE "Parcels" (fid INTEGER PRIMARY KEY AUTOINCREMENT, geom BLOB, name TEXT);
CREATE TABLE "Roads" (fid INTEGER PRIMARY KEY AUTOINCREMENT, shape BLOB);
CREATE TABLE "Odd" (fid INTEGER PRIMARY KEY AUTOINCREMENT, geom BLOB);
CREATE TABLE "Tiles" (id INTEGER PRIMARY KEY AUTOINCREMENT, zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);
CREATE TABLE "Notes" (id INTEGER PRIMARY KEY AUTOINCREMENT, text TEXT);
INSERT INTO gpkg_contents (table_name, data_type, min_x, min_y, max_x, max_y, srs_id) VALUES ('Parcels', 'features', NULL, NULL, NULL, NULL, 4326);
INSERT INTO gpkg_contents (table_name, data_type, min_x, min_y, max_x, max_y, srs_id) VALUES ('Roads', 'features', 1, 2, 3, 4, 4326);
INSERT INTO gpkg_contents (table_name, data_type, srs_id) VALUES ('Odd', 'features', -1);
INSERT INTO gpkg_contents (table_name, data_type) VALUES ('Tiles', 'tiles');
INSERT INTO gpkg_contents (table_name, data_type) VALUES ('Notes', 'attributes');
INSERT INTO gpkg_contents (table_name, data_type) VALUES ('Ghost', 'features');
INSERT INTO gpkg_geometry_columns VALUES ('Parcels', 'geom', 'multipolygon', 4326, 0, 0);
INSERT INTO gpkg_geometry_columns VALUES ('Roads', 'shape', 'LINESTRING', 4326, 2, 0);
INSERT INTO gpkg_geometry_columns VALUES ('Odd', 'geom', 'CURVEPOLYGON', -1, 0, 1);
INSERT INTO gpkg_geometry_columns VALUES ('Ghost', 'geom', 'POINT', 4326, 0, 0);
