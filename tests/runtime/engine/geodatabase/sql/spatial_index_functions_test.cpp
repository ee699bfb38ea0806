// The GeoPackage spatial index functions on a small handmade GeoPackage: the
// six trigger texts as stored, the index kept by them, refusals that leave
// the file as it was, and names that cannot change a statement.

#include "blob_bytes.h"
#include "sql_connection.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

namespace spatial_index_functions_test {

using namespace sql_test;

// Every test gets a fresh GeoPackage made from these statements by one connection and then works
// on it through a second one. Points inserted before CreateSpatialIndex test the fill, changes
// after it test the triggers. The index functions answer "0" on success and an error text on
// refusal, while DropGeometryMetadata answers "1" when it removed something. Results are read back
// as the index entries, as the stored schema and, for refusals, also through the separate sqlite3
// tool. Points with srs_id 9999, which has no row in gpkg_spatial_ref_sys, serve to make a fill
// fail halfway.
constexpr const char* geopackage_tables
    = "create table gpkg_contents (table_name text primary key, data_type text);"
      "insert into gpkg_contents values ('pts', 'features');"
      "create table gpkg_spatial_ref_sys (srs_name text, srs_id integer primary key, organization text, "
      "organization_coordsys_id integer, definition text, description text);"
      "insert into gpkg_spatial_ref_sys values ('WGS 84', 4326, 'EPSG', 4326, 'undefined', '');"
      "create table gpkg_geometry_columns (table_name text, column_name text, geometry_type_name text, srs_id "
      "integer, z integer, m integer);"
      "create table gpkg_extensions (table_name text, column_name text, extension_name text, definition text, "
      "scope text, unique (table_name, column_name, extension_name));"
      "create table pts (fid integer primary key autoincrement, geom blob, name text);"
      "insert into gpkg_geometry_columns values ('pts', 'geom', 'POINT', 4326, 0, 0);";

// GoogleTest builds a new fixture object for each test, so the connection closes with its test,
// before the next SetUp removes the file.
class Gpkg_spatial_index : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the bodies can use db without a
    // null check.
    void SetUp() override
    {
        // Tables left by an earlier test would make the create statements fail.
        std::filesystem::remove(scratch_path("index.gpkg"));
        {
            // The inner block closes this connection before the one under test opens the finished
            // file.
            Sql_connection maker(scratch_path("index.gpkg"));
            ASSERT_EQ(maker.execute(geopackage_tables), "");
        }
        db = std::make_unique<Sql_connection>(scratch_path("index.gpkg"));
    }

    // Leaves fid to the autoincrement key: the points of a new file get 1, 2, 3 and so on, and a
    // deleted key is not given out again. The tests rely on these numbers. An insert returns no
    // row, which reads as an empty string.
    void insert_point(double x, double y, std::int32_t srs_id = 4326) const
    {
        EXPECT_EQ(db->value_of_blob("insert into pts (geom) values (?)", gpkg_blob(0x01, srs_id, wkb_point(x, y))), "");
    }

    // Automatic indexes have a NULL sql, which makes the whole concatenation NULL, and
    // group_concat skips them. The tables behind an R-tree do appear, so a half-made index shows
    // up here.
    std::string schema() const { return db->value("select group_concat(name || ':' || sql, '|') from sqlite_master"); }

    // Gives id, minx and maxy of each entry, which for a point are its x and y. The R-tree stores
    // single-precision floats; the small whole numbers used here are exact in them, so the text
    // can be compared. An empty index reads "NULL", as group_concat over no rows is NULL.
    std::string boxes() const
    {
        return db->value("select group_concat(id || ' ' || minx || ' ' || maxy, ',') from (select * from "
                         "rtree_pts_geom order by id)");
    }

