// The SQL functions over one geometry blob, on both formats: header facts,
// extents through the spatial reference of the blob's srid, the GeoPackage
// check and dump, and their error texts.

#include "blob_bytes.h"
#include "sql_connection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace geometry_blob_functions_test {

using namespace sql_test;

// A GeoPackage connection whose gpkg_spatial_ref_sys holds 4326.
class Geopackage_inspection : public ::testing::Test
{
protected:
    // The file gets its tables through one connection and is queried through a second, because a
    // connection looks at the file's tables when it opens. A failed ASSERT here keeps the test
    // body from running, so db is set whenever a body uses it.
    void SetUp() override
    {
        {
            // The inner scope closes this connection before the file is opened again below.
            Sql_connection maker(scratch_path("inspect.gpkg"));
            ASSERT_EQ(maker.execute("create table gpkg_contents (table_name text);"
                                    "create table gpkg_spatial_ref_sys (srs_name text, srs_id integer primary key, "
                                    "organization text, organization_coordsys_id integer, definition text, "
                                    "description text);"
                                    "insert into gpkg_spatial_ref_sys values ('WGS 84', 4326, 'EPSG', 4326, "
                                    "'undefined', NULL);"),
                "");
        }
        db = std::make_unique<Sql_connection>(scratch_path("inspect.gpkg"));
    }

    // The name is spliced into the SQL and the blob is bound to the single parameter. Results come
    // back as text: SQL NULL reads "NULL" and a failed call reads "error: " and its message.
    std::string value(const std::string& function, const Bytes& blob) const
    {
        return db->value_of_blob("select " + function + "(?)", blob);
    }

    std::unique_ptr<Sql_connection> db;
};

// Little-endian WKB of one closed ring, the fifth point repeating the first: 1 + 3 * 4 + 5 * 16 =
// 93 bytes. Its extent is x 0 to 2 and y 0 to 1.5, which the box passed beside it must match.
Bytes polygon_wkb()
{
    Bytes wkb { 1 };
    put_uint32(wkb, 3, true);
    put_uint32(wkb, 1, true);
    put_uint32(wkb, 5, true);
    // The element type is deduced from the first entry alone, so that one has to name std::pair.
    for (const auto& [x, y] : { std::pair { 0.0, 0.0 }, { 0.0, 1.5 }, { 2.0, 1.5 }, { 2.0, 0.0 }, { 0.0, 0.0 } }) {
        put_double(wkb, x, true);
        put_double(wkb, y, true);
    }
    return wkb;
}

TEST_F(Geopackage_inspection, an_empty_point_and_a_point)
{
    // WKB has no count for a point, so NaN coordinates mark it empty. Flags 0x11 are the empty bit
    // 0x10 plus 0x01 for a little-endian header.
    const Bytes empty = gpkg_blob(0x11, 4326, wkb_point(std::nan(""), std::nan("")));
    EXPECT_EQ(value("ST_IsEmpty", empty), "1");
    EXPECT_EQ(value("ST_SRID", empty), "4326");
    EXPECT_EQ(value("ST_GeometryType", empty), "ST_POINT");
    for (const char* extent : { "ST_MinX", "ST_MaxX", "ST_MinY", "ST_MaxY" })
        EXPECT_EQ(value(extent, empty), "NULL");
    EXPECT_EQ(value("DumpGpkgGeometry", empty), "POINT\nEMPTY\n");
    EXPECT_EQ(value("CheckGpkgGeometry", empty), "NULL");

    // Flags 0x01 declare no envelope, so the extents have to come from the point itself, and
    // minimum and maximum coincide.
    const Bytes point = gpkg_blob(0x01, 4326, wkb_point(1, 2));
    EXPECT_EQ(value("ST_IsEmpty", point), "0");
    EXPECT_EQ(value("ST_MinX", point), "1.0");
    EXPECT_EQ(value("ST_MaxX", point), "1.0");
    EXPECT_EQ(value("ST_MaxY", point), "2.0");
    EXPECT_EQ(value("DumpGpkgGeometry", point), "POINT\n1.00000000,2.00000000\n");
}

