/*
 * Checks how spatial references, and the transformations between them, are read from JSON and
 * written back. reference_from reads an object through a parser and again through a tree, while
 * transformation_from uses a parser alone. Short written texts are compared whole and long ones by
 * their first characters, and a reference without an id is also read back from what was written. A
 * parser must stand on the value to be read when the import operator gets it.
 */
#include "geometry/formats/json/Map_geometry.h"
#include "geometry/formats/json/Operator_export_to_JSON.h"
#include "geometry/formats/json/Operator_import_from_JSON.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Composite_geographic_transformation.h"
#include "geometry/spatial_reference/Geographic_transformation.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace json_spatial_reference_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::JSON_array;
using Vexa_runtimecore::Common::JSON_object;
using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

std::shared_ptr<Spatial_reference> reference_from(const std::string& json)
{
    JSON_parser parser(json);
    parser.next_token();
    auto read = Operator_import_from_JSON::local()->execute_spatial_reference(parser, nullptr);
    EXPECT_EQ(parser.current_token(), JSON_token::end_object) << json;
    // The tree form reads the same.
    const JSON_object tree(json);
    const auto from_tree = Operator_import_from_JSON::local()->execute_spatial_reference(tree, nullptr);
    // Only presence is compared; the callers check ids, and only on the parser's result.
    EXPECT_EQ(read == nullptr, from_tree == nullptr) << json;
    return read;
}

std::shared_ptr<Projection_transformation> transformation_from(const std::string& json)
{
    JSON_parser parser(json);
    parser.next_token();
    return Operator_import_from_JSON::local()->execute_projection_transformation(parser, nullptr);
}

// The text as a JSON string's contents.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // JSON needs a backslash before both of these, so UNIT["Degree" is embedded as
        // UNIT[\"Degree\". Control characters are not handled, so the text passed in must have
        // none.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// With flags 0 a reference that has an id is written by id alone; 1 adds its text after the id.
std::string written(const std::shared_ptr<Spatial_reference>& sr, int flags = 0)
{
    return Operator_export_to_JSON::local()->execute_spatial_reference(flags, sr, nullptr);
}

TEST(Json_spatial_reference, reader_tries_text_then_latest_id_then_id)
{
    struct Case
    {
        const char* json;
        int wkid; // 0: null expected
    };
    // Each source falls through to the next when it gives no reference: an unknown latestWkid
    // 999999 leaves wkid 3857 in charge, and unusable text leaves 4326. An id must be a whole
    // number, so 4326.0 and "4326" count as absent. Members inside a nested object do not count.
    const Case cases[] = {
        { R"({"wkid": 4326})", 4326 },
        { R"({"wkid": 102100, "latestWkid": 3857})", 3857 },
        { R"({"wkid": 3857, "latestWkid": 999999})", 3857 },
        { R"({"wkid": 4326.0})", 0 },
        { R"({"wkid": "4326"})", 0 },
        { R"({"wkid": 999999})", 0 },
        { R"({})", 0 },
        { R"({"wkt": "not a coordinate system", "wkid": 4326})", 4326 },
        { R"({"wkid": 4326, "wkid": 3857})", 4326 },
        { R"({"skip": {"wkid": 3857}, "wkid": 4326})", 4326 },
    };
    for (const Case& c : cases) {
        const auto sr = reference_from(c.json);
        if (c.wkid == 0)
            EXPECT_EQ(sr, nullptr) << c.json;
        else if (sr == nullptr)
            ADD_FAILURE() << c.json;
        else
            EXPECT_EQ(sr->get_wkid(), c.wkid) << c.json;
    }
    // Text wins over the ids when a reference can be made from it.
    const auto from_text
        = reference_from(R"({"wkid": 4326, "wkt": ")" + escaped(Spatial_reference::create(3857)->get_text()) + "\"}");
    ASSERT_NE(from_text, nullptr);
    // 4326 is a geographic system, so a projected one can only have come from the text.
    EXPECT_EQ(from_text->get_coordinate_system_type(), Spatial_reference::projected);

    // The vertical id goes with the id it was given with.
    const auto vertical = reference_from(R"({"wkid": 4326, "vcsWkid": 5703})");
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->get_vcs_wkid(), 5703);
    JSON_parser array("[]");
    array.next_token();
    // Something other than an object is refused with an exception, while an object without a
    // usable id just gives null.
    EXPECT_THROW(
        Operator_import_from_JSON::local()->execute_spatial_reference(array, nullptr), Invalid_argument_exception);
}

TEST(Json_spatial_reference, geometry_objects_carry_their_reference)
{
    const auto map = Operator_import_from_JSON::local()->execute_map_geometry(
        0, 0, std::string(R"({"x": 1, "y": 2, "spatialReference": {"wkid": 102100, "latestWkid": 3857}})"), nullptr);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->spatial_reference, nullptr);
    EXPECT_EQ(map->spatial_reference->get_wkid(), 3857);
    // The reference was made from the latest id, so the writer knows only 3857 and 102100 does not
    // come back.
    const std::string text
        = Operator_export_to_JSON::local()->execute(0, map->geometry, map->spatial_reference, nullptr);
    EXPECT_EQ(text, R"({"x":1,"y":2,"spatialReference":{"wkid":3857}})");
    // A null geometry is allowed and leaves an object holding just the reference.
    EXPECT_EQ(Operator_export_to_JSON::local()->execute(0, nullptr, Spatial_reference::create(4326), nullptr),
        R"({"spatialReference":{"wkid":4326}})");
}

