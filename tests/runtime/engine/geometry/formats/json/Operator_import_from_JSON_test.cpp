/*
 * Checks that a JSON geometry object is read alike from text, from a parser standing inside a
 * larger document and from a tree parsed beforehand. A small helper runs each form, and
 * read_every_way compares their describe() texts and returns the common one for the tests to
 * check. Malformed input goes through expect_failure instead, which compares the exception's code
 * and, where one is given, its message. The tests share no parser or tree, and a parser is moved
 * onto a token before the reader gets it.
 */
#include "geometry/formats/json/Operator_import_from_JSON.h"

#include "geometry/formats/json/Map_geometry.h"
#include "geometry/formats/json/json_geometry_import.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"
#include "geometry/storage/Attribute_stream_base.h"
#include "geometry_summary.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Operator_import_from_JSON_test {

using namespace Vexa_runtimecore::Geometry;
using geometry_summary::describe;
using Vexa_runtimecore::Common::Exception;
using Vexa_runtimecore::Common::JSON_object;
using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

// Zero leaves the choice to the members present: the same value reads points, multi-points,
// polylines, polygons and envelopes below.
constexpr int any_type = 0;

std::shared_ptr<Geometry> from_text(const std::string& json, int type = any_type)
{
    // Guards against a null map, so that an object without geometry reaches describe() as a null
    // pointer and prints as "null".
    const auto map = Operator_import_from_JSON::local()->execute_map_geometry(0, type, json, nullptr);
    return map ? map->geometry : nullptr;
}

// The object read from inside a larger document by the caller's parser, which
// must be left on the object's end, so that the document reads on.
std::shared_ptr<Geometry> from_parser(const std::string& json, int type = any_type)
{
    JSON_parser parser("{\"before\":[1,{\"x\":0}],\"geometry\":" + json + ",\"after\":7}");
    // Three calls reach the outer object, the name "before" and its opening bracket. skip_children
    // then goes to the matching closing bracket, past the inner {"x":0}, so that the next two
    // calls land on "geometry" and on the value itself, where execute has to find the parser.
    parser.next_token();
    parser.next_token();
    parser.next_token();
    parser.skip_children();
    parser.next_token(); // "geometry"
    parser.next_token();
    auto geometry = Operator_import_from_JSON::local()->execute(0, type, parser, nullptr);
    EXPECT_EQ(parser.current_token(), JSON_token::end_object) << json;
    EXPECT_EQ(parser.next_token(), JSON_token::field_name) << json;
    EXPECT_EQ(parser.current_string(), "after") << json;
    return geometry;
}

std::shared_ptr<Geometry> from_tree(const std::string& json, int type = any_type)
{
    const JSON_object tree(json);
    return Operator_import_from_JSON::local()->execute(0, type, tree, nullptr);
}

// The text of what all three forms read, which must agree; a tree keeps only
// one member of a name, so objects that repeat one skip it.
std::string read_every_way(const std::string& json, int type = any_type, bool tree_too = true)
{
    // The text form is the yardstick. Only its result is returned, so a caller's expected text
    // checks it directly and the other two through the comparisons here.
    const std::string text = describe(from_text(json, type).get());
    EXPECT_EQ(describe(from_parser(json, type).get()), text) << json;
    if (tree_too) {
        EXPECT_EQ(describe(from_tree(json, type).get()), text) << json;
    }
    return text;
}

struct Read_case
{
    const char* json;
    // Nonzero values limit which geometry may be read. With 513 an object holding both rings and
    // x/y gives the point, while 25607 and 3077 pass over the only geometry in their rows and give
    // "null".
    int type;
    const char* expected;
};

