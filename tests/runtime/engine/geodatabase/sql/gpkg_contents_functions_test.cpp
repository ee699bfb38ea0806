// The GeoPackage layout made in SQL: EnterGpkgContents, and AddGeometryColumn
// on a GeoPackage (the column, its contents row and its registration), with
// refusals that leave the file as it was.

#include "sql_connection.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace gpkg_contents_functions_test {

using namespace sql_test;

// The GeoPackage metadata tables as GeoPackage 1.2 declares them, with the
// spatial references GDAL enters in a new file.
constexpr const char* geopackage_tables
    = "create table gpkg_spatial_ref_sys (srs_name text not null, srs_id integer primary key, organization text "
      "not null, organization_coordsys_id integer not null, definition text not null, description text);"
      "insert into gpkg_spatial_ref_sys values ('Undefined geographic SRS', 0, 'NONE', 0, 'undefined', NULL), "
      "('WGS 84 geodetic', 4326, 'EPSG', 4326, 'GEOGCS[\"WGS 84\"]', NULL);"
      "create table gpkg_contents (table_name text not null primary key, data_type text not null, identifier text "
      "unique, description text default '', last_change datetime not null default "
      "(strftime('%Y-%m-%dT%H:%M:%fZ','now')), min_x double, min_y double, max_x double, max_y double, srs_id "
      "integer, constraint fk_gc_r_srs_id foreign key (srs_id) references gpkg_spatial_ref_sys(srs_id));"
      "create table gpkg_geometry_columns (table_name text not null, column_name text not null, geometry_type_name "
      "text not null, srs_id integer not null, z tinyint not null, m tinyint not null, constraint pk_geom_cols "
      "primary key (table_name, column_name), constraint fk_gc_tn foreign key (table_name) references "
      "gpkg_contents(table_name), constraint fk_gc_srs foreign key (srs_id) references "
      "gpkg_spatial_ref_sys (srs_id));";

// Each test gets a fixture of its own on a newly made file: two spatial references (0 and 4326),
// empty gpkg_contents and gpkg_geometry_columns tables, and one user table, Roads, holding a
// single row. Several expectations rest on this start, among them the first result 1 and the
// refusal of NOT NULL on a table with rows.
class Gpkg_contents : public ::testing::Test
{
protected:
    // The file is built by one connection and used through another, because the functions for
    // GeoPackages are registered only when gpkg_contents is there at opening.
    void SetUp() override
    {
        // A file left by an earlier test would make the create statements below fail. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(path());
        {
            // This connection opens a file without tables, so EnterGpkgContents would be unknown
            // to it. The block closes it before the file is opened again.
            Sql_connection maker(path());
            ASSERT_EQ(maker.execute(geopackage_tables), "");
            ASSERT_EQ(maker.execute("create table \"Roads\" (fid integer primary key, name text);"
                                    "insert into \"Roads\" (name) values ('existing')"),
                "");
        }
        // Opened again: a GeoPackage connection now.
        db = std::make_unique<Sql_connection>(path());
        // SQLite keeps this setting per connection, so it must be set on the second one. With it
        // on, a registration needs its contents row to exist first, and a nonnull srs_id must be
        // in gpkg_spatial_ref_sys.
        ASSERT_EQ(db->execute("pragma foreign_keys = on"), "");
    }

    static std::filesystem::path path() { return scratch_path("contents.gpkg"); }

    // Gives one contents row as text, its fields parted by bars. Joining a NULL with || makes the
    // whole text NULL, hence the ifnull around the description and the bounds. The table name goes
    // into the SQL as it is, so it must hold no single quote; its letter case does not matter.
    std::string contents(const std::string& table = "Roads") const
    {
        return db->value("select table_name || '|' || identifier || '|' || ifnull(description, 'NULL') || '|' || "
                         "last_change || '|' || ifnull(min_x, 'NULL') || '|' || ifnull(max_y, 'NULL') || '|' || "
                         "srs_id from gpkg_contents where table_name = '"
            + table + "' collate nocase");
    }

