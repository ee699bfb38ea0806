// Writes the feature layer window test's data: a geodatabase of random
// polygons in Web Mercator over the view the test shows (level 0 of the tile
// package, 100 m a pixel, centred on (51200, 51200), 512 x 384 pixels), and
// a QML file of what GEOS says about them: for each polygon a point inside it
// that no other polygon covers, 4 pixels from any edge; and random taps with
// the ids of the polygons that contain them, taps within 2 pixels of an edge
// left out.
//   tf_feature_layer_window_data <geodatabase path> <QML file path>

#include "common/json/JSON_object.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/multi_vertex/Polygon.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double resolution = 100;
constexpr double view_xmin = 51200 - 256 * resolution;
constexpr double view_ymax = 51200 + 192 * resolution;
constexpr int view_width = 512;
constexpr int view_height = 384;
constexpr int classes = 3;
constexpr int taps = 50;

struct Polygon
{
    std::int64_t id = 0;
    int kind = 0;
    std::vector<std::pair<double, double>> ring;
    GEOSGeometry* geometry = nullptr;
};

double map_x(double pixel)
{
    return view_xmin + pixel * resolution;
}

double map_y(double pixel)
{
    return view_ymax - pixel * resolution;
}

GEOSGeometry* geos_polygon(GEOSContextHandle_t geos, const std::vector<std::pair<double, double>>& ring)
{
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(geos, unsigned(ring.size() + 1), 2);
    for (unsigned i = 0; i <= ring.size(); ++i) {
        const auto& p = ring[i % ring.size()];
        GEOSCoordSeq_setXY_r(geos, sequence, i, p.first, p.second);
    }
    return GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, sequence), nullptr, 0);
}

std::string number(double value)
{
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

// Quadrilaterals with a corner in each quadrant of the cells of a 4 x 3 grid
// of the view, and triangles of 60 to 130 pixels about points of the view
// that overlap them.
std::vector<Polygon> random_polygons(std::mt19937& random)
{
    std::vector<Polygon> polygons;
    std::uniform_real_distribution<double> unit(0.03, 0.25);
    const double cell = 128;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            Polygon polygon;
            const double x0 = column * cell, y0 = row * cell;
            polygon.ring = { { x0 + cell * unit(random), y0 + cell * (1 - unit(random)) },
                { x0 + cell * (1 - unit(random)), y0 + cell * (1 - unit(random)) },
                { x0 + cell * (1 - unit(random)), y0 + cell * unit(random) },
                { x0 + cell * unit(random), y0 + cell * unit(random) } };
            polygons.push_back(polygon);
        }
    }
    std::uniform_real_distribution<double> centre_x(128, view_width - 128), centre_y(96, view_height - 96);
    std::uniform_real_distribution<double> radius(60, 130), turn(-0.5, 0.5);
    for (int i = 0; i < 3; ++i) {
        Polygon polygon;
        const double cx = centre_x(random), cy = centre_y(random);
        for (int v = 0; v < 3; ++v) {
            const double angle = (v + turn(random) / 2) * 2 * M_PI / 3;
            const double r = radius(random);
            polygon.ring.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
        }
        polygons.push_back(polygon);
    }
    // Pixels to map points, each ring clockwise as outer rings go.
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        polygons[i].kind = int(i % classes);
        auto& ring = polygons[i].ring;
        double twice_area = 0;
        for (auto& p : ring)
            p = { map_x(p.first), map_y(p.second) };
        for (std::size_t v = 0; v < ring.size(); ++v) {
            const auto& a = ring[v];
            const auto& b = ring[(v + 1) % ring.size()];
            twice_area += a.first * b.second - b.first * a.second;
        }
        if (twice_area > 0)
            std::reverse(ring.begin(), ring.end());
    }
    return polygons;
}

void write_table(const std::string& path, std::vector<Polygon>& polygons)
{
    namespace Mr = Vexa_runtimecore::Map_renderer;
    namespace Gdb = Vexa_runtimecore::Geodatabase;
    // A kept scratch folder (TALLYFORM_WINDOW_FRAMES) holds the last run's.
    std::filesystem::remove(path);
    auto cache = Mr::Feature_cache::create(path, false);
    auto source = cache->add_feature_source(
        std::make_shared<Vexa_runtimecore::Common::JSON_object>(
            R"({"id":0,"name":"Shapes","type":"Feature Layer","geometryType":"vexaGeometryPolygon",)"
            R"("objectIdField":"OBJECTID","capabilities":"Query",)"
            R"("extent":{"xmin":0,"ymin":0,"xmax":102400,"ymax":102400,"spatialReference":{"wkid":3857}},)"
            R"("fields":[{"name":"OBJECTID","type":"vexaFieldTypeOID","alias":"OBJECTID"},)"
            R"({"name":"CLASS","type":"vexaFieldTypeInteger","alias":"CLASS","nullable":true}]})"),
        0);
    for (Polygon& polygon : polygons) {
        auto shape = std::make_shared<Vexa_runtimecore::Geometry::Polygon>();
        shape->start_path(polygon.ring[0].first, polygon.ring[0].second);
        for (std::size_t v = 1; v < polygon.ring.size(); ++v)
            shape->line_to(polygon.ring[v].first, polygon.ring[v].second);
        shape->close_all_paths();
        polygon.id = source->add_row(
            { { "SHAPE", Gdb::Row_value(shape) }, { "CLASS", Gdb::Row_value(std::int32_t(polygon.kind)) } }, true);
    }
}