    // The file's schema and integrity as the sqlite3 tool reads them.
    static std::string tool_view()
    {
        // A separate process sees only what was committed to the file, not the state of this
        // connection.
        return geodatabase_test::run_tool(std::string(SQLITE3_TOOL) + " " + scratch_path("index.gpkg").string()
            + " .schema 'pragma integrity_check'");
    }

    // A pointer, because the connection may open only after SetUp has prepared the file.
    std::unique_ptr<Sql_connection> db;
};

TEST_F(Gpkg_spatial_index, created_filled_and_kept_by_its_triggers)
{
    insert_point(1, 2);
    ASSERT_EQ(db->execute("insert into pts (geom) values (NULL)"), "");
    insert_point(3, 4);
    // The index type is taken in any case: lower case here, upper case in the other tests.
    EXPECT_EQ(db->value("select CreateSpatialIndex('main', 'pts', 'geom', 'rtreexy')"), "0");
    // Row 2 has a NULL geometry and gets no entry, so the ids are 1 and 3.
    EXPECT_EQ(boxes(), "1 1.0 2.0,3 3.0 4.0");

    // The six triggers as the GeoPackage R-tree extension words them; the
    // two of key changes fire on any update, as in GDAL's files.
    const std::vector<std::pair<const char*, const char*>> triggers = {
        { "rtree_pts_geom_insert",
            "CREATE TRIGGER rtree_pts_geom_insert AFTER INSERT ON pts WHEN (NEW.geom NOT NULL AND NOT ST_IsEmpty "
            "(NEW.geom)) BEGIN INSERT INTO rtree_pts_geom VALUES (NEW.fid,ST_MinX(NEW.geom),ST_MaxX(NEW.geom),"
            "ST_MinY(NEW.geom),ST_MaxY(NEW.geom));END" },
        { "rtree_pts_geom_delete",
            "CREATE TRIGGER rtree_pts_geom_delete AFTER DELETE ON pts WHEN OLD.geom NOT NULL BEGIN DELETE FROM "
            "rtree_pts_geom WHERE id = OLD.fid; END" },
        { "rtree_pts_geom_update1",
            "CREATE TRIGGER rtree_pts_geom_update1 AFTER UPDATE OF geom ON pts WHEN OLD.fid = NEW.fid AND (NEW.geom "
            "NOT NULL AND NOT ST_IsEmpty (NEW.geom)) BEGIN INSERT OR REPLACE INTO rtree_pts_geom VALUES ( NEW.fid, "
            "ST_MinX(NEW.geom),ST_MaxX(NEW.geom), ST_MinY(NEW.geom),ST_MaxY(NEW.geom)); END" },
        { "rtree_pts_geom_update2",
            "CREATE TRIGGER rtree_pts_geom_update2 AFTER UPDATE OF geom ON pts WHEN OLD.fid = NEW.fid AND (NEW.geom "
            "IS NULL OR ST_IsEmpty (NEW.geom)) BEGIN DELETE FROM rtree_pts_geom WHERE id = OLD.fid; END" },
        { "rtree_pts_geom_update3",
            "CREATE TRIGGER rtree_pts_geom_update3 AFTER UPDATE ON pts WHEN OLD.fid != NEW.fid AND (NEW.geom "
            "NOT NULL AND NOT ST_IsEmpty (NEW.geom)) BEGIN DELETE FROM rtree_pts_geom WHERE id = OLD.fid; INSERT OR "
            "REPLACE INTO rtree_pts_geom VALUES ( NEW.fid, ST_MinX(NEW.geom),ST_MaxX(NEW.geom), "
            "ST_MinY(NEW.geom),ST_MaxY(NEW.geom)); END" },
        { "rtree_pts_geom_update4",
            "CREATE TRIGGER rtree_pts_geom_update4 AFTER UPDATE ON pts WHEN OLD.fid != NEW.fid AND (NEW.geom "
            "IS NULL OR ST_IsEmpty (NEW.geom)) BEGIN DELETE FROM rtree_pts_geom WHERE id IN (OLD.fid,NEW.fid); END" },
    };
    // sqlite_master keeps the text of a trigger as it was written, so a single different blank
    // fails here.
    for (const auto& [name, sql] : triggers)
        EXPECT_EQ(db->value(std::string("select sql from sqlite_master where name = '") + name + "'"), sql);
    EXPECT_EQ(db->value("select extension_name || ',' || definition || ',' || scope from gpkg_extensions"),
        "gpkg_rtree_index,Rtree Spatial Index Extension,write-only");

    // Insert, update, key change, delete, and an update to NULL.
    insert_point(5, 6);
    // Geometry changes and the key stays: rtree_pts_geom_update1 replaces entry 1.
    EXPECT_EQ(db->value_of_blob("update pts set geom = ? where fid = 1", gpkg_blob(0x01, 4326, wkb_point(-1, -2))), "");
    // A change of the key alone moves the box to the new key.
    ASSERT_EQ(db->execute("update pts set fid = 10 where fid = 3"), "");
    // The point inserted after the index was made has key 4; its entry came from the insert
    // trigger.
    EXPECT_EQ(boxes(), "1 -1.0 -2.0,4 5.0 6.0,10 3.0 4.0");
    // The statement does not name geom, so a trigger limited to UPDATE OF geom would miss it. The
    // update3 trigger has no column list: it removes entry 4 and writes entry 11.
    ASSERT_EQ(db->execute("update pts set fid = 11, name = 'x' where fid = 4"), "");
    EXPECT_EQ(boxes(), "1 -1.0 -2.0,10 3.0 4.0,11 5.0 6.0");
    // Moves the key back and then deletes the row, so an entry left under 4 or 11 would show in
    // the list below.
    ASSERT_EQ(db->execute("update pts set fid = 4 where fid = 11"), "");
    ASSERT_EQ(db->execute("delete from pts where fid = 4"), "");
    // A NULL geometry with an unchanged key fires update2, which only deletes.
    ASSERT_EQ(db->execute("update pts set geom = NULL where fid = 10"), "");
    EXPECT_EQ(boxes(), "1 -1.0 -2.0");

    // Rebuilt from the table; dropped with its triggers and registration.
    ASSERT_EQ(db->execute("delete from rtree_pts_geom"), "");
    // NULL stands for the main schema here.
    EXPECT_EQ(db->value("select RebuildSpatialIndex(NULL, 'pts', 'geom')"), "0");
    EXPECT_EQ(boxes(), "1 -1.0 -2.0");
    // Every GeoPackage table has a single INTEGER key: none is rebuilt.
    EXPECT_EQ(db->value("select RebuildAllSpatialIndexes()"), "0");
    EXPECT_EQ(db->value("select DropSpatialIndex('main', 'pts', 'geom')"), "0");
    // The pattern covers the R-tree, its node, parent and rowid tables and the six triggers.
    EXPECT_EQ(db->value("select count(*) from sqlite_master where name like 'rtree_%'"), "0");
    EXPECT_EQ(db->value("select count(*) from gpkg_extensions"), "0");
    EXPECT_EQ(db->value("pragma integrity_check"), "ok");
}

