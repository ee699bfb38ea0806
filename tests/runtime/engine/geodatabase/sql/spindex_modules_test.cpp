// Window queries through the spatial-index interface tables: the R*Tree's
// candidates (box widened for single precision), every row without an index,
// views searched through their base table, and inputs that give no rows.

#include "blob_bytes.h"
#include "sql_connection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace spindex_modules_test {

using namespace sql_test;

constexpr const char* geopackage_tables
    = "create table gpkg_contents (table_name text primary key, data_type text);"
      "create table gpkg_spatial_ref_sys (srs_name text, srs_id integer primary key, organization text, "
      "organization_coordsys_id integer, definition text, description text);"
      "insert into gpkg_spatial_ref_sys values ('WGS 84', 4326, 'EPSG', 4326, 'undefined', '');"
      "create table gpkg_geometry_columns (table_name text, column_name text, geometry_type_name text, srs_id "
      "integer, z integer, m integer);"
      "create table gpkg_extensions (table_name text, column_name text, extension_name text, definition text, "
      "scope text, unique (table_name, column_name, extension_name));"
      "create table pts (fid integer primary key, geom point, name text);"
      "insert into gpkg_geometry_columns values ('pts', 'geom', 'POINT', 4326, 0, 0);"
      "create table \"odd \"\"t\" (fid integer primary key, geom point);"
      "insert into gpkg_geometry_columns values ('odd \"t', 'geom', 'POINT', 4326, 0, 0);"
      "create table bare (fid integer primary key, geom point);"
      "insert into gpkg_geometry_columns values ('bare', 'geom', 'POINT', 4326, 0, 0);"
      "create view pts_view as select fid, geom as shape from pts;";

Bytes point(double x, double y)
{
    return gpkg_blob(0x01, 4326, wkb_point(x, y));
}

// A box as a GeoPackage blob with a header envelope (a polygon's WKB type
// with no rings: the envelope is what the window uses).
Bytes window(double min_x, double max_x, double min_y, double max_y)
{
    const double envelope[4] = { min_x, max_x, min_y, max_y };
    Bytes wkb = { 1, 3, 0, 0, 0, 0, 0, 0, 0 };
    return gpkg_blob(0x03, 4326, wkb, envelope);
}

class Gpkg_window_query : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto path = scratch_path("window.gpkg");
        std::filesystem::remove(path);
        {
            Sql_connection maker(path);
            ASSERT_EQ(maker.execute(geopackage_tables), "");
        }
        db = std::make_unique<Sql_connection>(path);
        for (const char* table : { "pts", "\"odd \"\"t\"", "bare" })
            for (int i = 1; i <= 10; ++i)
                ASSERT_EQ(db->value_of_blob(std::string("insert into ") + table + " (fid, geom) values ("
                                  + std::to_string(i) + ", ?)",
                              point(i, 10 * i)),
                    "");
        ASSERT_EQ(db->value("select CreateSpatialIndex('main', 'pts', 'geom', 'rtreexy')"), "0");
        ASSERT_EQ(db->value("select CreateSpatialIndex('main', 'odd \"t', 'geom', 'rtreexy')"), "0");
    }

    // The row ids the interface table gives for the window, in order.
    std::string ids(const std::string& table, const Bytes& filter, const std::string& column = "geom") const
    {
        return db->value_of_blob("select group_concat(rowid) from (select rowid from temp.st_gpvtspindex_interface "
                                 "where f_table_name = '"
                + table + "' and f_geometry_column = '" + column + "' and filter_shape = ? order by rowid)",
            filter);
    }

    std::unique_ptr<Sql_connection> db;
};

TEST_F(Gpkg_window_query, candidates_of_the_index_or_every_row)
{
    EXPECT_EQ(ids("pts", window(2.5, 4.5, 0, 100)), "3,4");
    // A point on the window's edge stays in despite the float boxes.
    EXPECT_EQ(ids("pts", window(3, 3, 30, 30)), "3");
    EXPECT_EQ(ids("pts", point(7, 70)), "7");
    EXPECT_EQ(ids("pts", window(20, 30, 0, 100)), "NULL");
    // A registered table without an index: all its rows.
    EXPECT_EQ(ids("bare", window(20, 30, 0, 100)), "1,2,3,4,5,6,7,8,9,10");
    // A name with a blank and a double quote is that table.
    EXPECT_EQ(ids("odd \"t", window(8.5, 20, 0, 100)), "9,10");
    // The schema given explicitly, in any case.
    EXPECT_EQ(db->value_of_blob("select group_concat(rowid) from temp.st_gpvtspindex_interface where f_database = "
                                "'MAIN' and f_table_name = 'pts' and f_geometry_column = 'geom' and filter_shape = ?",
                  window(0, 1.5, 0, 100)),
        "1");
}

