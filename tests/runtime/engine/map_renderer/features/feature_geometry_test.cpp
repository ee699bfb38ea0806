// A service feature's geometry read from its value tree gives what the
// geometry JSON reader gives for the tree's written text, bit for bit, and
// fails where that fails, with the same exception.

#include "common/errors/Exception.h"
#include "common/json/JSON_array.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "geometry/formats/json/json_geometry_import.h"
#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"
#include "geometry/model/Geometry.h"
#include "geometry/operators/Byte_buffer.h"
#include "map_renderer/features/feature_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace feature_geometry_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geo = Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Map_renderer::import_feature_geometry;

// The geometry's shape record as bytes (every coordinate's bits), "null"
// without one, or the exception's kind and text.
template <typename Read>
std::string outcome(Read read)
{
    try {
        const Geo::Map_geometry imported = read();
        if (!imported.geometry)
            return "null";
        const auto record = Geo::Operator_export_to_vexa_shape::local()->execute(0, imported.geometry, nullptr);
        return std::string(reinterpret_cast<const char*>(record->data), static_cast<std::size_t>(record->size));
    } catch (const Common::Exception& error) {
        return std::string(typeid(error).name()) + ": " + error.what() + " " + error.message();
    } catch (const std::exception& error) {
        return std::string(typeid(error).name()) + ": " + error.what();
    }
}

// The geometry type codes of the layer JSON's "geometryType".
constexpr int any = 0;
constexpr int point = 513;
constexpr int envelope = 3077;
constexpr int multipoint = 8710;
constexpr int polyline = 25607;
constexpr int polygon = 27656;

TEST(Feature_geometry, the_tree_reads_as_its_text_does)
{
    const struct
    {
        const char* feature;
        int type;
    } cases[] = {
        { R"({"geometry":{"x":1.5,"y":-0.0}})", any },
        { R"({"geometry":{"x":12345678901234567890,"y":-9223372036854775808,"spatialReference":{"wkt":"x"}}})", any },
        { R"({"geometry":{"x":1,"y":2,"z":3,"m":4,"x":9}})", any },
        { R"({"geometry":{"x":NaN,"y":1}})", any },
        { R"({"geometry":{"x":1e999,"y":-1e999}})", any },
        { R"({"geometry":{"x":"NaN","y":"2.5"}})", any },
        { R"({"geometry":{"x":null,"y":null}})", any },
        { R"({"geometry":{"rings":[[[0,0],[0,1],[1,1],[1,0],[0,0]]],"hasZ":false}})", polygon },
        { R"({"geometry":{"rings":[[[0,0,5],[0,1,"NaN"],[1,1,1e400],[0,0,5]]],"hasZ":true}})", polygon },
        { R"({"geometry":{"paths":[[[0,0],[1e-400,4.9e-324]],[[2,2]]],"hasM":true}})", polyline },
        { R"({"geometry":{"points":[[1,2],[3,4,5,6,7]],"hasZ":true,"hasM":true}})", multipoint },
        { R"({"geometry":{"xmin":1,"ymin":2,"xmax":3,"ymax":4}})", envelope },
        { R"({"geometry":{"rings":5}})", polygon },
        { R"({"geometry":{"rings":[[[0,0],[1,true]]]}})", polygon },
        { R"({"geometry":{"points":[[1]]}})", multipoint },
        { R"({"geometry":{"paths":[[[0,"a"],[1,1]]]}})", polyline },
        { R"({"geometry":{"x":[1],"y":2}})", point },
        { R"({"geometry":{"rings":[[[0,0],[0,1],[1,1]]]}})", polyline },
        { R"({"geometry":{}})", any },
        { R"({"geometry":{"rings":[],"hasM":false}})", polygon },
        { R"({"geometry":{"rings":[[]]}})", polygon },
        { R"({"geometry":{"extra":{"a":[1,{"b":[]}],"c":{}},"rings":[[[0,0],[0,2],[2,2],[0,0]],[[5,5],[5,6],[6,6],[5,5]]],"hasZ":false}})",
            polygon },
        { R"({"geometry":{"spatialReference":{"wkid":4326,"x":[1,{"y":null}]},"paths":[[[1,2],[3,4]]],"paths":[[[9,9],[8,8]]]}})",
            polygon },
        { R"({"geometry":{"paths":[[[1,2],[3,4]]],"paths":[[[9,9],[8,8]]]}})", polyline },
        { R"({"geometry":{"points":[[1,2,null,4],[3,4,5]],"hasM":true,"hasZ":true,"more":[]}})", multipoint },
        { R"({"geometry":{"x":1,"y":2,"spatialReference":{"wkt":"PROJCS[\"x\"]"}}})", point },
        { R"({"geometry":{"x":true,"y":2}})", point },
        { R"({"geometry":{"x":{},"y":2}})", point },
    };
    for (const auto& c : cases) {
        Common::JSON_parser reply { std::string(c.feature) };
        reply.next_token();
        const Common::JSON_object feature(reply);
        const Common::JSON_value& geometry = *feature.get_value("geometry");
        const std::string from_text = outcome([&] {
            Common::JSON_parser parser(geometry.to_string());
            parser.next_token();
            return Geo::import_json_geometry(parser, c.type, false);
        });
        EXPECT_EQ(outcome([&] { return import_feature_geometry(geometry, c.type); }), from_text) << c.feature;
    }
}

// A tree changed after parsing, at its top or below, reads as its text.
TEST(Feature_geometry, changed_trees_read_as_their_text)
{
    const auto from_text = [](const Common::JSON_value& geometry, int type) {
        return outcome([&] {
            Common::JSON_parser parser(geometry.to_string());
            parser.next_token();
            return Geo::import_json_geometry(parser, type, false);
        });
    };
    Common::JSON_object top(R"({"x":1,"y":2})");
    top.set_member("y", std::make_shared<Common::JSON_object>("{}"));
    EXPECT_EQ(outcome([&] { return import_feature_geometry(top, point); }), from_text(top, point));

    // A vertex and a ring that gained a number and a vertex after parsing.
    const Common::JSON_object vertex(R"({"points":[[1,2],[3,4]],"hasZ":true})");
    std::static_pointer_cast<Common::JSON_array>(vertex.get_array("points")->get_value(0))
        ->append(std::make_shared<Common::JSON_number>(9.0));
    const Common::JSON_object ring(R"({"rings":[[[0,0],[0,1],[1,1],[0,0]]]})");
    std::static_pointer_cast<Common::JSON_array>(ring.get_array("rings")->get_value(0))
        ->append(std::make_shared<Common::JSON_array>());
    EXPECT_EQ(outcome([&] { return import_feature_geometry(vertex, multipoint); }), from_text(vertex, multipoint));
    EXPECT_EQ(outcome([&] { return import_feature_geometry(ring, polygon); }), from_text(ring, polygon));
    EXPECT_NE(from_text(vertex, multipoint), outcome([] {
        Common::JSON_parser parser(std::string(R"({"points":[[1,2],[3,4]],"hasZ":true})"));
        parser.next_token();
        return Geo::import_json_geometry(parser, multipoint, false);
    }));
}

} // namespace feature_geometry_test