TEST_F(Geopackage_inspection, dumps_of_polygons_multi_parts_and_unknown_types)
{
    // The order is min x, max x, min y, max y. Flags 0x03 are little-endian (0x01) plus envelope
    // kind 1 (0x02), the four-double xy form.
    const double box[4] = { 0, 2, 0, 1.5 };
    EXPECT_EQ(value("DumpGpkgGeometry", gpkg_blob(0x03, 4326, polygon_wkb(), box)),
        "POLYGON\n1 ring\n5 points\n0.00000000,0.00000000\n0.00000000,1.50000000\n2.00000000,1.50000000\n"
        "2.00000000,0.00000000\n0.00000000,0.00000000\n");
    EXPECT_EQ(value("ST_MaxY", gpkg_blob(0x03, 4326, polygon_wkb(), box)), "1.5");

    // A big-endian collection of one polygon and one point Z: the members'
    // own type lines, "MULTIPOLYGONS" as published.
    Bytes collection { 0 };
    // Type and count are big-endian to match the leading 0, while both members start with their
    // own byte order 1. A reader that kept the outer order would misread them.
    put_uint32(collection, 7, false);
    put_uint32(collection, 2, false);
    const Bytes polygon = polygon_wkb();
    collection.insert(collection.end(), polygon.begin(), polygon.end());
    collection.push_back(1);
    // ISO WKB adds 1000 to a type for Z, so 1001 is a point of three doubles.
    put_uint32(collection, 1001, true);
    for (const double v : { 7.0, 8.0, -9.25 })
        put_double(collection, v, true);
    const std::string dump = value("DumpGpkgGeometry", gpkg_blob(0x00, 4326, collection));
    // The prefix is 14 + 8 + 8 = 30 characters, up to the end of the first member's type line.
    EXPECT_EQ(dump.substr(0, 30), "MULTIPOLYGONS\n2 Parts\nPOLYGON\n");
    EXPECT_NE(dump.find("POINT Z\n7.00000000,8.00000000,-9.25000000\n"), std::string::npos);

    Bytes multipoint { 1 };
    put_uint32(multipoint, 4, true);
    put_uint32(multipoint, 2, true);
    for (const double v : { 1.0, 2.0 }) {
        // Members are whole WKB points with their own byte order and type, yet the expected dump
        // gives only their coordinates, unlike a collection's members.
        const Bytes member = wkb_point(v, -v);
        multipoint.insert(multipoint.end(), member.begin(), member.end());
    }
    EXPECT_EQ(value("DumpGpkgGeometry", gpkg_blob(0x01, 4326, multipoint)),
        "MULTIPOINT\n2 points\n1.00000000,-1.00000000\n2.00000000,-2.00000000\n");

    Bytes polyhedral { 1 };
    put_uint32(polyhedral, 15, true);
    // Zeros pad the blob to 21 bytes, the length of a WKB point, after a type the dump has no text
    // for.
    polyhedral.resize(21, 0);
    EXPECT_EQ(value("DumpGpkgGeometry", gpkg_blob(0x01, 4326, polyhedral)),
        "error: DumpGpkgGeometry failed with KVE error -2006:'':[1]");
    // Counts beyond the blob.
    Bytes cut_line { 1 };
    put_uint32(cut_line, 2, true);
    // The count claims 2147483647 points of 16 bytes, but only 29 - 9 = 20 bytes follow it. The
    // dump must fail rather than trust the count.
    put_uint32(cut_line, 0x7FFFFFFF, true);
    cut_line.resize(29, 0);
    EXPECT_EQ(value("DumpGpkgGeometry", gpkg_blob(0x01, 4326, cut_line)),
        "error: DumpGpkgGeometry failed with KVE error -27:'Invalid shape':[1]");
    // 0x20 is the extended-type bit. The WKB is the same good point as above, so the flag alone
    // causes the error.
    EXPECT_EQ(value("DumpGpkgGeometry", gpkg_blob(0x21, 4326, wkb_point(1, 2))),
        "error: DumpGpkgGeometry failed with KVE error -29:'Invalid entity type':[1]");
}

