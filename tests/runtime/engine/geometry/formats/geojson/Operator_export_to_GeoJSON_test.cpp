/*
 * These tests pin the exact GeoJSON text the exporter writes for points, multipoints, polylines,
 * polygons and envelopes, and the error codes it raises. Geometries are built by hand or read from
 * text by the importer, then sent through write, which turns a thrown exception into "error" and
 * its code, so success and failure are compared as plain strings. The later tests cover simplicity
 * records, the overloads that fill a caller's writer or string, and a random round trip through
 * the reader. That round trip relies on the importer undoing the ring order and closing vertices
 * which the exporter puts in.
 */
#include "geometry/formats/geojson/Operator_export_to_GeoJSON.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/formats/format_flags.h"
#include "geometry/formats/geojson/Operator_import_from_GeoJSON.h"
#include "geometry/formats/json/Map_geometry.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"
#include "geometry_summary.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_string_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace Operator_export_to_GeoJSON_test {

using namespace Vexa_runtimecore::Geometry;
using geometry_summary::describe;
using Vexa_runtimecore::Common::Exception;
using Vexa_runtimecore::Common::JSON_string_writer;

// The flags come second here, although execute takes them first. A zero leaves the choice of form
// to the class: a multipath then gets its Multi form, an envelope a Polygon.
std::string write(const Geometry& geometry, int flags = 0)
{
    try {
        return Operator_export_to_GeoJSON::local()->execute(flags, geometry, nullptr, nullptr);
    } catch (const Exception& e) {
        // The message is dropped, so tests that go through this helper tell failures apart by code
        // alone.
        return "error " + std::to_string(e.code());
    }
}

// Flags 0 and type 0 ask for no special treatment and accept whichever geometry type the text
// holds.
std::shared_ptr<Geometry> read(const std::string& geojson)
{
    return Operator_import_from_GeoJSON::local()->execute_map_geometry(0, 0, geojson, nullptr)->geometry;
}

// The path runs 0 0, 0 1, 1 1, which is clockwise with y upwards, the direction this engine gives
// an exterior ring. It is left open: closing is implied for a polygon, and the exporter has to add
// the final vertex itself.
std::shared_ptr<Polygon> clockwise_triangle()
{
    auto polygon = std::make_shared<Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(0, 1);
    polygon->line_to(1, 1);
    return polygon;
}

TEST(Operator_export_to_GeoJSON, writes_the_published_table)
{
    EXPECT_EQ(write(Point(1, 2)), R"({"type":"Point","coordinates":[1,2],"crs":null})");
    EXPECT_EQ(write(Point()), R"({"type":"Point","coordinates":[],"crs":null})");
    // The ring is turned for output but keeps its first vertex: 0 0, 0 1, 1 1 becomes 0 0, 1 1, 0
    // 1, and 0 0 is repeated to close it.
    EXPECT_EQ(write(*clockwise_triangle()),
        R"({"type":"MultiPolygon","coordinates":[[[[0,0],[1,1],[0,1],[0,0]]]],"crs":null})");
    EXPECT_EQ(write(*clockwise_triangle(), as_polygon),
        R"({"type":"Polygon","coordinates":[[[0,0],[1,1],[0,1],[0,0]]],"crs":null})");
    Polyline measured;
    measured.add_attribute(Semantics::m);
    measured.start_path(0, 0);
    measured.line_to(1, 1);
    // A position holds m as its fourth number, after z. This line has m but no z, so it cannot be
    // written until drop_m takes the measure away.
    EXPECT_EQ(write(measured), "error 16");
    EXPECT_EQ(write(measured, drop_m), R"({"type":"MultiLineString","coordinates":[[[0,0],[1,1]]],"crs":null})");
}

