// CheckGpkgMetadata on files CreateGpkgTables made, with one planted defect
// each: the exact lines of the report (its published quirks kept), names
// that need quoting, a large bogus gpkg_contents, and GPKG_IsAssignable.

#include "blob_bytes.h"
#include "sql_connection.h"

#include <gtest/gtest.h>

#include <chrono>

namespace check_gpkg_metadata_test {

using namespace sql_test;

// A GeoPackage of its own for each case: the tables written before
// CreateGpkgTables stand in for its own, the statements after it plant the
// defect.
class Gpkg_check : public ::testing::Test
{
protected:
    // Builds one database in a fixed order: before runs first, so that a faulty table is already
    // there when CreateGpkgTables runs and stays in place; after runs last, as it changes rows and
    // tables that call has made. The caller owns the connection and asks it for the report.
    std::unique_ptr<Sql_connection> geopackage(const std::string& before, const std::string& after)
    {
        // The running number gives every call within a test a new file name, so one case does not
        // meet the tables of another.
        auto db = std::make_unique<Sql_connection>(scratch_path("check" + std::to_string(files_++) + ".gpkg"));
        // execute answers with an empty string on success. EXPECT rather than ASSERT, because the
        // ASSERT macros return without a value and cannot stand in a function that returns one.
        EXPECT_EQ(db->execute(before), "") << before;
        // Any result from 0 up is accepted, since before may have made some of the tables already.
        EXPECT_EQ(db->value("select CreateGpkgTables() >= 0"), "1");
        EXPECT_EQ(db->execute(after), "") << after;
        return db;
    }

