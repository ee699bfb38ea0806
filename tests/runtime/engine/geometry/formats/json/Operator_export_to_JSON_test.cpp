/*
 * Fixes the exact JSON text the writer gives for each kind of geometry and checks that the reader
 * takes it back. Most tests build a geometry in memory, pass it through one helper and compare the
 * result with a literal, so member order and number format count as much as the values. The last
 * large test uses random geometries instead, comparing a summary of what was read with one of the
 * original and then writing the read geometry again. A change in the writer's formatting therefore
 * shows up in the literals first.
 */
#include "geometry/formats/json/Operator_export_to_JSON.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/formats/json/Map_geometry.h"
#include "geometry/formats/json/Operator_import_from_JSON.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"
#include "geometry_summary.h"

#include "common/errors/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace Operator_export_to_JSON_test {

using namespace Vexa_runtimecore::Geometry;
using geometry_summary::describe;
using Vexa_runtimecore::Common::Exception;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

std::string write(const std::shared_ptr<Geometry>& geometry, int flags = 0)
{
    return Operator_export_to_JSON::local()->execute(flags, geometry, nullptr, nullptr);
}

// Stores exactly the vertices listed and adds no closing one, which the tests of ring closing rely
// on.
std::shared_ptr<Polygon> polygon_z(std::initializer_list<std::array<double, 3>> ring)
{
    auto polygon = std::make_shared<Polygon>();
    polygon->add_attribute(Semantics::z);
    bool first = true;
    for (const auto& v : ring) {
        Point p(v[0], v[1], v[2]);
        if (first)
            polygon->start_path(p);
        else
            polygon->line_to(p);
        first = false;
    }
    return polygon;
}

// Three vertices are stored and four are written: the writer repeats the first to close the ring.
TEST(Operator_export_to_JSON, writes_the_published_example)
{
    EXPECT_EQ(write(polygon_z({ { 0, 0, 1 }, { 10, 0, 1 }, { 10, 10, 2 } })),
        R"({"hasZ":true,"rings":[[[0,0,1],[10,0,1],[10,10,2],[0,0,1]]]})");
}

TEST(Operator_export_to_JSON, writes_each_geometry_in_its_member_order)
{
    auto point = std::make_shared<Point>(1.0, 2.5);
    EXPECT_EQ(write(point), R"({"x":1,"y":2.5})");
    // M is set before Z on purpose: the output has z ahead of m whichever came first. The envelope
    // below does the same.
    point->set_m(7);
    EXPECT_EQ(write(point), R"({"x":1,"y":2.5,"m":7})");
    point->set_z(-3);
    EXPECT_EQ(write(point), R"({"x":1,"y":2.5,"z":-3,"m":7})");
    // The two flags are bits and can be combined. The point still has both attributes; they are
    // just not written.
    EXPECT_EQ(write(point, Operator_export_to_JSON::drop_z | Operator_export_to_JSON::drop_m), R"({"x":1,"y":2.5})");

    auto empty_point = std::make_shared<Point>();
    // An empty point keeps its members and writes them as null, including one for each attribute
    // it has.
    EXPECT_EQ(write(empty_point), R"({"x":null,"y":null})");
    empty_point->add_attribute(Semantics::z);
    EXPECT_EQ(write(empty_point), R"({"x":null,"y":null,"z":null})");

    auto envelope = std::make_shared<Envelope>(1, 2, 3, 4);
    EXPECT_EQ(write(envelope), R"({"xmin":1,"ymin":2,"xmax":3,"ymax":4})");
    envelope->set_interval(Semantics::m, 0, 5, 6);
    envelope->set_interval(Semantics::z, 0, -1, 1);
    EXPECT_EQ(write(envelope), R"({"xmin":1,"ymin":2,"xmax":3,"ymax":4,"zmin":-1,"zmax":1,"mmin":5,"mmax":6})");
    auto empty_envelope = std::make_shared<Envelope>();
    empty_envelope->add_attribute(Semantics::m);
    EXPECT_EQ(write(empty_envelope), R"({"xmin":null,"ymin":null,"xmax":null,"ymax":null,"mmin":null,"mmax":null})");

    auto multi_point = std::make_shared<Multi_point>();
    EXPECT_EQ(write(multi_point), R"({"points":[]})");
    // Only the first point has an M. Adding it gives the whole multipoint the attribute, so the
    // second point needs a third entry as well and gets null.
    Point with_m(1, 2);
    with_m.set_m(7);
    multi_point->add(with_m);
    multi_point->add(Point(3, 4));
    EXPECT_EQ(write(multi_point), R"({"hasM":true,"points":[[1,2,7],[3,4,null]]})");

    // Open paths are written as stored, without a closing vertex. The second path ends where it
    // began only because that vertex was added explicitly.
    auto polyline = std::make_shared<Polyline>();
    polyline->start_path(0, 0);
    polyline->line_to(5, 0);
    polyline->start_path(1, 1);
    polyline->line_to(2, 2);
    polyline->line_to(1, 1);
    EXPECT_EQ(write(polyline), R"({"paths":[[[0,0],[5,0]],[[1,1],[2,2],[1,1]]]})");
    // Once closed, the first path gains a final [0,0]. The second already ended on its first
    // vertex and is written with the same three vertices as before, not four.
    polyline->close_all_paths();
    EXPECT_EQ(write(polyline), R"({"paths":[[[0,0],[5,0],[0,0]],[[1,1],[2,2],[1,1]]]})");
}