// REPLACE of an indexed row: the insert trigger's statement takes the
// REPLACE of the outer statement, so a new geometry replaces the entry. The
// old row goes without its delete trigger unless recursive triggers are on,
// which Debian's SQLite leaves off: an empty geometry then leaves the old
// entry behind.
TEST_F(Gpkg_spatial_index, replace_follows_and_an_empty_replace_needs_recursive_triggers)
{
    insert_point(1, 2);
    ASSERT_EQ(db->value("select CreateSpatialIndex('main', 'pts', 'geom', 'RTREEXY')"), "0");
    // The first half of the test depends on this setting; with it on, the old row's delete trigger
    // would fire as well.
    EXPECT_EQ(db->value("pragma recursive_triggers"), "0");
    // Always writes fid 1, so from the first call on it meets an existing row.
    const auto replace = [this](const Bytes& blob) {
        return db->value_of_blob("insert or replace into pts (fid, geom) values (1, ?)", blob);
    };
    EXPECT_EQ(replace(gpkg_blob(0x01, 4326, wkb_point(5, 6))), "");
    EXPECT_EQ(boxes(), "1 5.0 6.0");
    // 0x11 is 0x01 with bit 4 set, the GeoPackage mark for an empty geometry. ST_IsEmpty is then
    // true and the insert trigger does nothing, whatever the coordinates say.
    EXPECT_EQ(replace(gpkg_blob(0x11, 4326, wkb_point(0, 0))), "");
    EXPECT_EQ(boxes(), "1 5.0 6.0");
    // Both tables are emptied, so the entry left over from the first half cannot be taken for a
    // result of the second.
    ASSERT_EQ(db->execute("pragma recursive_triggers = on; delete from pts; delete from rtree_pts_geom"), "");
    EXPECT_EQ(replace(gpkg_blob(0x01, 4326, wkb_point(1, 2))), "");
    EXPECT_EQ(boxes(), "1 1.0 2.0");
    // Now the replaced row fires its delete trigger, which removes entry 1, and the empty geometry
    // adds none.
    EXPECT_EQ(replace(gpkg_blob(0x11, 4326, wkb_point(0, 0))), "");
    EXPECT_EQ(boxes(), "NULL");
}