// The same query again and again reuses what it found, but follows every
// change: an index dropped or made, in a transaction or out of one, on this
// connection or another.
TEST_F(Gpkg_window_query, repeated_queries_follow_changes_of_the_index)
{
    EXPECT_EQ(ids("pts", window(2.5, 4.5, 0, 100)), "3,4");
    ASSERT_EQ(db->execute("begin"), "");
    ASSERT_EQ(db->value("select DropSpatialIndex('main', 'pts', 'geom')"), "0");
    EXPECT_EQ(ids("pts", window(2.5, 4.5, 0, 100)), "1,2,3,4,5,6,7,8,9,10");
    ASSERT_EQ(db->execute("rollback"), "");
    EXPECT_EQ(ids("pts", window(2.5, 4.5, 0, 100)), "3,4");
    {
        Sql_connection other(scratch_path("window.gpkg"));
        ASSERT_EQ(other.value("select DropSpatialIndex('main', 'pts', 'geom')"), "0");
    }
    EXPECT_EQ(ids("pts", window(2.5, 4.5, 0, 100)), "1,2,3,4,5,6,7,8,9,10");
    ASSERT_EQ(db->value("select CreateSpatialIndex('main', 'pts', 'geom', 'rtreexy')"), "0");
    EXPECT_EQ(ids("pts", window(5.5, 6.5, 0, 100)), "6");
    // The filter's spatial reference as the file holds it now.
    {
        Sql_connection other(scratch_path("window.gpkg"));
        ASSERT_EQ(other.execute("delete from gpkg_spatial_ref_sys where srs_id = 4326"), "");
    }
    EXPECT_EQ(ids("pts", window(5.5, 6.5, 0, 100)), "NULL");
    ASSERT_EQ(
        db->execute("insert into gpkg_spatial_ref_sys values ('WGS 84', 4326, 'EPSG', 4326, 'undefined', '')"), "");
    EXPECT_EQ(ids("pts", window(5.5, 6.5, 0, 100)), "6");
    // Its prepared query does not keep the connection from closing.
    db->execute("select 1");
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(scratch_path("window.gpkg").c_str(), &handle), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle,
                  "select count(*) from temp.st_gpvtspindex_interface where f_table_name = "
                  "'pts' and f_geometry_column = 'geom' and filter_shape = ?",
                  -1, &statement, nullptr),
        SQLITE_OK);
    const Bytes box = window(0, 100, 0, 1000);
    sqlite3_bind_blob(statement, 1, box.data(), static_cast<int>(box.size()), SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 10);
    sqlite3_finalize(statement);
    EXPECT_EQ(sqlite3_close(handle), SQLITE_OK);
}

TEST_F(Gpkg_window_query, a_view_is_searched_through_its_base_table)
{
    EXPECT_EQ(ids("pts_view", window(5.5, 6.5, 0, 100)), "6");
    EXPECT_EQ(ids("no_such_table", window(5.5, 6.5, 0, 100)).rfind("error:", 0), 0u);
}

TEST_F(Gpkg_window_query, inputs_that_give_no_rows)
{
    EXPECT_EQ(ids("pts", {}), "NULL");
    EXPECT_EQ(ids("pts", Bytes(16, 0)), "NULL");
    EXPECT_EQ(ids("pts", Bytes(40, 0x47)), "NULL");
    EXPECT_EQ(db->value("select count(*) from temp.st_gpvtspindex_interface where f_table_name = 'pts' and "
                        "f_geometry_column = 'geom' and filter_shape = NULL"),
        "0");
    // Without the geometry column the module is no row source.
    EXPECT_EQ(db->value_of_blob("select count(*) from temp.st_gpvtspindex_interface where f_table_name = 'pts' and "
                                "filter_shape = ?",
                  window(0, 100, 0, 100)),
        "0");
    EXPECT_EQ(db->value_of_blob("select count(*) from temp.st_gpvtspindex_interface where f_table_name = 1 and "
                                "f_geometry_column = 'geom' and filter_shape = ?",
                  window(0, 100, 0, 100)),
        "0");
    // An unknown schema or table name is an error or no rows, never a read
    // of something else.
    const std::string unknown_schema = db->value_of_blob("select count(*) from temp.st_gpvtspindex_interface where "
                                                         "f_database = 'nowhere' and f_table_name = 'pts' and "
                                                         "f_geometry_column = 'geom' and filter_shape = ?",
        window(0, 100, 0, 100));
    EXPECT_TRUE(unknown_schema == "0" || unknown_schema.rfind("error:", 0) == 0) << unknown_schema;
    EXPECT_EQ(db->value_of_blob("select count(*) from temp.st_gpvtspindex_interface where f_database = NULL and "
                                "f_table_name = 'pts' and f_geometry_column = 'geom' and filter_shape = ?",
                  window(0, 100, 0, 100)),
        "0");
    EXPECT_EQ(db->value("select f_table_name is null from temp.st_gpvtspindex_interface"), "");
    EXPECT_NE(db->execute("alter table temp.st_gpvtspindex_interface rename to other"), "");
}