// The last vertex is compared with the first in the written ordinates only, so the flags influence
// whether a vertex is added: the ring from (0,0,1) to (0,0,5) comes out with five vertices with z
// and with four without it.
TEST(Operator_export_to_JSON, closes_a_ring_unless_its_last_vertex_already_equals_its_first)
{
    // A stored closing vertex, NaN z equal to NaN z.
    EXPECT_EQ(write(polygon_z({ { 0, 0, NaN }, { 0, 1, 1 }, { 1, 1, 2 }, { 0, 0, NaN } })),
        R"({"hasZ":true,"rings":[[[0,0,null],[0,1,1],[1,1,2],[0,0,null]]]})");
    // Differing only in z, which is written: closed.
    EXPECT_EQ(write(polygon_z({ { 0, 0, 1 }, { 0, 1, 1 }, { 1, 1, 2 }, { 0, 0, 5 } })),
        R"({"hasZ":true,"rings":[[[0,0,1],[0,1,1],[1,1,2],[0,0,5],[0,0,1]]]})");
    // The same with z left out: x and y alone decide.
    EXPECT_EQ(write(polygon_z({ { 0, 0, 1 }, { 0, 1, 1 }, { 1, 1, 2 }, { 0, 0, 5 } }), Operator_export_to_JSON::drop_z),
        R"({"rings":[[[0,0],[0,1],[1,1],[0,0]]]})");
    // "hasZ" follows the attribute and not the vertices, so an empty polygon still states it
    // unless z is dropped.
    auto empty = std::make_shared<Polygon>();
    empty->add_attribute(Semantics::z);
    EXPECT_EQ(write(empty), R"({"hasZ":true,"rings":[]})");
    EXPECT_EQ(write(empty, Operator_export_to_JSON::drop_z), R"({"rings":[]})");
}

// The reduction is the part of the flags from bit 13 upwards: 0x4000 >> 13 is 2, which leaves 15
// digits, and 0xE000 >> 13 is 7, which leaves 10. Trailing zeros are not written, so 0.1 stays
// "0.1" at each setting.
TEST(Operator_export_to_JSON, writes_17_minus_the_precision_reduction_significant_digits)
{
    const auto third = std::make_shared<Point>(1.0 / 3, 0.1);
    EXPECT_EQ(write(third, 0x4000), R"({"x":0.333333333333333,"y":0.1})");
    EXPECT_EQ(write(third, 0xE000), R"({"x":0.3333333333,"y":0.1})");
    // At full precision the engine's writer gives the shortest text that
    // reads back to the same value.
    EXPECT_EQ(write(third), R"({"x":0.3333333333333333,"y":0.1})");
    // Large values switch to exponent form where that is shorter, while 100 stays plain.
    EXPECT_EQ(write(std::make_shared<Point>(1e20, 100)), R"({"x":1e+20,"y":100})");
    EXPECT_EQ(write(std::make_shared<Point>(1.0, 2.5), 0x4000), R"({"x":1,"y":2.5})");
}

