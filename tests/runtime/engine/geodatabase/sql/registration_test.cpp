// What every connection gets from the spatial SQL extension: the context's
// functions, the busy timeout, the GeoPackage-only functions only on
// GeoPackages, and the reach of functions from a file's own schema.

#include "sql_connection.h"

#include <gtest/gtest.h>

namespace registration_test {

using namespace sql_test;

TEST(Spatial_sql_registration, authorizer_slots_and_the_read_only_flag)
{
    Sql_connection db(scratch_path("plain.db"));
    struct Case
    {
        const char* sql;
        const char* value;
    };
    // The cases run in order on one connection, and the order matters for ActualMainIsReadOnly:
    // its first call gives 0 and later ones 1, hence "01" and then "1". An SQL null reads as
    // "NULL" and an empty text as "", which the typeof case confirms for slot 2. The sixteen zeros
    // are eight zero bytes in hex. The busy timeout is in milliseconds.
    const Case cases[] = {
        { "select GetAuthorizerInfo(1)", "main" },
        { "select GetAuthorizerInfo(2)", "" },
        { "select GetAuthorizerInfo(3)", "-1" },
        { "select GetAuthorizerInfo(4)", "-1" },
        { "select GetAuthorizerInfo(5)", "" },
        { "select GetAuthorizerInfo(6)", "0" },
        { "select GetAuthorizerInfo(7)", "NULL" },
        { "select GetAuthorizerInfo('x')", "NULL" },
        { "select typeof(GetAuthorizerInfo(2))", "text" },
        // Slot 0 no longer hands out the context's address.
        { "select hex(GetAuthorizerInfo(0))", "0000000000000000" },
        { "select hex(GetAuthorizerInfo(NULL))", "0000000000000000" },
        { "select ActualMainIsReadOnly() || ActualMainIsReadOnly()", "01" },
        { "select ActualMainIsReadOnly()", "1" },
        { "pragma busy_timeout", "2000" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(db.value(c.sql), c.value) << c.sql;
}

TEST(Spatial_sql_registration, geopackage_functions_only_on_geopackages)
{
    {
        // The block closes this connection before the file is opened again, since the choice of
        // functions is made at opening.
        Sql_connection plain(scratch_path("plain.db"));
        for (const char* function : { "DumpGpkgGeometry", "CheckGpkgGeometry", "EnterGpkgContents" })
            EXPECT_EQ(plain.value(std::string("select ") + function + "(NULL)"),
                std::string("error: no such function: ") + function);
        // ST_IsEmpty is there on any connection, so only the three functions above depend on the
        // kind of file.
        EXPECT_EQ(plain.value("select ST_IsEmpty(NULL)"), "NULL");
        EXPECT_EQ(plain.execute("create table GPKG_CONTENTS (table_name text)"), "");
    }
    // The table in any case makes the next connection a GeoPackage one.
    Sql_connection geopackage(scratch_path("plain.db"));
    EXPECT_EQ(geopackage.value("select DumpGpkgGeometry(NULL)"), "NULL");
    EXPECT_EQ(geopackage.value("select CheckGpkgGeometry(NULL)"), "NULL");
    // The complaint about the number of arguments comes from the function itself, which proves
    // that it is registered.
    EXPECT_EQ(
        geopackage.value("select EnterGpkgContents(NULL)"), "error: Invalid number of arguments for EnterGpkgContents");
}

// The geometry-type column of gpkg_geometry_columns is read at opening: the
// last column whose name begins with "geometry_type", when it fits in 19
// characters. The functions that read registrations use it.
TEST(Spatial_sql_registration, the_geometry_type_column_of_a_geopackage)
{
    struct Case
    {
        const char* columns;
        const char* answer;
    };
    // The name geometry_type_and_more_x has 24 characters, over the limit of 19, so the statement
    // falls back on geometry_type_name and fails for want of such a column. The two names in the
    // second case have 18 and 14 characters and both fit.
    const Case cases[] = {
        { "geometry_type text", "0" },
        { "geometry_type_name text, geometry_typeX text", "0" },
        // Too long a name keeps the default, which this table lacks.
        { "geometry_type_and_more_x text",
            "error: CreateSpatialIndex failed with SQLite error 1:'no such column: geometry_type_name':[2]" },
    };
    int file = 0;
    for (const Case& c : cases) {
        // Each case has a file of its own, types1.gpkg to types3.gpkg, because the column name is
        // read once, when the connection opens.
        const auto path = scratch_path("types" + std::to_string(++file) + ".gpkg");
        {
            // Closed before db opens the file; at its own opening there was no
            // gpkg_geometry_columns to read.
            Sql_connection maker(path);
            ASSERT_EQ(maker.execute(std::string("create table gpkg_contents (table_name text);"
                                                "create table gpkg_geometry_columns (table_name text, column_name "
                                                "text, ")
                          + c.columns
                          + ", srs_id integer, z integer, m integer);"
                            "create table gpkg_extensions (table_name text, column_name text, extension_name text, "
                            "definition text, scope text);"
                            "create table t (fid integer primary key, geom blob);"
                            "insert into gpkg_geometry_columns (table_name, column_name) values ('t', 'geom');"),
                "");
        }
        Sql_connection db(path);
        EXPECT_EQ(db.value("select CreateSpatialIndex('main', 't', 'geom', 'RTREEXY')"), c.answer) << c.columns;
    }
}

TEST(Spatial_sql_registration, argument_counts_are_fixed)
{
    Sql_connection db(scratch_path("plain.db"));
    // SQLite refuses these counts itself, before the function runs. EnterGpkgContents differs: it
    // accepts any of the counts tried on it and reports a wrong one in its own words.
    EXPECT_EQ(db.value("select ST_MinX()"), "error: wrong number of arguments to function ST_MinX()");
    EXPECT_EQ(
        db.value("select GetAuthorizerInfo(1, 2)"), "error: wrong number of arguments to function GetAuthorizerInfo()");
}

TEST(Spatial_sql_registration, a_files_views_reach_only_what_has_no_side_effects)
{
    {
        // The views are stored in the file and read through a second connection, as they would be
        // in a file that came from elsewhere.
        Sql_connection maker(scratch_path("outside.db"));
        EXPECT_EQ(maker.execute("create view reads_state as select ActualMainIsReadOnly() as flag;"
                                "create view reads_context as select GetAuthorizerInfo(1) as slot;"
                                "create view inspects as select ST_IsEmpty(NULL) as empty;"),
            "");
    }
    Sql_connection db(scratch_path("outside.db"));
    // The refusal is SQLite's answer to a function that may only be called directly being reached
    // through a view. ST_IsEmpty works from its view because it depends on its argument alone.
    EXPECT_EQ(db.value("select flag from reads_state"), "error: unsafe use of ActualMainIsReadOnly()");
    EXPECT_EQ(db.value("select slot from reads_context"), "error: unsafe use of GetAuthorizerInfo()");
    EXPECT_EQ(db.value("select empty from inspects"), "NULL");
    // The flag was not touched by the refused view.
    EXPECT_EQ(db.value("select ActualMainIsReadOnly()"), "0");
}

// SQLite normally puts off reading a file until the first statement. Here the open itself fails,
// because the extension that is loaded with every connection reads the file at once.
TEST(Spatial_sql_registration, a_file_that_is_not_a_database_does_not_open)
{
    const auto path = scratch_path("garbage.db");
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // The bytes lack the header that begins each SQLite database.
        const std::string garbage(4096, 'x');
        std::fwrite(garbage.data(), 1, garbage.size(), file);
        std::fclose(file);
    }
    // This test calls sqlite3_open directly, without Sql_connection, so the extension has to be
    // set up first.
    Vexa_runtimecore::Geodatabase::initialize_geodatabase();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open(path.c_str(), &db);
    EXPECT_EQ(rc, SQLITE_NOTADB);
    // A failed open still leaves a handle, which carries the message and has to be closed like any
    // other.
    EXPECT_STREQ(sqlite3_errmsg(db), "automatic extension loading failed: file is not a database");
    sqlite3_close(db);
}

} // namespace registration_test