TEST(Operator_export_to_GeoJSON, writes_each_form_the_flags_choose)
{
    Point point(1, 2, 3);
    point.set_m(4);
    EXPECT_EQ(write(point), R"({"type":"Point","coordinates":[1,2,3,4],"crs":null})");
    // Form flags and drop flags combine freely. Here drop_m removes the 4 and keeps z, while the
    // next case drops both and leaves a plain x and y.
    EXPECT_EQ(write(point, as_multi_point | drop_m), R"({"type":"MultiPoint","coordinates":[[1,2,3]],"crs":null})");
    EXPECT_EQ(write(point, as_point | drop_z | drop_m), R"({"type":"Point","coordinates":[1,2],"crs":null})");
    EXPECT_EQ(write(Point(), as_multi_point), R"({"type":"MultiPoint","coordinates":[],"crs":null})");

    Multi_point multi_point;
    // A single form takes at most one part: an empty multipoint becomes an empty Point, one point
    // becomes that Point, and two points are error 3, not a silent loss of the second.
    EXPECT_EQ(write(multi_point, as_point), R"({"type":"Point","coordinates":[],"crs":null})");
    multi_point.add(Point(1, 2));
    EXPECT_EQ(write(multi_point, as_point), R"({"type":"Point","coordinates":[1,2],"crs":null})");
    multi_point.add(Point(3, 4));
    EXPECT_EQ(write(multi_point), R"({"type":"MultiPoint","coordinates":[[1,2],[3,4]],"crs":null})");
    EXPECT_EQ(write(multi_point, as_point), "error 3");

    Polyline polyline;
    EXPECT_EQ(write(polyline, as_line_string), R"({"type":"LineString","coordinates":[],"crs":null})");
    EXPECT_EQ(write(polyline), R"({"type":"MultiLineString","coordinates":[],"crs":null})");
    polyline.start_path(0, 0);
    polyline.line_to(1, 0);
    EXPECT_EQ(write(polyline, as_line_string), R"({"type":"LineString","coordinates":[[0,0],[1,0]],"crs":null})");
    polyline.start_path(5, 5);
    polyline.line_to(6, 5);
    polyline.line_to(6, 6);
    // The closing segment adds no vertex to the path, yet the text must show it, so the start 5 5
    // is expected again at the end of the second line.
    polyline.close_path_with_line();
    EXPECT_EQ(write(polyline, as_multi_line_string),
        R"({"type":"MultiLineString","coordinates":[[[0,0],[1,0]],[[5,5],[6,5],[6,6],[5,5]]],"crs":null})");
    EXPECT_EQ(write(polyline, as_line_string), "error 3");

    Envelope envelope(0, 0, 2, 1);
    // An envelope goes round counter-clockwise from its lower left corner and, unlike a polygon,
    // takes the single Polygon form when no flag is given.
    EXPECT_EQ(write(envelope), R"({"type":"Polygon","coordinates":[[[0,0],[2,0],[2,1],[0,1],[0,0]]],"crs":null})");
    envelope.set_interval(Semantics::z, 0, 5, 6);
    envelope.set_interval(Semantics::m, 0, 7, 8);
    // The interval ends alternate round the corners: z runs 5, 6, 5, 6 and m runs 7, 8, 7, 8, and
    // the closing vertex repeats the first corner with 5 and 7.
    EXPECT_EQ(write(envelope, as_multi_polygon),
        R"({"type":"MultiPolygon","coordinates":[[[[0,0,5,7],[2,0,6,8],[2,1,5,7],[0,1,6,8],[0,0,5,7]]]],"crs":null})");
    EXPECT_EQ(write(Envelope(), as_multi_polygon), R"({"type":"MultiPolygon","coordinates":[],"crs":null})");

    EXPECT_EQ(
        write(Point(1.0 / 3, 0.1), 0x4000), R"({"type":"Point","coordinates":[0.333333333333333,0.1],"crs":null})");
}

TEST(Operator_export_to_GeoJSON, groups_rings_into_polygons_at_each_exterior_ring)
{
    // The engine keeps these three rings in one flat list of paths. The nesting in the expected
    // text, two rings and then one, must be rebuilt by opening a new polygon at an exterior ring
    // and putting the hole under the one before it.
    const auto polygon = read(R"({"type":"MultiPolygon","coordinates":[
        [[[0,0],[10,0],[10,10],[0,10],[0,0]],[[2,2],[2,8],[8,8],[8,2],[2,2]]],
        [[[20,0],[30,0],[30,10],[20,0]]]]})");
    EXPECT_EQ(write(*polygon),
        R"({"type":"MultiPolygon","coordinates":[)"
        R"([[[0,0],[10,0],[10,10],[0,10],[0,0]],[[2,2],[2,8],[8,8],[8,2],[2,2]]],)"
        R"([[[20,0],[30,0],[30,10],[20,0]]]],"crs":null})");
    // Two exterior rings need two polygons, which the single form cannot hold.
    EXPECT_EQ(write(*polygon, as_polygon), "error 3");
}

TEST(Operator_export_to_GeoJSON, refuses_form_flags_the_class_does_not_take)
{
    // Each geometry has exactly one part. With two points or two paths an accepted single form
    // would also answer error 3, and the loop below could not tell that from a refused flag.
    Multi_point multi_point;
    multi_point.add(Point(1, 2));
    Polyline polyline;
    polyline.start_path(0, 0);
    polyline.line_to(1, 1);
    const Point point(1, 2);
    const Envelope envelope(0, 0, 1, 1);
    const auto triangle = clockwise_triangle();
    const Geometry* geometries[] = { &point, &multi_point, &polyline, triangle.get(), &envelope };
    // The masks run parallel to geometries, so both arrays must keep the same order. A set bit is
    // a form flag that class must refuse: the polyline's mask lacks 0x4 and 0x8, the two line
    // forms it accepts.
    const int refused[] = { 0x4 | 0x8 | 0x10 | 0x20, 0x4 | 0x8 | 0x10 | 0x20, 0x1 | 0x2 | 0x10 | 0x20,
        0x1 | 0x2 | 0x4 | 0x8, 0x1 | 0x2 | 0x4 | 0x8 };
    for (int g = 0; g < 5; ++g) {
        // Doubling from 0x1 to 0x20 tries the six form flags one at a time, thirty combinations
        // over the five geometries.
        for (int flag = 1; flag <= 0x20; flag <<= 1) {
            const std::string text = write(*geometries[g], flag);
            // The comparison works both ways: a refused flag must give error 3, and an accepted
            // one must not.
            EXPECT_EQ(text == "error 3", (refused[g] & flag) != 0) << g << " " << flag << " " << text;
        }
    }
    // A bare segment has no GeoJSON form whatever the flags, and fails with a code of its own.
    EXPECT_EQ(write(Line()), "error 19");
}