    // The schema, the metadata rows and the integrity as the sqlite3 tool
    // reads the file.
    static std::string tool_view()
    {
        // The tool reads through a connection of its own, so it sees what was committed to the
        // file and not what is pending in db. Comparing two of these texts shows a leftover
        // column, table or metadata row as a difference.
        return geodatabase_test::run_tool(std::string(SQLITE3_TOOL) + " " + path().string()
            + " .schema 'select * from gpkg_contents' 'select * from gpkg_geometry_columns' "
              "'select * from \"Roads\"' 'pragma integrity_check'");
    }

    // Open from the end of SetUp until the fixture is destroyed; the static helpers work without
    // it.
    std::unique_ptr<Sql_connection> db;
};

TEST_F(Gpkg_contents, enter_gpkg_contents_stores_the_declared_name_and_checks_its_arguments)
{
    // The argument is 'roads', but the row gets 'Roads', the spelling of the create statement.
    EXPECT_EQ(db->value("select EnterGpkgContents('main', 'roads', 'Roads')"), "1");
    // The time in the middle of the text changes from run to run, so only its two ends are
    // compared: 17 characters up to the bar after the description, and 12 for the two missing
    // bounds and srs_id 0.
    const std::string entered = contents();
    // The default last change: the current time in GeoPackage's form.
    EXPECT_EQ(entered.substr(0, 17), "Roads|Roads|NULL|") << entered;
    // The pattern pins the digits of the date, the T and the closing Z; whatever stands between T
    // and Z is accepted.
    EXPECT_EQ(
        db->value("select last_change glob '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T*Z' from gpkg_contents"), "1");
    EXPECT_EQ(entered.substr(entered.size() - 12), "|NULL|NULL|0") << entered;
    // A second call replaces the row.
    EXPECT_EQ(db->value("select EnterGpkgContents(NULL, 'Roads', 'Main roads', 'the network', '2015-01-31', 1, 2, "
                        "3.5, 4)"),
        "2");
    // The date is stored as it was given, without a time. The bounds 1 and 4 were passed as
    // integers and come back as 1.0 and 4.0, since the columns are declared double. With no
    // geometry column registered, srs_id is 0.
    EXPECT_EQ(contents(), "Roads|Main roads|the network|2015-01-31|1.0|4.0|0");
    // The second call returned 2 while the table still holds one row, so the result is not a row
    // count.
    EXPECT_EQ(db->value("select count(*) from gpkg_contents"), "1");

    struct Case
    {
        // The argument list alone, put between the parentheses of the call. It is a std::string
        // because two cases build an overlong argument.
        std::string call;
        // The message without the "error: " that the loop puts before it.
        std::string error;
    };
    // Two and six arguments are refused for their number, while three, four, five and nine get
    // past that check. The bounds must be numbers, so NULL, a blob and the text '1' all fail, and
    // a minimum above its maximum (2 against 1) fails for x and for y. The quote doubled in 'it''s
    // late' is single again in the message.
    const Case cases[] = {
        { "'main', 'Roads'", "Invalid number of arguments for EnterGpkgContents" },
        { "'main', 'Roads', 'r', NULL, NULL, 1", "Invalid number of arguments for EnterGpkgContents" },
        { "'main', 'Roads', 1", "Invalid type for argument 3 for EnterGpkgContents" },
        { "'main', 'Roads', 'r', 2", "Invalid type for argument 4 for EnterGpkgContents" },
        { "'main', 'Roads', 'r', NULL, 3", "Invalid type for argument 5 for EnterGpkgContents" },
        { "'main', 'Roads', 'r', NULL, 'soon'", "EnterGpkgContents: Invalid date string 'soon' for last change." },
        { "'main', 'Roads', 'r', NULL, 'it''s late'",
            "EnterGpkgContents: Invalid date string 'it's late' for last change." },
        { "'main', 'Roads', 'r', NULL, '" + std::string(41, '1') + "'",
            "Last Change date too long for EnterGpkgContents" },
        { "'main', 'Roads', 'r', NULL, NULL, 'x', 0, 1, 1", "EnterGpkgContents: Invalid minx value" },
        { "'main', 'Roads', 'r', NULL, NULL, 0, NULL, 1, 1", "EnterGpkgContents: Invalid miny value" },
        { "'main', 'Roads', 'r', NULL, NULL, 0, 0, x'00', 1", "EnterGpkgContents: Invalid maxx value" },
        { "'main', 'Roads', 'r', NULL, NULL, 0, 0, 1, '1'", "EnterGpkgContents: Invalid maxy value" },
        { "'main', 'Roads', 'r', NULL, NULL, 2, 0, 1, 1", "EnterGpkgContents: Invalid envelope" },
        { "'main', 'Roads', 'r', NULL, NULL, 0, 2, 1, 1", "EnterGpkgContents: Invalid envelope" },
        { "'other', 'Roads', 'r'", "Unknown database other for EnterGpkgContents" },
        { "'main', '" + std::string(161, 't') + "', 'r'", "Table name too long for EnterGpkgContents" },
    };
    const std::string before = tool_view();
    for (const Case& c : cases)
        EXPECT_EQ(db->value("select EnterGpkgContents(" + c.call + ")"), "error: " + c.error) << c.call;
    // One comparison after the loop covers all the cases, as none of them may write anything.
    EXPECT_EQ(tool_view(), before);
}