    // Googletest builds a new fixture for each test, so the numbers start again at 0 in every one.
    int files_ = 0;
};

// A points layer as GDAL registers one, with its column declared POINT.
constexpr const char* points_layer
    = "create table pts (fid integer primary key, geom POINT);"
      "insert into gpkg_contents (table_name, data_type, srs_id) values ('pts', 'features', 4326);"
      "insert into gpkg_geometry_columns values ('pts', 'geom', 'POINT', 4326, 0, 0);";

// A well-formed line from (0, 0) to (1, 1) in srs 4326. In the points layer its type is therefore
// wrong while its srs_id is right.
Bytes linestring_blob()
{
    Bytes wkb { 1 };
    put_uint32(wkb, 2, true);
    put_uint32(wkb, 2, true);
    for (const double value : { 0.0, 0.0, 1.0, 1.0 })
        put_double(wkb, value, true);
    return gpkg_blob(0x01, 4326, wkb);
}

TEST_F(Gpkg_check, a_created_geopackage_checks_clean)
{
    const auto db = geopackage("", points_layer);
    // A check that finds nothing answers SQL NULL, which value shows as "NULL", and not an empty
    // string.
    EXPECT_EQ(db->value("select CheckGpkgMetadata()"), "NULL");
    EXPECT_EQ(
        db->value_of_blob("insert into pts (geom) values (?) returning 0", gpkg_blob(0x01, 4326, wkb_point(1, 2))),
        "0");
    // The point inserted above matches the layer in type and srs_id, so both optional passes run
    // over real data and still find nothing.
    EXPECT_EQ(db->value("select CheckGpkgMetadata('main', 1, 1)"), "NULL");
    // The schema may be NULL, and a real 0.0 is taken as 0 for the second argument.
    EXPECT_EQ(db->value("select CheckGpkgMetadata(NULL, 0.0, 1)"), "NULL");
}

// Every case gets its own database and compares the whole report, so a line too many fails as well
// as one missing. The odd spacing and word order in the expected lines, such as "none"and, belong
// to the text and must not be tidied. Several defects in one table come in a fixed order: columns
// first, then UNIQUE constraints.
TEST_F(Gpkg_check, planted_defects_give_their_lines)
{
    struct Case
    {
        const char* name;
        // Holds a faulty table that must exist before CreateGpkgTables runs; empty where the
        // defect is planted afterwards.
        const char* before;
        // A std::string, as some cases join points_layer with statements of their own.
        std::string after;
        const char* call;
        // Either the full report, each line ending in a newline, or the SQL error with "error: "
        // before it and no newline.
        const char* report;
    };
    const Case cases[] = {
        { "wrong column type",
            "CREATE TABLE gpkg_extensions (table_name TEXT,column_name TEXT,extension_name TEXT NOT NULL,definition "
            "TEXT NOT NULL,scope INTEGER NOT NULL,CONSTRAINT ge_tce UNIQUE (table_name,column_name,extension_name))",
            "", "CheckGpkgMetadata()",
            "Column \"scope\" encountered in GeoPackage table \"gpkg_extensions\" is expected to be type \"TEXT\" "
            "but is defined as type \"INTEGER\"\n" },
        { "missing foreign key",
            "CREATE TABLE gpkg_data_columns (table_name TEXT NOT NULL,column_name TEXT NOT NULL,name TEXT,title "
            "TEXT,description TEXT,mime_type TEXT,constraint_name TEXT,CONSTRAINT pk_gdc PRIMARY KEY "
            "(table_name,column_name))",
            "", "CheckGpkgMetadata()",
            "Required foreign key \"FOREIGN KEY (table_name) REFERENCES gpkg_contents (table_name)\" not found in "
            "GeoPackage table \"gpkg_data_columns\"\n" },
        { "missing UNIQUE",
            "CREATE TABLE gpkg_extensions (table_name TEXT,column_name TEXT,extension_name TEXT NOT NULL,definition "
            "TEXT NOT NULL,scope TEXT NOT NULL)",
            "", "CheckGpkgMetadata()",
            "Required UNIQUE constraint or index on (table_name,column_name,extension_name) missing from GeoPackage "
            "table \"gpkg_extensions\"\n" },
        { "an extra UNIQUE, a default, nullability and a primary key",
            "CREATE TABLE gpkg_extensions (table_name TEXT PRIMARY KEY,column_name TEXT UNIQUE,extension_name TEXT "
            "NOT NULL,definition TEXT NOT NULL DEFAULT 'x',scope TEXT,CONSTRAINT ge_tce UNIQUE "
            "(table_name,column_name,extension_name))",
            "", "CheckGpkgMetadata()",
            "Column \"table_name\" encountered in GeoPackage table \"gpkg_extensions\" not is expected to be a member "
            "of the primary key, but has a primary key position of 1\n"
            "Column \"definition\" encountered in GeoPackage table \"gpkg_extensions\" is not expected to have a "
            "default value, but has one of \"x\"\n"
            "Column \"scope\" encountered in GeoPackage table \"gpkg_extensions\" is expected to disallow NULLS but "
            "allows them\n"
            // SQLite lists the newest index first.
            "Unexpected UNIQUE constraint or index on (column_name) encountered in GeoPackage table "
            "\"gpkg_extensions\"\n"
            "Unexpected UNIQUE constraint or index on (table_name) encountered in GeoPackage table "
            "\"gpkg_extensions\"\n" },
        { "an old geometry type column",
            "CREATE TABLE gpkg_geometry_columns (table_name TEXT NOT NULL,column_name TEXT NOT NULL,geometry_type "
            "TEXT NOT NULL,srs_id INTEGER NOT NULL,z TINYINT NOT NULL,m TINYINT NOT NULL,CONSTRAINT pk_geom_cols "
            "PRIMARY KEY (table_name, column_name),CONSTRAINT uk_gc_table_name UNIQUE (table_name),CONSTRAINT "
            "fk_gc_tn FOREIGN KEY (table_name) REFERENCES gpkg_contents (table_name),CONSTRAINT fk_gc_srs FOREIGN "
            "KEY (srs_id) REFERENCES gpkg_spatial_ref_sys (srs_id))",
            "", "CheckGpkgMetadata()",
            "Unexpected column \"geometry_type\" encountered in GeoPackage table \"gpkg_geometry_columns\"\n"
            "Required column \"geometry_type_name\" not found in GeoPackage table \"gpkg_geometry_columns\"\n"
            "Unable to examine contents of the \"gpkg_geometry_columns\" due to missing column or columns\n" },
        { "bad undefined rows", "",
            "update gpkg_spatial_ref_sys set organization_coordsys_id = 5 where srs_id = 0;"
            "update gpkg_spatial_ref_sys set organization = 'X', organization_coordsys_id = 7, definition = 'y' "
            "where srs_id = -1",
            "CheckGpkgMetadata()",
            // By organization_coordsys_id.
            "Required record with an srs_id of 0 has an incorrect organization_coordsys_id of 5\n"
            "Required record with an srs_id of -1 has an incorrect organization of \"X\", an incorrect "
            "organization_coordsys_id of 7 and an incorrect definition of \"y\"\n" },
        { "organization and definition", "",
            "update gpkg_spatial_ref_sys set organization = 'none', definition = '' where srs_id = 0",
            "CheckGpkgMetadata()",
            "Required record with an srs_id of 0 has an incorrect organization of \"none\"and an incorrect "
            "definition of \"\"\n" },
        { "an unparsable WGS 84", "", "update gpkg_spatial_ref_sys set definition = 'GEOGCS[' where srs_id = 4326",
            "CheckGpkgMetadata()",
            "Required spatial reference system record with a organization_coordsys_id of 4326 has an unparsable "
            "definition field\n" },
        { "a missing reference table", "",
            "drop table gpkg_tile_matrix_set; drop table gpkg_geometry_columns;"
            "drop table gpkg_data_columns; drop table gpkg_tile_matrix;"
            "drop table gpkg_contents; drop table gpkg_spatial_ref_sys",
            "CheckGpkgMetadata()", "Required GeoPackage table \"gpkg_spatial_ref_sys\" not found.\n" },
        { "a contents row without its table", "",
            "insert into gpkg_contents (table_name, data_type) values ('ghost', 'features')", "CheckGpkgMetadata()",
            "Table \"ghost\" of type \"features\" is referenced in gpkg_contents but is not found in database\n" },
        { "an extension row without its index", "",
            "insert into gpkg_extensions values ('roads', 'geom', 'gpkg_rtree_index', 'def', 'write-only')",
            "CheckGpkgMetadata()",
            "Table \"roads\" is supposed to have a spatial index table for geometry column\"geom\" but spatial "
            "index table \"rtree_roads_geom\" is not found in database\n" },
        { "a foreign key value", "",
            "pragma foreign_keys = off; insert into gpkg_contents (table_name, data_type, srs_id) values "
            "('gpkg_contents', 'attributes', 99)",
            "CheckGpkgMetadata()",
            "Invalid Foreign Key value in table \"gpkg_contents\", rowid 1 referencing table "
            "\"gpkg_spatial_ref_sys\"\n" },
        { "z 3 and m 2", "", std::string(points_layer) + "update gpkg_geometry_columns set z = 3, m = 2",
            "CheckGpkgMetadata()",
            "The gpkg_geometry_columns entry for table \"pts\", column \"geom\" has the following problems: z code "
            "should be 0, 1 or 2, but is 3\n" },
        { "entries without their table or column, a wrong type name", "",
            "create table pts (fid integer primary key, geom POINT);"
            "insert into gpkg_contents (table_name, data_type) values ('pts', 'features'), ('gone', 'features');"
            "insert into gpkg_geometry_columns values ('pts', 'shape', 'CIRCLE', 0, 0, -1), "
            "('gone', 'geom', 'LINESTRING', 0, 0, 0)",
            "CheckGpkgMetadata()",
            "Table \"gone\" of type \"features\" is referenced in gpkg_contents but is not found in database\n"
            "The gpkg_geometry_columns entry for table \"pts\", column \"shape\" has the following problems: column "
            "not present in table, invalid geometry type name \"CIRCLE\", m code should be 0, 1 or 2, but is -1\n"
            "The gpkg_geometry_columns entry for table \"gone\", column \"geom\" has the following problems: table "
            "does not exist, column not present in table\n" },
        { "a declaration the entry does not match", "",
            std::string(points_layer) + "update gpkg_geometry_columns set geometry_type_name = 'MULTIPOINT'",
            "CheckGpkgMetadata()",
            "The gpkg_geometry_columns entry for table \"pts\", column \"geom\" has the following problems: "
            "geometry type name \"MULTIPOINT\" doesn't match column declaration \"POINT\"\n" },
        { "argument errors", "", "", "CheckGpkgMetadata('main', 0, 0, 0)",
            "error: Too many arguments for CheckGpkgMetadata" },
        { "argument 1", "", "", "CheckGpkgMetadata(1)", "error: Invalid argument 1 for CheckGpkgMetadata" },
        { "test_geometries", "", "", "CheckGpkgMetadata('main', 2)",
            "error: CheckGpkgMetadata: Invalid test_geometries value" },
        { "test_srs", "", "", "CheckGpkgMetadata('main', 0, 'yes')",
            "error: CheckGpkgMetadata: Invalid test_srs value" },
        { "unknown schema", "", "", "CheckGpkgMetadata('elsewhere')",
            "error: CheckGpkgMetadata failed with SQLite error 1:'no such table: elsewhere.sqlite_master':[1]" },
    };
    for (const Case& c : cases) {
        // Made anew in every pass and closed at its end, so no defect reaches the next case.
        const auto db = geopackage(c.before, c.after);
        const std::string report = db->value(std::string("select ") + c.call);
        // EXPECT lets the remaining cases run after a failure, and the name tells which one it
        // was.
        EXPECT_EQ(report, c.report) << c.name;
    }
}

// The same rows are checked twice: without the second argument the stored shapes are not looked at
// and the report is NULL; with 1 they are counted by kind of problem. The line has the wrong type,
// the point in 3857 the wrong srs_id, and the four bytes are no shape.
TEST_F(Gpkg_check, geometry_values_are_read_on_request_only)
{
    const auto db = geopackage("", points_layer);
    ASSERT_EQ(db->value_of_blob("insert into pts (geom) values (?) returning 0", linestring_blob()), "0");
    ASSERT_EQ(
        db->value_of_blob("insert into pts (geom) values (?) returning 0", gpkg_blob(0x01, 3857, wkb_point(1, 2))),
        "0");
    // Starts like a GeoPackage blob but ends after four bytes, before the eight-byte header is
    // complete.
    ASSERT_EQ(db->value_of_blob("insert into pts (geom) values (?) returning 0", Bytes { 'G', 'P', 1, 2 }), "0");
    ASSERT_EQ(db->execute("insert into pts (geom) values (NULL)"), "");
    EXPECT_EQ(db->value("select CheckGpkgMetadata()"), "NULL");
    // The counts are joined in one line for the layer, not given row by row. The OGC count does
    // not come from the line: the same blob alone in the quoted-names test below gives the wrong
    // type and nothing else.
    EXPECT_EQ(db->value("select CheckGpkgMetadata('main', 1)"),
        "The contents of the geometry column for table \"pts\", column \"geom\" has the following problems: 1 "
        "invalid shapes, 1 shapes with the wrong srs_id, 1 shapes with the wrong geometry type, 1 shapes that "
        "violate OGC geometry assertions\n");
}

// The third argument turns on a check of the definitions of further reference systems. By default
// a broken 4326 is reported, as a case above shows, but the broken rows 5 and 6 pass unnoticed.
TEST_F(Gpkg_check, the_second_reference_pass_runs_on_request_only)
{
    // The columns are name, srs_id, organization, its own id, definition and description. Row 5
    // has a definition cut off after its bracket, row 6 one that is no definition at all.
    const auto db = geopackage("",
        "insert into gpkg_spatial_ref_sys values ('broken', 5, 'EPSG', 5, 'PROJCS[', NULL),"
        "('other', 6, 'ACME', 6, 'nonsense', NULL), ('acme', 7, 'ACME', 7, 'GEOGCS[\"x\"]', NULL)");
    EXPECT_EQ(db->value("select CheckGpkgMetadata()"), "NULL");
    // The 0 keeps the geometry pass off, so what is new in the report comes from the third
    // argument.
    const std::string report = db->value("select CheckGpkgMetadata('main', 0, 1)");
    // The report is searched for single lines and not compared as a whole, so what it says about
    // srs_id 7 is left open by this test.
    EXPECT_NE(report.find("Spatial reference system record with a srs_id of 5 has an unparsable definition field\n"),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("Spatial reference system record with a srs_id of 6 has an unparsable definition field\n"),
        std::string::npos)
        << report;
    // The untouched 4326 row parses and must not appear.
    EXPECT_EQ(report.find("srs_id of 4326"), std::string::npos) << report;
}

// The names hold spaces, double quotes and an apostrophe, so a check that pastes them into its SQL
// unquoted would fail or look at another table. In SQL a quote inside a quoted name is doubled, so
// "my ""odd"" table" is the name my "odd" table. The index table for the extension row exists
// here, hence no line about it.
TEST_F(Gpkg_check, names_that_need_quotes_are_checked_as_themselves)
{
    const auto db = geopackage("",
        "create table \"my \"\"odd\"\" table\" (fid integer primary key, \"the geom\" POINT);"
        "insert into gpkg_contents (table_name, data_type, srs_id) values ('my \"odd\" table', 'features', 4326),"
        "('it''s gone', 'features', 4326);"
        "insert into gpkg_geometry_columns values ('my \"odd\" table', 'the geom', 'POINT', 4326, 0, 0);"
        "insert into gpkg_extensions values ('my \"odd\" table', 'the geom', 'gpkg_rtree_index', 'd', 'write-only');"
        "create virtual table \"rtree_my \"\"odd\"\" table_the geom\" using rtree(id, minx, maxx, miny, maxy)");
    // The wrong type is planted so that the report proves the geometry column was read under its
    // quoted name; a blob without a problem would leave no trace.
    ASSERT_EQ(db->value_of_blob(
                  "insert into \"my \"\"odd\"\" table\" (\"the geom\") values (?) returning 0", linestring_blob()),
        "0");
    // The report shows the names as stored, without doubled quotes.
    EXPECT_EQ(db->value("select CheckGpkgMetadata('main', 1, 1)"),
        "Table \"it's gone\" of type \"features\" is referenced in gpkg_contents but is not found in database\n"
        "The contents of the geometry column for table \"my \"odd\" table\", column \"the geom\" has the following "
        "problems: 1 shapes with the wrong geometry type\n");
}

TEST_F(Gpkg_check, ten_thousand_bogus_contents_rows)
{
    // The recursive query counts from 1 to 10000 and makes names like bogus "9999', each with one
    // unpaired quote of either kind. None of these tables exists, so every row must give one line.
    const auto db = geopackage("",
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) insert into gpkg_contents "
        "(table_name, data_type) select 'bogus \"' || i || '''', 'features' from n");
    // The clock starts after the rows are in, so the limit covers the check alone.
    const auto start = std::chrono::steady_clock::now();
    const std::string report = db->value("select CheckGpkgMetadata()");
    // Bounded work per row: a generous limit, not a speed aim.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    // One newline per line, so the count shows that no row is dropped, repeated or merged, and
    // that nothing else is reported.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 10000);
    EXPECT_NE(report.find("Table \"bogus \"9999'\" of type \"features\" is referenced"), std::string::npos);
}

