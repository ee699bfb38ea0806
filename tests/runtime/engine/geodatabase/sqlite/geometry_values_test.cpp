// Geometries in commands: the GeoPackage header written and checked, the
// three storages round-tripped through a table, the spatial index's envelope
// parameters and the per-row spatial filter.

#include "geodatabase/sqlite/Sqlite_command.h"

#include "Scratch_database.h"
#include "common/errors/Exception.h"
#include "common/errors/Sqlite_exception.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/sqlite/geopackage_blob.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/formats/wkt/Operator_export_to_WKT.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"

#include <gtest/gtest.h>

#include <cstring>

namespace geometry_values_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
using namespace geodatabase_test;

std::shared_ptr<Geo::Geometry> from_wkt(const std::string& wkt)
{
    return Geo::Operator_import_from_WKT::local()->execute(0, 0, wkt, nullptr);
}

std::string to_wkt(const Geo::Geometry& geometry)
{
    return Geo::Operator_export_to_WKT::local()->execute(0, geometry, nullptr);
}

// Reads eight bytes as a little-endian double, whatever the byte order of the machine. The index
// is not checked, so the caller must have made sure that offset + 8 bytes exist.
double read_double_le(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::uint64_t bits = 0;
    // Byte i lands at bit 8 * i: six zero bytes followed by F0 3F become 0x3FF0000000000000, which
    // is 1.0.
    for (int i = 0; i < 8; ++i)
        bits |= std::uint64_t(bytes[offset + i]) << (8 * i);
    double value;
    // The bit pattern is copied, not converted; assigning the integer would turn it into a number
    // of that size.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Keeps one table of geometries and one spatial reference for the tests. The storage is a setting
// of each command and is not recorded in the table, so whatever reads a blob has to choose the
// storage it was written in. Tests write through round_trip, look at the raw bytes with
// stored_blob, and feed bytes of their own to the reader with read_blob.
class Geometry_values : public ::testing::Test
{
protected:
    void SetUp() override
    {
        database = create_database(scratch_path("geometries.geodatabase"));
        database->connection().execute("create table g (id integer primary key, shape geometryblob)");
        reference = Gdb::Spatial_ref::from_wkid(4326);
        reference->x_origin = -400;
        reference->y_origin = -400;
        reference->xy_scale = 1e6;
    }

    // Writes each geometry in the storage, then reads all back in order.
    std::vector<std::shared_ptr<Geo::Geometry>> round_trip(
        Gdb::Geometry_storage storage, const std::vector<std::string>& wkts)
    {
        // Besides removing older rows, this starts the ids at 1 again, because the key has no
        // AUTOINCREMENT. The filter tests rely on those ids.
        database->connection().execute("delete from g");
        auto insert = database->prepare_sql("insert into g (shape) values (?)");
        insert->set_geometry_storage(storage);
        // Storage and reference are set before the first bind, because binding already needs them:
        // without a reference it throws.
        insert->set_geometry_spatial_ref(reference);
        for (const auto& wkt : wkts) {
            insert->bind_geometry(1, from_wkt(wkt), false);
            insert->execute();
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            insert->reset();
        }
        // Ordered by id, the results line up with the texts, so read[i] belongs to wkts[i].
        auto select = database->prepare_sql("select shape from g order by id");
        select->set_geometry_storage(storage);
        select->set_geometry_spatial_ref(reference);
        std::vector<std::shared_ptr<Geo::Geometry>> read;
        while (select->next_row())
            read.push_back(select->get_geometry(0));
        return read;
    }

    std::vector<std::uint8_t> stored_blob()
    {
        // There is no order and only the first row is read, so the table should hold a single
        // geometry when this is called.
        auto select = database->prepare_sql("select shape from g");
        // An EXPECT, because a fatal ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(select->next_row());
        return select->get_bytes(0);
    }

    // Reads a stored blob back in GeoPackage storage against a table SRID.
    std::shared_ptr<Geo::Geometry> read_blob(const std::vector<std::uint8_t>& blob, std::int32_t table_srid)
    {
        database->connection().execute("delete from g");
        auto insert = database->prepare_sql("insert into g (shape) values (?)");
        // Bound as plain bytes, the blob bypasses the geometry writer, so damaged headers reach
        // the reader unchanged.
        insert->bind_bytes(1, blob.data(), blob.size());
        insert->execute();
        auto select = database->prepare_sql("select shape from g");
        select->set_geometry_storage(Gdb::Geometry_storage::geopackage);
        auto table_reference = Gdb::Spatial_ref::from_wkid(table_srid);
        // The number of this reference is what the reader compares with the SRID in the blob's
        // header.
        select->set_geometry_spatial_ref(table_reference);
        EXPECT_TRUE(select->next_row());
        return select->get_geometry(0);
    }

    std::shared_ptr<Gdb::Database> database;
    std::shared_ptr<Gdb::Spatial_ref> reference;
};

TEST_F(Geometry_values, every_storage_reads_back_what_was_written)
{
    const std::vector<std::string> wkts = { "POINT (1 2)", "MULTIPOINT ((1 2),(3 4))", "LINESTRING (0 0,1 1,2 0.5)",
        "POLYGON ((0 0,0 10,10 10,10 0,0 0))", "POINT ZM (1 2 3 4)" };
    for (auto storage :
        { Gdb::Geometry_storage::shape_buffer, Gdb::Geometry_storage::se_shape, Gdb::Geometry_storage::geopackage }) {
        const auto read = round_trip(storage, wkts);
        ASSERT_EQ(read.size(), wkts.size());
        for (std::size_t i = 0; i < wkts.size(); ++i) {
            // Fatal, since the pointer is dereferenced right below.
            ASSERT_TRUE(read[i]) << wkts[i];
            Geo::Envelope_2D a;
            Geo::Envelope_2D b;
            read[i]->query_envelope_2D(a);
            from_wkt(wkts[i])->query_envelope_2D(b);
            // The type has to survive too: GeoPackage storage writes a polygon as a multipolygon,
            // and it must come back as a polygon.
            EXPECT_EQ(read[i]->get_type(), from_wkt(wkts[i])->get_type()) << wkts[i];
            // The tolerance is one divided by the reference's xy_scale of 1e6. Two opposite
            // corners of the envelopes are compared, not every vertex.
            EXPECT_NEAR(a.xmin, b.xmin, 1e-6) << wkts[i] << " storage " << int(storage);
            EXPECT_NEAR(a.ymax, b.ymax, 1e-6) << wkts[i] << " storage " << int(storage);
        }
    }
}

TEST_F(Geometry_values, geometry_columns_read_as_row_values_in_every_storage)
{
    const std::vector<std::string> wkts
        = { "POINT (1 2)", "LINESTRING (0 0,1 1,2 0.5)", "POLYGON ((0 0,0 10,10 10,10 0,0 0))" };
    for (auto storage :
        { Gdb::Geometry_storage::shape_buffer, Gdb::Geometry_storage::se_shape, Gdb::Geometry_storage::geopackage }) {
        // Called only to fill the table; the geometries it returns are not needed.
        round_trip(storage, wkts);
        // Inserted last, so it gets the highest id and is read at row index 3, right after the
        // three geometries.
        database->connection().execute("insert into g (shape) values (NULL)");
        auto select = database->prepare_sql("select id, shape from g order by id");
        select->set_geometry_storage(storage);
        select->set_geometry_spatial_ref(reference);
        std::size_t row = 0;
        for (; select->next_row(); ++row) {
            // The query calls the column shape; it is found as "Shape" as well, so the case of the
            // name does not matter.
            const Gdb::Bound_row_value& column = select->bound_value("Shape");
            // Checked before the null row is singled out: the column's type is geometry even where
            // it holds no value.
            EXPECT_EQ(column.value_type(), Gdb::Value_type::geometry);
            const Gdb::Row_value value(column);
            if (row == wkts.size()) {
                EXPECT_TRUE(value.is_null());
                const Gdb::Row_value fallback(std::int32_t(7));
                // A null column gives way to the fallback whole, type included: the result equals
                // the integer 7.
                EXPECT_EQ(Gdb::Row_value(column, fallback), fallback);
                continue;
            }
            const auto expected = select->get_geometry(1);
            ASSERT_FALSE(value.is_null()) << wkts[row];
            ASSERT_EQ(value.type(), Gdb::Value_type::geometry) << wkts[row];
            ASSERT_TRUE(value.get_geometry()) << wkts[row];
            // Both ways of reading the column, through the command and through the row value, must
            // give the same geometry.
            EXPECT_EQ(to_wkt(*value.get_geometry()), to_wkt(*expected)) << int(storage);
            EXPECT_EQ(Gdb::Row_value(expected), column.to_value()) << wkts[row];
        }
        // Three geometries and one NULL make four rows. Without this count, a query that answered
        // nothing would pass the loop unchecked.
        EXPECT_EQ(row, wkts.size() + 1) << int(storage);
    }
}

TEST_F(Geometry_values, a_geopackage_point_has_the_short_header_and_a_large_polygon_the_envelope)
{
    round_trip(Gdb::Geometry_storage::geopackage, { "POINT (1 2)" });
    auto blob = stored_blob();
    // Eight bytes of header, then the WKB of a point: 1 for the byte order, 4 for the type and 2 *
    // 8 for the coordinates.
    ASSERT_EQ(blob.size(), 8u + 21u);
    EXPECT_EQ(blob[0], 'G');
    EXPECT_EQ(blob[1], 'P');
    EXPECT_EQ(blob[2], 0);
    // Bit 0 says that the header's numbers are little-endian. The envelope indicator in bits 1 to
    // 3 is 0, so no envelope follows.
    EXPECT_EQ(blob[3], 0x01);
    // 4326 is 0x10E6, stored as E6 10 00 00: 230 + 16 * 256.
    EXPECT_EQ(blob[4] | blob[5] << 8 | blob[6] << 16 | blob[7] << 24, 4326);

    // Polygons are written as multipolygons: 9 + 9 + 4 + 5 points of 16
    // bytes = 102 bytes of WKB, no envelope yet.
    round_trip(Gdb::Geometry_storage::geopackage, { "POLYGON ((0 0,0 10,10 10,10 0,0 0))" });
    EXPECT_EQ(stored_blob()[3], 0x01);
    // Ten points give 182 bytes: the envelope comes.
    round_trip(Gdb::Geometry_storage::geopackage, { "POLYGON ((0 0,0 5,0 10,5 10,10 10,10 5,10 0,7 0,5 -1,0 0))" });
    blob = stored_blob();
    // The little-endian bit plus indicator 1 shifted left by one. Indicator 1 stands for four
    // doubles, which makes the header 8 + 32 = 40 bytes.
    EXPECT_EQ(blob[3], 0x03);
    // The WKB is 9 + 9 + 4 + 10 * 16 = 182 bytes.
    EXPECT_EQ(blob.size(), 40u + 182u);
    // A GeoPackage envelope runs min x, max x, min y, max y, not corner by corner. The -1 at
    // offset 24 is the lowest y, from the point (5 -1).
    EXPECT_EQ(read_double_le(blob, 8), 0.0);
    EXPECT_EQ(read_double_le(blob, 16), 10.0);
    EXPECT_EQ(read_double_le(blob, 24), -1.0);
    EXPECT_EQ(read_double_le(blob, 32), 10.0);
}

TEST(Geopackage_blob, the_envelope_is_written_from_161_bytes_of_wkb_on)
{
    // 160 is the last length without an envelope: 160 + 8 = 168. One byte more brings the 40-byte
    // header, 161 + 40 = 201. Only the length of the WKB is passed, yet the blob is sized for
    // header and WKB together.
    EXPECT_EQ(Gdb::make_geopackage_blob(160, 3857, { 1, 2, 3, 4 }, false).size(), 168u);
    EXPECT_EQ(Gdb::geopackage_header_size(160), 8u);
    const auto blob = Gdb::make_geopackage_blob(161, 3857, { 1, 2, 3, 4 }, false);
    ASSERT_EQ(blob.size(), 201u);
    // This function has to agree with the header make_geopackage_blob writes, on both sides of the
    // limit.
    EXPECT_EQ(Gdb::geopackage_header_size(161), 40u);
    EXPECT_EQ(blob[3], 0x03);
    // The first and the last double of the envelope, the lowest x and the highest y.
    EXPECT_EQ(read_double_le(blob, 8), 1);
    EXPECT_EQ(read_double_le(blob, 32), 4);
}

TEST_F(Geometry_values, an_empty_geometry_sets_the_empty_flag)
{
    round_trip(Gdb::Geometry_storage::geopackage, { "MULTIPOINT EMPTY" });
    // 0x01 for little-endian plus 0x10, bit 4, which marks an empty geometry.
    EXPECT_EQ(stored_blob()[3], 0x11);
}

TEST_F(Geometry_values, geopackage_headers_are_checked_before_anything_is_read)
{
    // A valid little-endian WKB point: byte order 1, type 1, then the doubles 1.0 (ending in F0
    // 3F) and 2.0 (ending in 40). With a sound payload, only the header can be the reason for a
    // refusal.
    const std::vector<std::uint8_t> wkb_point
        = { 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40 };
    const auto blob = [&](std::vector<std::uint8_t> header) {
        header.insert(header.end(), wkb_point.begin(), wkb_point.end());
        return header;
    };
    struct Case
    {
        std::vector<std::uint8_t> bytes;
        std::int32_t table_srid;
        const char* message;
    };
    const char* invalid = "Geopackage geometry header is invalid";
    // The valid header is G, P, version 0, flags 1 and SRID E6 10 00 00. The first rows each break
    // one part of it: the second letter, the version, the SRID (0x0F11 is 3857), the envelope
    // indicator (5, where 0 to 4 are defined) and the extended bit 0x20. In the last row 8 + 21 =
    // 29 bytes are present, fewer than the 40 its header alone would take.
    const std::vector<Case> faults = {
        { blob({ 'G', 'X', 0, 1, 0xE6, 0x10, 0, 0 }), 4326, invalid },
        { blob({ 'G', 'P', 1, 1, 0xE6, 0x10, 0, 0 }), 4326, invalid },
        { blob({ 'G', 'P', 0, 1, 0x11, 0x0F, 0, 0 }), 4326, "Geopackage geometry SRID does not match table SRID" },
        { blob({ 'G', 'P', 0, 1 | (5 << 1), 0xE6, 0x10, 0, 0 }), 4326, invalid },
        { blob({ 'G', 'P', 0, 0x21, 0xE6, 0x10, 0, 0 }), 4326, "Extended Geopackage geometries are not supported" },
        // Too short for the header, and a header with no WKB behind it.
        { { 'G', 'P', 0, 1 }, 4326, invalid },
        { { 'G', 'P', 0, 1, 0xE6, 0x10, 0, 0 }, 4326, invalid },
        // Indicator 1 promises 32 bytes of envelope that are not there.
        { blob({ 'G', 'P', 0, 3, 0xE6, 0x10, 0, 0 }), 4326, invalid },
    };
    for (const auto& fault : faults) {
        try {
            read_blob(fault.bytes, fault.table_srid);
            ADD_FAILURE() << fault.message;
        } catch (const Gdb::Invalid_shape_type_exception& e) {
            EXPECT_EQ(e.code(), 3007);
            // The code is the same for each fault, so only the message tells a wrong SRID or an
            // extended geometry from a broken header.
            EXPECT_EQ(e.message(), fault.message);
        }
    }
}

TEST_F(Geometry_values, geopackage_headers_of_other_writers_are_read)
{
    const std::vector<std::uint8_t> wkb_point
        = { 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40 };
    // Builds a header with chosen flags, SRID bytes and a zero-filled envelope of the given size,
    // followed by the valid point.
    const auto with_header = [&](std::uint8_t flags, std::vector<std::uint8_t> srid, std::size_t envelope) {
        std::vector<std::uint8_t> bytes = { 'G', 'P', 0, flags };
        bytes.insert(bytes.end(), srid.begin(), srid.end());
        bytes.insert(bytes.end(), envelope, 0);
        bytes.insert(bytes.end(), wkb_point.begin(), wkb_point.end());
        return bytes;
    };
    // Big-endian SRID; an SRID of 0 on either side is not compared; the
    // envelope sizes of indicators 0 to 4.
    EXPECT_TRUE(read_blob(with_header(0x00, { 0, 0, 0x10, 0xE6 }, 0), 4326));
    EXPECT_TRUE(read_blob(with_header(0x01, { 0, 0, 0, 0 }, 0), 4326));
    EXPECT_TRUE(read_blob(with_header(0x01, { 0x11, 0x0F, 0, 0 }, 0), 0));
    // Indexed by the indicator: none, then x and y (4 doubles), with z or with m (6 each), and
    // with both (8).
    const std::size_t sizes[] = { 0, 32, 48, 48, 64 };
    for (int indicator = 0; indicator <= 4; ++indicator) {
        // The shift is done before the or: indicator 4 gives 1 | 8 = 9, and the WKB then starts at
        // 8 + 64 = 72.
        const auto geometry = read_blob(
            with_header(static_cast<std::uint8_t>(1 | indicator << 1), { 0xE6, 0x10, 0, 0 }, sizes[indicator]), 4326);
        ASSERT_TRUE(geometry) << indicator;
        // The envelope bytes are all zero and do not match the point, yet it is read correctly:
        // they are skipped and not held against the WKB. A wrong size would start the WKB at the
        // wrong byte.
        EXPECT_EQ(to_wkt(*geometry), "POINT (1 2)") << indicator;
    }
}

TEST_F(Geometry_values, a_four_byte_shape_buffer_is_refused_not_followed)
{
    const std::uint8_t pointer_like[] = { 0x78, 0x56, 0x34, 0x12 };
    auto insert = database->prepare_sql("insert into g (shape) values (?)");
    insert->bind_bytes(1, pointer_like, sizeof pointer_like);
    insert->execute();
    auto select = database->prepare_sql("select shape from g");
    ASSERT_TRUE(select->next_row());
    // Stepping to the row succeeds; with no spatial filter set, the blob is refused only when the
    // geometry is asked for.
    EXPECT_THROW(select->get_geometry(0), Gdb::Invalid_shape_type_exception);
}

TEST_F(Geometry_values, truncated_blobs_of_every_storage_fail_cleanly)
{
    for (auto storage :
        { Gdb::Geometry_storage::shape_buffer, Gdb::Geometry_storage::se_shape, Gdb::Geometry_storage::geopackage }) {
        // The hole gives the polygon a second ring, so the cuts also fall between and inside
        // rings.
        round_trip(storage, { "POLYGON ((0 0,0 10,10 10,10 0,0 0),(2 2,3 2,3 3,2 3,2 2))" });
        const auto whole = stored_blob();
        // Tries each proper prefix, from one byte up to one byte short of the whole blob.
        for (std::size_t length = 1; length < whole.size(); ++length) {
            database->connection().execute("delete from g");
            auto insert = database->prepare_sql("insert into g (shape) values (?)");
            insert->bind_bytes(1, whole.data(), length);
            insert->execute();
            auto select = database->prepare_sql("select shape from g");
            select->set_geometry_storage(storage);
            select->set_geometry_spatial_ref(reference);
            ASSERT_TRUE(select->next_row());
            // A cut blob is refused by an exception of the engine's family,
            // never read past its end (the sanitizer build watches).
            try {
                // No result is expected, because a cut blob may either decode or be refused. An
                // exception of another family would escape the handler and fail the test.
                select->get_geometry(0);
            } catch (const Common::Exception&) { }
        }
    }
}

TEST_F(Geometry_values, se_shapes_give_geometries_without_z_the_default_z)
{
    database->connection().execute("delete from g");
    auto insert = database->prepare_sql("insert into g (shape) values (?)");
    insert->set_geometry_storage(Gdb::Geometry_storage::se_shape);
    insert->set_geometry_spatial_ref(reference);
    // Given before the bind, which is where the geometry is turned into its stored bytes.
    insert->set_default_z(7.0);
    // The point has no z of its own while the third argument is true; this is the case in which
    // the default is filled in.
    insert->bind_geometry(1, from_wkt("POINT (1 2)"), true);
    insert->execute();
    auto select = database->prepare_sql("select shape from g");
    select->set_geometry_storage(Gdb::Geometry_storage::se_shape);
    select->set_geometry_spatial_ref(reference);
    ASSERT_TRUE(select->next_row());
    // The reader was given no default, so the 7 can only come from the stored shape.
    EXPECT_EQ(to_wkt(*select->get_geometry(0)), "POINT Z (1 2 7)");
}

TEST_F(Geometry_values, a_geometry_bound_without_spatial_reference_is_refused)
{
    auto insert = database->prepare_sql("insert into g (shape) values (?)");
    for (auto storage :
        { Gdb::Geometry_storage::shape_buffer, Gdb::Geometry_storage::se_shape, Gdb::Geometry_storage::geopackage }) {
        insert->set_geometry_storage(storage);
        // The same statement is tried with each storage in turn and is never given a reference, so
        // the refusal comes from the bind itself, before anything is executed.
        EXPECT_THROW(insert->bind_geometry(1, from_wkt("POINT (1 2)"), false), Gdb::Invalid_shape_type_exception);
    }
}

TEST_F(Geometry_values, null_columns_give_no_geometry)
{
    database->connection().execute("insert into g (shape) values (NULL)");
    auto select = database->prepare_sql("select shape from g");
    select->set_geometry_storage(Gdb::Geometry_storage::geopackage);
    ASSERT_TRUE(select->next_row());
    // NULL gives an empty pointer and no exception; there is no header to check, so callers have
    // to test the pointer.
    EXPECT_FALSE(select->get_geometry(0));
}

TEST_F(Geometry_values, the_within_filter_returns_rows_inside_the_search_polygon_only)
{
    // Rows 1 to 3 are a polygon inside the search square, one that surrounds it and a point far
    // outside. The second tells "within" from "contains" or a mere overlap.
    round_trip(Gdb::Geometry_storage::shape_buffer,
        { "POLYGON ((1 1,1 2,2 2,2 1,1 1))", "POLYGON ((-10 -10,-10 20,20 20,20 -10,-10 -10))", "POINT (50 50)" });
    auto select = database->prepare_sql("select id, shape from g order by id");
    // No storage is set here: a command reads shape buffers unless told otherwise.
    select->set_geometry_spatial_ref(reference);
    select->set_spatial_relation(7, std::nullopt);
    select->set_search_geometry(from_wkt("POLYGON ((0 0,0 10,10 10,10 0,0 0))"), nullptr);
    std::vector<std::int64_t> ids;
    while (select->next_row()) {
        // Shared pointers compare by address, so this asks for the very same object twice, not for
        // two equal ones.
        ids.push_back(select->get_int64(0));
        // The geometry decoded by the filter is the one handed out.
        EXPECT_EQ(select->get_geometry(1), select->get_geometry(1));
    }
    EXPECT_EQ(ids, std::vector<std::int64_t>({ 1 }));
}

TEST_F(Geometry_values, the_envelope_filter_widens_the_search_envelope_and_trusts_a_spatial_index)
{
    // The first x is the next double above 10, just outside the search square, and passes only
    // because the envelope is widened a little. 10.1 stays outside.
    round_trip(Gdb::Geometry_storage::shape_buffer, { "POINT (10.000000000000002 5)", "POINT (10.1 5)" });
    auto select = database->prepare_sql("select id, shape from g order by id");
    select->set_geometry_spatial_ref(reference);
    select->set_spatial_relation(10, std::nullopt);
    select->set_search_geometry(from_wkt("POLYGON ((0 0,0 10,10 10,10 0,0 0))"), nullptr);
    std::vector<std::int64_t> ids;
    while (select->next_row())
        ids.push_back(select->get_int64(0));
    EXPECT_EQ(ids, std::vector<std::int64_t>({ 1 }));

    // With the index joined, rows are not decoded at all: a blob that is no
    // geometry passes.
    database->connection().execute("insert into g (shape) values (x'00')");
    auto indexed = database->prepare_sql("select id from g");
    // The name alone switches the per-row check off; this test creates no such index. The command
    // relies on the query text to do the narrowing, so a name set without the join lets rows
    // through unfiltered.
    indexed->set_spatial_index_name("st_spindex__g_shape");
    indexed->set_spatial_relation(10, std::nullopt);
    indexed->set_search_geometry(from_wkt("POINT (0 0)"), nullptr);
    int rows = 0;
    while (indexed->next_row())
        ++rows;
    // The two points and the one-byte blob all come back, although neither point is near the
    // search point (0 0).
    EXPECT_EQ(rows, 3);
}

TEST_F(Geometry_values, envelope_parameters_are_bound_by_name_and_number)
{
    auto command = database->new_command();
    // Only the second envelope's parameters are named. A statement that uses none of the first
    // one's four is accepted.
    command->set_sql("select :xmin2, :xmax2, :ymin2, :ymax2");
    command->set_spatial_index_name("st_spindex__g_shape");
    command->set_spatial_relation(4, std::nullopt);
    // The envelopes are numbered from 1, and the number ends the parameter's name: the second one,
    // with xmin -1, ymin -2, xmax 3 and ymax 4, fills :xmin2 to :ymax2. They are bound by prepare,
    // so index name, relation and envelopes have to be set before it.
    command->set_search_envelopes({ Geo::Envelope(0, 0, 1, 1), Geo::Envelope(-1, -2, 3, 4) });
    command->prepare(Gdb::Statement_kind::any);
    ASSERT_TRUE(command->next_row());
    EXPECT_EQ(command->get_double(0), -1);
    EXPECT_EQ(command->get_double(1), 3);
    EXPECT_EQ(command->get_double(2), -2);
    EXPECT_EQ(command->get_double(3), 4);

    // A statement missing one of the four is a range error.
    auto partial = database->new_command();
    // Three of the first envelope's four names are here and :ymax1 is not. Naming some of them
    // without the rest is what fails.
    partial->set_sql("select :xmin1, :xmax1, :ymin1");
    partial->set_spatial_index_name("st_spindex__g_shape");
    partial->set_spatial_relation(4, std::nullopt);
    partial->set_search_envelopes({ Geo::Envelope(0, 0, 1, 1) });
    EXPECT_THROW(partial->prepare(Gdb::Statement_kind::any), Common::Sqlite_range_exception);

    // Disjoint never narrows by the index.
    auto disjoint = database->new_command();
    disjoint->set_sql("select :xmin1");
    disjoint->set_spatial_index_name("st_spindex__g_shape");
    disjoint->set_spatial_relation(3, std::nullopt);
    disjoint->set_search_envelopes({ Geo::Envelope(0, 0, 1, 1) });
    // The envelope is not bound at all for this relation, so the lone :xmin1 raises no range error
    // as it did above.
    disjoint->prepare(Gdb::Statement_kind::any);
    ASSERT_TRUE(disjoint->next_row());
    // SQLite reads a parameter that was never bound as NULL.
    EXPECT_TRUE(disjoint->is_null(0));
}

} // namespace geometry_values_test