// Numbers after x and y count only under a literal true in hasZ or hasM; 1 and "true" do not set
// them. With hasM alone the third number is M, with both it is Z and the fourth is M. The flags
// may come after the vertices, so a reader cannot drop the extra numbers on sight. A missing M
// becomes NaN. A missing Z becomes NaN if another vertex has one, as in [[1, 2], [3, 4, 5]], but 0
// if no vertex does.
TEST(Operator_import_from_JSON, reads_each_geometry_by_the_format_rules_in_all_three_forms)
{
    // Short parts are filled up by repeating the last vertex: a path of one becomes two, a ring of
    // two becomes three. A ring's closing vertex is dropped when it matches the first, but not
    // from a ring of three, which would fall to two. The match covers numbers that are later
    // dropped: without hasZ, (0, 0, 5) and (0, 0) still differ, so four vertices stay. An envelope
    // needs all four bounds or it is empty, has swapped bounds put in order, and takes Z only when
    // both zmin and zmax are there.
    const Read_case cases[] = {
        { R"({"x": 1, "y": 2})", any_type, "Point: 1 2" },
        { R"({"x": 1, "y": 2, "z": 3})", any_type, "Point Z: 1 2 3" },
        { R"({"x": 1, "y": 2, "m": null})", any_type, "Point M: 1 2 nan" },
        { R"({"x": 1, "y": null})", any_type, "Point: empty" },
        { R"({"x": "NaN", "y": 2})", any_type, "Point: empty" },
        { R"({"points": []})", any_type, "Multi_point: empty" },
        { R"({"paths": []})", any_type, "Polyline: empty" },
        { R"({"rings": [[], []]})", any_type, "Polygon: empty" },
        { R"({"points": [[1, 2], [3, 4, 5]]})", any_type, "Multi_point: 1 2, 3 4" },
        { R"({"hasZ": true, "points": [[1, 2], [3, 4, 5]]})", any_type, "Multi_point Z: 1 2 nan, 3 4 5" },
        { R"({"paths": [[[1, 2]]]})", any_type, "Polyline: 1 2, 1 2" },
        { R"({"paths": [[[0, 0], [1, 1], [0, 0]], [], [[5, 5], [6, 6]]]})", any_type,
            "Polyline: 0 0, 1 1, 0 0 | 5 5, 6 6" },
        { R"({"rings": [[[0, 0], [1, 0]]]})", any_type, "Polygon: 0 0, 1 0, 1 0" },
        { R"({"rings": [[[0, 0], [1, 0], [1, 1], [0, 0]]]})", any_type, "Polygon: 0 0, 1 0, 1 1" },
        { R"({"rings": [[[0, 0], [1, 0], [0, 0]]]})", any_type, "Polygon: 0 0, 1 0, 0 0" },
        { R"({"rings": [[[0, 0, 5], [1, 0], [1, 1], [0, 0]]]})", any_type, "Polygon: 0 0, 1 0, 1 1, 0 0" },
        // Closing vertices compare byte for byte: NaN matches NaN, -0 not 0.
        { R"({"rings": [[[0, 0], [1, 0], [1, 1], [-0.0, 0]]]})", any_type, "Polygon: 0 0, 1 0, 1 1, -0 0" },
        { R"({"hasZ": true, "rings": [[[0, 0, null], [1, 0, 1], [1, 1, 2], [0, 0, "NaN"]]]})", any_type,
            "Polygon Z: 0 0 nan, 1 0 1, 1 1 2" },
        // Rings keep the orientation they are given.
        { R"({"rings": [[[0, 0], [0, 1], [1, 1]], [[0, 0], [1, 0], [1, 1]]]})", any_type,
            "Polygon: 0 0, 0 1, 1 1 | 0 0, 1 0, 1 1" },
        { R"({"hasZ": true, "paths": [[[1, 2], [3, 4]]]})", any_type, "Polyline Z: 1 2 0, 3 4 0" },
        { R"({"hasM": true, "paths": [[[1, 2, 7], [3, 4, 8]]]})", any_type, "Polyline M: 1 2 7, 3 4 8" },
        { R"({"hasZ": true, "hasM": true, "paths": [[[1, 2, 7], [3, 4]]]})", any_type,
            "Polyline Z M: 1 2 7 nan, 3 4 nan nan" },
        { R"({"paths": [[[1, 2, 7]]], "hasM": true, "hasZ": true})", any_type, "Polyline Z M: 1 2 7 nan, 1 2 7 nan" },
        { R"({"paths": [[[1, 2, 7]]]})", any_type, "Polyline: 1 2, 1 2" },
        { R"({"hasZ": 1, "hasM": "true", "paths": [[[1, 2, 7], [3, 4, 8, 9]]]})", any_type, "Polyline: 1 2, 3 4" },
        { R"({"rings": [[[0, 0], [0, 1], [1, 1]]]})", 25607, "null" },
        { R"({"rings": [[[0, 0], [0, 1], [1, 1]]], "x": 1, "y": 2})", 513, "Point: 1 2" },
        { R"({"x": 1, "y": 2})", 3077, "null" },
        { R"({"xmin": 0, "ymin": 0, "xmax": 1})", any_type, "Envelope: empty" },
        { R"({"xmin": 2, "ymin": 0, "xmax": 1, "ymax": 1})", any_type, "Envelope: 1 0 2 1" },
        { R"({"xmin": 0, "ymin": 0, "xmax": 1, "ymax": 1, "zmin": 3})", any_type, "Envelope: 0 0 1 1" },
        { R"({"xmin": 0, "ymin": 0, "xmax": 1, "ymax": 1, "zmin": 5, "zmax": 3, "mmin": 1, "mmax": 2})", any_type,
            "Envelope Z M: 0 0 1 1 3 5 1 2" },
        // A geometry member wins over point and envelope members.
        { R"({"x": 1, "y": 2, "xmin": 0, "points": [[5, 6]]})", any_type, "Multi_point: 5 6" },
        { R"({"x": 1, "y": 2, "xmin": 0, "ymin": 0, "xmax": 1, "ymax": 1})", any_type, "Point: 1 2" },
        // Unrecognised members are skipped whole, whatever they hold.
        { R"({"attributes": {"x": 9, "rings": [1]}, "other": [[1], {"y": 1}], "x": 1, "y": 2})", any_type,
            "Point: 1 2" },
        { R"({"spatialReference": {"wkid": 4326}})", any_type, "null" },
        { R"({})", any_type, "null" },
    };
    for (const Read_case& c : cases)
        EXPECT_EQ(read_every_way(c.json, c.type), c.expected) << c.json;
}

