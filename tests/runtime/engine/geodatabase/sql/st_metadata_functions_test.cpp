// The spatial-type layout made and kept in SQL: CreateOGCTables, the
// registration of geometry columns, their R*Tree indexes kept by the four
// triggers through InsertIndexEntry and UpdateIndexEntry, renames and drops,
// and refusals that leave the file as it was.

#include "blob_bytes.h"
#include "sql_connection.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace st_metadata_functions_test {

using namespace sql_test;

// Each case drives the SQL functions through one connection to a new database file and compares
// the text that comes back, where a refusal reads "error: " and its message. The helpers build on
// each other: install_sites makes a table with a registered geometry column, insert adds points to
// it, and boxes shows what the R*Tree holds for them. Since the index is changed by triggers, a
// case usually changes the table and then reads boxes. tool_view looks at the same file from
// another process.
class St_metadata : public ::testing::Test
{
protected:
    // The connection is opened only after the old file is gone, so tables left under the same path
    // cannot change the counts a case expects.
    void SetUp() override
    {
        std::filesystem::remove(path());
        db = std::make_unique<Sql_connection>(path());
    }

    static std::filesystem::path path() { return scratch_path("st.db"); }

    // A point of the 4326 grid (false origin -400, units 1e9).
    static Bytes point(double x, double y)
    {
        // The ordinate is shifted by the false origin and then scaled: x = 1 gives (1 + 400) * 1e9
        // = 401000000000, and x = -1 gives 399000000000, so negative degrees down to -400 still
        // store as non-negative integers. The cast drops any fraction of a unit.
        return st_line(
            4326, { { static_cast<std::int64_t>((x + 400) * 1e9), static_cast<std::int64_t>((y + 400) * 1e9) } });
    }

    // An ASSERT here leaves only this helper; the calling case goes on. No index is made, so a
    // case that needs one calls CreateSpatialIndex itself.
    void install_sites() const
    {
        ASSERT_EQ(db->value("select CreateOGCTables()"), "3");
        ASSERT_EQ(db->execute("create table sites (id integer primary key, name text)"), "");
        ASSERT_EQ(db->value("select AddGeometryColumn(NULL, 'sites', 'shape', 4326, 'point', 2)"), "1");
    }

    void insert(int id, double x, double y) const
    {
        // An INSERT yields no row, so the empty text means success, and a failed trigger or
        // constraint would show as "error: ...".
        EXPECT_EQ(
            db->value_of_blob("insert into sites (id, shape) values (" + std::to_string(id) + ", ?)", point(x, y)), "");
    }

    // The subquery sorts by pkid before group_concat joins the rows, which keeps the text stable.
    // An R*Tree holds 32-bit floats, hence the rounding: the point (1, 2) under key 1 reads "1 1.0
    // 2.0". An empty index gives "NULL", as group_concat over no rows is NULL. The name is put
    // between double quotes, so a quote inside it must come already doubled.
    std::string boxes(const std::string& index = "st_spindex__sites_shape") const
    {
        return db->value("select group_concat(pkid || ' ' || round(minx, 3) || ' ' || round(maxy, 3), ',') from "
                         "(select * from \""
            + index + "\" order by pkid)");
    }

    // The schema and integrity as the sqlite3 tool reads the file.
    static std::string tool_view()
    {
        // The schema text and the integrity result come back as one string, so two calls can be
        // compared directly. A separate process sees only what has been committed to the file.
        return geodatabase_test::run_tool(
            std::string(SQLITE3_TOOL) + " " + path().string() + " .schema 'pragma integrity_check'");
    }

    // Resetting it closes the file; after that a case can no longer use the helpers that run SQL.
    std::unique_ptr<Sql_connection> db;
};