TEST_F(Gpkg_contents, enter_gpkg_contents_takes_the_srs_id_of_the_registered_columns)
{
    // The registration goes in before Roads has a contents row, which the foreign key would
    // refuse. The setting stays off for the rest of this test.
    ASSERT_EQ(db->execute("pragma foreign_keys = off;"
                          "insert into gpkg_geometry_columns values ('Roads', 'geom', 'POINT', 4326, 0, 0)"),
        "");
    // 'ROADS' must find the registration stored under 'Roads'. If the lookup minded letter case,
    // srs_id would be 0 here and not 4326.
    EXPECT_EQ(db->value("select EnterGpkgContents('main', 'ROADS', 'r')"), "1");
    EXPECT_EQ(db->value("select srs_id from gpkg_contents"), "4326");
    // Roads now has one column in 4326 and one in 0, so no single srs_id can be chosen for its
    // contents row. The call has to fail and leave the row from the call before as it was.
    ASSERT_EQ(db->execute("insert into gpkg_geometry_columns values ('Roads', 'other', 'POINT', 0, 0, 0)"), "");
    const std::string before = tool_view();
    EXPECT_EQ(db->value("select EnterGpkgContents('main', 'Roads', 'r')"),
        "error: Table Roads has multiple spatial columns with different srids -- can not be added.");
    EXPECT_EQ(tool_view(), before);
}

// A name holding quotes and SQL is one table of that name; the function is
// refused where a file's own schema would call it.
TEST_F(Gpkg_contents, enter_gpkg_contents_quotes_names_and_is_only_called_directly)
{
    // The table is named x"; drop table t; -- and its quote is doubled only because it stands in a
    // quoted identifier. In the string argument of the next call the same quote is written once.
    ASSERT_EQ(db->execute("create table \"x\"\"; drop table t; --\" (fid integer primary key)"), "");
    EXPECT_EQ(db->value("select EnterGpkgContents('main', 'x\"; drop table t; --', 'it''s')"), "1");
    EXPECT_EQ(db->value("select table_name || '|' || identifier from gpkg_contents"), "x\"; drop table t; --|it's");
    // SQLite does not resolve the functions of a view when it is created, so this succeeds; the
    // refusal comes when the view is read.
    ASSERT_EQ(db->execute("create view enters as select EnterGpkgContents('main', 'Roads', 'r') as id"), "");
    EXPECT_EQ(db->value("select id from enters"), "error: unsafe use of EnterGpkgContents()");
    // The refused call never ran, so Roads has no row.
    EXPECT_EQ(db->value("select count(*) from gpkg_contents where table_name = 'Roads'"), "0");
}

