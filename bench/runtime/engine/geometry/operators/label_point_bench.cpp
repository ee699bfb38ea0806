// Same work on both sides: the same polygons, both answers checked inside before timing.
//
// Label points of eight polygons of 10,000 vertices, one per iteration in
// turn: four star-shaped rings and four C-shaped ones, whose centroid lies
// outside (so that the scan lines decide), beside GEOS's
// GEOSPointOnSurface_r. Reported, not matched: the engine's rule scans up to
// 50 vertical lines, each a pass over every segment and a distance query,
// where GEOS scans one horizontal line.

#include "support/Ratio_reporter.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/label_point/Operator_label_point.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int polygon_count = 8;
constexpr int vertex_count = 10000;

using Ring = std::vector<Point_2D>;

// Clockwise vertices at jittered angles and radii 60 to 100.
Ring star(std::mt19937_64& random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Ring ring;
    for (int k = 0; k < vertex_count; ++k) {
        const double angle = (vertex_count - 1 - k + unit(random)) * 2 * pi / vertex_count;
        const double r = 60.0 + 40.0 * unit(random);
        ring.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    return ring;
}

// A clockwise C: half the vertices on radii 90 to 100, half on 40 to 45, over
// the angles 0.3 to 2 pi - 0.3; its centroid lies in the hollow.
Ring c_shape(std::mt19937_64& random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int half = vertex_count / 2;
    const double span = 2 * pi - 0.6;
    Ring ring;
    for (int k = 0; k < half; ++k) {
        const double angle = 0.3 + span * (half - 1 - k) / (half - 1);
        const double r = 90.0 + 10.0 * unit(random);
        ring.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    for (int k = 0; k < half; ++k) {
        const double angle = 0.3 + span * k / (half - 1);
        const double r = 40.0 + 5.0 * unit(random);
        ring.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    return ring;
}

const std::vector<Ring>& rings()
{
    static const std::vector<Ring>& made = *[] {
        auto* all = new std::vector<Ring>();
        std::mt19937_64 random(19118);
        for (int i = 0; i < polygon_count; ++i)
            all->push_back(i % 2 == 0 ? star(random) : c_shape(random));
        return all;
    }();
    return made;
}

std::vector<std::shared_ptr<Geometry>> engine_polygons()
{
    std::vector<std::shared_ptr<Geometry>> polygons;
    for (const Ring& ring : rings()) {
        auto polygon = std::make_shared<Polygon>();
        polygon->start_path(ring[0].x, ring[0].y);
        for (std::size_t i = 1; i < ring.size(); ++i)
            polygon->line_to(ring[i].x, ring[i].y);
        polygons.push_back(std::move(polygon));
    }
    return polygons;
}

std::vector<GEOSGeometry*> geos_polygons(GEOSContextHandle_t context)
{
    std::vector<GEOSGeometry*> polygons;
    for (const Ring& ring : rings()) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, unsigned(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i)
            GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), ring[i % ring.size()].x, ring[i % ring.size()].y);
        polygons.push_back(
            GEOSGeom_createPolygon_r(context, GEOSGeom_createLinearRing_r(context, sequence), nullptr, 0));
    }
    return polygons;
}

std::shared_ptr<Operator_label_point> label_operator()
{
    return std::static_pointer_cast<Operator_label_point>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Label_point));
}

void engine_label_point(benchmark::State& state)
{
    const auto polygons = engine_polygons();
    const auto label = label_operator();
    std::size_t next = 0;
    for (auto _ : state) {
        const auto point = label->execute(polygons[next], nullptr);
        benchmark::DoNotOptimize(point.get());
        next = (next + 1) % polygons.size();
    }
}

void geos_point_on_surface(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    const auto polygons = geos_polygons(context);
    std::size_t next = 0;
    for (auto _ : state) {
        GEOSGeometry* point = GEOSPointOnSurface_r(context, polygons[next]);
        benchmark::DoNotOptimize(point);
        GEOSGeom_destroy_r(context, point);
        next = (next + 1) % polygons.size();
    }
    for (GEOSGeometry* polygon : polygons)
        GEOSGeom_destroy_r(context, polygon);
    GEOS_finish_r(context);
}

// Before timing: both answers lie inside every polygon.
void check_results()
{
    const auto polygons = engine_polygons();
    GEOSContextHandle_t context = GEOS_init_r();
    const auto peers = geos_polygons(context);
    int outside = 0;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const auto label = std::static_pointer_cast<Point>(label_operator()->execute(polygons[i], nullptr));
        GEOSGeometry* ours = GEOSGeom_createPointFromXY_r(context, label->get_x(), label->get_y());
        GEOSGeometry* theirs = GEOSPointOnSurface_r(context, peers[i]);
        outside += GEOSContains_r(context, peers[i], ours) != 1;
        outside += GEOSIntersects_r(context, peers[i], theirs) != 1;
        GEOSGeom_destroy_r(context, ours);
        GEOSGeom_destroy_r(context, theirs);
        GEOSGeom_destroy_r(context, peers[i]);
    }
    GEOS_finish_r(context);
    if (outside != 0) {
        std::fprintf(stderr, "%d label points outside their polygons\n", outside);
        std::exit(1);
    }
}

} // namespace

BENCHMARK(engine_label_point)->Unit(benchmark::kMicrosecond);
BENCHMARK(geos_point_on_surface)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    check_results();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        std::vector<std::pair<std::string, std::string>> {
            { "engine_label_point", "geos_point_on_surface" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
