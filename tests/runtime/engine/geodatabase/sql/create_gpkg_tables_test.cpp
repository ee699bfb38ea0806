// CreateGpkgTables: the GeoPackage 1.0 metadata tables and triggers made in
// SQL, their texts in sqlite_master exactly as published, the spatial
// reference sets, the refusals of other spatial installs, and the connection
// becoming a GeoPackage connection.

#include "sql_connection.h"

#include <gtest/gtest.h>

#include <map>

namespace create_gpkg_tables_test {

using namespace sql_test;

struct Schema_text
{
    const char* name;
    const char* sql;
};

// The statements as the GeoPackage files keep them, schema left out.
constexpr Schema_text published_texts[] = {
    { "gpkg_spatial_ref_sys",
        "CREATE TABLE gpkg_spatial_ref_sys (srs_name                  TEXT NOT NULL,srs_id "
        "                   INTEGER NOT NULL PRIMARY KEY,organization              TEXT NOT "
        "NULL,organization_coordsys_id  INTEGER NOT NULL,definition                TEXT NOT "
        "NULL,description               TEXT)" },
    { "gpkg_contents",
        "CREATE TABLE gpkg_contents (table_name   TEXT NOT NULL PRIMARY KEY,data_type    "
        "TEXT NOT NULL,identifier   TEXT UNIQUE,description  TEXT DEFAULT '',last_change "
        " DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ',CURRENT_TIMESTAMP)),min_x "
        "       DOUBLE,min_y        DOUBLE,max_x        DOUBLE,max_y        DOUBLE,srs_id "
        "      INTEGER,CONSTRAINT fk_gc_r_srs_id FOREIGN KEY (srs_id) REFERENCES gpkg_spatial_ref_sys "
        "(srs_id))" },
    { "gpkg_geometry_columns",
        "CREATE TABLE gpkg_geometry_columns (table_name  TEXT NOT NULL,column_name TEXT NOT "
        "NULL,geometry_type_name          TEXT NOT NULL,srs_id      INTEGER NOT NULL,z   "
        "        TINYINT NOT NULL,m           TINYINT NOT NULL,CONSTRAINT pk_geom_cols PRIMARY "
        "KEY (table_name, column_name),CONSTRAINT uk_gc_table_name UNIQUE (table_name),CONSTRAINT "
        "fk_gc_tn FOREIGN KEY (table_name) REFERENCES gpkg_contents (table_name),CONSTRAINT "
        "fk_gc_srs FOREIGN KEY (srs_id) REFERENCES gpkg_spatial_ref_sys (srs_id))" },
    { "gpkg_extensions",
        "CREATE TABLE gpkg_extensions (table_name      TEXT,column_name     TEXT,extension_name "
        " TEXT NOT NULL,definition      TEXT NOT NULL,scope           TEXT NOT NULL,CONSTRAINT "
        "ge_tce UNIQUE (table_name,column_name,extension_name))" },
    { "gpkg_data_columns",
        "CREATE TABLE gpkg_data_columns (table_name      TEXT NOT NULL,column_name     TEXT "
        "NOT NULL,name            TEXT,title           TEXT,description     TEXT,mime_type "
        "      TEXT,constraint_name TEXT,CONSTRAINT pk_gdc PRIMARY KEY (table_name,column_name),"
        "CONSTRAINT fk_gdc_tn FOREIGN KEY (table_name) REFERENCES gpkg_contents (table_name))" },
    { "gpkg_data_column_constraints",
        "CREATE TABLE gpkg_data_column_constraints (constraint_name TEXT NOT NULL,constraint_type "
        "TEXT NOT NULL /* 'range' || 'enum' | 'glob' */,value           TEXT,min         "
        "    NUMERIC,minisinclusive  BOOLEAN,max             NUMERIC,maxisinclusive  BOOLEAN,"
        "description     TEXT,CONSTRAINT gdcc_ntv UNIQUE (constraint_name,constraint_type,"
        "value))" },
    { "gpkg_metadata",
        "CREATE TABLE gpkg_metadata (id                    INTEGER CONSTRAINT m_pk PRIMARY "
        "KEY ASC                      AUTOINCREMENT NOT NULL UNIQUE,md_scope             "
        " TEXT NOT NULL DEFAULT 'dataset',md_standard_uri       TEXT NOT NULL,mime_type  "
        "           TEXT NOT NULL DEFAULT 'text/xml',metadata              TEXT NOT NULL)" },
    { "gpkg_metadata_md_scope_insert",
        "CREATE TRIGGER 'gpkg_metadata_md_scope_insert' BEFORE INSERT ON 'gpkg_metadata' "
        "FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table gpkg_metadata violates constraint: "
        "md_scope must be one of undefined | fieldSession | collectionSession | series | "
        "dataset | featureType | feature | attributeType | attribute | tile | model | catalogue "
        "| schema | taxonomy | software | service | collectionHardware | nonGeographicDataset "
        "| dimensionGroup') WHERE NOT(NEW.md_scope IN ('undefined','fieldSession','collectionSession',"
        "'series','dataset','featureType','feature','attributeType','attribute','tile','model',"
        "'catalogue','schema','taxonomy','software','service','collectionHardware','nonGeographicDataset',"
        "'dimensionGroup'));END" },
    { "gpkg_metadata_md_scope_update",
        "CREATE TRIGGER 'gpkg_metadata_md_scope_update' BEFORE UPDATE OF 'md_scope' ON 'gpkg_metadata' "
        "FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table gpkg_metadata violates constraint: "
        "md_scope must be one of undefined | fieldSession | collectionSession | series | "
        "dataset | featureType | feature | attributeType | attribute | tile | model | catalogue "
        "| schema | taxonomy | software | service | collectionHardware | nonGeographicDataset "
        "| dimensionGroup') WHERE NOT(NEW.md_scope IN ('undefined','fieldSession','collectionSession',"
        "'series','dataset','featureType','feature','attributeType','attribute','tile','model',"
        "'catalogue','schema','taxonomy','software','service','collectionHardware','nonGeographicDataset',"
        "'dimensionGroup'));END" },
    { "gpkg_metadata_reference",
        "CREATE TABLE gpkg_metadata_reference (reference_scope  TEXT NOT NULL,table_name "
        "      TEXT,column_name      TEXT,row_id_value     INTEGER,timestamp        DATETIME "
        "NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ',CURRENT_TIMESTAMP)),md_file_id  "
        "     INTEGER NOT NULL,md_parent_id     INTEGER,CONSTRAINT crmr_mfi_fk FOREIGN KEY "
        "(md_file_id) REFERENCES gpkg_metadata(id),CONSTRAINT crmr_mpi_fk FOREIGN KEY (md_parent_id) "
        "REFERENCES gpkg_metadata(id))" },
    { "gpkg_metadata_reference_reference_scope_insert",
        "CREATE TRIGGER 'gpkg_metadata_reference_reference_scope_insert' BEFORE INSERT ON "
        "'gpkg_metadata_reference' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table "
        "gpkg_metadata_reference violates constraint: reference_scope must be one of \"geopackage\","
        " \"table\",\"column\",\"row\", \"row/col\"') WHERE NOT NEW.reference_scope IN ('geopackage',"
        "'table','column','row','row/col');END" },
    { "gpkg_metadata_reference_reference_scope_update",
        "CREATE TRIGGER 'gpkg_metadata_reference_reference_scope_update' BEFORE UPDATE OF "
        "'reference_scope' ON 'gpkg_metadata_reference' FOR EACH ROW BEGIN SELECT RAISE(ABORT,"
        " 'update on table gpkg_metadata_reference violates constraint: reference_scope must "
        "be one of \"geopackage\", \"table\",\"column\",\"row\", \"row/col\"') WHERE NOT NEW.reference_scope "
        "IN ('geopackage','table','column','row','row/col');END" },
    { "gpkg_metadata_reference_column_name_insert",
        "CREATE TRIGGER 'gpkg_metadata_reference_column_name_insert' BEFORE INSERT ON 'gpkg_metadata_reference' "
        "FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table gpkg_metadata_reference "
        "violates constraint: column name must be NULL when reference_scope is \"geopackage\","
        "\"table\" or \"row\"') WHERE (NEW.reference_scope IN ('geopackage','table','row') AND "
        "NEW.column_name IS NOT NULL); SELECT RAISE(ABORT, 'insert on table gpkg_metadata_reference "
        "violates constraint: column name must be defined for the specified table when reference_scope "
        "is \"column\" or \"row/col\"') WHERE (NEW.reference_scope IN ('column','row/col') AND "
        "NOT NEW.table_name IN (SELECT name FROM SQLITE_MASTER WHERE type = 'table' AND name "
        "= NEW.table_name AND sql LIKE ('%' || NEW.column_name || '%'))); END" },
    { "gpkg_metadata_reference_column_name_update",
        "CREATE TRIGGER 'gpkg_metadata_reference_column_name_update' BEFORE UPDATE OF column_name "
        "ON 'gpkg_metadata_reference' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table "
        "gpkg_metadata_reference violates constraint: column name must be NULL when reference_scope "
        "is \"geopackage\",\"table\" or \"row\"') WHERE (NEW.reference_scope IN ('geopackage','table',"
        "'row') AND NEW.column_name IS NOT NULL); SELECT RAISE(ABORT, 'update on table gpkg_metadata_reference "
        "violates constraint: column name must be defined for the specified table when reference_scope "
        "is \"column\" or \"row/col\"') WHERE (NEW.reference_scope IN ('column','row/col') AND "
        "NOT NEW.table_name IN (SELECT name FROM SQLITE_MASTER WHERE type = 'table' AND name "
        "= NEW.table_name AND sql LIKE ('%' || NEW.column_name || '%'))); END" },
    { "gpkg_metadata_reference_row_id_value_insert",
        "CREATE TRIGGER 'gpkg_metadata_reference_row_id_value_insert' BEFORE INSERT ON 'gpkg_metadata_reference' "
        "FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table gpkg_metadata_reference "
        "violates constraint: row_id_value must be NULL when reference_scope is \"geopackage\","
        "\"table\" or \"column\"') WHERE NEW.reference_scope IN ('geopackage','table','column') "
        "AND NEW.row_id_value IS NOT NULL;SELECT RAISE(ABORT, 'insert on table gpkg_metadata_reference "
        "violates constraint: row_id_value must exist in specified table when reference_scope "
        "is \"row\" or \"row/col\"') WHERE NEW.reference_scope IN ('row','row/col') AND NOT EXISTS "
        "(SELECT rowid FROM (SELECT NEW.table_name AS table_name) WHERE rowid = NEW.row_id_value);END" },
    { "gpkg_metadata_reference_row_id_value_update",
        "CREATE TRIGGER 'gpkg_metadata_reference_row_id_value_update' BEFORE UPDATE OF 'row_id_value' "
        "ON 'gpkg_metadata_reference' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table "
        "gpkg_metadata_reference violates constraint: row_id_value must be NULL when reference_scope "
        "is \"geopackage\",\"table\" or \"column\"') WHERE NEW.reference_scope IN ('geopackage',"
        "'table','column') AND NEW.row_id_value IS NOT NULL;SELECT RAISE(ABORT, 'insert on "
        "table gpkg_metadata_reference violates constraint: row_id_value must exist in specified "
        "table when reference_scope is \"row\" or \"row/col\"') WHERE NEW.reference_scope IN "
        "('row','row/col') AND NOT EXISTS (SELECT rowid FROM (SELECT NEW.table_name AS table_name) "
        "WHERE rowid = NEW.row_id_value);END" },
    { "gpkg_metadata_reference_timestamp_insert",
        "CREATE TRIGGER 'gpkg_metadata_reference_timestamp_insert' BEFORE INSERT ON 'gpkg_metadata_reference' "
        "FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table gpkg_metadata_reference "
        "violates constraint: timestamp must be a valid time in ISO 8601 \"yyyy-mm-ddThh-mm-ss.cccZ\" "
        "form') WHERE NOT (NEW.timestamp GLOB "
        "'[1-2][0-9][0-9][0-9]-[0-1][0-9]-[1-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9][0-9][0-9]Z' "
        "AND strftime('%s',NEW.timestamp) NOT NULL);END" },
    { "gpkg_metadata_reference_timestamp_update",
        "CREATE TRIGGER 'gpkg_metadata_reference_timestamp_update' BEFORE UPDATE OF 'timestamp' "
        "ON 'gpkg_metadata_reference' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table "
        "gpkg_metadata_reference violates constraint: timestamp must be a valid time in ISO "
        "8601 \"yyyy-mm-ddThh-mm-ss.cccZ\" form') WHERE NOT (NEW.timestamp GLOB "
        "'[1-2][0-9][0-9][0-9]-[0-1][0-9]-[1-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9][0-9][0-9]Z' "
        "AND strftime('%s',NEW.timestamp) NOT NULL);END" },
    { "gpkg_tile_matrix",
        "CREATE TABLE gpkg_tile_matrix (table_name TEXT NOT NULL,zoom_level INTEGER NOT NULL,"
        "matrix_width INTEGER NOT NULL,matrix_height INTEGER NOT NULL,tile_width INTEGER "
        "NOT NULL,tile_height INTEGER NOT NULL,pixel_x_size DOUBLE NOT NULL,pixel_y_size "
        "DOUBLE NOT NULL,CONSTRAINT pk_ttm PRIMARY KEY (table_name,zoom_level),CONSTRAINT "
        "fk_ttm_table_name FOREIGN KEY (table_name) REFERENCES gpkg_contents(table_name))" },
    { "gpkg_tile_matrix_zoom_level_insert",
        "CREATE TRIGGER 'gpkg_tile_matrix_zoom_level_insert' BEFORE INSERT ON 'gpkg_tile_matrix' "
        "FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table ''gpkg_tile_matrix'' violates "
        "constraint: zoom_level cannot be less than 0') WHERE (NEW.zoom_level < 0);END" },
    { "gpkg_tile_matrix_zoom_level_update",
        "CREATE TRIGGER 'gpkg_tile_matrix_zoom_level_update' BEFORE UPDATE OF zoom_level "
        "ON 'gpkg_tile_matrix' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table ''gpkg_tile_matrix'' "
        "violates constraint: zoom_level cannot be less than 0') WHERE (NEW.zoom_level < "
        "0);END" },
    { "gpkg_tile_matrix_matrix_width_insert",
        "CREATE TRIGGER 'gpkg_tile_matrix_matrix_width_insert' BEFORE INSERT ON 'gpkg_tile_matrix' "
        "FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table ''gpkg_tile_matrix'' violates "
        "constraint: matrix_width cannot be less than 1') WHERE (NEW.matrix_width < 1);END" },
    { "gpkg_tile_matrix_matrix_width_update",
        "CREATE TRIGGER 'gpkg_tile_matrix_matrix_width_update' BEFORE UPDATE OF matrix_width "
        "ON 'gpkg_tile_matrix' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table ''gpkg_tile_matrix'' "
        "violates constraint: matrix_width cannot be less than 1') WHERE (NEW.matrix_width "
        "< 1);END" },
    { "gpkg_tile_matrix_matrix_height_insert",
        "CREATE TRIGGER 'gpkg_tile_matrix_matrix_height_insert' BEFORE INSERT ON 'gpkg_tile_matrix' "
        "FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table ''gpkg_tile_matrix'' violates "
        "constraint: matrix_height cannot be less than 1') WHERE (NEW.matrix_height < 1);END" },
    { "gpkg_tile_matrix_matrix_height_update",
        "CREATE TRIGGER 'gpkg_tile_matrix_matrix_height_update' BEFORE UPDATE OF matrix_height "
        "ON 'gpkg_tile_matrix' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table ''gpkg_tile_matrix'' "
        "violates constraint: matrix_height cannot be less than 1') WHERE (NEW.matrix_height "
        "< 1);END" },
    { "gpkg_tile_matrix_pixel_x_size_insert",
        "CREATE TRIGGER 'gpkg_tile_matrix_pixel_x_size_insert' BEFORE INSERT ON 'gpkg_tile_matrix' "
        "FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table ''gpkg_tile_matrix'' violates "
        "constraint: pixel_x_size must be greater than 0') WHERE NOT (NEW.pixel_x_size > "
        "0);END" },
    { "gpkg_tile_matrix_pixel_x_size_update",
        "CREATE TRIGGER 'gpkg_tile_matrix_pixel_x_size_update' BEFORE UPDATE OF pixel_x_size "
        "ON 'gpkg_tile_matrix' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table ''gpkg_tile_matrix'' "
        "violates constraint: pixel_x_size must be greater than 0') WHERE NOT (NEW.pixel_x_size "
        "> 0);END" },
    { "gpkg_tile_matrix_pixel_y_size_insert",
        "CREATE TRIGGER 'gpkg_tile_matrix_pixel_y_size_insert' BEFORE INSERT ON 'gpkg_tile_matrix' "
        "FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table ''gpkg_tile_matrix'' violates "
        "constraint: pixel_y_size must be greater than 0') WHERE NOT (NEW.pixel_y_size > "
        "0);END" },
    { "gpkg_tile_matrix_pixel_y_size_update",
        "CREATE TRIGGER 'gpkg_tile_matrix_pixel_y_size_update' BEFORE UPDATE OF pixel_y_size "
        "ON 'gpkg_tile_matrix' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table ''gpkg_tile_matrix'' "
        "violates constraint: pixel_y_size must be greater than 0') WHERE NOT (NEW.pixel_y_size "
        "> 0);END" },
    { "gpkg_tile_matrix_set",
        "CREATE TABLE gpkg_tile_matrix_set (table_name TEXT NOT NULL PRIMARY KEY,srs_id  "
        "   INTEGER NOT NULL,min_x      DOUBLE NOT NULL,min_y      DOUBLE NOT NULL,max_x "
        "     DOUBLE NOT NULL,max_y      DOUBLE NOT NULL,CONSTRAINT fk_gtms_table_name FOREIGN "
        "KEY (table_name) REFERENCES gpkg_contents (table_name),CONSTRAINT fk_gtms_srs FOREIGN "
        "KEY (srs_id) REFERENCES gpkg_spatial_ref_sys (srs_id))" },
};

std::map<std::string, std::string> schema_texts(const Sql_connection& db, const std::string& schema = "main")
{
    std::map<std::string, std::string> texts;
    sqlite3_stmt* statement = nullptr;
    const std::string sql
        = "select name, sql from \"" + schema + "\".sqlite_master where sql is not null and name not like 'sqlite_%'";
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db.get());
        return texts;
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
        texts[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))]
            = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    sqlite3_finalize(statement);
    return texts;
}