TEST(Operator_import_from_JSON, uses_the_first_of_repeated_members_and_skips_the_others_whole)
{
    // The second "x" and "y" hold an object and an array, not numbers, so getting the point shows
    // that their values are skipped and not parsed as coordinates.
    EXPECT_EQ(read_every_way(R"({"x": 1, "x": {"a": [1]}, "y": 2, "y": [3]})", any_type, false), "Point: 1 2");
    EXPECT_EQ(read_every_way(R"({"hasZ": false, "hasZ": true, "paths": [[[1, 2, 3], [4, 5, 6]]]})", any_type, false),
        "Polyline: 1 2, 4 5");
    // The string among the second list's vertices would be refused if that list were parsed.
    EXPECT_EQ(read_every_way(R"({"paths": [[[1, 2], [3, 4]]], "paths": [[[9, 9], "bad"]]})", any_type, false),
        "Polyline: 1 2, 3 4");
}

// Vertices of five or more numbers once overran the four-slot vertex buffer:
// the numbers after the fourth are read (a malformed one still fails) and
// dropped.
TEST(Operator_import_from_JSON, reads_and_drops_the_numbers_after_the_fourth_of_a_vertex)
{
    // Numbers five to seven are passed over up to the vertex's closing bracket; [8, 9] then starts
    // afresh, with NaN for its missing Z and M rather than anything left from the vertex before.
    EXPECT_EQ(read_every_way(R"({"hasZ": true, "hasM": true, "paths": [[[1, 2, 3, 4, 5, 6, 7], [8, 9]]]})"),
        "Polyline Z M: 1 2 3 4, 8 9 nan nan");
    EXPECT_EQ(
        read_every_way(R"({"hasZ": true, "points": [[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]]})"), "Multi_point Z: 1 2 3");
    try {
        from_text(R"({"paths": [[[1, 2, 3, 4, 5, true]]]})");
        ADD_FAILURE() << "a true among the extra numbers was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.code(), 6001);
    }
}