TEST_F(Gpkg_spatial_index, refusals_leave_the_file_as_it_was)
{
    insert_point(1, 2);
    // This insert succeeds because nothing looks up the reference while the table has no triggers.
    insert_point(3, 4, 9999);
    const std::string before = schema();
    const std::string tool_before = tool_view();
    // If the tool failed to run, its output before and after could be equal and prove nothing. An
    // "ok" on a line of its own shows that it read the file and found it whole.
    ASSERT_NE(tool_before.find("\nok\n"), std::string::npos) << tool_before;
    struct Case
    {
        const char* sql;
        const char* error;
    };
    // The cases go from wrong arguments through unknown names to a fill that fails midway.
    // Dropping an index that does not exist is no error and answers "0".
    const Case cases[] = {
        { "select CreateSpatialIndex('main', 'pts', 'geom', 'RTREE')",
            "error: CreateSpatialIndex: Unsuppported Spatial Index type" },
        { "select CreateSpatialIndex('main', 'pts', 'geom', 4)",
            "error: Invalid type for argument 4 for CreateSpatialIndex" },
        { "select CreateSpatialIndex(1, 'pts', 'geom', 'RTREEXY')",
            "error: Invalid type for argument 1 for CreateSpatialIndex" },
        { "select CreateSpatialIndex('main', 'nothing', 'geom', 'RTREEXY')",
            "error: CreateSpatialIndex: Table main.nothing not found." },
        { "select CreateSpatialIndex('main', 'pts', 'name', 'RTREEXY')",
            "error: CreateSpatialIndex: Column main.pts.name not is registered in the GEOMETRY COLUMNS table." },
        { "select CreateSpatialIndex('main', 'pts', 'geom', 'RTREEXY')",
            "error: CreateSpatialIndex failed with KVE error -255:'Spatial reference entry does not exist':[7]" },
        { "select CreateSpatialIndex('x\"; drop table pts; --', 'pts', 'geom', 'RTREEXY')",
            "error: Unknown database x\"; drop table pts; -- for CreateSpatialIndex" },
        { "select RebuildSpatialIndex('main', 'pts', 'geom')",
            "error: RebuildSpatialIndex: Column main.pts.geom doesn't have a spatial index." },
        { "select DropSpatialIndex('main', 'pts', 'nothing')", "0" },
    };
    // The second row's srs_id has no reference: the fill fails after the
    // R-tree was made, and the savepoint takes it back.
    ASSERT_EQ(db->execute("update pts set geom = (select geom from pts where fid = 2) where fid = 1"), "");
    // The update above changes rows but not the schema, so the earlier snapshots still hold.
    // Comparing after each case ties a leftover to the statement that made it.
    for (const Case& c : cases) {
        EXPECT_EQ(db->value(c.sql), c.error) << c.sql;
        EXPECT_EQ(schema(), before) << c.sql;
        EXPECT_EQ(tool_view(), tool_before) << c.sql;
    }
    // Neither this table nor the column below exists, yet the answer is about length: the length
    // is checked before the name is looked up. A short unknown column gave "0" from
    // DropSpatialIndex above.
    std::string long_name(161, 't');
    EXPECT_EQ(db->value("select CreateSpatialIndex('main', '" + long_name + "', 'geom', 'RTREEXY')"),
        "error: Table name too long for CreateSpatialIndex");
    EXPECT_EQ(db->value("select DropSpatialIndex('main', 'pts', '" + std::string(33, 'c') + "')"),
        "error: Column name too long for DropSpatialIndex");
    EXPECT_EQ(db->value("pragma integrity_check"), "ok");
}