TEST_F(St_metadata, create_ogc_tables_installs_what_is_missing)
{
    // The result is the number of tables made: 3 in a new file, 0 when they exist, and 1 below
    // after one of them was dropped.
    EXPECT_EQ(db->value("select CreateOGCTables()"), "3");
    EXPECT_EQ(db->value("select CreateOGCTables('main')"), "0");
    EXPECT_EQ(db->value("select sql from sqlite_master where name = 'st_geometry_columns'"),
        "CREATE TABLE st_geometry_columns (gcid               INTEGER PRIMARY KEY AUTOINCREMENT, f_table_name       "
        "CLOB NOT NULL, f_geometry_column  CLOB NOT NULL, geometry_type      INT32, coord_dimension    INT32, srid    "
        "           INTEGER NOT NULL, spatial_index_type CLOB,CONSTRAINT gc_uk UNIQUE "
        "(f_table_name,f_geometry_column))");
    EXPECT_EQ(db->value("select count(*) from st_spatial_reference_systems where srid in (4326, 300000)"), "2");
    ASSERT_EQ(db->execute("drop table st_geometry_columns"), "");
    EXPECT_EQ(db->value("select CreateOGCTables()"), "1");
    // The connection is closed before the tool opens the file. first_value has finalized its
    // statements, so sqlite3_close has nothing left to wait for.
    db.reset();
    EXPECT_EQ(
        geodatabase_test::run_tool(std::string(SQLITE3_TOOL) + " " + path().string() + " 'PRAGMA application_id'"),
        "1449490529\n");
}

TEST_F(St_metadata, create_ogc_tables_refusals)
{
    EXPECT_EQ(db->value("select CreateOGCTables(1)"), "error: Invalid argument type for CreateOGCTables");
    EXPECT_EQ(db->value("select CreateOGCTables('main', 'x')"), "error: Too many arguments for CreateOGCTables");
    EXPECT_EQ(db->value("select CreateOGCTables('nowhere')"), "error: Unknown database nowhere for CreateOGCTables");
    // The foreign tables pile up without being dropped, so the changing message also checks
    // precedence: spatialite_history wins over geometry_columns, which wins over spatial_ref_sys.
    ASSERT_EQ(db->execute("create table spatial_ref_sys (srid integer)"), "");
    EXPECT_EQ(db->value("select CreateOGCTables()"),
        "error: Suspicious table that may be part of an incompatible spatial type install spatial_ref_sys found -- "
        "tables not created.");
    ASSERT_EQ(db->execute("create table geometry_columns (f_table_name text)"), "");
    EXPECT_EQ(db->value("select CreateOGCTables()"),
        "error: Spatial type (probably SpatiaLite or FDO) already installed in database.");
    ASSERT_EQ(db->execute("create table spatialite_history (event text)"), "");
    EXPECT_EQ(db->value("select CreateOGCTables()"),
        "error: Install of VEXA spatial type tables in a database where SpatiaLite has already been installed is not "
        "allowed.");
    EXPECT_EQ(db->value("select count(*) from sqlite_master where name like 'st_%'"), "0");
    // A file's own view cannot run it.
    ASSERT_EQ(db->execute("drop table spatial_ref_sys; drop table geometry_columns; drop table spatialite_history;"
                          "create view installer as select CreateOGCTables()"),
        "");
    // Creating the view succeeds; the refusal comes when it is read. rfind with position 0 tests
    // only the start of the message. The foreign tables were dropped first, so their refusals
    // cannot answer instead.
    EXPECT_EQ(db->value("select * from installer").rfind("error: unsafe use of CreateOGCTables", 0), 0u);
}

TEST_F(St_metadata, add_geometry_column_registers_and_checks_blobs)
{
    ASSERT_EQ(db->value("select CreateOGCTables()"), "3");
    ASSERT_EQ(db->execute("create table T (id integer primary key)"), "");
    // The table was created as T and is named here as t; the row read next holds T, the spelling
    // of the schema. 'ST_PointZ' is stored as 1001 and 'xyz' as 3.
    EXPECT_EQ(db->value("select AddGeometryColumn('main', 't', 'shape', 4326, 'ST_PointZ', 'xyz')"), "1");
    EXPECT_EQ(
        db->value("select f_table_name || ' ' || geometry_type || ' ' || coord_dimension || ' ' || srid || ' ' || "
                  "spatial_index_type from st_geometry_columns"),
        "T 1001 3 4326 NONE");
    EXPECT_EQ(db->value("select AddGeometryColumn('main', 't', 'other', 4326, 'point')"),
        "error: AddGeometryColumn: Only 1 geometry column is currently allowed per table");
    // The column takes NULL and spatial-type blobs only.
    EXPECT_EQ(db->execute("insert into t (shape) values (NULL)"), "");
    EXPECT_EQ(db->value_of_blob("insert into t (shape) values (?)", point(1, 2)), "");
    // Same position, but in a GeoPackage blob: the column's check must refuse it. Only the
    // presence of an error is tested, not its wording.
    EXPECT_NE(db->value_of_blob("insert into t (shape) values (?)", gpkg_blob(0x01, 4326, wkb_point(1, 2))), "");

    ASSERT_EQ(db->execute("create table m (id integer primary key); create table n (id integer primary key);"
                          "insert into n values (1)"),
        "");
    // The result matches the gcid of the new row, 2 here, so the refused call above used up no
    // number. The srid -1 is stored as 0, and dimension 5 with type 2002 as 3.
    EXPECT_EQ(db->value("select AddGeometryColumn(NULL, 'm', 'shape', -1, 2002, 5)"), "2");
    EXPECT_EQ(db->value("select coord_dimension || ' ' || srid from st_geometry_columns where gcid = 2"), "3 0");
    // n already holds a row, which would have no value for a new NOT NULL column.
    EXPECT_EQ(db->value("select AddGeometryColumn(NULL, 'n', 'shape', 4326, 'polygon', 'NOT NULL')"),
        "error: AddGeometryColumn: NOT NULL can only be specified for empty tables");
}

