// Feature layers' hit tests by symbol footprint beside GEOS: three tables
// of the feature cache (points, lines, outlined triangles) with random
// positions, each row's symbol size chosen by a unique-value renderer. For
// random taps every row must be found exactly when GEOS says the geometry
// grown by half its symbol's size meets the tap circle, rows within 1.5
// pixels of that decision left out; a pick with a maximum of 1 answers the
// first of the rows found.

#include "Cache_fixture.h"
#include "footprint_oracle.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "map_renderer/features/Transaction.h"
#include "map_renderer/map/Map.h"

#include <algorithm>
#include <map>
#include <random>

namespace Feature_source_layer_footprint_test {

using namespace feature_cache_test;
using Vexa_runtimecore::Geometry::Point_2D;

// The oracle works in pixels, y up; the map shows 128 degrees of WGS 84
// around (0, 0) in them, half a degree a pixel.
constexpr int view_side = 256;
constexpr double degrees_per_pixel = 0.5;
Point_2D on_map(const Point_2D& pixel)
{
    return { (pixel.x - view_side / 2) * degrees_per_pixel, (pixel.y - view_side / 2) * degrees_per_pixel };
}
constexpr double points_to_pixels = 96.0 / 72.0;
constexpr int rows_per_table = 70;

enum class Shape { point, line, triangle };

std::string colour_json(const char* rgb)
{
    return std::string("[") + rgb + ",255]";
}

// The symbol of a row whose field S holds `size` (points): a marker that
// wide, a line or an outline that thick.
std::string symbol_json(Shape shape, int size)
{
    const std::string line = R"({"type":"vexaSLS","style":"vexaSLSSolid","color":)" + colour_json("0,0,255")
        + ",\"width\":" + std::to_string(size) + "}";
    switch (shape) {
    case Shape::point:
        return R"({"type":"vexaSMS","style":"vexaSMSCircle","color":)" + colour_json("255,0,0")
            + ",\"size\":" + std::to_string(size) + "}";
    case Shape::line:
        return line;
    case Shape::triangle:
        return R"({"type":"vexaSFS","style":"vexaSFSSolid","color":)" + colour_json("0,255,0")
            + ",\"outline\":" + line + "}";
    }
    return {};
}

constexpr int sizes[] = { 2, 4, 6, 8, 10, 12, 14, 16 };

std::string layer_json(Shape shape, int id)
{
    const char* names[] = { "Points", "Lines", "Triangles" };
    const char* types[] = { "vexaGeometryPoint", "vexaGeometryPolyline", "vexaGeometryPolygon" };
    const auto index = static_cast<int>(shape);
    std::string classes;
    for (const int size : sizes)
        classes += std::string(classes.empty() ? "" : ",") + R"({"value":")" + std::to_string(size)
            + R"(","symbol":)" + symbol_json(shape, size) + "}";
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"" + names[index] + "\",\"type\":\"Feature Layer\","
        + "\"geometryType\":\"" + types[index] + "\",\"objectIdField\":\"OBJECTID\","
        + R"("extent":{"xmin":-64,"ymin":-64,"xmax":64,"ymax":64,"spatialReference":{"wkid":4326}},"fields":[)"
        + field_json("OBJECTID", "vexaFieldTypeOID") + "," + field_json("S", "vexaFieldTypeInteger")
        + R"(],"drawingInfo":{"renderer":{"type":"uniqueValue","field1":"S","uniqueValueInfos":[)" + classes + "]}}}";
}

struct Row
{
    std::vector<Point_2D> vertices; // the oracle's pixels
    int size = 0;
};

std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry_of(Shape shape, const Row& row)
{
    std::vector<Point_2D> v;
    for (const Point_2D& pixel : row.vertices)
        v.push_back(on_map(pixel));
    if (shape == Shape::point)
        return std::make_shared<Vexa_runtimecore::Geometry::Point>(v[0].x, v[0].y);
    std::shared_ptr<Vexa_runtimecore::Geometry::Multi_path> path;
    if (shape == Shape::line)
        path = std::make_shared<Vexa_runtimecore::Geometry::Polyline>();
    else
        path = std::make_shared<Vexa_runtimecore::Geometry::Polygon>();
    path->start_path(v[0].x, v[0].y);
    for (std::size_t i = 1; i < v.size(); ++i)
        path->line_to(v[i].x, v[i].y);
    if (shape == Shape::triangle)
        path->close_all_paths();
    return path;
}

struct Table
{
    Shape shape;
    std::shared_ptr<Cache::Feature_source> source;
    std::shared_ptr<Mr::Feature_source_layer> layer;
    std::map<std::int64_t, Row> rows;
};