// A fill runs with a larger page cache; the connection gets its own setting
// back however the fill ends, and a larger one is never lowered.
TEST_F(Gpkg_spatial_index, the_page_cache_of_a_fill_is_given_back)
{
    insert_point(1, 2);
    insert_point(3, 4);
    // A positive cache_size counts pages, a negative one KiB: 123 pages here, about 195 MiB for
    // -200000 below.
    ASSERT_EQ(db->execute("pragma cache_size = 123"), "");
    EXPECT_EQ(db->value("select CreateSpatialIndex('main', 'pts', 'geom', 'RTREEXY')"), "0");
    EXPECT_EQ(db->value("pragma cache_size"), "123");
    ASSERT_EQ(db->execute("pragma cache_size = -200000"), "");
    EXPECT_EQ(db->value("select RebuildSpatialIndex('main', 'pts', 'geom')"), "0");
    EXPECT_EQ(db->value("pragma cache_size"), "-200000");
    EXPECT_EQ(boxes(), "1 1.0 2.0,2 3.0 4.0");

    // Without the index, the first row's reference becomes unknown: the fill
    // fails.
    EXPECT_EQ(db->value("select DropSpatialIndex('main', 'pts', 'geom')"), "0");
    // The index has to be dropped first: its update triggers would otherwise run on this row.
    // Without them the blob with the unknown srs_id is simply stored.
    EXPECT_EQ(db->value_of_blob("update pts set geom = ? where fid = 1", gpkg_blob(0x01, 9999, wkb_point(1, 2))), "");
    ASSERT_EQ(db->execute("pragma cache_size = -1000"), "");
    EXPECT_EQ(db->value("select CreateSpatialIndex('main', 'pts', 'geom', 'RTREEXY')"),
        "error: CreateSpatialIndex failed with KVE error -255:'Spatial reference entry does not exist':[7]");
    // The same check after a failed fill, which leaves by the error path.
    EXPECT_EQ(db->value("pragma cache_size"), "-1000");
}

TEST_F(Gpkg_spatial_index, a_left_over_r_tree_is_emptied_and_used)
{
    insert_point(1, 2);
    // Entry 99 belongs to no row of pts, and the R-tree has neither triggers nor a registration.
    ASSERT_EQ(db->execute("create virtual table rtree_pts_geom using rtree(id, minx, maxx, miny, maxy);"
                          "insert into rtree_pts_geom values (99, 0, 0, 0, 0)"),
        "");
    // A bare R-tree does not count as an index, so this call succeeds; the same call is refused
    // once the index is complete.
    EXPECT_EQ(db->value("select CreateSpatialIndex('main', 'pts', 'geom', 'RTREEXY')"), "0");
    EXPECT_EQ(boxes(), "1 1.0 2.0");
    EXPECT_EQ(db->value("select CreateSpatialIndex('main', 'pts', 'geom', 'RTREEXY')"),
        "error: CreateSpatialIndex: Column main.pts.geom already has a spatial index.");
}