TEST(Create_gpkg_tables, a_fresh_file_becomes_a_geopackage)
{
    Sql_connection db(scratch_path("fresh.gpkg"));
    EXPECT_EQ(db.value("select CreateGpkgTables()"), "10");
    EXPECT_EQ(db.value("select group_concat(srs_id) from (select srs_id from gpkg_spatial_ref_sys order by srs_id)"),
        "-1,0,4326");
    EXPECT_EQ(db.value("select srs_name || '|' || organization || '|' || organization_coordsys_id || '|' || "
                       "definition from gpkg_spatial_ref_sys where srs_id = -1"),
        "Undefined Cartesian|NONE|-1|undefined");
    EXPECT_EQ(db.value("select srs_name || '|' || organization || '|' || organization_coordsys_id || '|' || "
                       "ifnull(description, 'NULL') from gpkg_spatial_ref_sys where srs_id = 0"),
        "Undefined Geographic|NONE|0|NULL");
    EXPECT_EQ(db.value("select organization || '|' || organization_coordsys_id || '|' || (definition like "
                       "'GEOGCS[\"GCS_WGS_1984\"%') from gpkg_spatial_ref_sys where srs_id = 4326"),
        "EPSG|4326|1");
    EXPECT_EQ(db.value("pragma application_id"), "1196437808");

    // Every published text, byte for byte, and nothing else.
    const auto texts = schema_texts(db);
    EXPECT_EQ(texts.size(), std::size(published_texts));
    for (const Schema_text& expected : published_texts) {
        const auto found = texts.find(expected.name);
        ASSERT_NE(found, texts.end()) << expected.name;
        EXPECT_EQ(found->second, expected.sql) << expected.name;
    }

    // The GeoPackage-only functions are there now.
    EXPECT_EQ(db.execute("create table roads (fid integer primary key, name text)"), "");
    EXPECT_EQ(db.value("select EnterGpkgContents('main', 'Roads', 'roads') > 0"), "1");
    EXPECT_EQ(db.value("select table_name || '|' || srs_id from gpkg_contents"), "roads|0");
    EXPECT_EQ(db.value("select count(*) from temp.st_gpvtspindex_interface"), "0");

    // A second call changes nothing.
    EXPECT_EQ(db.value("select CreateGpkgTables()"), "0");
    EXPECT_EQ(schema_texts(db).size(), texts.size() + 1);
    EXPECT_EQ(db.value("select count(*) from gpkg_spatial_ref_sys"), "3");
}

