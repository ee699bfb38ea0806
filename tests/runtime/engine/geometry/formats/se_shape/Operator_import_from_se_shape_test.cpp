#include "geometry/formats/se_shape/Operator_import_from_se_shape.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/formats/se_shape/Operator_export_to_se_shape.h"
#include "geometry/formats/se_shape/Shape_storage_parameters.h"
#include "geometry/formats/se_shape/se_shape_bytes.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/Byte_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Operator_import_from_se_shape_test {

using namespace Vexa_runtimecore::Geometry;
using se_shape_bytes::bytes;
using se_shape_bytes::describe;
using Vexa_runtimecore::Common::Invalid_argument_exception;

const Shape_storage_parameters unit_grid {};
const std::string corrupted = "Invalid_argument 'c_corrupted_shape'";

std::shared_ptr<Geometry> import(std::vector<std::uint8_t> data, const Shape_storage_parameters& grid = unit_grid)
{
    Byte_buffer buffer(std::int32_t(data.size()), data.data());
    return Operator_import_from_se_shape::local()->execute(grid, buffer, nullptr);
}

// What reading the record gives: the geometry described, or the failure.
std::string read(const std::string& hex, const Shape_storage_parameters& grid = unit_grid)
{
    try {
        return describe(import(bytes(hex), grid));
    } catch (const Invalid_argument_exception& e) {
        return "Invalid_argument '" + e.message() + "'";
    }
}

TEST(Se_shape_import, reads_the_published_point)
{
    EXPECT_EQ(read("64 00 00 00 01 00 00 00 04 01 02 00 00 00 01 00 00 00 01 02"), "Point (1 2)");
    // The caller's value is not read; the grid decodes the integers.
    Shape_storage_parameters grid;
    grid.falsex = 100;
    grid.falsey = -1;
    grid.xyunits = 4;
    EXPECT_EQ(read("64 ff ee dd 01 00 00 00 04 01 02 00 00 00 01 00 00 00 01 02", grid), "Point (100.25 -0.5)");
}

TEST(Se_shape_import, reads_points_and_refuses_point_counts_above_one)
{
    EXPECT_EQ(read("64 00 00 00 00 00 00 00 04 00 02 00 00 00 01 00 00 00 41 41"), "Point empty");
    // A count of 1 with the pair (-1, -1) is empty too.
    EXPECT_EQ(read("64 00 00 00 01 00 00 00 04 01 02 00 00 00 01 00 00 00 41 41"), "Point empty");
    EXPECT_EQ(read("64 00 00 00 02 00 00 00 04 01 02 00 00 00 01 00 00 00 01 02"), corrupted);
    EXPECT_EQ(read("64 00 00 00 ff ff ff ff 04 01 02 00 00 00 01 00 00 00 01 02"), corrupted);
    // Z and M, a section of "B" keeping the attribute's default.
    EXPECT_EQ(read("64 00 00 00 01 00 00 00 07 01 02 00 00 00 01 00 00 00 01 02 03 04"), "Point ZM (1 2 3 4)");
    EXPECT_EQ(read("64 00 00 00 01 00 00 00 07 01 02 00 00 00 01 00 00 00 01 02 42 42"), "Point ZM (1 2 0 nan)");
}

TEST(Se_shape_import, refuses_a_wrong_magic_and_gives_null_for_unknown_types)
{
    EXPECT_EQ(read("44 00 00 00 01 00 00 00 04 01 02 00 00 00 01 00 00 00 01 02"), corrupted);
    EXPECT_EQ(read("64 00 00 00 01 00 00 00 03 01 02 00 00 00 01 00 00 00 01 02"), "null");
    EXPECT_EQ(read("64 00 00 00 01 00 00 00 1c 01 02 00 00 00 01 00 00 00 01 02"), "null");
    EXPECT_EQ(read(""), corrupted);
    EXPECT_EQ(read("64 00 00 00 01 00 00 00 04"), corrupted);
}