TEST_F(St_metadata, add_geometry_column_refusals_leave_the_file_unchanged)
{
    ASSERT_EQ(db->value("select CreateOGCTables()"), "3");
    ASSERT_EQ(db->execute("create table t (id integer primary key); create table w (id integer primary key, v) "
                          "without rowid"),
        "");
    // Taken after the setup tables exist, so any later difference comes from a refused call.
    const std::string before = tool_view();
    // The first two rows bound the argument count: eight are too many and four too few. The later
    // rows keep the other arguments usable, so that the intended check is the one that answers.
    const std::pair<const char*, const char*> cases[] = {
        { "'main', 't', 'g', 4326, 'point', 'xy', 'NULL', 1", "Invalid number of arguments for AddGeometryColumn" },
        { "'main', 't', 'g', 4326", "Invalid number of arguments for AddGeometryColumn" },
        { "'main', 't', 'g', '4326', 'point'", "Invalid type for argument 4 for AddGeometryColumn" },
        { "'main', 't', 'g', 4326, 1.5", "Invalid type for argument 5 for AddGeometryColumn" },
        { "'main', 't', 'g', 4326, 'geomcollection'", "Unsupported geometry type for AddGeometryColumn" },
        { "'main', 't', 'g', 4326, 1013", "Unsupported geometry type for AddGeometryColumn" },
        { "'main', 't', 'g', 4326, 8", "Unrecognized geometry type for AddGeometryColumn" },
        { "'main', 't', 'g', 4326, 'circle'", "Unrecognized geometry type for AddGeometryColumn" },
        { "'main', 't', 'g', 4326, 'pointz', 'xy'", "Dimension and geometry type mismatch for AddGeometryType" },
        { "'main', 't', 'g', 4326, 'point', 7", "Invalid dimension for AddGeometryColumn" },
        { "'main', 't', 'g', 4326, 'point', x'00'", "Invalid type for argument 6 for AddGeometryColumn" },
        { "'main', 't', 'g', 4326, 'point', 2, 3", "Invalid type for not_null for AddGeometryColumn" },
        { "'main', 't', 'g', 4326, 'point', 2, 'maybe'", "Invalid not_null option for AddGeometryColumn" },
        { "'main', 'nope', 'g', 4326, 'point'", "AddGeometryColumn: Table main.nope not found." },
        { "'main', 't', 'g', 77, 'point'", "AddGeometryColumn: srid not found." },
        { "'main', 'w', 'g', 4326, 'point'", "WITHOUT ROWID tables may not have geometry columns." },
        { "'other', 't', 'g', 4326, 'point'", "Unknown database other for AddGeometryColumn" },
    };
    for (const auto& [arguments, message] : cases)
        EXPECT_EQ(
            db->value(std::string("select AddGeometryColumn(") + arguments + ")"), std::string("error: ") + message)
            << arguments;
    EXPECT_EQ(tool_view(), before);
    // This comes after the comparison because the drop itself changes the schema. One missing
    // metadata table is enough for the refusal, even though the other two remain.
    ASSERT_EQ(db->execute("drop table st_geometry_columns"), "");
    EXPECT_EQ(db->value("select AddGeometryColumn('main', 't', 'g', 4326, 'point')"),
        "error: OGC metadata tables not found, run CreateOGCTables before AddGeometryColumn");
}

