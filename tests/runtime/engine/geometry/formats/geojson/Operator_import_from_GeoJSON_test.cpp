/*
 * These tests check what the GeoJSON importer builds from a text and which error it raises for
 * text it refuses. Most cases pass a string through read and compare a one-line description of the
 * geometry, or an error code and message, with the expected text. Ring direction and exterior
 * flags do not show in that description, so a separate helper reads them from the polygon's
 * storage. The remaining tests cover axis exchange, the type argument, the simplicity record and
 * the position in which a caller's own parser is left.
 */
#include "geometry/formats/geojson/Operator_import_from_GeoJSON.h"

#include "geometry/formats/format_flags.h"
#include "geometry/formats/json/Map_geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/storage/Attribute_stream_of_int_8.h"
#include "geometry_summary.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Operator_import_from_GeoJSON_test {

using namespace Vexa_runtimecore::Geometry;
using geometry_summary::describe;
using Vexa_runtimecore::Common::Exception;
using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

// A type of 0 accepts any geometry. The importer takes flags before type, the reverse of this
// helper's order.
std::shared_ptr<Geometry> read(const std::string& geojson, int type = 0, int flags = 0)
{
    return Operator_import_from_GeoJSON::local()->execute_map_geometry(flags, type, geojson, nullptr)->geometry;
}

// The geometry's text, or the failure's code and message.
std::string outcome(const std::string& geojson, int type = 0)
{
    try {
        return describe(read(geojson, type).get());
    } catch (const Exception& e) {
        // The message is added only when there is one, so an expected "error 3" also asserts that
        // the message is empty.
        return "error " + std::to_string(e.code()) + (e.message().empty() ? "" : " " + e.message());
    }
}

// Each ring's flags: "e" exterior, "h" hole, with "cw" or "ccw" by its area.
std::string rings(const std::shared_ptr<Geometry>& geometry)
{
    // The casts are unchecked: the caller must pass a polygon, not a polyline or a point.
    const auto& polygon = static_cast<const Polygon&>(*geometry);
    const auto& impl = static_cast<const Multi_path_impl&>(*polygon.get_impl());
    std::string text;
    for (int p = 0; p < polygon.get_path_count(); ++p) {
        // The exterior mark is one bit in a per-path flag value. It is stored apart from the
        // vertex order, so the two are reported side by side and a disagreement such as "eccw"
        // would show.
        text += (impl.get_path_flags_stream_ref()->read(p) & Multi_path_impl::exterior_flag) ? "e" : "h";
        // A positive area means clockwise in this engine. A ring of zero area would be reported as
        // "ccw".
        text += polygon.calculate_ring_area_2D(p) > 0 ? "cw " : "ccw ";
    }
    return text;
}