// Every prefix of a valid filter blob, and the blob with each byte
// changed, is read within its bytes: no rows, rows or an SQL error.
TEST_F(Gpkg_window_query, cut_and_changed_filter_blobs)
{
    const Bytes whole = window(1.5, 4.5, 0, 100);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::string found = ids("pts", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_TRUE(found == "NULL" || found.rfind("error:", 0) == 0) << length << ": " << found;
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
        Bytes changed = whole;
        changed[at] ^= 0xFF;
        EXPECT_EQ(ids("pts", changed).find("error: out of memory"), std::string::npos) << at;
    }
    EXPECT_EQ(ids("pts", whole), "2,3,4");
}

TEST_F(Gpkg_window_query, the_inner_side_of_a_join_answers_each_filter)
{
    ASSERT_EQ(db->execute("create table windows (n integer primary key, shape blob)"), "");
    ASSERT_EQ(db->value_of_blob("insert into windows values (1, ?)", window(1.5, 2.5, 0, 100)), "");
    ASSERT_EQ(db->value_of_blob("insert into windows values (2, ?)", window(8.5, 9.5, 0, 100)), "");
    EXPECT_EQ(db->value("select group_concat(n || ':' || i.rowid) from windows w join temp.st_gpvtspindex_interface i "
                        "on i.f_table_name = 'pts' and i.f_geometry_column = 'geom' and i.filter_shape = w.shape"),
        "1:2,2:9");
}

// A spatial-type file whose registration names an R*Tree: the stored
// integers of the filter blob are read through the srid's grid.
TEST(St_window_query, through_the_registered_r_tree)
{
    const auto path = scratch_path("window.db");
    std::filesystem::remove(path);
    Sql_connection db(path);
    ASSERT_EQ(db.execute("create table st_spatial_reference_systems (srid integer primary key, falsex, falsey, "
                         "xyunits, falsez, zunits, falsem, munits, object_flags, srtext);"
                         "insert into st_spatial_reference_systems values (4326, -400, -400, 1000, 0, 1, 0, 1, 1, "
                         "'GEOGCS');"
                         "create table st_geometry_columns (gcid integer primary key, f_table_name, "
                         "f_geometry_column, geometry_type, coord_dimension, srid, spatial_index_type);"
                         "insert into st_geometry_columns values (1, 'sites', 'shape', 1, 2, 4326, 'RTREEXY');"
                         "insert into st_geometry_columns values (2, 'plain', 'shape', 1, 2, 4326, 'NONE');"
                         "create table sites (id integer primary key, shape geometryblob);"
                         "create table plain (id integer primary key, shape geometryblob);"
                         "insert into plain values (4, NULL), (9, NULL);"
                         "create virtual table \"st_spindex__sites_shape\" using rtree(pkid, minx, maxx, miny, maxy);"
                         "insert into st_spindex__sites_shape values (1, 1, 1, 2, 2), (2, 5, 5, 5, 5);"
                         "create virtual table st_vtspindex_interface using VTSpIndex()"),
        "");
    // (1.5, 2.25) stored as (401500, 402250) under false origin -400, units 1000.
    const Bytes near_first = st_line(4326, { { 401000, 401500 }, { 402000, 402500 } });
    EXPECT_EQ(db.value_of_blob("select group_concat(rowid) from st_vtspindex_interface where f_table_name = 'sites' "
                               "and filter_shape = ?",
                  near_first),
        "1");
    EXPECT_EQ(db.value_of_blob("select group_concat(rowid) from st_vtspindex_interface where f_table_name = 'plain' "
                               "and filter_shape = ?",
                  near_first),
        "4,9");
    // An srid without a row gives no rows.
    EXPECT_EQ(db.value_of_blob("select count(*) from st_vtspindex_interface where f_table_name = 'sites' and "
                               "filter_shape = ?",
                  st_line(77, { { 1, 1 }, { 2, 2 } })),
        "0");
}

} // namespace spindex_modules_test