// A point of the polygon no other one covers, 4 pixels inside; none when
// the others cover too much of it.
std::string free_point(GEOSContextHandle_t geos, const std::vector<Polygon>& polygons, std::size_t index)
{
    GEOSGeometry* rest = GEOSGeom_clone_r(geos, polygons[index].geometry);
    for (std::size_t j = 0; j < polygons.size(); ++j) {
        if (j == index)
            continue;
        GEOSGeometry* less = GEOSDifference_r(geos, rest, polygons[j].geometry);
        GEOSGeom_destroy_r(geos, rest);
        rest = less;
    }
    GEOSGeometry* inner = GEOSBuffer_r(geos, rest, -4 * resolution, 8);
    GEOSGeom_destroy_r(geos, rest);
    std::string text = "null";
    if (inner && !GEOSisEmpty_r(geos, inner)) {
        GEOSGeometry* point = GEOSPointOnSurface_r(geos, inner);
        double x = 0, y = 0;
        GEOSGeomGetX_r(geos, point, &x);
        GEOSGeomGetY_r(geos, point, &y);
        text = "[" + number(x) + ", " + number(y) + "]";
        GEOSGeom_destroy_r(geos, point);
    }
    GEOSGeom_destroy_r(geos, inner);
    return text;
}

// Taps at random pixels, each with the ids of the polygons containing its
// map point; taps within 2 pixels of an edge are drawn again.
std::string random_taps(GEOSContextHandle_t geos, const std::vector<Polygon>& polygons, std::mt19937& random)
{
    std::uniform_real_distribution<double> x_pixel(4, view_width - 4), y_pixel(4, view_height - 4);
    std::string text;
    int kept = 0, left_out = 0;
    while (kept < taps) {
        const double x = map_x(x_pixel(random)), y = map_y(y_pixel(random));
        GEOSGeometry* tap = GEOSGeom_createPointFromXY_r(geos, x, y);
        bool near_edge = false;
        std::string ids;
        for (const Polygon& polygon : polygons) {
            GEOSGeometry* edge = GEOSBoundary_r(geos, polygon.geometry);
            double distance = 0;
            GEOSDistance_r(geos, tap, edge, &distance);
            GEOSGeom_destroy_r(geos, edge);
            near_edge = near_edge || distance < 2 * resolution;
            if (GEOSContains_r(geos, polygon.geometry, tap) == 1)
                ids += (ids.empty() ? "\"" : ", \"") + std::to_string(polygon.id) + "\"";
        }
        GEOSGeom_destroy_r(geos, tap);
        if (near_edge) {
            ++left_out;
            continue;
        }
        text += std::string(kept++ ? ",\n" : "") + "    { point: [" + number(x) + ", " + number(y) + "], ids: [" + ids
            + "] }";
    }
    std::fprintf(stderr, "%d taps, %d near an edge left out\n", taps, left_out);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <geodatabase> <qml file>\n", argv[0]);
        return 2;
    }
    std::mt19937 random(239);
    std::vector<Polygon> polygons = random_polygons(random);
    write_table(argv[1], polygons);

    GEOSContextHandle_t geos = GEOS_init_r();
    for (Polygon& polygon : polygons)
        polygon.geometry = geos_polygon(geos, polygon.ring);
    std::string shapes;
    for (std::size_t i = 0; i < polygons.size(); ++i)
        shapes += std::string(i ? ",\n" : "") + "    { id: \"" + std::to_string(polygons[i].id)
            + "\", kind: " + std::to_string(polygons[i].kind) + ", inside: " + free_point(geos, polygons, i) + " }";
    const std::string tapped = random_taps(geos, polygons, random);
    for (Polygon& polygon : polygons)
        GEOSGeom_destroy_r(geos, polygon.geometry);
    GEOS_finish_r(geos);

    std::ofstream out(argv[2]);
    out << "import QtQml 2.15\nQtObject {\n  property var polygons: [\n"
        << shapes << "\n  ]\n  property var taps: [\n"
        << tapped << "\n  ]\n}\n";
    return out.good() ? 0 : 1;
}
