/*
 * Pins down how the GeoJSON reader and writer carry a coordinate system. The first test feeds
 * texts through one small helper and looks at the reference stored beside the geometry; the second
 * gives the writer one point with different references and compares the whole output text. Both
 * work on the operator instances that local() returns.
 */
#include "geometry/formats/geojson/Operator_export_to_GeoJSON.h"
#include "geometry/formats/geojson/Operator_import_from_GeoJSON.h"
#include "geometry/formats/json/Map_geometry.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace geojson_spatial_reference_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Exception;
using Vexa_runtimecore::Common::Not_implemented_exception;

std::shared_ptr<Map_geometry> read(const std::string& json)
{
    return Operator_import_from_GeoJSON::local()->execute_map_geometry(0, 0, json, nullptr);
}

TEST(Geojson_spatial_reference, reader_default_and_named_references)
{
    // With no "crs" member the reader falls back to 4326 instead of leaving the reference null.
    const auto plain = read(R"({"type": "Point", "coordinates": [1, 2]})");
    // ASSERT, not EXPECT: the next line dereferences the pointer, so the test has to stop here
    // when it is null.
    ASSERT_NE(plain->spatial_reference, nullptr);
    EXPECT_EQ(plain->spatial_reference->get_wkid(), 4326);

    const auto named = read(R"({"type": "Point", "coordinates": [1, 2],
        "crs": {"type": "name", "properties": {"name": "EPSG:3857"}}})");
    ASSERT_NE(named->spatial_reference, nullptr);
    EXPECT_EQ(named->spatial_reference->get_wkid(), 3857);
    // An explicit null is not the same as a missing member: it gives no reference, where the
    // missing one gives 4326.
    EXPECT_EQ(read(R"({"type": "Point", "coordinates": [1, 2], "crs": null})")->spatial_reference, nullptr);
    // "crsURN" holds the name directly as a string. The version between the last two colons is
    // empty here, and the id after them still has to be found.
    EXPECT_EQ(read(R"({"type": "Point", "coordinates": [1, 2], "crsURN": "urn:ogc:def:crs:EPSG::32633"})")
                  ->spatial_reference->get_wkid(),
        32633);

    // An id no reference is made for: nothing through "crs", an error
    // through "crsURN".
    EXPECT_EQ(read(R"({"type": "Point", "coordinates": [1, 2], "crs": "EPSG:999999"})")->spatial_reference, nullptr);
    EXPECT_THROW(read(R"({"type": "Point", "coordinates": [1, 2], "crsURN": "EPSG:999999"})"), Exception);
}

TEST(Geojson_spatial_reference, writer_names_the_latest_epsg_id)
{
    const auto writer = Operator_export_to_GeoJSON::local();
    const Point point(1, 2.5);
    // The member is written even for 4326, which the reader would assume without it.
    EXPECT_EQ(writer->execute(0, point, Spatial_reference::create(4326), nullptr),
        R"({"type":"Point","coordinates":[1,2.5],"crs":{"type":"name","properties":{"name":"EPSG:4326"}}})");
    EXPECT_EQ(writer->execute(0, point, Spatial_reference::create(32633), nullptr),
        R"({"type":"Point","coordinates":[1,2.5],"crs":{"type":"name","properties":{"name":"EPSG:32633"}}})");
    // 102100 is known by its latest id 3857.
    EXPECT_EQ(writer->execute(0, point, Spatial_reference::create(102100), nullptr),
        R"({"type":"Point","coordinates":[1,2.5],"crs":{"type":"name","properties":{"name":"EPSG:3857"}}})");
    // Without an id of the EPSG range there is no name to write.
    EXPECT_THROW(writer->execute(0, point, Spatial_reference::create_local(), nullptr), Not_implemented_exception);
}

} // namespace geojson_spatial_reference_test
