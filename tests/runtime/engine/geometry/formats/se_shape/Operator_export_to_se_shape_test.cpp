#include "geometry/formats/se_shape/Operator_export_to_se_shape.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/formats/se_shape/Operator_import_from_se_shape.h"
#include "geometry/formats/se_shape/Shape_storage_parameters.h"
#include "geometry/formats/se_shape/se_shape_bytes.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Byte_buffer.h"
#include "geometry/segments/Line.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Operator_export_to_se_shape_test {

using namespace Vexa_runtimecore::Geometry;
using se_shape_bytes::hex;
using Vexa_runtimecore::Common::Invalid_argument_exception;

const double nan = std::numeric_limits<double>::quiet_NaN();
const Shape_storage_parameters unit_grid {};

std::shared_ptr<Byte_buffer> write(const Geometry& geometry, const Shape_storage_parameters& grid = unit_grid,
    const double* default_z = nullptr, Envelope* extent = nullptr, std::int32_t value = 0)
{
    return Operator_export_to_se_shape::local()->execute(geometry, value, grid, default_z, extent);
}

// The failure of a write, as "Invalid_argument 'text'" or
// "Empty_geometry"; "written" when it succeeds.
std::string failure(
    const Geometry& geometry, const Shape_storage_parameters& grid = unit_grid, const double* default_z = nullptr)
{
    try {
        write(geometry, grid, default_z);
        return "written";
    } catch (const Invalid_argument_exception& e) {
        return "Invalid_argument '" + e.message() + "'";
    } catch (const Empty_geometry_exception&) {
        return "Empty_geometry";
    }
}

// A vertex with z and m where they are given.
Point vertex(double x, double y, std::optional<double> z = {}, std::optional<double> m = {})
{
    Point p(x, y);
    if (z)
        p.set_z(*z);
    if (m)
        p.set_m(*m);
    return p;
}

template <typename Multipath>
std::shared_ptr<Multipath> multipath(const std::vector<std::vector<Point>>& paths)
{
    auto g = std::make_shared<Multipath>();
    for (const auto& path : paths) {
        g->start_path(path.front());
        for (std::size_t i = 1; i < path.size(); ++i)
            g->line_to(path[i]);
    }
    return g;
}

// The square A(1, 1), B(1, 3), C(3, 3), D(3, 1), as given.
std::shared_ptr<Polygon> square(std::vector<double> z = {}, std::vector<double> m = {})
{
    const double xy[4][2] = { { 1, 1 }, { 1, 3 }, { 3, 3 }, { 3, 1 } };
    std::vector<Point> ring;
    for (std::size_t i = 0; i < 4; ++i)
        ring.push_back(vertex(xy[i][0], xy[i][1], z.empty() ? std::optional<double>() : z[i],
            m.empty() ? std::optional<double>() : m[i]));
    return multipath<Polygon>({ ring });
}

std::shared_ptr<Polyline> two_paths()
{
    return multipath<Polyline>({ { vertex(0, 0), vertex(1, 0), vertex(2, 0) }, { vertex(5, 5), vertex(6, 5) } });
}

TEST(Se_shape_export, writes_the_published_point_bytes)
{
    // Magic, the caller's value, count 1, type 4, entity 1; the block (two
    // bytes follow it, no content flag); x and y.
    EXPECT_EQ(hex(*write(Point(1, 2))), "64 00 00 00 01 00 00 00 04 01 02 00 00 00 01 00 00 00 01 02");
    // Only the value's low 24 bits are stored, least significant first.
    EXPECT_EQ(
        hex(*write(Point(1, 2), unit_grid, nullptr, nullptr, std::int32_t(0x7abbccdd))).substr(0, 11), "64 dd cc bb");
    // An empty point: count 0, entity 0, the xy pair (-1, -1); a point
    // without y is empty, and so written.
    EXPECT_EQ(hex(*write(Point())), "64 00 00 00 00 00 00 00 04 00 02 00 00 00 01 00 00 00 41 41");
    EXPECT_EQ(hex(*write(Point(1, nan))), "64 00 00 00 00 00 00 00 04 00 02 00 00 00 01 00 00 00 41 41");
}