TEST_F(St_metadata, the_index_follows_every_change_of_the_table)
{
    install_sites();
    // These rows exist before the index does, so CreateSpatialIndex has to fill it from the table;
    // no trigger has seen them.
    insert(1, 1, 2);
    insert(2, 3, 4);
    EXPECT_EQ(db->value("select CreateSpatialIndex('main', 'sites', 'shape', 'rtreexy')"), "1");
    EXPECT_EQ(db->value("select spatial_index_type from st_geometry_columns"), "RTREEXY");
    EXPECT_EQ(boxes(), "1 1.0 2.0,2 3.0 4.0");
    // The two update triggers divide the work by key. With an unchanged rowid, only a statement
    // that sets shape matters and the box is replaced in place; with a changed rowid, the old box
    // is deleted and one is written under the new key. Their WHEN conditions exclude each other,
    // so one row is not handled twice.
    const std::pair<const char*, const char*> triggers[] = {
        { "st_insert_trigger_sites_shape",
            "CREATE TRIGGER \"st_insert_trigger_sites_shape\" AFTER INSERT ON \"sites\" FOR EACH ROW BEGIN SELECT "
            "InsertIndexEntry (\"st_spindex__sites_shape\",NEW.\"shape\",NEW._ROWID_,2); END" },
        { "st_delete_trigger_sites_shape",
            "CREATE TRIGGER \"st_delete_trigger_sites_shape\" AFTER DELETE ON \"sites\" FOR EACH ROW BEGIN DELETE FROM "
            "\"st_spindex__sites_shape\" WHERE pkid = OLD._ROWID_; END" },
        { "st_update_trigger_sites_shape",
            "CREATE TRIGGER \"st_update_trigger_sites_shape\" AFTER UPDATE OF \"shape\" ON \"sites\" WHEN OLD._ROWID_ "
            "= "
            "NEW._ROWID_ BEGIN SELECT UpdateIndexEntry (\"st_spindex__sites_shape\",NEW.\"shape\",NEW._ROWID_,2); "
            "END" },
        { "st_update1_trigger_sites_shape",
            "CREATE TRIGGER \"st_update1_trigger_sites_shape\" AFTER UPDATE ON \"sites\" WHEN OLD._ROWID_ != "
            "NEW._ROWID_ BEGIN DELETE FROM \"st_spindex__sites_shape\" WHERE pkid = OLD._ROWID_; SELECT "
            "UpdateIndexEntry (\"st_spindex__sites_shape\",NEW.\"shape\",NEW._ROWID_,2); END" },
    };
    for (const auto& [name, sql] : triggers)
        EXPECT_EQ(db->value(std::string("select sql from sqlite_master where name = '") + name + "'"), sql);

    // The double-quoted index name reaches the functions as text.
    insert(3, 5, 6);
    // A NULL shape is a valid row without a box, so key 4 is absent from the index.
    ASSERT_EQ(db->execute("insert into sites (id, shape) values (4, NULL)"), "");
    EXPECT_EQ(boxes(), "1 1.0 2.0,2 3.0 4.0,3 5.0 6.0");
    EXPECT_EQ(db->value_of_blob("update sites set shape = ? where id = 1", point(-1, -2)), "");
    // A change of the key alone moves the box.
    ASSERT_EQ(db->execute("update sites set id = 10 where id = 2"), "");
    ASSERT_EQ(db->execute("update sites set id = 11, name = 'x' where id = 3"), "");
    EXPECT_EQ(boxes(), "1 -1.0 -2.0,10 3.0 4.0,11 5.0 6.0");
    // Setting the shape to NULL must remove box 10 although its row stays.
    ASSERT_EQ(db->execute("update sites set shape = NULL where id = 10"), "");
    ASSERT_EQ(db->execute("delete from sites where id = 11"), "");
    EXPECT_EQ(boxes(), "1 -1.0 -2.0");
    // REPLACE of a row takes the new box.
    EXPECT_EQ(db->value_of_blob("insert or replace into sites (id, shape) values (1, ?)", point(7, 8)), "");
    EXPECT_EQ(boxes(), "1 7.0 8.0");

    // Only the index is emptied. The rebuild reads sites again and finds one box, because rows 4
    // and 10 have NULL shapes.
    ASSERT_EQ(db->execute("delete from st_spindex__sites_shape"), "");
    EXPECT_EQ(db->value("select RebuildSpatialIndex(NULL, 'sites', 'shape')"), "1");
    EXPECT_EQ(boxes(), "1 7.0 8.0");
    // sites has an INTEGER key: RebuildAllSpatialIndexes leaves it.
    EXPECT_EQ(db->value("select RebuildAllSpatialIndexes()"), "0");
    EXPECT_EQ(db->value("select DropSpatialIndex('main', 'sites', 'shape')"), "1");
    // The pattern covers the index, its R*Tree storage tables and the four triggers; the table
    // sites itself does not start with st and is not counted.
    EXPECT_EQ(db->value("select count(*) from sqlite_master where name like 'st_%sites%'"), "0");
    EXPECT_EQ(db->value("select spatial_index_type from st_geometry_columns"), "NONE");
    EXPECT_EQ(db->value("pragma integrity_check"), "ok");
}