// Asks whether a column declared as the first type may hold a shape of the second. Declared names
// are read without regard to case, and geomcollection means the same as GEOMETRYCOLLECTION. A
// collection takes the multi types but not a single point, and MULTIPOINT does not take a point
// either.
TEST(Gpkg_is_assignable, declared_and_actual_types)
{
    {
        Sql_connection maker(scratch_path("assign.gpkg"));
        // The new file has none of the tables yet, so the exact result is known, unlike in the
        // fixture above.
        ASSERT_EQ(maker.value("select CreateGpkgTables()"), "10");
    }
    Sql_connection db(scratch_path("assign.gpkg"));
    struct Case
    {
        // Pasted into the statement as SQL text, so a case can pass a number or NULL as well as a
        // string.
        const char* arguments;
        const char* result;
    };
    // The two BOX cases fix the order of the checks: an unknown actual type answers 0 before the
    // declared type is examined, so BOX is an error beside ST_POINT but gives 0 beside ST_CIRCLE.
    // Arguments that are not text, NULL included, are errors naming their position.
    const Case cases[] = {
        { "'GEOMETRYCOLLECTION', 'ST_MULTIPOINT'", "1" },
        { "'geomcollection', 'st_multipolygon'", "1" },
        { "'GEOMETRYCOLLECTION', 'ST_POINT'", "0" },
        { "'MULTIPOINT', 'ST_POINT'", "0" },
        { "'Geometry', 'ST_LINESTRING'", "1" },
        { "'CURVE', 'ST_LINESTRING'", "1" },
        { "'SURFACE', 'ST_POLYGON'", "1" },
        { "'MULTISURFACE', 'ST_MULTIPOLYGON'", "1" },
        { "'MULTICURVE', 'ST_MULTILINESTRING'", "1" },
        { "'POINT', 'ST_GEOMETRYCOLLECTION'", "0" },
        { "'BOX', 'ST_POINT'", "error: Invalid expected type for GPKG_IsAssignable" },
        { "'BOX', 'ST_CIRCLE'", "0" },
        { "1, 'ST_POINT'", "error: Invalid type for argument 1 for GPKG_IsAssignable" },
        { "'POINT', NULL", "error: Invalid type for argument 2 for GPKG_IsAssignable" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.value(std::string("select GPKG_IsAssignable(") + c.arguments + ")"), c.result) << c.arguments;
}

} // namespace check_gpkg_metadata_test