TEST(Se_shape_import, reads_rings_back_in_their_stored_order)
{
    // The square A(1, 1), B(1, 3), C(3, 3), D(3, 1) stored as A, D, C, B, A;
    // also under the older polygon code 16.
    for (const char* type : { "18", "10" })
        EXPECT_EQ(read(std::string("64 00 00 00 05 00 00 00 ") + type
                      + " 08 0a 00 00 00 01 00 00 00 01 01 02 00 00 02 42 00 00 42"),
            "Polygon [3](1 1, 1 3, 3 3, 3 1)");
}

TEST(Se_shape_import, reads_paths_and_their_part_list)
{
    EXPECT_EQ(read("64 00 00 00 06 00 00 00 14 44 01 04 0c 00 00 00 01 00 00 00 00 00 01 00 01 00 43 00 06 05 01 00"),
        "Polyline [0](0 0, 1 0, 2 0) [0](5 5, 6 5)");
    // A multipoint's vertices, one of them NaN as (-1, -1).
    EXPECT_EQ(read("64 00 00 00 03 00 00 00 08 41 06 00 00 00 01 00 00 00 01 02 42 43 03 04"),
        "Multi_point (1 2, nan nan, 2 3)");
}

TEST(Se_shape_import, splits_rings_that_the_part_list_claims_as_one)
{
    // Count 8, one part: the slots a, c, b, a, d, f, e, d of the rings
    // (a, b, c) and (d, e, f), each closing on its own first point.
    EXPECT_EQ(read("64 00 00 00 08 00 00 00 18 08 10 00 00 00 01 00 00 00"
                   " 00 00 04 00 44 04 00 44 0a 0a 02 00 42 02 00 42"),
        "Polygon [3](0 0, 0 4, 4 0) [3](10 10, 10 12, 12 10)");
    // Two parts, the second holding two rings, and Z: the z values follow
    // their vertices into the parts found. Thirteen slots: the envelope
    // comes before the part list.
    EXPECT_EQ(read("64 00 00 00 0d 00 00 00 1a 48 00 00 16 16 01 05 2b 00 00 00 01 01 00 00"
                   // a c b a | d f e d g i h g
                   " 00 00 04 00 44 04 00 44 41 00 0b 0a 02 00 42 02 00 42 0a 0a 02 00 42 02 00 42"
                   // the z of each slot: 1 3 2 1 | -100000 | 4 6 5 4 7 9 8 7
                   " 01 02 41 41 e1 9a 0c a4 9a 0c 02 41 41 03 02 41 41"),
        "Polygon Z [3](0 0 1, 0 4 2, 4 0 3) [3](10 10 4, 10 12 5, 12 10 6) [3](20 20 7, 20 22 8, 22 20 9)");
}

TEST(Se_shape_import, keeps_the_z_default_for_a_section_without_values)
{
    // Z all NaN is the section "B" (Z keeps its default) and M follows.
    const auto polygon
        = import(bytes("64 00 00 00 05 00 00 00 1b 08 10 00 00 00 01 03 00 00 01 01 02 00 00 02 42 00 00 42"
                       " 42 01 03 41 41 41"));
    EXPECT_EQ(describe(polygon), "Polygon ZM [3](1 1 0 1, 1 3 0 2, 3 3 0 3, 3 1 0 4)");
    EXPECT_TRUE(polygon->query_interval(Semantics::z, 0).is_empty());
    EXPECT_EQ(polygon->query_interval(Semantics::m, 0).vmax, 4);
}

TEST(Se_shape_import, installs_the_stored_envelope)
{
    // Eleven points whose record claims a wider envelope than they cover:
    // the envelope is read, not computed.
    std::string record = "64 00 00 00 0b 00 00 00 08 41 41 41 28 28 16 00 00 00 01 00 00 00";
    for (int i = 0; i < 11; ++i)
        record += " 01 01";
    Envelope_2D envelope;
    import(bytes(record))->query_envelope_2D(envelope);
    EXPECT_EQ(envelope.xmin, -1);
    EXPECT_EQ(envelope.ymax, 40);
}

