// Same inputs on both sides, made by the benchmark: a 1e6-vertex polygon
// projected by the project operator from WGS 84 to web Mercator and to UTM
// 33N beside PROJ's proj_trans_generic on its vertices; a stream of 1000
// polygons of 1000 vertices clipped to a rectangle by the clip cursor beside
// GEOS's GEOSClipByRect_r.

#include "support/Ratio_reporter.h"

#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/projecting/clip_append/Operator_clip.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>
#include <proj.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

constexpr double pi = 3.14159265358979323846;

// One target system named twice, by number for the engine and by string for PROJ. Both must mean
// the same system, or the two sides would do different work.
struct Target
{
    int wkid;
    const char* peer;
};

const Target targets[] = { { 3857, "EPSG:3857" }, { 32633, "EPSG:32633" } };

// A clockwise ring of n vertices round (cx, cy), its radius wobbling so
// that no two neighbours are collinear.
std::vector<Point_2D> ring(int n, double cx, double cy, double radius, std::mt19937& random)
{
    // Scales the radius by a factor from 0.9 up to 1, so a ring stays within the given radius of
    // its centre.
    std::uniform_real_distribution<double> wobble(0.9, 1.0);
    std::vector<Point_2D> points(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The minus sign makes the ring clockwise: for n = 4 the angles are 0, -90, -180 and -270
        // degrees, which is east, south, west, north. The first vertex is not repeated at the end.
        const double angle = -2 * pi * i / n;
        const double r = radius * wobble(random);
        points[std::size_t(i)] = Point_2D(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    return points;
}

std::shared_ptr<Polygon> polygon_of(const std::vector<Point_2D>& points)
{
    auto polygon = std::make_shared<Polygon>();
    // The static cast is unchecked and relies on a Polygon's implementation being a
    // Multi_path_impl. It allows the ring to go in as one block instead of vertex by vertex.
    static_cast<Multi_path_impl&>(*polygon->get_impl()).insert_path(-1, points.data(), 0, int(points.size()), true);
    return polygon;
}

std::vector<Point_2D> big_ring()
{
    // A new generator with a fixed seed on each call gives the engine and PROJ the same ring. It
    // lies within 10 to 20 degrees of longitude and 40 to 50 of latitude, around 15 degrees, the
    // central meridian of UTM zone 33.
    std::mt19937 random(94);
    return ring(1000000, 15, 45, 5, random);
}

void engine_project(benchmark::State& state, Target target)
{
    const auto polygon = polygon_of(big_ring());
    // Made once before the loop, so setting up the spatial references is not timed, just as PROJ's
    // setup is not.
    const auto transformation
        = Projection_transformation::create(Spatial_reference::create(4326), Spatial_reference::create(target.wkid));
    const auto project = Operator_project::local();
    for (auto _ : state)
        benchmark::DoNotOptimize(project->execute(polygon, transformation, nullptr));
}

void proj_project(benchmark::State& state, Target target)
{
    PJ_CONTEXT* context = proj_context_create();
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:4326", target.peer, nullptr);
    // EPSG:4326 lists latitude first. The normalized transformation takes longitude as x and
    // latitude as y, which is how the points are stored. It is a separate object, so raw can be
    // destroyed at once.
    PJ* transformation = proj_normalize_for_visualization(context, raw);
    proj_destroy(raw);
    const auto points = big_ring();
    // PROJ reads x and y from two arrays here, each with a stride of one double. This conversion
    // stays outside the timing.
    std::vector<double> x0, y0;
    for (const Point_2D& p : points) {
        x0.push_back(p.x);
        y0.push_back(p.y);
    }
    std::vector<double> x, y;
    for (auto _ : state) {
        // The copy stands for the new geometry the operator makes.
        x = x0;
        // proj_trans_generic overwrites its input, so without fresh copies the second iteration
        // would take projected metres for degrees. From the second pass on, the assignment reuses
        // the vectors' storage.
        y = y0;
        proj_trans_generic(transformation, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double),
            y.size(), nullptr, 0, 0, nullptr, 0, 0);
        benchmark::DoNotOptimize(x.data());
    }
    // The transformation belongs to the context, so it goes first.
    proj_destroy(transformation);
    proj_context_destroy(context);
}

constexpr int clip_count = 1000;
constexpr int clip_vertices = 1000;

std::vector<std::vector<Point_2D>> clip_rings()
{
    // One generator runs on through all the rings, so they differ from each other, while the fixed
    // seed gives both benchmarks the same set.
    std::mt19937 random(95);
    std::uniform_real_distribution<double> centre(0, 100);
    std::vector<std::vector<Point_2D>> rings;
    for (int k = 0; k < clip_count; ++k)
        rings.push_back(ring(clip_vertices, centre(random), centre(random), 10, random));
    return rings;
}

// Centres fall between 0 and 100 with a radius of at most 10, so the stream mixes all cases: a
// ring round (50, 50) lies fully inside, one round (5, 5) fully outside, and one round (25, 50) is
// cut by the edge.
const Envelope_2D clip_extent(25, 25, 75, 75);

void engine_clip(benchmark::State& state)
{
    Simple_geometry_cursor::Geometry_vector polygons;
    for (const auto& points : clip_rings())
        polygons.push_back(polygon_of(points));
    // The vector is moved into shared ownership once, so each iteration can start a new cursor
    // over the same polygons without copying them.
    const auto shared = std::make_shared<Simple_geometry_cursor::Geometry_vector>(std::move(polygons));
    const auto clip = Operator_clip::local();
    for (auto _ : state) {
        // Walking a cursor uses it up, so every iteration needs a new one. Creating it is part of
        // the timing.
        const auto cursor
            = clip->execute(std::make_shared<Simple_geometry_cursor>(shared), clip_extent, nullptr, nullptr);
        // A null pointer marks the end of the stream.
        while (auto clipped = cursor->next())
            benchmark::DoNotOptimize(clipped);
    }
}

void geos_clip(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    std::vector<GEOSGeometry*> polygons;
    for (const auto& points : clip_rings()) {
        // GEOS needs a closed ring, hence one place more than there are vertices. At i = 1000 the
        // remainder is 0, so the first vertex is written again with exactly the same coordinates.
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, clip_vertices + 1, 2);
        for (int i = 0; i <= clip_vertices; ++i) {
            const Point_2D& p = points[std::size_t(i % clip_vertices)];
            GEOSCoordSeq_setXY_r(context, sequence, i, p.x, p.y);
        }
        // Ownership nests: the ring takes the sequence and the polygon takes the ring, so
        // destroying the polygon frees all three.
        polygons.push_back(
            GEOSGeom_createPolygon_r(context, GEOSGeom_createLinearRing_r(context, sequence), nullptr, 0));
    }
    for (auto _ : state) {
        // One iteration clips all 1000 polygons, matching one full pass of the engine's cursor.
        for (GEOSGeometry* polygon : polygons) {
            GEOSGeometry* clipped = GEOSClipByRect_r(
                context, polygon, clip_extent.xmin, clip_extent.ymin, clip_extent.xmax, clip_extent.ymax);
            benchmark::DoNotOptimize(clipped);
            GEOSGeom_destroy_r(context, clipped);
        }
    }
    for (GEOSGeometry* polygon : polygons)
        GEOSGeom_destroy_r(context, polygon);
    GEOS_finish_r(context);
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Target& target : targets) {
        // Gives names such as engine_polygon_1e6_4326_to_3857 and proj_polygon_1e6_4326_to_3857;
        // the pair added below has to spell them the same way.
        const std::string name = "polygon_1e6_4326_to_" + std::to_string(target.wkid);
        benchmark::RegisterBenchmark(("engine_" + name).c_str(), engine_project, target)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("proj_" + name).c_str(), proj_project, target)->Unit(benchmark::kMillisecond);
        pairs.push_back({ "engine_" + name, "proj_" + name });
    }
    benchmark::RegisterBenchmark("engine_clip_cursor", engine_clip)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geos_clip_by_rect", geos_clip)->Unit(benchmark::kMillisecond);
    pairs.push_back({ "engine_clip_cursor", "geos_clip_by_rect" });
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