// An object with several multi-vertex members once shared one pair of Z/M
// streams between them, so the last geometry got streams longer than its
// vertex count, holding another member's values.
TEST(Operator_import_from_JSON, gives_each_multi_vertex_member_streams_of_its_own)
{
    // The later member wins, here the paths. The points carry Z values 3, 6 and 9 while no path
    // vertex has a third number, so a Z of 0 on both path vertices shows that nothing was carried
    // over.
    const auto geometry
        = from_text(R"({"hasZ": true, "points": [[1, 2, 3], [4, 5, 6], [7, 8, 9]], "paths": [[[1, 2], [3, 4]]]})");
    ASSERT_EQ(describe(geometry.get()), "Polyline Z: 1 2 0, 3 4 0");

    const auto polygon = from_text(
        R"({"hasZ": true, "hasM": true, "paths": [[[1, 2, 3, 4], [5, 6, 7, 8], [9, 9, 9, 9]]], "rings": [[[0, 0, 1], [0, 1, 2], [1, 1, 3]]]})");
    ASSERT_EQ(describe(polygon.get()), "Polygon Z M: 0 0 1 nan, 0 1 2 nan, 1 1 3 nan");
    // The cast is unchecked and relies on the ASSERT above having stopped the test for anything
    // but a polygon. Three ring vertices with one Z each give a stream size of 3; the three path
    // vertices read earlier must not add to it.
    const auto& vertices = static_cast<const Multi_vertex_geometry&>(*polygon);
    EXPECT_EQ(vertices.get_attribute_stream(Semantics::z)->get_size(), 3);
}

struct Failure_case
{
    const char* json;
    int code;
    const char* message;
};

// A read that succeeds is itself a failure. None of the checks is fatal, so a table goes on to its
// next row; an exception of another type is not caught here and ends the calling test.
void expect_failure(const std::function<void()>& read, const Failure_case& c)
{
    try {
        read();
        ADD_FAILURE() << c.json << " was read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.code(), c.code) << c.json;
        if (c.message) {
            EXPECT_EQ(e.message(), c.message) << c.json;
        }
    }
}

TEST(Operator_import_from_JSON, refuses_malformed_coordinates_with_the_published_texts)
{
    // Spelled as published, typos included.
    const Failure_case cases[] = {
        { R"({"rings": 5})", 3, "failed to parse multipath: array of array of vertices is expected" },
        { R"({"paths": {"a": 1}})", 3, "failed to parse multipath: array of array of vertices is expected" },
        { R"({"paths": [5]})", 3, "failed to parse multipath: ring/path array is expected" },
        { R"({"rings": [[5]]})", 3,
            "failed to parse multipath: array is expected, rings/paths vertices consist of arrays of cooridinates" },
        { R"({"paths": [[[1]]]})", 3, "failed to parse multipath: each vertex array has to have at least 2 elements" },
        { R"({"paths": [[[]]]})", 3, "failed to parse multipath: each vertex array has to have at least 2 elements" },
        { R"({"points": {}})", 3, "failed to parse multipoint: array of vertices is expected" },
        { R"({"points": [1]})", 3,
            "failed to parse multipoint: array is expected, multipoint vertices consist of arrays of cooridinates" },
        { R"({"points": [[1]]})", 3, "failed to parse multipoint: each vertex array has to have at least 2 elements" },
        { R"({"x": true, "y": 2})", 6001, nullptr },
        { R"({"x": [1], "y": 2})", 6001, nullptr },
        { R"({"points": [[1, {}]]})", 6001, nullptr },
        { R"({"xmin": "1a", "ymin": 2})", 6001, nullptr },
        { R"({"x": 1 "y": 2})", 6005, nullptr },
    };
    // from_parser throws out of execute, so its checks on where the parser ends do not run for
    // these rows.
    for (const Failure_case& c : cases) {
        expect_failure([&] { from_text(c.json); }, c);
        expect_failure([&] { from_parser(c.json); }, c);
    }
    // Only the map form reads the spatial reference; the geometry form skips
    // it unseen.
    const Failure_case spatial_reference = { R"({"x": 1, "y": 2, "spatialReference": 4326})", 3,
        "failed to parse spatial reference: object or null is expected" };
    expect_failure([&] { from_text(spatial_reference.json); }, spatial_reference);
    EXPECT_EQ(describe(from_parser(spatial_reference.json).get()), "Point: 1 2");
    EXPECT_EQ(describe(from_text(R"({"x": 1, "y": 2, "spatialReference": null})").get()), "Point: 1 2");
}