TEST(Se_shape_import, leaves_the_byte_order_flag_alone)
{
    for (const char* record : { "64 00 00 00 01 00 00 00 04 01 02 00 00 00 01 00 00 00 01 02", "64 00" }) {
        std::vector<std::uint8_t> data = bytes(record);
        Byte_buffer buffer(std::int32_t(data.size()), data.data());
        buffer.little_endian = false;
        try {
            Operator_import_from_se_shape::local()->execute(unit_grid, buffer, nullptr);
        } catch (const Invalid_argument_exception&) { }
        EXPECT_FALSE(buffer.little_endian) << record;
    }
}

TEST(Se_shape_import, refuses_damaged_records)
{
    const char* cases[] = {
        // count negative, or beyond what the bytes can hold
        "64 00 00 00 ff ff ff ff 18 08 0a 00 00 00 01 00 00 00 01 01 02 00 00 02 42 00 00 42",
        "64 00 00 00 ff ff ff 7f 14 04 0a 00 00 00 01 00 00 00 01 01 02 00 00 02 42 00 00 42",
        "64 00 00 00 06 00 00 00 18 08 0a 00 00 00 01 00 00 00 01 01 02 00 00 02 42 00 00 42",
        // a ring with no vertex
        "64 00 00 00 00 00 00 00 18 08 00 00 00 00 01 00 00 00",
        // a part list longer than the record, or going back, or past the vertices
        "64 00 00 00 06 00 00 00 14 44 7f 04 0c 00 00 00 01 00 00 00 00 00 01 00 01 00 43 00 06 05 01 00",
        "64 00 00 00 06 00 00 00 14 44 01 00 0c 00 00 00 01 00 00 00 00 00 01 00 01 00 43 00 06 05 01 00",
        "64 00 00 00 06 00 00 00 14 44 01 07 0c 00 00 00 01 00 00 00 00 00 01 00 01 00 43 00 06 05 01 00",
        // a varint of eleven bytes, and one beyond 64 bits
        "64 00 00 00 01 00 00 00 04 01 02 00 00 00 01 00 00 00 81 80 80 80 80 80 80 80 80 80 00 02",
        "64 00 00 00 01 00 00 00 04 01 02 00 00 00 01 00 00 00 81 80 80 80 80 80 80 80 80 04 02",
        // differences that overflow 64 bits
        "64 00 00 00 02 00 00 00 14 04 0a 00 00 00 01 00 00 00 bf ff ff ff ff ff ff ff ff 01 00 01 00",
        // a block cut short
        "64 00 00 00 02 00 00 00 14 04 0a 00 00",
    };
    for (const char* record : cases)
        EXPECT_EQ(read(record), corrupted) << record;
}

TEST(Se_shape_import, refuses_every_record_cut_short)
{
    const Shape_storage_parameters grid { 0, 0, 1, 0, 1, 0, 1 };
    std::vector<std::shared_ptr<Geometry>> geometries;
    Point point(1, 2);
    point.set_z(3);
    point.set_m(4);
    geometries.push_back(std::make_shared<Point>(point));
    auto polygon = std::make_shared<Polygon>();
    for (int ring = 0; ring < 3; ++ring) {
        Point v(10.0 * ring, 0);
        v.set_z(ring);
        v.set_m(ring + 10);
        polygon->start_path(v);
        for (int i = 1; i < 6; ++i) {
            v.set_xy(10.0 * ring + i, i * i);
            polygon->line_to(v);
        }
    }
    geometries.push_back(polygon);
    for (const auto& geometry : geometries) {
        const auto record = Operator_export_to_se_shape::local()->execute(*geometry, 0, grid, nullptr, nullptr);
        const std::vector<std::uint8_t> whole(record->data, record->data + record->size);
        EXPECT_EQ(describe(import(whole, grid)), describe(geometry));
        for (std::size_t size = 0; size < whole.size(); ++size) {
            try {
                import(std::vector<std::uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(size)), grid);
                ADD_FAILURE() << "read " << size << " of " << whole.size() << " bytes";
            } catch (const Invalid_argument_exception& e) {
                EXPECT_EQ(e.message(), "c_corrupted_shape");
            }
        }
    }
}

} // namespace Operator_import_from_se_shape_test