TEST(Se_shape_export, writes_a_ring_reversed_and_closed)
{
    // Count 5 (four vertices and the closing one), type 24, entity 8, no
    // part list; slots A, D, C, B, A as differences: (1, 1), (2, 0), (0, 2),
    // (-2, 0), (0, -2).
    EXPECT_EQ(
        hex(*write(*square())), "64 00 00 00 05 00 00 00 18 08 0a 00 00 00 01 00 00 00 01 01 02 00 00 02 42 00 00 42");
}

TEST(Se_shape_export, writes_the_part_list_and_one_separator_between_paths)
{
    // Count 6 (five vertices, one separator), type 20, entity 0x44; the part
    // list: one more part, the first path's three vertices plus one; the
    // slots (0, 0), (1, 0), (2, 0), the separator (-1, 0), (5, 5), (6, 5).
    EXPECT_EQ(hex(*write(*two_paths())),
        "64 00 00 00 06 00 00 00 14 44 01 04 0c 00 00 00 01 00 00 00 00 00 01 00 01 00 43 00 06 05 01 00");
    // A polygon's part list counts each ring's closing slot too: a second
    // ring after a square of four vertices starts 4 + 2 slots on.
    auto rings = square();
    rings->start_path(vertex(10, 10));
    rings->line_to(vertex(10, 12));
    rings->line_to(vertex(12, 12));
    EXPECT_EQ(hex(*write(*rings)).substr(0, 35), "64 00 00 00 0a 00 00 00 18 48 01 06");
}

TEST(Se_shape_export, writes_the_envelope_from_eleven_stored_points)
{
    for (const int count : { 10, 11 }) {
        Multi_point points;
        for (int i = 0; i < count; ++i)
            points.get_impl()->add_xy(i, 2 * i);
        const std::string record = hex(*write(points));
        if (count == 11) // xmin 0, ymin 0, xmax 10, ymax 20, then the block
            EXPECT_EQ(record.substr(0, 59), "64 00 00 00 0b 00 00 00 08 41 00 00 0a 14 16 00 00 00 01 00");
        else // the block right after the header
            EXPECT_EQ(record.substr(0, 47), "64 00 00 00 0a 00 00 00 08 41 14 00 00 00 01 00");
    }
    // Points that all lack x and y have no envelope: its bounds are written
    // as the NaN integer -1, and the points read back as they were.
    Multi_point nowhere;
    for (int i = 0; i < 11; ++i)
        nowhere.get_impl()->add_xy(nan, nan);
    const auto record = write(nowhere);
    EXPECT_EQ(hex(*record).substr(0, 41), "64 00 00 00 0b 00 00 00 08 41 41 41 41 41");
    EXPECT_EQ(se_shape_bytes::describe(Operator_import_from_se_shape::local()->execute(unit_grid, *record, nullptr)),
        "Multi_point (nan nan, nan nan, nan nan, nan nan, nan nan, nan nan, nan nan, nan nan, nan nan, nan nan, nan "
        "nan)");
}

TEST(Se_shape_export, writes_a_default_z_for_a_geometry_without_z)
{
    const double five = 5;
    Envelope extent;
    const std::string record = hex(*write(*two_paths(), unit_grid, &five, &extent));
    // Type 22, content flag Z; the Z section after the xy slots: 5, 5, 5, the
    // separator's -100000, 5, 5 as differences.
    EXPECT_EQ(record.substr(24, 2), "16");
    EXPECT_EQ(record.substr(51, 2), "01");
    EXPECT_EQ(record.substr(record.size() - 29), "05 00 00 e5 9a 0c a5 9a 0c 00");
    EXPECT_EQ(extent.query_interval(Semantics::z, 0).vmin, 5);
    EXPECT_EQ(extent.query_interval(Semantics::z, 0).vmax, 5);
    // A geometry with Z of its own keeps its values.
    auto with_own_z = multipath<Polyline>({ { vertex(0, 0, 7), vertex(1, 0, 7) } });
    EXPECT_EQ(hex(*write(*with_own_z, unit_grid, &five)).substr(54), "00 00 01 00 07 00");
}

TEST(Se_shape_export, writes_a_z_section_without_values_as_one_byte)
{
    // Z all NaN: the section is the byte 42; the M values 1, 4, 3, 2, 1 of
    // the slots A, D, C, B, A follow.
    EXPECT_EQ(hex(*write(*square({ nan, nan, nan, nan }, { 1, 2, 3, 4 }))),
        "64 00 00 00 05 00 00 00 1b 08 10 00 00 00 01 03 00 00 01 01 02 00 00 02 42 00 00 42 42 01 03 41 41 41");
}

