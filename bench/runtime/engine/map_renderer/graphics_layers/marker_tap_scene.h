#pragma once

// The scene the hit-test benches share: markers scattered over a square
// view and taps over it, and the GEOS peer that answers each tap from an
// STRtree of the markers' boxes.

#include "geometry/model/Point.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Hit_testable.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace Marker_tap_scene {

constexpr int graphic_count = 100'000;
constexpr int view_side = 512;
constexpr int tap_count = 64;
constexpr double marker_points = 8;
constexpr double tap_diameter = 10;

// Markers and taps drawn from one seed, so that each bench keeps its own.
struct Scene
{
    explicit Scene(std::uint32_t seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> coordinate(0, view_side);
        for (int i = 0; i < graphic_count; ++i)
            points.push_back({ coordinate(random), coordinate(random) });
        for (int i = 0; i < tap_count; ++i)
            taps.push_back({ coordinate(random), coordinate(random) });
    }

    // A red circle marker on every point.
    std::vector<std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic>> graphics() const
    {
        namespace Mr = Vexa_runtimecore::Map_renderer;
        const auto symbol = std::make_shared<Mr::Simple_marker_symbol>(
            Mr::Simple_marker_symbol::circle, float(marker_points), Mr::Color(255, 0, 0, 255));
        std::vector<std::shared_ptr<Mr::Graphic>> made;
        made.reserve(points.size());
        for (const auto& p : points)
            made.push_back(Mr::Graphic_2D::create(symbol, std::make_shared<Vexa_runtimecore::Geometry::Point>(p.x, p.y)));
        return made;
    }

    // The tap's circle in screen points (y down).
    static Vexa_runtimecore::Map_renderer::Hit_query circle_of(const Vexa_runtimecore::Geometry::Point_2D& tap)
    {
        return Vexa_runtimecore::Map_renderer::Hit_testable::make_hit_circle(
            float(tap.x), float(view_side - tap.y), float(tap_diameter));
    }

    std::vector<Vexa_runtimecore::Geometry::Point_2D> points;
    std::vector<Vexa_runtimecore::Geometry::Point_2D> taps;
};

// The peer: every tap's box queried each pass in an STRtree of the markers'
// boxes (at 96 pixels an inch), built before the timing starts. The answers
// found over all passes.
inline std::size_t time_geos_strtree_query(benchmark::State& state, const Scene& scene)
{
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSSTRtree* tree = GEOSSTRtree_create_r(context, 10);
    const double half = marker_points * 96.0 / 72.0 / 2;
    std::vector<GEOSGeometry*> boxes;
    for (std::size_t i = 0; i < scene.points.size(); ++i) {
        const auto& p = scene.points[i];
        boxes.push_back(GEOSGeom_createRectangle_r(context, p.x - half, p.y - half, p.x + half, p.y + half));
        GEOSSTRtree_insert_r(context, tree, boxes.back(), reinterpret_cast<void*>(i));
    }
    // The first query builds the tree.
    GEOSGeometry* warm_up = GEOSGeom_createRectangle_r(context, 0, 0, 1, 1);
    GEOSSTRtree_query_r(
        context, tree, warm_up, [](void*, void*) {}, nullptr);
    GEOSGeom_destroy_r(context, warm_up);
    std::size_t found = 0;
    const double r = tap_diameter / 2;
    for (auto _ : state) {
        for (const auto& tap : scene.taps) {
            GEOSGeometry* query = GEOSGeom_createRectangle_r(context, tap.x - r, tap.y - r, tap.x + r, tap.y + r);
            GEOSSTRtree_query_r(
                context, tree, query, [](void*, void* count) { ++*static_cast<std::size_t*>(count); }, &found);
            GEOSGeom_destroy_r(context, query);
        }
    }
    benchmark::DoNotOptimize(found);
    GEOSSTRtree_destroy_r(context, tree);
    for (GEOSGeometry* box : boxes)
        GEOSGeom_destroy_r(context, box);
    GEOS_finish_r(context);
    return found;
}

} // namespace Marker_tap_scene