TEST_F(Geopackage_inspection, unknown_spatial_references_and_wrong_arguments)
{
    // No row has srs_id 9999. The check returns that as its text and ST_MinX raises an error,
    // while ST_SRID still answers from the header.
    const Bytes unknown = gpkg_blob(0x01, 9999, wkb_point(1, 2));
    EXPECT_EQ(value("CheckGpkgGeometry", unknown), "Spatial reference entry does not exist");
    EXPECT_EQ(value("ST_MinX", unknown),
        "error: ST_MinX failed with KVE error -255:'Spatial reference entry does not exist':[1]");
    EXPECT_EQ(value("ST_SRID", unknown), "9999");
    // The reference added later is found.
    ASSERT_EQ(db->execute("insert into gpkg_spatial_ref_sys values ('x', 9999, 'NONE', 0, 'undefined', NULL)"), "");
    // The same connection failed on this srid just before, so a failed lookup must not be
    // remembered.
    EXPECT_EQ(value("ST_MinX", unknown), "1.0");

    // Six bytes end inside the eight-byte fixed header, within the srid. CheckGpkgGeometry returns
    // the problem as a value, where the other functions raise an error.
    const Bytes garbage { 'G', 'P', 0, 1, 0, 0 };
    EXPECT_EQ(value("ST_IsEmpty", garbage), "error: Invalid geometry type ST_IsEmpty");
    EXPECT_EQ(value("ST_SRID", garbage), "error: Invalid geometry type ST_SRID");
    EXPECT_EQ(value("ST_GeometryType", garbage), "error: Invalid geometry type ST_GeometryType");
    EXPECT_EQ(value("ST_MinY", garbage), "error: ST_MinY: Invalid geometry type ");
    EXPECT_EQ(value("CheckGpkgGeometry", garbage), "Invalid geometry type");
    struct Case
    {
        const char* sql;
        const char* value;
    };
    // These arguments are literals, not blobs. Other storage classes are errors, with "argument 1"
    // only in the extent function's text, but NULL gives NULL.
    const Case cases[] = {
        { "select ST_IsEmpty('text')", "error: Invalid argument type, ST_IsEmpty" },
        { "select ST_SRID(1)", "error: Invalid argument type, ST_SRID" },
        { "select ST_GeometryType(1.5)", "error: Invalid argument type, ST_GeometryType" },
        { "select ST_MaxX('text')", "error: Invalid argument 1 type, ST_MaxX" },
        { "select CheckGpkgGeometry(1)", "error: Invalid argument type, CheckGpkgGeometry" },
        { "select DumpGpkgGeometry(1)", "error: Invalid argument type, DumpGpkgGeometry" },
        { "select ST_MinX(NULL)", "NULL" },
        { "select ST_GeometryType(NULL)", "NULL" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(db->value(c.sql), c.value) << c.sql;
}

// A spatial-type connection with a table of the columns the lookup reads in
// place of the spatial-reference virtual table.
TEST(St_inspection, header_facts_and_extents_through_the_stored_grid)
{
    Sql_connection db(scratch_path("inspect.db"));
    ASSERT_EQ(db.execute("create table st_spatial_reference_systems (srid integer primary key, falsex, falsey, "
                         "xyunits, falsez, zunits, falsem, munits, object_flags, srtext);"
                         "insert into st_spatial_reference_systems values (4326, -400, -400, 1000, 0, 1, 0, 1, 1, "
                         "'GEOGCS');"),
        "");
    // Stored coordinates are grid integers, turned back by value / xyunits + false origin: 401500
    // / 1000 - 400 = 1.5 and 402250 / 1000 - 400 = 2.25. A line of one vertex answers as ST_POINT.
    const Bytes point = st_line(4326, { { 401500, 402250 } });
    EXPECT_EQ(db.value_of_blob("select ST_MinX(?)", point), "1.5");
    EXPECT_EQ(db.value_of_blob("select ST_MaxY(?)", point), "2.25");
    EXPECT_EQ(db.value_of_blob("select ST_SRID(?)", point), "4326");
    EXPECT_EQ(db.value_of_blob("select ST_GeometryType(?)", point), "ST_POINT");
    EXPECT_EQ(db.value_of_blob("select ST_IsEmpty(?)", point), "0");
    EXPECT_EQ(db.value_of_blob("select ST_IsEmpty(?)", st_header(4326, 0, 4, 0)), "1");

    // Changed units are read again once committed.
    ASSERT_EQ(db.execute("update st_spatial_reference_systems set xyunits = 100000"), "");
    // The same bytes on the finer grid give 401500 / 100000 - 400 = -395.985. A reference kept
    // from the earlier calls would still give 1.5.
    EXPECT_EQ(db.value_of_blob("select ST_MinX(?)", point), "-395.985");

    // Parentheses make nine bytes of value 100; braces would make the two bytes 9 and 100.
    EXPECT_EQ(db.value_of_blob("select ST_SRID(?)", Bytes(9, 100)), "error: Invalid geometry type ST_SRID");
    EXPECT_EQ(db.value_of_blob("select ST_MinX(?)", Bytes(17, 100)), "error: ST_MinX: Invalid geometry type ");
    EXPECT_EQ(db.value_of_blob("select ST_MinX(?)", st_line(77, { { 1, 1 } })),
        "error: ST_MinX failed with KVE error -255:'Spatial reference entry does not exist':[1]");
    // The GeoPackage functions are not there.
    EXPECT_EQ(db.value("select DumpGpkgGeometry(NULL)"), "error: no such function: DumpGpkgGeometry");
}

// With no table to look in, the lookup's own SQLite error is passed on, distinct from the -255 of
// a table that lacks the srid.
TEST(St_inspection, a_file_without_spatial_references_reports_the_sqlite_error)
{
    Sql_connection db(scratch_path("bare.db"));
    EXPECT_EQ(db.value_of_blob("select ST_MinX(?)", st_line(4326, { { 1, 1 } })),
        "error: ST_MinX failed with SQLite error 1:'no such table: main.st_spatial_reference_systems':[1]");
}

} // namespace geometry_blob_functions_test