TEST_F(Gpkg_contents, add_geometry_column_registers_the_column_and_its_contents)
{
    EXPECT_EQ(db->value("select AddGeometryColumn(NULL, 'roads', 'Shape', 4326, 'ST_LineStringZ', 'xyz')"), "1");
    // The registration holds the table name as declared but the column name in lower case.
    // ST_LineStringZ loses its prefix and its Z, and the dimension shows only in the flags: 'xyz'
    // gives z 1 and m 0.
    EXPECT_EQ(db->value("select table_name || ' ' || column_name || ' ' || geometry_type_name || ' ' || srs_id || ' ' "
                        "|| z || ' ' || m from gpkg_geometry_columns"),
        "Roads shape LINESTRING 4326 1 0");
    const std::string entered = contents();
    EXPECT_EQ(entered.substr(0, 17), "Roads|Roads|NULL|") << entered;
    // The contents row takes the srid of the new column, 4326, where EnterGpkgContents alone gave
    // 0 for an unregistered table.
    EXPECT_EQ(entered.substr(entered.size() - 15), "|NULL|NULL|4326") << entered;
    // This comparison minds letter case, so it shows that the table itself keeps the column as
    // 'Shape', unlike the registration.
    EXPECT_EQ(db->value("select type from pragma_table_info('Roads') where name = 'Shape'"), "LINESTRING");
    // The row from before holds no geometry, not an empty text.
    EXPECT_EQ(db->value("select typeof(Shape) from \"Roads\""), "null");
    EXPECT_EQ(db->value("pragma foreign_key_check"), "");

    // A table whose contents row is there keeps it; m and the GeoPackage
    // type names by code.
    ASSERT_EQ(db->execute("create table sites (fid integer primary key);"
                          "insert into gpkg_contents (table_name, data_type, identifier, srs_id) values "
                          "('sites', 'features', 'kept', 0)"),
        "");
    // Type code 2004 is a multipoint (4) with m (2000), so no dimension text is needed and the
    // sixth argument can be 'NOT NULL'. That is allowed here because sites has no rows. The srid
    // -1 is registered as 0.
    EXPECT_EQ(db->value("select AddGeometryColumn('main', 'sites', 'geom', -1, 2004, 'NOT NULL')"), "2");
    EXPECT_EQ(db->value("select geometry_type_name || ' ' || srs_id || ' ' || z || ' ' || m from "
                        "gpkg_geometry_columns where table_name = 'sites'"),
        "MULTIPOINT 0 0 1");
    EXPECT_EQ(db->value("select identifier || ' ' || srs_id from gpkg_contents where table_name = 'sites'"), "kept 0");
    EXPECT_EQ(db->value("select \"notnull\" from pragma_table_info('sites') where name = 'geom'"), "1");
}

// A renamed layer keeps its declared name in both metadata tables, so the
// registration's foreign key still finds its contents row.
TEST_F(Gpkg_contents, rename_geometry_table_keeps_the_declared_name)
{
    ASSERT_EQ(db->value("select AddGeometryColumn(NULL, 'Roads', 'geom', 4326, 'POINT', 'xy')"), "1");
    EXPECT_EQ(db->value("select RenameGeometryTable('main', 'Roads', 'Main_Roads')"), "1");
    // The identifier was the table name by default and follows the rename as well.
    EXPECT_EQ(db->value("select table_name || ' ' || identifier from gpkg_contents"), "Main_Roads Main_Roads");
    EXPECT_EQ(db->value("select table_name from gpkg_geometry_columns"), "Main_Roads");
    EXPECT_EQ(db->value("pragma foreign_key_check"), "");
}