TEST(Se_shape_export, writes_empty_geometries_without_z)
{
    EXPECT_EQ(hex(*write(Polyline())), "64 00 00 00 00 00 00 00 14 00 00 00 00 00 01 00 00 00");
    EXPECT_EQ(hex(*write(Multi_point())), "64 00 00 00 00 00 00 00 08 00 00 00 00 00 01 00 00 00");
    Polyline with_z;
    with_z.add_attribute(Semantics::z);
    EXPECT_EQ(failure(with_z), "Empty_geometry");
    const double zero = 0;
    EXPECT_EQ(failure(Polygon(), unit_grid, &zero), "Empty_geometry");
    Point point;
    point.add_attribute(Semantics::z);
    EXPECT_EQ(failure(point), "Empty_geometry");
}

TEST(Se_shape_export, refuses_envelopes_and_segments)
{
    EXPECT_EQ(failure(Envelope(0, 0, 1, 1)), "Invalid_argument 'Unsupported geometry type'");
    EXPECT_EQ(failure(Line(0, 0, 1, 1)), "Invalid_argument 'Unsupported geometry type'");
}

TEST(Se_shape_export, rounds_halves_away_from_zero)
{
    struct Case
    {
        double x;
        double false_x;
        double units;
        const char* packed;
    };
    const Case cases[] = {
        { 0.5, 0, 1, "01" }, { -0.5, 0, 1, "41" }, { 2.5, 0, 1, "03" }, { -2.5, 0, 1, "43" }, { 1.49, 0, 1, "01" },
        { -1.49, 0, 1, "41" }, { 10.25, 10, 2, "01" }, // (10.25 - 10) x 2 = 0.5
        { 9.75, 10, 2, "41" }, { 64.0, 0, 1, "80 01" }, // 64 and more take a second byte
    };
    for (const Case& c : cases) {
        Shape_storage_parameters grid;
        grid.falsex = c.false_x;
        grid.xyunits = c.units;
        const std::string record = hex(*write(Point(c.x, 0), grid));
        EXPECT_EQ(record.substr(54, record.size() - 57), c.packed) << c.x;
    }
}

TEST(Se_shape_export, hands_back_the_envelope_moved_onto_the_grid)
{
    Shape_storage_parameters grid;
    grid.xyunits = 2; // a grid of 0.5
    grid.falsem = 100;
    grid.munits = 10;
    auto line = multipath<Polyline>({ { vertex(0.26, 0.74, {}, 100.04), vertex(1.5, -2.2, {}, 101.06) } });
    Envelope extent;
    write(*line, grid, nullptr, &extent);
    Envelope_2D xy;
    extent.query_envelope_2D(xy);
    EXPECT_EQ(xy.xmin, 0.5);
    EXPECT_EQ(xy.ymin, -2);
    EXPECT_EQ(xy.xmax, 1.5);
    EXPECT_EQ(xy.ymax, 0.5);
    EXPECT_EQ(extent.query_interval(Semantics::m, 0).vmin, 100);
    EXPECT_DOUBLE_EQ(extent.query_interval(Semantics::m, 0).vmax, 101.1);
    EXPECT_FALSE(extent.has_attribute(Semantics::z));
}

TEST(Se_shape_export, refuses_values_the_grid_cannot_hold)
{
    const double far = 1e300;
    EXPECT_EQ(failure(Point(far, 0)), "Invalid_argument 'c_geometry_too_big'");
    EXPECT_EQ(failure(Point(0, -far)), "Invalid_argument 'c_geometry_too_big'");
    EXPECT_EQ(failure(Point(0, 0), unit_grid, &far), "Invalid_argument 'c_geometry_too_big'");
    auto far_m = multipath<Polyline>({ { vertex(0, 0, {}, 1), vertex(1, 0, {}, far) } });
    EXPECT_EQ(failure(*far_m), "Invalid_argument 'c_geometry_too_big'");
    // Each coordinate fits 64 bits; their difference does not.
    auto wide = multipath<Polyline>({ { vertex(-5e18, 0), vertex(5e18, 0) } });
    EXPECT_EQ(failure(*wide), "Invalid_argument 'c_geometry_too_big'");
    // The same values fit a coarser grid.
    Shape_storage_parameters coarse;
    coarse.xyunits = 0.5;
    EXPECT_EQ(failure(*wide, coarse), "written");
}