TEST_F(St_metadata, index_entry_functions_called_directly)
{
    install_sites();
    ASSERT_EQ(db->value("select CreateSpatialIndex('main', 'sites', 'shape', 'RTREEXY')"), "1");
    // sites has no row 5: the functions work on the index alone and return the key they wrote, or
    // NULL when the geometry is NULL.
    EXPECT_EQ(db->value_of_blob("select InsertIndexEntry('st_spindex__sites_shape', ?, 5, 2)", point(1, 1)), "5");
    EXPECT_EQ(db->value("select InsertIndexEntry('st_spindex__sites_shape', NULL, 6, 2)"), "NULL");
    // The five-argument form takes the old key and then the new one, so the box under 5 is
    // replaced by one under 7.
    EXPECT_EQ(db->value_of_blob("select UpdateIndexEntry('st_spindex__sites_shape', ?, 5, 7, 2)", point(2, 2)), "7");
    EXPECT_EQ(boxes(), "7 2.0 2.0");
    // A NULL geometry still deletes the old entry, which leaves the index empty; boxes then reads
    // "NULL".
    EXPECT_EQ(db->value("select UpdateIndexEntry('st_spindex__sites_shape', NULL, 7, 2)"), "NULL");
    EXPECT_EQ(boxes(), "NULL");
    // No index named i exists, yet these calls report their arguments or geometry, so those checks
    // come before the index is touched. The last row passes them and fails at the delete, which
    // runs even for a NULL geometry.
    const std::pair<const char*, const char*> cases[] = {
        { "select InsertIndexEntry(1, NULL, 1, 2)", "Invalid type for argument 1 for InsertIndexEntry" },
        { "select InsertIndexEntry('i', NULL, 'a', 2)", "Invalid type for argument 3 for InsertIndexEntry" },
        { "select UpdateIndexEntry('i', NULL, 1, 'b', 2)", "Invalid type for argument 4 for UpdateIndexEntry" },
        { "select UpdateIndexEntry('i', NULL, 1, 2, 2.5)", "Invalid type for argument 5 for UpdateIndexEntry" },
        { "select InsertIndexEntry('i', x'00', 1, 2)", "InsertIndexEntry: Invalid geometry type " },
        { "select UpdateIndexEntry('no_such_index', NULL, 1, 2)",
            "UpdateIndexEntry: Unable to delete spatial index for row 1:1:'no such table: main.no_such_index'" },
    };
    for (const auto& [sql, message] : cases)
        EXPECT_EQ(db->value(sql), std::string("error: ") + message) << sql;
    // A valid point is bound so that the geometry check passes and the last argument, 1 instead of
    // 2, is what gets refused.
    EXPECT_EQ(db->value_of_blob("select InsertIndexEntry('st_spindex__sites_shape', ?, 5, 1)", point(1, 1)),
        "error: Invalid index type for InsertIndexEntry");
    // This message is SQLite's own: no form of the function with three arguments is registered, so
    // the statement fails before the function runs.
    EXPECT_EQ(db->value("select UpdateIndexEntry('i', NULL, 1)"),
        "error: wrong number of arguments to function UpdateIndexEntry()");
}