TEST_F(Gpkg_spatial_index, a_hostile_table_name_is_one_table_of_that_name)
{
    // As an SQL identifier the name has its double quote doubled; in the registration and in the
    // function calls it stands as plain text with a single one.
    ASSERT_EQ(db->execute("create table \"x\"\"; drop table pts; --\" (fid integer primary key, geom blob);"
                          "insert into gpkg_geometry_columns values ('x\"; drop table pts; --', 'geom', 'POINT', "
                          "4326, 0, 0)"),
        "");
    EXPECT_EQ(db->value("select CreateSpatialIndex('main', 'x\"; drop table pts; --', 'geom', 'RTREEXY')"), "0");
    // Fires the insert trigger, whose stored text also has to carry the name correctly quoted.
    EXPECT_EQ(db->value_of_blob("insert into \"x\"\"; drop table pts; --\" (geom) values (?)",
                  gpkg_blob(0x01, 4326, wkb_point(7, 8))),
        "");
    EXPECT_EQ(db->value("select minx from \"rtree_x\"\"; drop table pts; --_geom\""), "7.0");
    // Had any part of the name run as a statement, pts would be gone.
    EXPECT_EQ(db->value("select count(*) from sqlite_master where name = 'pts'"), "1");
    EXPECT_EQ(db->value("select DropSpatialIndex('main', 'x\"; drop table pts; --', 'geom')"), "0");
    EXPECT_EQ(db->value("select count(*) from sqlite_master where name like 'rtree%'"), "0");
}

// The table's registration, R-tree, triggers and rows of the other
// GeoPackage tables go; the table and its geometries stay.
TEST_F(Gpkg_spatial_index, drop_geometry_metadata_keeps_the_table)
{
    insert_point(1, 2);
    ASSERT_EQ(db->value("select CreateSpatialIndex('main', 'pts', 'geom', 'RTREEXY')"), "0");
    // The table is stored here as 'PTS' and passed below as 'Pts', so names must match without
    // regard to case. Only c1 is used by a column of the table. c2 is used by none and still has
    // to stay: constraints go with the removed columns, not because they are unused.
    ASSERT_EQ(db->execute("create table gpkg_data_columns (table_name text, column_name text, constraint_name text);"
                          "create table gpkg_data_column_constraints (constraint_name text);"
                          "insert into gpkg_data_columns values ('PTS', 'name', 'c1');"
                          "insert into gpkg_data_column_constraints values ('c1'), ('c2');"),
        "");
    // An unregistered name is no error; the 0 says that nothing was removed.
    EXPECT_EQ(db->value("select DropGeometryMetadata('main', 'nothing')"), "0");
    EXPECT_EQ(db->value("select DropGeometryMetadata(NULL, 'Pts')"), "1");
    EXPECT_EQ(db->value("select group_concat(name) from sqlite_master where name like '%rtree%'"), "NULL");
    for (const char* table : { "gpkg_geometry_columns", "gpkg_extensions", "gpkg_contents", "gpkg_data_columns" })
        EXPECT_EQ(db->value(std::string("select count(*) from ") + table), "0") << table;
    EXPECT_EQ(db->value("select group_concat(constraint_name) from gpkg_data_column_constraints"), "c2");
    EXPECT_EQ(db->value("select count(*) from pts where geom is not null"), "1");
    // Nothing registered any more: nothing to do.
    EXPECT_EQ(db->value("select DropGeometryMetadata('main', 'pts')"), "0");
    // SQLite itself refuses the call, since the function takes two arguments.
    EXPECT_EQ(db->value("select DropGeometryMetadata('main', 'pts', 1)"),
        "error: wrong number of arguments to function DropGeometryMetadata()");
}

} // namespace spatial_index_functions_test