TEST(Create_gpkg_tables, the_triggers_guard_the_metadata_tables)
{
    Sql_connection db(scratch_path("triggers.gpkg"));
    ASSERT_EQ(db.value("select CreateGpkgTables()"), "10");
    EXPECT_EQ(db.execute("insert into gpkg_metadata (md_scope, md_standard_uri, metadata) values ('bogus', 'u', 'm')"),
        "insert on table gpkg_metadata violates constraint: md_scope must be one of undefined | fieldSession | "
        "collectionSession | series | dataset | featureType | feature | attributeType | attribute | tile | model | "
        "catalogue | schema | taxonomy | software | service | collectionHardware | nonGeographicDataset | "
        "dimensionGroup");
    EXPECT_EQ(db.execute("insert into gpkg_metadata (md_standard_uri, metadata) values ('u', 'm')"), "");
    EXPECT_EQ(db.execute("insert into gpkg_contents (table_name, data_type) values ('tiles', 'tiles');"
                         "insert into gpkg_tile_matrix values ('tiles', -1, 1, 1, 256, 256, 1, 1)"),
        "insert on table 'gpkg_tile_matrix' violates constraint: zoom_level cannot be less than 0");
    // The contents row's default time is SQLite's current time in ISO form.
    EXPECT_EQ(
        db.value("select last_change glob '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T*Z' from gpkg_contents"), "1");
}