TEST_F(St_metadata, rename_and_drop_move_the_metadata)
{
    install_sites();
    insert(1, 1, 2);
    ASSERT_EQ(db->value("select CreateSpatialIndex('main', 'sites', 'shape', 'RTREEXY')"), "1");
    EXPECT_EQ(db->value("select RenameGeometryTable('main', 'sites', 'places')"), "1");
    EXPECT_EQ(db->value("select f_table_name from st_geometry_columns"), "places");
    // Eight names must move together: the index, its three storage tables and the four triggers.
    // '1' sorts before '_', which puts st_update1 ahead of st_update.
    EXPECT_EQ(db->value("select group_concat(name, ',') from (select name from sqlite_master where name like "
                        "'st_%places%' order by name)"),
        "st_delete_trigger_places_shape,st_insert_trigger_places_shape,st_spindex__places_shape,"
        "st_spindex__places_shape_node,st_spindex__places_shape_parent,st_spindex__places_shape_rowid,"
        "st_update1_trigger_places_shape,st_update_trigger_places_shape");
    // A plain insert shows that the renamed triggers write to the renamed index, not just that the
    // names look right.
    EXPECT_EQ(db->value_of_blob("insert into places (id, shape) values (2, ?)", point(3, 4)), "");
    EXPECT_EQ(boxes("st_spindex__places_shape"), "1 1.0 2.0,2 3.0 4.0");
    // Both names present, or neither: nothing changes.
    ASSERT_EQ(db->execute("create table other (id integer primary key)"), "");
    EXPECT_EQ(db->value("select RenameGeometryTable('main', 'places', 'other')"), "0");
    EXPECT_EQ(db->value("select RenameGeometryTable('main', 'gone', 'absent')"), "0");
    // Renamed outside the function: the metadata follows.
    ASSERT_EQ(db->execute("alter table places rename to sites"), "");
    // Only the new name exists as a table while the metadata still holds the old one; the function
    // accepts that state and moves the metadata, index and triggers.
    EXPECT_EQ(db->value("select RenameGeometryTable('main', 'places', 'sites')"), "1");
    EXPECT_EQ(db->value("select count(*) from sqlite_master where name like 'st_%places%'"), "0");

    EXPECT_EQ(db->value("select DropGeometryMetadata('main', 'nothing')"), "0");
    // The metadata row, index and triggers go, but the table keeps its two rows, as the counts
    // below show.
    EXPECT_EQ(db->value("select DropGeometryMetadata('main', 'sites')"), "1");
    EXPECT_EQ(db->value("select count(*) from sqlite_master where name like 'st_%sites%'"), "0");
    EXPECT_EQ(db->value("select count(*) from st_geometry_columns"), "0");
    EXPECT_EQ(db->value("select count(*) from sites"), "2");
    EXPECT_EQ(db->value("pragma integrity_check"), "ok");
}

// A name that could end a statement is one table of that name everywhere.
TEST_F(St_metadata, a_hostile_table_name_is_one_table)
{
    ASSERT_EQ(db->value("select CreateOGCTables()"), "3");
    const std::string name = "x\"; drop table t; --";
    // Inside a quoted identifier the double quote is written twice, so the real name holds one.
    ASSERT_EQ(db->execute("create table t (id integer primary key); create table \"x\"\"; drop table t; --\" (id "
                          "integer primary key)"),
        "");
    // As a string literal the same name needs no doubling, since only a single quote would end it.
    const std::string literal = "'x\"; drop table t; --'";
    EXPECT_EQ(db->value("select AddGeometryColumn(NULL, " + literal + ", 'g', 4326, 'point')"), "1");
    EXPECT_EQ(db->value("select CreateSpatialIndex(NULL, " + literal + ", 'g', 'RTREEXY')"), "1");
    EXPECT_EQ(db->value_of_blob("insert into \"x\"\"; drop table t; --\" (id, g) values (1, ?)", point(1, 2)), "");
    // boxes adds the outer double quotes, so the quote within the index name is doubled here.
    EXPECT_EQ(boxes("st_spindex__x\"\"; drop table t; --_g"), "1 1.0 2.0");
    // The new name is y'z. It tries the other kind of quote, which would end a string literal if
    // the functions pasted it into SQL unescaped.
    EXPECT_EQ(db->value("select RenameGeometryTable(NULL, " + literal + ", 'y''z')"), "1");
    EXPECT_EQ(db->value("select DropGeometryMetadata(NULL, 'y''z')"), "1");
    // The table t still exists, so the text inside the name was not run as a statement by any of
    // the calls above.
    EXPECT_EQ(db->value("select count(*) from sqlite_master where name = 't'"), "1");
    EXPECT_EQ(db->value("pragma integrity_check"), "ok");
}

} // namespace st_metadata_functions_test
