// The GeoJSON reader and writer beside OGR (GDAL), the oracle linked into this
// test only: OGR's GeoJSON read by the engine gives the engine's reading of
// the same text, and the engine's GeoJSON read by OGR gives OGR's reading
// back. Coordinates are halves, so both sides write them in few digits.

#include "geometry/formats/format_flags.h"
#include "geometry/formats/geojson/Operator_export_to_GeoJSON.h"
#include "geometry/formats/geojson/Operator_import_from_GeoJSON.h"
#include "geometry/formats/json/Map_geometry.h"
#include "geometry_summary.h"

#include <cpl_conv.h>
#include <ogr_api.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace geojson_ogr_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using geometry_summary::describe;

struct Ogr_geometry_deleter
{
    void operator()(void* geometry) const { OGR_G_DestroyGeometry(static_cast<OGRGeometryH>(geometry)); }
};
using Ogr_geometry = std::unique_ptr<void, Ogr_geometry_deleter>;

Ogr_geometry ogr_read(const std::string& geojson)
{
    return Ogr_geometry(OGR_G_CreateGeometryFromJson(geojson.c_str()));
}

std::string take_text(char* text)
{
    std::string copy = text ? text : "";
    CPLFree(text);
    return copy;
}

std::string ogr_json(const Ogr_geometry& geometry)
{
    return take_text(OGR_G_ExportToJson(static_cast<OGRGeometryH>(geometry.get())));
}

// Rings turned and started the one canonical way, as ISO WKT.
std::string ogr_normal_form(const Ogr_geometry& geometry)
{
    Ogr_geometry normal(OGR_G_Normalize(static_cast<OGRGeometryH>(geometry.get())));
    char* wkt = nullptr;
    OGR_G_ExportToIsoWkt(static_cast<OGRGeometryH>(normal.get()), &wkt);
    return take_text(wkt);
}

std::shared_ptr<Geometry> engine_read(const std::string& geojson)
{
    return Operator_import_from_GeoJSON::local()->execute_map_geometry(0, 0, geojson, nullptr)->geometry;
}

// Random geometry objects: points, multipoints, line strings, polygons with
// holes in both orientations and their multi forms, with and without Z, and
// empty ones. Empty parts are left out: the engine drops them, OGR keeps them.
class Geojson_generator
{
public:
    explicit Geojson_generator(unsigned seed)
        : random_(seed)
    { }

    std::string next(int round)
    {
        z_ = round % 2 == 1;
        static const char* types[]
            = { "Point", "MultiPoint", "LineString", "MultiLineString", "Polygon", "MultiPolygon" };
        const std::string type = types[(round / 2) % 6];
        const bool empty = random_() % 10 == 0;
        std::string coordinates;
        if (type == "Point")
            coordinates = position(); // OGR reads empty multi forms only

        else if (type == "MultiPoint")
            coordinates = list(empty ? 0 : 1 + int(random_() % 4), [this] { return position(); });
        else if (type == "LineString")
            coordinates = path(2 + int(random_() % 5));
        else if (type == "MultiLineString")
            coordinates = list(empty ? 0 : 1 + int(random_() % 3), [this] { return path(2 + int(random_() % 5)); });
        else if (type == "Polygon")
            coordinates = polygon();
        else
            coordinates = list(empty ? 0 : 1 + int(random_() % 3), [this] { return polygon(); });
        return R"({"type":")" + type + R"(","coordinates":)" + coordinates + "}";
    }

private:
    template <typename Part>
    std::string list(int count, Part part)
    {
        std::string text = "[";
        for (int i = 0; i < count; ++i)
            text += (i ? "," : "") + part();
        return text + "]";
    }

    std::string half(int range)
    {
        return geometry_summary::number(int(random_() % unsigned(2 * range)) / 2.0 - range / 2);
    }

    std::string position()
    {
        // One draw per statement, so every compiler makes the same shapes:
        // the order in which the operands of + are evaluated is the
        // compiler's.
        const std::string z = z_ ? "," + half(50) : "";
        const std::string y = half(200);
        const std::string x = half(400);
        return "[" + x + "," + y + z + "]";
    }

    std::string path(int size)
    {
        return list(size, [this] { return position(); });
    }

    // A square ring at a random place, either way round, closed.
    std::string ring(double x, double y, double size)
    {
        const bool clockwise = random_() % 2 == 0;
        const std::string z = z_ ? "," + half(50) : "";
        const auto at = [&](double px, double py) {
            return "[" + geometry_summary::number(px) + "," + geometry_summary::number(py) + z + "]";
        };
        const std::string corners[] = { at(x, y), at(x + size, y), at(x + size, y + size), at(x, y + size) };
        std::string text = "[" + corners[0];
        for (int i = 1; i < 4; ++i)
            text += "," + corners[clockwise ? 4 - i : i];
        return text + "," + corners[0] + "]";
    }

    std::string polygon()
    {
        const double x = int(random_() % 200) - 100;
        const double y = int(random_() % 100) - 50;
        std::string text = "[" + ring(x, y, 10);
        const int holes = int(random_() % 3);
        for (int h = 0; h < holes; ++h)
            text += "," + ring(x + 1 + 4 * h, y + 1, 2.5);
        return text + "]";
    }

    std::mt19937 random_;
    bool z_ = false;
};

// The form that keeps the text's own type when the engine writes it back.
int single_form_flags(const std::string& geojson)
{
    if (geojson.find("\"LineString\"") != std::string::npos)
        return as_line_string;
    if (geojson.find("\"Polygon\"") != std::string::npos)
        return as_polygon;
    return 0;
}

TEST(geojson_ogr_oracle, ogr_geojson_read_by_the_engine_gives_the_engines_reading_of_the_text)
{
    Geojson_generator generator(7011);
    for (int round = 0; round < 600; ++round) {
        const std::string text = generator.next(round);
        const Ogr_geometry ogr = ogr_read(text);
        ASSERT_TRUE(ogr) << text;
        const std::string ogr_text = ogr_json(ogr);
        EXPECT_EQ(describe(engine_read(ogr_text).get()), describe(engine_read(text).get())) << text << "\n" << ogr_text;
    }
}

TEST(geojson_ogr_oracle, the_engines_geojson_read_by_ogr_gives_ogrs_reading_back)
{
    Geojson_generator generator(7012);
    for (int round = 0; round < 600; ++round) {
        const std::string text = generator.next(round);
        const Ogr_geometry ogr = ogr_read(text);
        ASSERT_TRUE(ogr) << text;
        const std::string engine_text = Operator_export_to_GeoJSON::local()->execute(
            single_form_flags(text), *engine_read(text), nullptr, nullptr);
        const Ogr_geometry back = ogr_read(engine_text);
        ASSERT_TRUE(back) << engine_text;
        const std::string expected = ogr_normal_form(ogr);
        ASSERT_NE(expected, "") << text;
        EXPECT_EQ(ogr_normal_form(back), expected) << text << "\n" << engine_text;
    }
}

} // namespace geojson_ogr_oracle_test