TEST(Operator_export_to_JSON, writes_nothing_for_nothing_and_refuses_other_geometries)
{
    EXPECT_EQ(write(nullptr), "");
    // The string starts out filled to show that this overload replaces its content instead of
    // appending, and that a null geometry clears it.
    std::string output = "previous";
    Operator_export_to_JSON::local()->execute(0, std::make_shared<Point>(1, 2), nullptr, output, nullptr);
    EXPECT_EQ(output, R"({"x":1,"y":2})");
    Operator_export_to_JSON::local()->execute(0, nullptr, nullptr, output, nullptr);
    EXPECT_EQ(output, "");
    // Written as try and catch because the code and the empty message are both checked, which
    // EXPECT_THROW cannot do. Without ADD_FAILURE a writer that accepted the line would pass
    // unnoticed.
    try {
        write(std::make_shared<Line>());
        ADD_FAILURE() << "a line was written";
    } catch (const Exception& e) {
        EXPECT_EQ(e.code(), 19);
        EXPECT_EQ(e.message(), "");
    }
}

// What the writer gives, the reader takes back unchanged: random multipoints,
// polylines and polygons with and without Z and M, NaN attributes included.
TEST(Operator_export_to_JSON, round_trips_through_the_reader)
{
    // The fixed seed repeats the same sequence of engine values on each run, so a failing round
    // can be reproduced.
    std::mt19937 random(70);
    std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
    const auto reader = Operator_import_from_JSON::local();
    for (int round = 0; round < 200; ++round) {
        // The kind goes by round % 3 and the attributes by round % 4. As 3 and 4 share no factor,
        // any 12 rounds in a row cover all 12 combinations; round 5, for example, is a polygon
        // with Z alone.
        const int kind = round % 3;
        std::shared_ptr<Multi_vertex_geometry> geometry;
        if (kind == 0)
            geometry = std::make_shared<Multi_point>();
        else if (kind == 1)
            geometry = std::make_shared<Polyline>();
        else
            geometry = std::make_shared<Polygon>();
        // The remainders 0, 1, 2 and 3 stand for no attribute, Z, M, and both.
        const bool z = round % 4 == 1 || round % 4 == 3;
        const bool m = round % 4 >= 2;
        const int paths = 1 + int(random() % 3);
        for (int p = 0; p < paths; ++p) {
            // Three to seven vertices, so that a polygon ring never has fewer than three. For a
            // multipoint the paths simply run together into one list of points.
            const int size = 3 + int(random() % 5);
            for (int v = 0; v < size; ++v) {
                Point point(coordinate(random), coordinate(random));
                // About one value in five is NaN, which is written as null and has to come back as
                // NaN.
                if (z)
                    point.set_z(random() % 5 == 0 ? NaN : coordinate(random));
                if (m)
                    point.set_m(random() % 5 == 0 ? NaN : coordinate(random));
                if (kind == 0)
                    static_cast<Multi_point&>(*geometry).add(point);
                else if (v == 0)
                    static_cast<Multi_path&>(*geometry).start_path(point);
                else
                    static_cast<Multi_path&>(*geometry).line_to(point);
            }
        }
        const std::string json = write(geometry);
        const auto read = reader->execute_map_geometry(0, 0, json, nullptr);
        ASSERT_TRUE(read) << json;
        // The writer repeats each ring's first vertex, so the reader has to drop that copy again
        // or the summary would show one vertex too many. The summary does not show whether a path
        // is closed; writing the result once more and comparing the texts checks the output as a
        // whole.
        EXPECT_EQ(describe(read->geometry.get()), describe(geometry.get())) << json;
        EXPECT_EQ(write(read->geometry), json);
    }
}

// Compares the type code that the instance from local() reports with the one for JSON export.
TEST(Operator_export_to_JSON, is_reached_through_the_factory_by_its_code)
{
    EXPECT_EQ(Operator_export_to_JSON::local()->get_type(), Operator_type::Export_to_JSON);
}

} // namespace Operator_export_to_JSON_test