// Each refusal and each failure after the column was added leaves the file
// as it was.
TEST_F(Gpkg_contents, add_geometry_column_refusals_leave_the_file_unchanged)
{
    // Each table sets up one refusal: wr has no rowid, taken already has a registered geometry
    // column, and the trigger stops the registration of refused at the last step.
    ASSERT_EQ(db->execute("create table wr (id integer primary key) without rowid;"
                          "create table taken (fid integer primary key);"
                          "create table refused (fid integer primary key);"
                          "insert into gpkg_contents (table_name, data_type) values ('taken', 'features');"
                          "insert into gpkg_geometry_columns values ('taken', 'geom', 'POINT', 0, 0, 0);"
                          "create trigger no_registration before insert on gpkg_geometry_columns when "
                          "new.table_name = 'refused' begin select raise(abort, 'registration refused'); end"),
        "");
    struct Case
    {
        const char* call;
        const char* error;
    };
    // Roads holds a row, so NOT NULL is refused, and 3857 is not among the two spatial references.
    // Error 19 is SQLite's constraint error, raised here by the trigger's abort.
    const Case cases[] = {
        { "'main', 'nowhere', 'geom', 4326, 'point'", "AddGeometryColumn: Table main.nowhere not found." },
        { "'main', 'Roads', 'geom', 4326, 'point', 'NOT NULL'",
            "AddGeometryColumn: NOT NULL can only be specified for empty tables" },
        { "'main', 'taken', 'other', 4326, 'point'",
            "AddGeometryColumn: Only 1 geometry column is currently allowed per table" },
        { "'main', 'Roads', 'geom', 3857, 'point'", "AddGeometryColumn: srid not found." },
        { "'main', 'wr', 'geom', 4326, 'point'", "WITHOUT ROWID tables may not have geometry columns." },
        { "'main', 'Roads', 'name', 4326, 'point'",
            "AddGeometryColumn: Unable to add column name to main.Roads:1:'duplicate column name: name'" },
        { "'main', 'Roads', 'geom', 4326, 'geomcollection'", "Unsupported geometry type for AddGeometryColumn" },
        // The column and the contents row were made before the registration
        // failed.
        { "'main', 'refused', 'geom', 4326, 'point'",
            "AddGeometryColumn failed with SQLite error 19:'registration refused':[12]" },
    };
    // Taken after the tables, rows and trigger above were made, so any difference later comes from
    // the calls.
    const std::string before = tool_view();
    for (const Case& c : cases)
        EXPECT_EQ(db->value(std::string("select AddGeometryColumn(") + c.call + ")"), std::string("error: ") + c.error)
            << c.call;
    EXPECT_EQ(tool_view(), before);
    // Two equal error texts from a tool that failed to run would also pass the comparison above.
    // The line "ok" from the integrity check proves that the file was read.
    EXPECT_NE(before.find("\nok\n"), std::string::npos) << before;

    // Dropping a table with foreign keys on first deletes its rows, and the registration of taken
    // still refers to srs_id 0, so the drop would fail.
    ASSERT_EQ(db->execute("pragma foreign_keys = off; drop table gpkg_spatial_ref_sys"), "");
    EXPECT_EQ(db->value("select AddGeometryColumn('main', 'Roads', 'geom', 4326, 'point')"),
        "error: OGC metadata tables not found, invalid or damaged GeoPackage database");
}

// Names holding quotes and SQL reach every statement as one name.
TEST_F(Gpkg_contents, add_geometry_column_quotes_every_name)
{
    ASSERT_EQ(db->execute("create table \"x\"\"; drop table t; --\" (fid integer primary key)"), "");
    // The column is named g"'s: the single quote is doubled for the string literal, the double
    // quote only escaped for C++. The name holds both kinds, so it tests quoting as an identifier
    // and as a value.
    EXPECT_EQ(db->value("select AddGeometryColumn('main', 'x\"; drop table t; --', 'g\"''s', 4326, 'polygon')"), "1");
    EXPECT_EQ(
        db->value("select table_name || '|' || column_name from gpkg_geometry_columns"), "x\"; drop table t; --|g\"'s");
    EXPECT_EQ(db->value("select count(*) from gpkg_contents where table_name = 'x\"; drop table t; --'"), "1");
    EXPECT_EQ(
        db->value("select type from pragma_table_info('x\"; drop table t; --') where name = 'g\"''s'"), "POLYGON");
}

} // namespace gpkg_contents_functions_test
