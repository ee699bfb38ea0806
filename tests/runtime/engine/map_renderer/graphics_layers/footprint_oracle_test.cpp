// The footprint hit test beside GEOS: random points, lines and outlined
// triangles with simple symbols of known size. GEOS says whether the geometry grown by the
// symbol's half size meets the tap circle; cases within 1.5 pixels of that
// decision are left to anti-aliasing and flattening.

#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"

#include "footprint_oracle.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "local_view_map.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include <gtest/gtest.h>

#include <random>

namespace footprint_oracle_test {

namespace Geometry = Vexa_runtimecore::Geometry;
namespace Mr = Vexa_runtimecore::Map_renderer;

constexpr int view_side = 256;
constexpr double points_to_pixels = 96.0 / 72.0;

struct Case
{
    std::vector<Geometry::Point_2D> vertices; // one: a point, more: a line
    bool polygon = false; // three vertices: a filled, outlined triangle
    double symbol_size_points;
    Geometry::Point_2D tap; // screen pixels
    double diameter;
};

std::shared_ptr<Mr::Graphic> graphic_of(const Case& c)
{
    if (c.vertices.size() == 1) {
        auto symbol = std::make_shared<Mr::Simple_marker_symbol>(
            Mr::Simple_marker_symbol::circle, float(c.symbol_size_points), Mr::Color(255, 0, 0, 255));
        return Mr::Graphic_2D::create(symbol, std::make_shared<Geometry::Point>(c.vertices[0].x, c.vertices[0].y));
    }
    if (c.polygon) {
        auto polygon = std::make_shared<Geometry::Polygon>();
        polygon->start_path(c.vertices[0].x, c.vertices[0].y);
        for (std::size_t i = 1; i < c.vertices.size(); ++i)
            polygon->line_to(c.vertices[i].x, c.vertices[i].y);
        polygon->close_all_paths();
        auto fill = std::make_shared<Mr::Simple_fill_symbol>();
        fill->set_color(Mr::Color(0, 255, 0, 255));
        fill->set_outline(std::make_shared<Mr::Simple_line_symbol>(
            Mr::Color(0, 0, 255, 255), float(c.symbol_size_points), Mr::Simple_line_symbol::solid));
        return Mr::Graphic_2D::create(fill, polygon);
    }
    auto line = std::make_shared<Geometry::Polyline>();
    line->start_path(c.vertices[0].x, c.vertices[0].y);
    for (std::size_t i = 1; i < c.vertices.size(); ++i)
        line->line_to(c.vertices[i].x, c.vertices[i].y);
    auto symbol = std::make_shared<Mr::Simple_line_symbol>(
        Mr::Color(0, 0, 255, 255), float(c.symbol_size_points), Mr::Simple_line_symbol::solid);
    return Mr::Graphic_2D::create(symbol, line);
}

// Either graphics layer, bound to a map of the view.
template <typename Layer>
void expect_hits_agree_with_geos(Layer& layer)
{
    std::mt19937 random(149);
    std::uniform_real_distribution<double> coordinate(16, view_side - 16);
    std::uniform_real_distribution<double> near(-24, 24);
    std::uniform_real_distribution<double> size(2, 16);
    std::uniform_real_distribution<double> diameter(2, 30);
    std::uniform_int_distribution<int> vertex_count(1, 4);
    const footprint_oracle::Geos geos;

    int compared = 0;
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        Case c;
        const int n = vertex_count(random);
        for (int k = 0; k < n; ++k)
            c.vertices.push_back({ coordinate(random), coordinate(random) });
        c.polygon = n == 3 && i % 2 == 0;
        c.symbol_size_points = size(random);
        const auto& anchor = c.vertices[0];
        c.tap = { std::clamp(anchor.x + near(random), 0.0, double(view_side)),
            std::clamp(view_side - anchor.y + near(random), 0.0, double(view_side)) };
        c.diameter = diameter(random);
        const auto circle = Mr::Hit_testable::make_hit_circle(float(c.tap.x), float(c.tap.y), float(c.diameter));

        // A marker's size is its diameter, a line's its width.
        const double half = c.symbol_size_points * points_to_pixels / 2;
        double distance = 0;
        const auto meets = geos.meets(footprint_oracle::wkt_of(c.vertices, c.polygon),
            footprint_oracle::wkt_of_ring(circle, view_side), half, &distance);
        if (!meets)
            continue;
        const bool expected = *meets;

        layer.remove_all_graphics();
        const std::int64_t id = layer.add_graphic(graphic_of(c));
        const auto found = layer.hit_test(circle, 0);
        EXPECT_EQ(!found.empty(), expected)
            << footprint_oracle::wkt_of(c.vertices, c.polygon) << " size " << c.symbol_size_points << " tap " << c.tap.x << "," << c.tap.y
            << " diameter " << c.diameter << " distance " << distance;
        if (!found.empty()) {
            EXPECT_EQ(found.front(), id);
        }
        ++compared;
        hits += expected;
    }
    // Enough of both outcomes to mean something.
    EXPECT_GT(compared, 300);
    EXPECT_GT(hits, 50);
    EXPECT_GT(compared - hits, 50);
}

TEST(Footprint_hit_test, agrees_with_geos_away_from_the_decision)
{
    const auto map = Graphics_layers_test_support::local_view_map(view_side);
    auto layer = Mr::Graphics_layer::create(nullptr, 1);
    map->add_layer(layer);
    expect_hits_agree_with_geos(*layer);
}

// The canvas layer walks its graphics from the top and tests each by the
// symbol as it is rasterised.
TEST(Footprint_hit_test, of_the_canvas_layer_agrees_with_geos_away_from_the_decision)
{
    const auto map = Graphics_layers_test_support::local_view_map(view_side);
    auto layer = Mr::Graphics_canvas_layer::create(nullptr);
    layer->initialize(nullptr, nullptr, nullptr);
    map->add_layer(layer);
    expect_hits_agree_with_geos(*layer);
}

} // namespace footprint_oracle_test