TEST(Operator_import_from_GeoJSON, reads_the_published_table)
{
    // Positions in one geometry must agree in length, from two to four numbers; empty positions
    // and empty parts are dropped. A line of a single position is stored with that vertex twice,
    // so [[1,2]] becomes 1 2, 1 2. A null or "NaN" in x or y makes a point empty. An unreadable
    // string gives error 6001 as y but error 3 as z. Members may come in any order and unknown
    // ones are skipped, but a repeated member is refused, and so are crs and crsURN together, even
    // when both are null.
    const std::pair<const char*, const char*> cases[] = {
        { R"({"type":"Point","coordinates":[1,2]})", "Point: 1 2" },
        { R"({"coordinates":[1,2],"type":"Point","bbox":[1,2,1,2]})", "Point: 1 2" },
        { R"({"type":"Point","coordinates":[1,2,3]})", "Point Z: 1 2 3" },
        { R"({"type":"Point","coordinates":[1,2,3,4]})", "Point Z M: 1 2 3 4" },
        { R"({"type":"Point","coordinates":[1,null]})", "Point: empty" },
        { R"({"type":"Point","coordinates":["NaN",2]})", "Point: empty" },
        { R"({"type":"Point","coordinates":null})", "Point: empty" },
        { R"({"type":"Point","coordinates":[]})", "Point: empty" },
        { R"({"type":"Point","coordinates":[[1,2]]})", "error 3" },
        { R"({"type":"Point","coordinates":[[]]})", "error 3" },
        { R"({"type":"Point","coordinates":[1,2,3,4,5]})", "error 3" },
        { R"({"type":"Point","coordinates":[1]})", "error 3" },
        { R"({"type":"MultiPoint","coordinates":[[1,2],[3,4,5]]})", "error 3" },
        { R"({"type":"MultiPoint","coordinates":[[1,2,3],[3,4]]})", "error 3" },
        { R"({"type":"MultiPoint","coordinates":[[1,2,3,4],[5,6,7,8]]})", "Multi_point Z M: 1 2 3 4, 5 6 7 8" },
        { R"({"type":"MultiPoint","coordinates":[[1,2],[],[3,4]]})", "Multi_point: 1 2, 3 4" },
        { R"({"type":"LineString","coordinates":[[1,2]]})", "Polyline: 1 2, 1 2" },
        { R"({"type":"LineString","coordinates":[[0,0],[1,1],[0,0]]})", "Polyline: 0 0, 1 1, 0 0" },
        { R"({"type":"MultiLineString","coordinates":[[[0,0,1],[1,1,2]],[],[[5,5,5]]]})",
            "Polyline Z: 0 0 1, 1 1 2 | 5 5 5, 5 5 5" },
        { R"({"type":"Polygon","coordinates":[[[0,0],[1,0]],[]]})", "Polygon: 0 0, 1 0" },
        { R"({"type":"MultiPolygon","coordinates":[[[]]]})", "Polygon: empty" },
        { R"({"type":"LineString","coordinates":[[[]]]})", "error 3" },
        { R"({"type":"MultiLineString","coordinates":[]})", "Polyline: empty" },
        { R"({"type":"Point"})", "error 3" },
        { R"({"type":"GeometryCollection","geometries":[]})", "error 3" },
        { R"({"type":"point","coordinates":[1,2]})", "error 3" },
        { R"({"type":"Feature","coordinates":[1,2]})", "error 3" },
        { R"({"type":"Point","coordinates":[1,2],"type":"Point"})", "error 3" },
        { R"({"type":"Point","coordinates":[1,2],"coordinates":[1,2]})", "error 3" },
        { R"({"type":5,"coordinates":[1,2]})", "error 3" },
        { R"({"type":"Point","coordinates":{}})", "error 3" },
        { R"({"type":"LineString","coordinates":[[1,2],3]})", "error 3" },
        { R"({"type":"MultiLineString","coordinates":[[[1,2]],[1,2]]})", "error 3" },
        { R"({"type":"MultiPolygon","coordinates":[[[[[1,2]]]]]})", "error 3" },
        { R"({"type":"LineString","coordinates":[[1,2],[3,"x"]]})", "error 6001" },
        { R"({"type":"LineString","coordinates":[[1,2,3],[3,4,"x"]]})", "error 3" },
        { R"({"type":"LineString","coordinates":[[1,2],[3,true]]})", "error 3" },
        { R"({"type":"Point","coordinates":[1,2],"crs":null,"crsURN":null})", "error 3" },
        { R"({"type":"Point","coordinates":[1,2],"crs":null,"crs":null})", "error 3" },
        { R"({"type":"Point","coordinates":[1,2],"crs":"epsg:4326"})", "error 4" },
        { R"({"type":"Point","coordinates":[1,2],"crsURN":"urn:ogc:def:crs:EPSG::3857"})", "Point: 1 2" },
        { R"([1,2])", "error 3 failed to import geometry: start of object is expected" },
    };
    // The source text is printed with a mismatch, since many rows expect the same "error 3".
    for (const auto& [geojson, expected] : cases)
        EXPECT_EQ(outcome(geojson), expected) << geojson;
}

TEST(Operator_import_from_GeoJSON, drops_closing_vertices_that_match_exactly_and_orients_rings)
{
    // The text closes the ring and runs counter-clockwise. The last vertex equals the first and is
    // dropped, then the rest is turned round behind the fixed start: 0 0, 1 0, 1 1 becomes 0 0, 1
    // 1, 1 0.
    const auto ring = read(R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]]]})");
    EXPECT_EQ(describe(ring.get()), "Polygon: 0 0, 1 1, 1 0");
    EXPECT_EQ(rings(ring), "ecw ");

    // A NaN never matches, unlike the other readers.
    EXPECT_EQ(describe(read(R"({"type":"Polygon","coordinates":[[[0,0,null],[0,1,1],[1,1,1],[0,0,null]]]})").get()),
        "Polygon Z: 0 0 nan, 0 1 1, 1 1 1, 0 0 nan");

    // Both rings arrive in the GeoJSON direction, outer counter-clockwise and hole clockwise, and
    // both must be turned to reach the engine's opposite convention.
    const auto with_hole = read(
        R"({"type":"Polygon","coordinates":[[[0,0],[10,0],[10,10],[0,10],[0,0]],[[2,2],[2,8],[8,8],[8,2],[2,2]]]})");
    EXPECT_EQ(rings(with_hole), "ecw hccw ");
    // These rings are open and already clockwise, so their vertices stay as written. Each starts
    // its own polygon in the text and is therefore an exterior ring, not a hole of the one before.
    const auto two = read(R"({"type":"MultiPolygon","coordinates":[[[[0,0],[0,1],[1,1]]],[[[5,5],[5,6],[6,6]]]]})");
    EXPECT_EQ(describe(two.get()), "Polygon: 0 0, 0 1, 1 1 | 5 5, 5 6, 6 6");
    EXPECT_EQ(rings(two), "ecw ecw ");
    // The first ring that holds a position is the exterior one.
    const auto after_empty = read(
        R"({"type":"MultiPolygon","coordinates":[[[],[[0,0],[0,4],[4,4]],[[1,1],[2,1],[2,2]]],[[[9,9],[9,8],[8,8]]]]})");
    // Four rings in the text give three entries: the empty one leaves no path, and the exterior
    // role passes to the ring after it.
    EXPECT_EQ(rings(after_empty), "ecw hccw ecw ");
}