TEST(Se_shape_export, refuses_values_stored_at_the_integers_kept_for_nan_and_separators)
{
    // A vertex's x at -1 would read back as a NaN vertex or a separator, a
    // vertex's z or m at -1 as NaN, a point at (-1, -1) as the empty point.
    const std::string refused = "Invalid_argument 'c_geometry_too_big'";
    EXPECT_EQ(failure(*multipath<Polygon>({ { vertex(0, 0), vertex(-0.9, 0), vertex(1, 1) } })), refused);
    EXPECT_EQ(failure(*multipath<Polyline>({ { vertex(0, 0), vertex(-1, 7) } })), refused);
    EXPECT_EQ(failure(*multipath<Polyline>({ { vertex(0, 0, 1), vertex(1, 0, -1) } })), refused);
    EXPECT_EQ(failure(*multipath<Polyline>({ { vertex(0, 0, {}, -1.2), vertex(1, 0, {}, 1) } })), refused);
    EXPECT_EQ(failure(Point(-1, -1)), refused);
    // Elsewhere -1 is a value like another: a y, a point's x alone, a lone
    // point's z and m.
    EXPECT_EQ(failure(*multipath<Polyline>({ { vertex(0, -1), vertex(1, -1) } })), "written");
    EXPECT_EQ(failure(Point(-1, 3)), "written");
    Point low(2, 3);
    low.set_z(-1);
    low.set_m(-1);
    EXPECT_EQ(failure(low), "written");
    // A grid whose origin lies below the data stores none of them at -1.
    Shape_storage_parameters below;
    below.falsex = -1000;
    below.falsez = -1000;
    EXPECT_EQ(failure(*multipath<Polyline>({ { vertex(0, 0, 1), vertex(-1, 0, -1) } }), below), "written");
}

TEST(Se_shape_export, refuses_records_whose_size_field_cannot_hold_what_follows_the_block)
{
    // Vertices that jump between +-4e18 take 20 bytes a slot (18 the first):
    // 6710886 of them fill 2^27 - 10 bytes after the block, one more passes
    // 2^27, which four bytes of a packed integer cannot count.
    for (const int count : { 6710886, 6710887 }) {
        auto xy = std::make_shared<Attribute_stream_of_dbl>(2 * count);
        for (int i = 0; i < 2 * count; ++i)
            xy->write(i, i % 4 < 2 ? 4e18 : -4e18);
        Multi_point points;
        points.get_impl()->set_attribute_stream(Semantics::position, xy);
        points.get_impl()->set_point_count(count);
        if (count == 6710886)
            EXPECT_EQ(write(points)->size, 10 + 4 * 9 + 8 + 134217718); // header, envelope, block
        else
            EXPECT_EQ(failure(points), "Invalid_argument 'c_geometry_too_big'");
    }
}

TEST(Se_shape_export, writes_a_first_z_of_minus_two_apart_from_the_empty_section_mark)
{
    // The shortest form of -2 is the byte 42, which marks a Z section
    // without values: the first value is written with a zero continuation
    // byte instead, and reads back.
    auto line = multipath<Polyline>({ { vertex(0, 0, -2), vertex(1, 0, -2) } });
    const auto record = write(*line);
    EXPECT_EQ(hex(*record).substr(54), "00 00 01 00 c2 00 00");
    const auto read = Operator_import_from_se_shape::local()->execute(unit_grid, *record, nullptr);
    EXPECT_EQ(se_shape_bytes::describe(read), "Polyline Z [0](0 0 -2, 1 0 -2)");
    Point point(3, 4);
    point.set_z(-2);
    const auto point_record = write(point);
    EXPECT_EQ(hex(*point_record).substr(54), "03 04 c2 00");
    EXPECT_EQ(
        se_shape_bytes::describe(Operator_import_from_se_shape::local()->execute(unit_grid, *point_record, nullptr)),
        "Point Z (3 4 -2)");
}

TEST(Se_shape_export, leaves_out_paths_without_vertices)
{
    auto line = two_paths();
    auto& impl = static_cast<Multi_path_impl&>(*line->get_impl());
    impl.insert_path(1, nullptr, 0, 0, true);
    ASSERT_EQ(line->get_path_count(), 3);
    EXPECT_EQ(hex(*write(*line)), hex(*write(*two_paths())));
}

} // namespace Operator_export_to_se_shape_test