TEST(Operator_import_from_JSON, reads_numbers_in_strings_from_text_but_not_from_a_tree)
{
    EXPECT_EQ(describe(from_text(R"({"x": "12.5", "y": 2})").get()), "Point: 12.5 2");
    // In a tree the string "12.5" is refused while "NaN" is taken. The "tree" in the case is just
    // a label for messages, as the lambda holds its own object.
    expect_failure([] { from_tree(R"({"x": "12.5", "y": 2})"); }, { "tree", 6001, nullptr });
    // NaN in x makes the point empty, yet the "z" member still gives it the Z attribute.
    EXPECT_EQ(describe(from_tree(R"({"x": "NaN", "y": 2, "z": "NaN"})").get()), "Point Z: empty");
}

TEST(Operator_import_from_JSON, needs_an_object_to_start_with)
{
    const auto reader = Operator_import_from_JSON::local();
    expect_failure([&] { reader->execute_map_geometry(0, 0, std::string("[1]"), nullptr); },
        { "[1]", 3, "failed to import map geometry: start of object is expected" });
    JSON_parser parser("[{\"x\": 1, \"y\": 2}]");
    parser.next_token();
    expect_failure([&] { reader->execute_map_geometry(0, 0, parser, nullptr); },
        { "map on [", 3, "failed to import map geometry: start of object is expected" });
    // The same parser is used again, which works only because the refused call left it on the
    // bracket: one token further stands an object, and the read would succeed.
    expect_failure([&] { reader->execute(0, 0, parser, nullptr); },
        { "geometry on [", 3, "failed to import geometry: start of object is expected" });
    // A tree whose root is an array stands on it and fails at the first
    // element, where a member name was expected.
    JSON_parser tree_text("[1]");
    tree_text.next_token();
    const auto array = tree_text.read_array();
    expect_failure([&] { reader->execute(0, 0, *array, nullptr); }, { "tree [1]", 6001, nullptr });
}

TEST(Operator_import_from_JSON, reads_text_only_up_to_the_end_of_the_object)
{
    // Neither the word nor the unmatched bracket is reached, since reading stops at the closing
    // brace.
    EXPECT_EQ(describe(from_text(R"({"x": 1, "y": 2} trailing [ garbage)").get()), "Point: 1 2");
}

TEST(Operator_import_from_JSON, reads_the_spatial_reference_members_by_their_rules)
{
    JSON_parser parser(
        R"({"wkid": 4326.0, "wkid": 102100, "latestWkid": "3857", "vcsWkid": 5703, "latestVcsWkid": 0, "wkt": 7, "extra": {"wkid": 1}})");
    parser.next_token();
    // Values of the wrong kind leave a member unset rather than raising an error: the string
    // "3857" gives -1 and the number 7 gives an empty wkt. The nested "wkid" under "extra" is
    // skipped with its object.
    const auto members = read_json_spatial_reference_members(parser);
    EXPECT_EQ(parser.current_token(), JSON_token::end_object);
    // The first "wkid" decides, and a real number is no id.
    EXPECT_EQ(members.wkid, -1);
    EXPECT_EQ(members.latest_wkid, -1);
    EXPECT_EQ(members.vcs_wkid, 5703);
    // A latestVcsWkid of 0 does not count, so the vertical id falls back to vcsWkid.
    EXPECT_EQ(members.vertical_id(), 5703);
    EXPECT_EQ(members.wkt, "");

    JSON_parser latest(R"({"wkid": 102100, "latestWkid": 3857, "latestVcsWkid": 115700, "wkt": "PROJCS[]"})");
    latest.next_token();
    const auto both = read_json_spatial_reference_members(latest);
    EXPECT_EQ(both.wkid, 102100);
    EXPECT_EQ(both.latest_wkid, 3857);
    EXPECT_EQ(both.vertical_id(), 115700);
    EXPECT_EQ(both.wkt, "PROJCS[]");
}

TEST(Operator_import_from_JSON, is_reached_through_the_factory_by_its_code)
{
    const auto reader = Operator_import_from_JSON::local();
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->get_type(), Operator_type::Import_from_JSON);
}

} // namespace Operator_import_from_JSON_test