TEST(Operator_export_to_GeoJSON, asks_polygons_for_their_records)
{
    const auto polygon = read(R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]]]})");
    EXPECT_EQ(write(*polygon, require_simple), "error 2001"); // the reader's weak mark is not enough
    // The reader leaves the weaker record 1. Raising it to 2 is what satisfies require_simple, and
    // the text must then equal the one written without the flag.
    polygon->get_impl()->set_is_known_simple(2, 0.0);
    EXPECT_EQ(write(*polygon, require_simple), write(*polygon));
    EXPECT_NE(write(*polygon), "error 2001");
    // A hole alone has no exterior ring.
    const auto hole = clockwise_triangle();
    // Reversing makes the single ring counter-clockwise, so it counts as a hole. The export fails
    // even though require_simple is not given.
    hole->reverse_all_paths();
    EXPECT_EQ(write(*hole), "error 2001");
}

TEST(Operator_export_to_GeoJSON, writes_into_a_callers_writer_as_its_next_value)
{
    JSON_string_writer writer;
    writer.start_array();
    // The array is already open, so the exporter must add exactly one complete value and leave the
    // writer ready for the 5 that follows.
    Operator_export_to_GeoJSON::local()->execute(0, Point(1, 2), nullptr, writer, nullptr);
    writer.add_int32(5);
    writer.end_array();
    EXPECT_EQ(writer.get_json_string(), R"([{"type":"Point","coordinates":[1,2],"crs":null},5])");
    std::string output = "previous";
    // The string overload replaces what the caller's string held; "previous" must not survive in
    // front of the result.
    Operator_export_to_GeoJSON::local()->execute(0, Point(1, 2), nullptr, output, nullptr);
    EXPECT_EQ(output, R"({"type":"Point","coordinates":[1,2],"crs":null})");
}

// Written and read back, random geometries come out as they went in: the
// writer's OGC orientation is undone by the reader, the closing vertices it
// adds are dropped again.
TEST(Operator_export_to_GeoJSON, round_trips_through_the_reader)
{
    std::mt19937 random(112);
    std::uniform_real_distribution<double> coordinate(-180, 180);
    for (int round = 0; round < 300; ++round) {
        // Parity sets z and the remainder by three sets the type, so six successive rounds cover
        // the three types both with and without z.
        const bool z = round % 2 == 1;
        const char* types[] = { "MultiPoint", "MultiLineString", "MultiPolygon" };
        const int kind = round % 3;
        std::string text = std::string(R"({"type":")") + types[kind] + R"(","coordinates":[)";
        // Zero parts is a wanted outcome: it gives an empty coordinates array.
        const int parts = int(random() % 4);
        for (int part = 0; part < parts; ++part) {
            text += part ? "," : "";
            const auto position = [&] {
                std::string p = "[" + geometry_summary::number(coordinate(random)) + ","
                    + geometry_summary::number(coordinate(random));
                return p + (z ? "," + geometry_summary::number(coordinate(random)) : "") + "]";
            };
            if (kind == 0) {
                text += position();
                continue;
            }
            // A polygon gets one to three rings. A line string runs the same loop once, without
            // the extra pair of brackets that groups rings.
            const int rings = kind == 2 ? 1 + int(random() % 3) : 1;
            text += kind == 2 ? "[" : "";
            for (int ring = 0; ring < rings; ++ring) {
                text += ring ? ",[" : "[";
                // Three to six vertices are written with no closing one, so a closing vertex in
                // the exported text comes from the exporter.
                const int size = 3 + int(random() % 4);
                for (int v = 0; v < size; ++v)
                    text += (v ? "," : "") + position();
                text += "]";
            }
            text += kind == 2 ? "]" : "";
        }
        text += "]}";
        const auto first = read(text);
        const std::string written = write(*first);
        const auto second = read(written);
        // The second reading is compared with the first, not with the random text, because the
        // first reading may already have turned rings round. Writing the second geometry must then
        // reproduce the same text exactly.
        EXPECT_EQ(describe(second.get()), describe(first.get())) << text;
        EXPECT_EQ(write(*second), written);
    }
}

} // namespace Operator_export_to_GeoJSON_test