TEST(Json_spatial_reference, writer_members)
{
    EXPECT_EQ(written(Spatial_reference::create(4326)), R"({"wkid":4326})");
    // An alias id is known by its system's id.
    EXPECT_EQ(written(Spatial_reference::create(102100)), R"({"wkid":3857})");
    EXPECT_EQ(written(Spatial_reference::create_from_wkid(4326, 5703)), R"({"wkid":4326,"vcsWkid":5703})");
    const auto with_text = written(Spatial_reference::create(4326), 1);
    // rfind with position 0 can match only at the start, so this is a prefix test; the long text
    // after it is not compared.
    EXPECT_EQ(with_text.rfind(R"({"wkid":4326,"wkt":"GEOGCS[)", 0), 0u) << with_text;

    // A reference without an id writes its text only, and reads back.
    const auto custom = Spatial_reference::create_from_wkt(
        R"(PROJCS["custom",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Mercator"],PARAMETER["False_Easting",0.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",10.0],PARAMETER["Standard_Parallel_1",0.0],UNIT["Meter",1.0]])");
    // 0 means no id. The checks below depend on it, since a reference with an id would be written
    // by that id.
    ASSERT_EQ(custom->get_wkid(), 0);
    const std::string custom_json = written(custom);
    EXPECT_EQ(custom_json.rfind(R"({"wkt":")", 0), 0u) << custom_json;
    const auto back = reference_from(custom_json);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->same_coord_sys(*custom));
}

TEST(Json_spatial_reference, projection_transformations_both_ways)
{
    // Both ends are needed. A missing srOut and one given as a bare number each give null, not an
    // exception.
    EXPECT_EQ(transformation_from(R"({"srIn": {"wkid": 4326}})"), nullptr);
    EXPECT_EQ(transformation_from(R"({"srIn": {"wkid": 4326}, "srOut": 3857})"), nullptr);
    const auto empty_list = transformation_from(R"({"srIn": {"wkid": 4267}, "srOut": {"wkid": 3857},
        "geoTransformations": []})");
    ASSERT_NE(empty_list, nullptr);
    // An empty list gives a transformation of size 0, which is distinct from having none.
    ASSERT_NE(empty_list->get_geographic_transformation(), nullptr);
    EXPECT_EQ(empty_list->get_geographic_transformation()->get_size(), 0);
    EXPECT_EQ(empty_list->get_output_spatial_reference()->get_wkid(), 3857);

    const auto steps = transformation_from(R"({"srIn": {"wkid": 4267}, "srOut": {"wkid": 4326},
        "geoTransformations": [{"wkid": 1188, "transformForward": false}, 7, {"wkid": 1188,
        "transformForward": "false"}, {"wkid": 999999}]})");
    ASSERT_NE(steps, nullptr);
    const auto list = steps->get_geographic_transformation();
    // Two of the four entries remain: the number 7 is no object and 999999 is no known id, and
    // both are dropped silently. The direction is reversed only by a literal false, so the string
    // "false" in the third entry is written back as true.
    ASSERT_EQ(list->get_size(), 2);
    const std::string text = Operator_export_to_JSON::local()->execute_projection_transformation(0, steps, nullptr);
    EXPECT_EQ(text,
        R"({"srIn":{"wkid":4267},"srOut":{"wkid":4326},"geoTransformations":[{"wkid":1188,"transformForward":false},)"
        R"({"wkid":1188,"transformForward":true}]})");

    const auto none = Projection_transformation::create_with_geographic_transformation(
        Spatial_reference::create(4326), Spatial_reference::create(3857), nullptr, nullptr);
    EXPECT_EQ(Operator_export_to_JSON::local()->execute_projection_transformation(0, none, nullptr),
        R"({"srIn":{"wkid":4326},"srOut":{"wkid":3857},"geoTransformations":null})");
    // An empty list is written as null, not as [].
    EXPECT_EQ(Operator_export_to_JSON::local()->execute_geographic_transformations(
                  0, Composite_geographic_transformation::create(), nullptr),
        "null");
}

TEST(Json_spatial_reference, list_reader_and_null_arguments)
{
    // Three steps go past the object's start and the name to the value, which the parser has to
    // stand on. Null there means no list and gives null, but the number 5 is refused.
    JSON_parser null_list(R"({"list": null})");
    null_list.next_token();
    null_list.next_token();
    null_list.next_token();
    EXPECT_EQ(Operator_import_from_JSON::local()->execute_geographic_transformations(null_list, nullptr), nullptr);
    JSON_parser number(R"({"list": 5})");
    number.next_token();
    number.next_token();
    number.next_token();
    EXPECT_THROW(Operator_import_from_JSON::local()->execute_geographic_transformations(number, nullptr),
        Invalid_argument_exception);
    JSON_parser list_text(R"([{"wkid": 1188}])");
    const JSON_array tree(list_text);
    const auto list = Operator_import_from_JSON::local()->execute_geographic_transformations(tree, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->get_size(), 1);

    const auto writer = Operator_export_to_JSON::local();
    // Null is refused as the top-level thing to write, though a null geometry or a null
    // transformation inside a larger object is accepted.
    EXPECT_THROW(writer->execute_spatial_reference(0, nullptr, nullptr), Invalid_argument_exception);
    EXPECT_THROW(writer->execute_projection_transformation(0, nullptr, nullptr), Invalid_argument_exception);
    EXPECT_THROW(writer->execute_geographic_transformations(0, nullptr, nullptr), Invalid_argument_exception);
}

} // namespace json_spatial_reference_test