TEST(Create_gpkg_tables, only_missing_tables_are_made_and_counted)
{
    Sql_connection db(scratch_path("partial.gpkg"));
    ASSERT_EQ(db.value("select CreateGpkgTables()"), "10");
    ASSERT_EQ(db.execute("drop table gpkg_tile_matrix_set; drop table gpkg_data_column_constraints;"
                         "insert into gpkg_spatial_ref_sys values ('mine', 99, 'NONE', 99, 'undefined', NULL);"
                         "create table geometry_columns (x)"),
        "");
    // gpkg_contents is there: no SpatiaLite check, and the references stay.
    EXPECT_EQ(db.value("select CreateGpkgTables('main', 'all')"), "2");
    EXPECT_EQ(db.value("select count(*) from gpkg_spatial_ref_sys"), "4");
    EXPECT_EQ(db.value("select count(*) from sqlite_master where name in ('gpkg_tile_matrix_set', "
                       "'gpkg_data_column_constraints')"),
        "2");
}

TEST(Create_gpkg_tables, refusals_change_nothing)
{
    struct Case
    {
        const char* setup;
        const char* call;
        const char* error;
    };
    const Case cases[] = {
        { "", "CreateGpkgTables('main', 'required', 1)", "Too many arguments for CreateGpkgTables" },
        { "", "CreateGpkgTables(1)", "Invalid argument 1 for CreateGpkgTables" },
        { "", "CreateGpkgTables('main', 2)", "Invalid argument 2 for CreateGpkgTables" },
        { "", "CreateGpkgTables('main', NULL)", "Invalid argument 2 for CreateGpkgTables" },
        { "", "CreateGpkgTables('main', 'none')", "'none' is not a legal argument value for CreateGpkgTables" },
        { "", "CreateGpkgTables('nowhere')",
            "CreateGpkgTables failed with SQLite error 1:'no such table: nowhere.sqlite_master':[1]" },
        { "select CreateOGCTables()", "CreateGpkgTables()",
            "Install of GeoPackage tables in a database where the Vexa Spatial Type has already been installed is "
            "not supported." },
        { "create table st_geometry_columns (x)", "CreateGpkgTables()",
            "This database contains a partial Vexa Spatial Type install or something similar.  Please clean up "
            "before attempting to install GeoPackage." },
        { "create table geometry_columns (x); create table spatial_ref_sys (x); create table spatialite_history (x)",
            "CreateGpkgTables()",
            "Install of GeoPackage tables in a database where SpatiaLite has already been installed is not "
            "supported." },
        { "create table Geometry_Columns (x); create table spatial_ref_sys (x)", "CreateGpkgTables()",
            "Spatial type (probably SpatiaLite or FDO) already installed in database." },
        { "create table geometry_columns (x)", "CreateGpkgTables()",
            "Suspicious table that may be part of an incompatible spatial type install geometry_columns found -- "
            "tables not created." },
        { "create table spatialite_history (x)", "CreateGpkgTables()",
            "Suspicious table that may be part of an incompatible spatial type install spatialite_history found -- "
            "tables not created." },
    };
    int file = 0;
    for (const Case& c : cases) {
        Sql_connection db(scratch_path("refused" + std::to_string(file++) + ".sqlite"));
        ASSERT_EQ(db.execute(c.setup), "") << c.setup;
        const auto before = schema_texts(db);
        const std::string application_id = db.value("pragma application_id");
        EXPECT_EQ(db.value(std::string("select ") + c.call), std::string("error: ") + c.error) << c.setup;
        EXPECT_EQ(schema_texts(db), before) << c.setup;
        EXPECT_EQ(db.value("pragma application_id"), application_id);
    }
}

TEST(Create_gpkg_tables, an_attached_schema_with_an_odd_name)
{
    Sql_connection db(scratch_path("main.sqlite"));
    const std::string other = scratch_path("other.gpkg").string();
    ASSERT_EQ(db.execute("attach '" + other + "' as \"my \"\"gpkg\"\"\""), "");
    EXPECT_EQ(db.value("select CreateGpkgTables('my \"gpkg\"')"), "10");
    EXPECT_EQ(db.value("select count(*) from \"my \"\"gpkg\"\"\".gpkg_spatial_ref_sys"), "3");
    EXPECT_EQ(db.value("pragma \"my \"\"gpkg\"\"\".application_id"), "1196437808");
    EXPECT_EQ(db.value("pragma main.application_id"), "0");
    EXPECT_EQ(db.value("select count(*) from main.sqlite_master"), "0");
}

} // namespace create_gpkg_tables_test