TEST(Feature_footprint_hit_test, agrees_with_geos_away_from_the_decision_and_a_maximum_of_one_answers_one)
{
    const auto path = geodatabase_test::scratch_path("footprints.geodatabase");
    const auto cache = Cache::create(path.string(), true);
    const auto map = Mr::Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    map->set_size(view_side, view_side);
    const double half_view = view_side / 2 * degrees_per_pixel;
    map->set_extent({ -half_view, -half_view, half_view, half_view });

    std::mt19937 random(158);
    std::uniform_real_distribution<double> coordinate(16, view_side - 16);
    std::uniform_real_distribution<double> step(-40, 40);
    std::uniform_int_distribution<std::size_t> size_index(0, std::size(sizes) - 1);
    std::uniform_int_distribution<int> line_vertices(2, 4);

    std::vector<Table> tables;
    for (const Shape shape : { Shape::point, Shape::line, Shape::triangle }) {
        Table table { shape, cache->add_feature_source(parsed(layer_json(shape, int(tables.size()))), tables.size()),
            Mr::Feature_source_layer::create(nullptr), {} };
        Cache::Transaction transaction(*cache);
        for (int i = 0; i < rows_per_table; ++i) {
            Row row;
            row.size = sizes[size_index(random)];
            row.vertices.push_back({ coordinate(random), coordinate(random) });
            const int count = shape == Shape::point ? 1 : shape == Shape::triangle ? 3 : line_vertices(random);
            // Short parts around the first vertex, so that taps near it
            // meet few rows.
            for (int k = 1; k < count; ++k)
                row.vertices.push_back({ std::clamp(row.vertices[0].x + step(random), 0.0, double(view_side)),
                    std::clamp(row.vertices[0].y + step(random), 0.0, double(view_side)) });
            const Gdb::Row_values values { { "SHAPE", Gdb::Row_value(geometry_of(shape, row)) },
                { "S", Gdb::Row_value(std::int32_t(row.size)) } };
            table.rows.emplace(table.source->add_row(values, true), row);
        }
        transaction.commit();
        table.layer->initialize(table.source, nullptr);
        tables.push_back(std::move(table));
    }
    {
        std::lock_guard lock(map->display_mutex());
        map->set_spatial_reference(tables.front().source->spatial_reference());
    }
    for (const auto& table : tables)
        ASSERT_TRUE(table.layer->bind(map));

    const footprint_oracle::Geos geos;
    std::uniform_real_distribution<double> near(-24, 24);
    std::uniform_real_distribution<double> diameter(2, 30);
    std::uniform_int_distribution<std::int64_t> any_row(0, rows_per_table - 1);
    int compared = 0, hits = 0, several = 0;
    for (int t = 0; t < 150; ++t) {
        // Near the first vertex of a random row of a random table.
        const auto& aim = std::next(tables[std::size_t(t % 3)].rows.begin(), any_row(random))->second.vertices[0];
        const double x = std::clamp(aim.x + near(random), 0.0, double(view_side));
        const double y = std::clamp(view_side - aim.y + near(random), 0.0, double(view_side));
        const double d = diameter(random);
        const auto circle = Mr::Hit_testable::make_hit_circle(float(x), float(y), float(d));
        const std::string ring = footprint_oracle::wkt_of_ring(circle, view_side);
        for (const auto& table : tables) {
            const auto found = table.layer->hit_test(circle, 0);
            for (const auto& [id, row] : table.rows) {
                const std::string geometry = footprint_oracle::wkt_of(row.vertices, table.shape == Shape::triangle);
                double distance = 0;
                const auto meets = geos.meets(geometry, ring, row.size * points_to_pixels / 2, &distance);
                if (!meets)
                    continue;
                const bool was_found = std::find(found.begin(), found.end(), id) != found.end();
                EXPECT_EQ(was_found, *meets) << geometry << " size " << row.size << " tap " << x << "," << y
                                             << " diameter " << d << " distance " << distance;
                ++compared;
                hits += *meets;
            }
            if (found.size() > 1) {
                ++several;
                EXPECT_EQ(table.layer->hit_test(circle, 1), std::vector<std::int64_t> { found.front() });
            }
        }
    }
    for (const auto& table : tables)
        table.layer->unbind(true);
    // Enough of both outcomes, and of taps on several rows, to mean
    // something.
    EXPECT_GT(hits, 400);
    EXPECT_GT(compared - hits, 150);
    EXPECT_GT(several, 100);
}

} // namespace Feature_source_layer_footprint_test