TEST(Operator_import_from_GeoJSON, exchanges_x_and_y_for_a_latitude_first_crs_before_orienting)
{
    // The order [1,0] says that the first number of a position is y, which is what triggers the
    // exchange.
    const std::string crs = R"("crs":{"type":"EPSG","properties":{"code":4269},"coordinate_order":[1,0]})";
    EXPECT_EQ(describe(read(R"({"type":"Point","coordinates":[1,2],)" + crs + "}").get()), "Point: 2 1");
    // Here crs comes before the coordinates and in the point case after them; the result must not
    // depend on that. Only x and y change places, z keeps its own: 1,2,3 is read as 2 1 3.
    EXPECT_EQ(describe(read(R"({)" + crs + R"(,"type":"MultiPoint","coordinates":[[1,2,3],[4,5,6]]})").get()),
        "Multi_point Z: 2 1 3, 5 4 6");
    // As written the ring is clockwise, and exchanging the axes mirrors it. Were it oriented
    // before the exchange, the exterior ring would end up counter-clockwise.
    const auto polygon = read(R"({"type":"Polygon","coordinates":[[[0,0],[0,1],[2,1],[0,0]]],)" + crs + "}");
    // (0 0, 0 1, 2 1) exchanged runs counter-clockwise, so it is turned round.
    EXPECT_EQ(describe(polygon.get()), "Polygon: 0 0, 1 2, 1 0");
    EXPECT_EQ(rings(polygon), "ecw ");
}

TEST(Operator_import_from_GeoJSON, checks_the_type_argument)
{
    // A nonzero type argument must match the class the text produces, otherwise the read fails
    // with 2005.
    EXPECT_EQ(outcome(R"({"type":"LineString","coordinates":[[1,2]]})", 27656), "error 2005");
    EXPECT_EQ(outcome(R"({"type":"MultiLineString","coordinates":[[[1,2]]]})", 25607), "Polyline: 1 2, 1 2");
    // The type member decides, not the content, so an empty MultiPolygon still passes the check.
    EXPECT_EQ(outcome(R"({"type":"MultiPolygon","coordinates":[]})", 27656), "Polygon: empty");
    // A Point is not promoted to fit: the argument that refuses it here accepts a MultiPoint of
    // one position in the next case.
    EXPECT_EQ(outcome(R"({"type":"Point","coordinates":[1,2]})", 8710), "error 2005");
    EXPECT_EQ(outcome(R"({"type":"MultiPoint","coordinates":[[1,2]]})", 8710), "Multi_point: 1 2");
    EXPECT_EQ(outcome(R"({"type":"Point","coordinates":[1,2]})", 3077), "error 2005");
}

TEST(Operator_import_from_GeoJSON, records_polygons_as_weakly_simple_unless_asked_not_to)
{
    const std::string text = R"({"type":"Polygon","coordinates":[[[0,0],[0,1],[1,1],[0,0]]]})";
    // This receives the tolerance stored with the record. The test looks just at the returned
    // state, where 1 is the weak record and -1 means nothing has been recorded.
    double tolerance = -1;
    EXPECT_EQ(read(text)->get_impl()->get_is_known_simple(0, tolerance), 1);
    EXPECT_EQ(read(text, 0, skip_simplicity_record)->get_impl()->get_is_known_simple(0, tolerance), -1);
}

TEST(Operator_import_from_GeoJSON, leaves_a_callers_parser_on_the_objects_end)
{
    // The geometry sits inside an array with another value after it, and carries an unknown member
    // with nested content. The reader has to skip that member whole to find the right closing
    // brace.
    JSON_parser parser(R"({"features":[{"type":"LineString","coordinates":[[0,0],[1,1]],"extra":{"a":[]}}, 5]})");
    // Four steps reach the geometry: the outer brace, the name features, the opening bracket and
    // the inner brace. The importer expects the parser to stand on that inner brace already.
    parser.next_token();
    parser.next_token();
    parser.next_token();
    parser.next_token();
    const auto map = Operator_import_from_GeoJSON::local()->execute_map_geometry(0, 0, parser, nullptr);
    EXPECT_EQ(describe(map->geometry.get()), "Polyline: 0 0, 1 1");
    // The reader stops on the geometry's own closing brace and does not step past it, so the
    // caller's next token is the 5.
    EXPECT_EQ(parser.current_token(), JSON_token::end_object);
    EXPECT_EQ(parser.next_token(), JSON_token::value_int32);
}

} // namespace Operator_import_from_GeoJSON_test
